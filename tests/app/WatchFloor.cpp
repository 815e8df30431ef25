#include <QApplication>
#include <QCommandLineParser>
#include <QNetworkDatagram>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUdpSocket>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstring>

#include "../comms/MulticastFixtures.h"

// The floor of the watch benchmark (scripts/watch.sh), built as bench_watchfloor: the least a Qt Widgets program
// does to show what the unit's program shows of a watch. A window of the screen's available size joins the sentence
// and image groups of the ship network, reads and drops the sentences, collects each ping's image datagrams, takes
// the ping's samples into a scrolling image per channel of the unit's visible echogram size (a column a ping, the
// samples scaled to the image's height through a colour table) and repaints the shown channel's image at most 25
// times a second, where the unit's view stands (--view x,y,width,height). It runs until it is ended, or for --seconds.
namespace {
const QString sentenceGroup = QStringLiteral("239.192.0.4");
const quint16 sentencePort = 60004;
const QString binaryGroup = QStringLiteral("239.192.0.24");
const quint16 binaryPort = 60024;
const int headerBytes = 38;
const int frameMs = 40;

quint32 bigEndian(const char* at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(at[i]);
    return value;
}

// One channel's image being collected from its datagrams.
struct Collected
{
    quint32 block = 0;
    quint32 size = 0;
    bool echogram = false;
    QByteArray bytes;
};

class FloorWindow : public QWidget
{
public:
    explicit FloorWindow(const QRect& view)
        : view(view)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (QImage& image : images) {
            image = QImage(view.size(), QImage::Format_RGB32);
            image.fill(Qt::black);
        }
        for (int value = 0; value < 256; ++value)
            colours[size_t(value)] = qRgb(value < 128 ? 0 : 2 * (value - 128), qMin(255, 2 * value) / 2,
                                          value < 128 ? 2 * value : 255 - 2 * (value - 128));
        sentences = groupMember(sentenceGroup, sentencePort, this);
        connect(sentences, &QUdpSocket::readyRead, this, [this] { drain(sentences); });
        binary = groupMember(binaryGroup, binaryPort, this);
        connect(binary, &QUdpSocket::readyRead, this, [this] { readImages(); });
        frame.setSingleShot(true);
        frame.setInterval(frameMs);
        connect(&frame, &QTimer::timeout, this, [this] { update(this->view); });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        if (!view.contains(event->rect()))
            painter.fillRect(event->rect(), Qt::black);
        painter.drawImage(view.topLeft(), images[0]);
    }

private:
    void readImages()
    {
        while (binary->hasPendingDatagrams()) {
            const QByteArray d = binary->receiveDatagram().data();
            if (d.size() <= headerBytes || !d.startsWith(QByteArray("RaUdP", 6)))
                continue;
            const quint32 block = bigEndian(d.constData() + 24, 4);
            const quint32 sequence = bigEndian(d.constData() + 28, 4);
            const int channel = quint8(d.at(37));
            if (channel < 1 || channel > int(images.size()))
                continue;
            Collected& image = collected[size_t(channel - 1)];
            const char* payload = d.constData() + headerBytes;
            const int payloadBytes = d.size() - headerBytes;
            if (sequence == 1) {
                // The descriptor: its length, the image's size, two fields, the type and the information text.
                const int descriptor = int(bigEndian(payload, 4));
                if (descriptor < 15 || descriptor > payloadBytes)
                    continue;
                const int typeBytes = quint8(payload[12]);
                const int infoAt = 13 + typeBytes + 2;
                if (infoAt > descriptor)
                    continue;
                image.block = block;
                image.size = bigEndian(payload + 4, 4);
                image.echogram = QByteArray::fromRawData(payload + infoAt, descriptor - infoAt).contains("Ech_");
                image.bytes = QByteArray(payload + descriptor, payloadBytes - descriptor);
            } else if (block == image.block) {
                image.bytes.append(payload, payloadBytes);
            } else {
                continue;
            }
            if (image.size > 0 && quint32(image.bytes.size()) >= image.size) {
                if (image.echogram)
                    addColumn(channel - 1, image.bytes);
                image = Collected();
            }
        }
    }

    // The image moves a column to the left and takes the ping's samples in its last column.
    void addColumn(int channel, const QByteArray& samples)
    {
        QImage& image = images[size_t(channel)];
        const int width = image.width();
        const int height = image.height();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::memmove(line, line + 1, size_t(width - 1) * sizeof(QRgb));
            line[width - 1] = colours[quint8(samples.at(int(qint64(y) * samples.size() / height)))];
        }
        if (channel == 0 && !frame.isActive())
            frame.start();
    }

    const QRect view;
    std::array<QImage, 2> images;
    std::array<Collected, 2> collected;
    std::array<QRgb, 256> colours{};
    QUdpSocket* sentences = nullptr;
    QUdpSocket* binary = nullptr;
    QTimer frame;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("The floor of the watch benchmark: a bare window that receives and draws the "
                                      "watch's echogram.");
    options.addHelpOption();
    options.addOption({"view", "Where the echogram stands in the window: x,y,width,height (default 0,33,628,447).",
                       "rectangle", "0,33,628,447"});
    options.addOption({"seconds", "How long to run; 0 until ended (default 0).", "seconds", "0"});
    options.process(application);
    if (!insidePrivateNetworkNamespace()) {
        std::fprintf(stderr, "bench_watchfloor: run inside a private network namespace (scripts/watch.sh)\n");
        return 1;
    }
    const QStringList parts = options.value("view").split(',');
    QRect view;
    if (parts.size() == 4)
        view = QRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
    if (!view.isValid()) {
        std::fprintf(stderr, "bench_watchfloor: --view takes x,y,width,height, not %s\n",
                     qPrintable(options.value("view")));
        return 1;
    }
    FloorWindow window(view);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.show();
    // The script waits for this line before it starts the driver.
    std::printf("bench_watchfloor: shown\n");
    std::fflush(stdout);
    const double seconds = options.value("seconds").toDouble();
    if (seconds > 0)
        QTimer::singleShot(int(seconds * 1000), &application, &QCoreApplication::quit);
    return application.exec();
}
