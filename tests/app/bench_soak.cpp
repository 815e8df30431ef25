#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "../comms/CommsFixtures.h"
#include "../comms/MulticastFixtures.h"
#include "../logging/HistoryWebServer.h"
#include "comms/NmeaParserClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "nmea/NmeaMessage.h"

// The junction box of a voyage, for a soak of the started program (scripts/soak.sh starts both inside a
// private network namespace): the paired unit "SD0108" pings both channels once a second, half a second
// apart (an echogram image and the echo scope's raw and filtered sample arrays each), sends eight kinds of
// sentences twice a second and its runtime depths once a second, changes a setting every 4 s (range, gain,
// draft, the shallow alarm, the depth unit), stores a setup under one of three names and restores one once a
// minute, answers the display's pairing requests with its complete setup, raises both history channels'
// new-file counters every 45 s and serves the history files from its web server on 127.0.0.5. Raw logging is
// on in its setup. --speed multiplies every rate (a shorter soak that shows growth sooner); --minutes is how
// long it drives. Every --report seconds it prints one line of what it sent.
namespace {
const QString sentenceGroup = QStringLiteral("239.192.0.4");
const quint16 sentencePort = 60004;
const QString binaryGroup = QStringLiteral("239.192.0.24");
const quint16 binaryPort = 60024;
const QString junctionBoxAddress = QStringLiteral("127.0.0.5");
const QByteArray paired = "SD0108";

QByteArray tagBlock(const QByteArray& fields)
{
    return "\\" + fields + "*" + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\";
}

QByteArray sentence(const QByteArray& body)
{
    return "$" + body + "*" + calculateChecksum(QString::fromLatin1(body)).toLatin1();
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

class JunctionBox : public QObject
{
public:
    JunctionBox(double speed, int historyPoints, const QString& setupName)
        : speed(speed)
        , historyPoints(historyPoints)
        , setupName(setupName)
    {
        setup->getKX70Setup()->setLocalSFI(QString::fromLatin1(paired));
        setup->getKX70Setup()->setIP(junctionBoxAddress);
        setup->getHistorySetup()->setRawDataLogging(0);
        completeSetup = recordSentences(setup->serialize());
        clock.start();

        listener = groupMember(sentenceGroup, sentencePort, this);
        connect(listener, &QUdpSocket::readyRead, this, [this] { readDisplay(); });
        server.files.insert(QStringLiteral("/HDX_History_Ch1"), historyFileBytes(historyPoints, 3.5f));
        server.files.insert(QStringLiteral("/HDX_History_Ch2"), historyFileBytes(historyPoints, 7.5f));
    }

    bool listen() { return server.listen(junctionBoxAddress); }

    void start()
    {
        send(sentence("PTLVDEVSTART," + paired));
        sendCompleteSetup();
        every(1000, 0, [this] { ping(1); });
        every(1000, 500, [this] { ping(2); });
        every(500, 0, [this] { sentences(); });
        every(1000, 0, [this] { runtime(); });
        every(4000, 0, [this] { setting(); });
        // Out of step with the script's samples, taken every whole minute: a store's thread of the pool
        // (ended 30 s after its last job) and a download program's pipes are either there at each sample
        // or at none.
        every(30000, 10000, [this] { storeOrRestore(); });
        every(45000, 22500, [this] { raiseCounters(); });
    }

    QString report() const
    {
        return QString("%1 pings, %2 sentences, %3 runtime records, %4 settings, %5 stores, %6 restores, %7 "
                       "rounds of both counters raised, %8 complete setups, %9 history files served")
            .arg(images)
            .arg(sentencesSent)
            .arg(runtimeRecords)
            .arg(settings)
            .arg(stores)
            .arg(restores)
            .arg(counters)
            .arg(completeSetups)
            .arg(server.requested.size());
    }

private:
    // Every `msecs`, the first time `offset` later (both divided by the speed).
    void every(int msecs, int offset, const std::function<void()>& action)
    {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, action);
        QTimer::singleShot(int(offset / speed), timer, [this, timer, msecs] { timer->start(qMax(1, int(msecs / speed))); });
    }

    static QStringList recordSentences(const QString& record)
    {
        NmeaParserClass parser;
        return parser.dataToNmeaList(record, QStringLiteral("PTLVAVG")).getMessages();
    }

    void send(const QByteArray& body)
    {
        line = line % 999 + 1;
        const QByteArray fields = "s:" + paired + ",d:SD0109,n:" + QByteArray::number(line);
        socket.writeDatagram(QByteArray("UdPbC", 6) + tagBlock(fields) + body + "\r\n", QHostAddress(sentenceGroup),
                             sentencePort);
    }

    // A record's transfer sentences, a group of its own, at most eight sentences a datagram.
    void sendRecord(const QStringList& sentences)
    {
        groupId = groupId % 99 + 1;
        QByteArray d;
        for (int i = 0; i < sentences.size(); ++i) {
            if (d.isEmpty())
                d = QByteArray("UdPbC", 6);
            line = line % 999 + 1;
            d += tagBlock(QString("g:%1-%2-%3,s:%4,d:SD0109,n:%5,t:ptlvsetup")
                              .arg(i + 1)
                              .arg(sentences.size())
                              .arg(groupId)
                              .arg(QString::fromLatin1(paired))
                              .arg(line)
                              .toLatin1())
                + sentences.at(i).toLatin1();
            if ((i + 1) % 8 == 0 || i + 1 == sentences.size()) {
                socket.writeDatagram(d, QHostAddress(sentenceGroup), sentencePort);
                d.clear();
            }
        }
    }

    void sendRecord(const QString& record) { sendRecord(recordSentences(record)); }

    void sendCompleteSetup()
    {
        sendRecord(completeSetup);
        ++completeSetups;
    }

    // The display pairs with a pairing request when it starts, had no setup, or lost the link: the junction
    // box acknowledges it and answers with its complete setup.
    void readDisplay()
    {
        bool asked = false;
        for (const QByteArray& d : drain(listener))
            asked = asked || (d.contains("s:SD0109") && d.contains("$PTLVPAIR,SD0109,SD0108,P*"));
        if (asked) {
            send(sentence("PTLVSFIACK," + paired + ",SD0109,PAIR,P"));
            sendCompleteSetup();
        }
    }

    double seconds() const { return double(clock.elapsed()) / 1000 * speed; }

    QString record(int channel) const
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const double depth = 20 + 5 * std::sin(seconds() / 60 + channel);
        return now.toString("dd-MM-yyyy,hh-mm-ss-zzz") + "," + fixed(depth, 1) + ",10.8,14.1,500,17,16,24.5,310.2,412,"
            + "3.0,10.0,12.7,150,430,64";
    }

    int bottom(int channel) const { return 200 + int(50 * std::sin(seconds() / 60 + channel)); }

    // An echogram column: one byte a sample.
    QByteArray column(int channel, int size) const
    {
        QByteArray samples(size, '\0');
        for (int i = 0; i < size; ++i)
            samples[i] = char(i < bottom(channel) ? (i * 13 + images) % 40 : 200 + (i + images) % 50);
        return samples;
    }

    // The echo scope's sample array: 16-bit words little-endian, with the raw array's 36-byte header (channel
    // and frequency code, pulse width, first sample, sample count, resolution, sound speed) and 5-byte trailer.
    QByteArray scopeSamples(int channel, bool withHeader) const
    {
        const int count = 2500;
        QByteArray words(2 * count, '\0');
        for (int i = 0; i < count; ++i) {
            const int value = i < 4 * bottom(channel) ? (i * 37 + images) % 400 : 20000 + (i * 11 + images) % 9000;
            words[2 * i] = char(value & 0xFF);
            words[2 * i + 1] = char(value >> 8);
        }
        if (!withHeader)
            return words;
        QByteArray header(36, '\0');
        const auto put = [&header](int at, int value) {
            header[at] = char(value & 0xFF);
            header[at + 1] = char((value >> 8) & 0xFF);
        };
        put(10, channel == 1 ? 1 : 1000);
        put(12, 300);
        put(18, 40);
        put(20, count);
        put(22, 8);
        put(24, 1500);
        return header + words + QByteArray(5, '\0');
    }

    void image(int channel, const QByteArray& kind, const QByteArray& samples)
    {
        BinaryFields fields;
        fields.source = paired;
        fields.channel = quint8(channel);
        fields.blockId = ++blockId;
        const QByteArray info = "HDX200_C" + QByteArray::number(channel) + kind + "_" + record(channel).toLatin1();
        for (const QByteArray& d : imageDatagrams(samples, info, fields))
            binary.writeDatagram(d, QHostAddress(binaryGroup), binaryPort);
    }

    void ping(int channel)
    {
        image(channel, "Ech", column(channel, 500));
        image(channel, "Raw", scopeSamples(channel, true));
        image(channel, "Fil", scopeSamples(channel, false));
        ++images;
    }

    void sentences()
    {
        const double t = seconds();
        const QString time = QDateTime::currentDateTimeUtc().toString("hhmmss.zz");
        const QString date = QDateTime::currentDateTimeUtc().toString("ddMMyy");
        const double depth = 20 + 5 * std::sin(t / 60);
        const double minutes = std::fmod(t / 100, 60);
        const QStringList bodies{
            "SDDPT," + fixed(depth, 1) + ",0.5,100",
            "SDDBT," + fixed(depth * 3.28084, 1) + ",f," + fixed(depth, 1) + ",M," + fixed(depth * 0.546807, 1) + ",F",
            "GPGGA," + time + ",5959." + fixed(minutes, 0).rightJustified(2, '0') + "00,N,02430.0000,E,1,08,0.9,12.0,M,18.0,M,,",
            "HEHDT," + fixed(std::fmod(t, 360), 1) + ",T",
            "GPZDA," + time + "," + date.mid(0, 2) + "," + date.mid(2, 2) + ",20" + date.mid(4, 2) + ",00,00",
            "GPVTG," + fixed(std::fmod(t, 360), 1) + ",T,,M,12.5,N,23.2,K,A",
            "VDVBW,12.3,0.1,A,12.2,0.1,A",
            "GPRMC," + time + ",A,5959.0000,N,02430.0000,E,12.5," + fixed(std::fmod(t, 360), 1) + "," + date + ",,,A"};
        for (const QString& body : bodies)
            send(sentence(body.toLatin1()));
        sentencesSent += bodies.size();
    }

    void runtime()
    {
        const double depth = 20 + 5 * std::sin(seconds() / 60);
        sendRecord("Type_Runtime,SingleProperty,ESRuntime,DepthTransducerCh1=" + fixed(depth, 2));
        ++runtimeRecords;
    }

    void setting()
    {
        static const QStringList records{
            "Type_Setup,SingleProperty,ESSetup,SetupSetup,TransducerSelectSetup,TransducerSetup1,Range=%1",
            "Type_Setup,SingleProperty,ESSetup,SetupSetup,TransducerSelectSetup,TransducerSetup1,CombinedGain=%1",
            "Type_Setup,SingleProperty,ESSetup,SetupSetup,TransducerSelectSetup,TransducerSetup2,Draft=%1",
            "Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=%1",
            "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesDepth=%1"};
        static const QStringList values[] = {{"6", "7"}, {"5", "6"}, {"1.5", "2.0"}, {"2.0", "3.0"}, {"1", "0"}};
        const int which = settings % records.size();
        const int round = settings / records.size();
        sendRecord(records.at(which).arg(values[which].at(round % 2)));
        ++settings;
    }

    // The three names in turn: each minute one is stored, and the one stored a minute before is restored
    // (the first minute, the one just stored).
    void storeOrRestore()
    {
        const bool store = (stores + restores) % 2 == 0;
        const int name = store ? stores : qMax(0, restores - 1);
        sendRecord(QString("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,%1=%2%3")
                       .arg(store ? "SetupSave" : "SetupRestore", setupName)
                       .arg(name % 3 + 1));
        (store ? stores : restores) += 1;
    }

    // Both channels' counters, every new file a little longer, as the junction box's history grows.
    void raiseCounters()
    {
        ++counters;
        for (int channel = 1; channel <= 2; ++channel) {
            const QString name = QString("/HDX_History_Ch%1").arg(channel);
            server.files.insert(name, historyFileBytes(historyPoints + counters, channel == 1 ? 3.5f : 7.5f));
            sendRecord(QString("Type_Setup,SingleProperty,ESSetup,HistorySetup,NewFileReadyCounterCh%1=%2")
                           .arg(channel)
                           .arg(counters + 1));
        }
    }

    const double speed;
    const int historyPoints;
    const QString setupName;
    const std::unique_ptr<ESSetup> setup = std::make_unique<ESSetup>(nullptr, QStringLiteral("ESSetup"));
    QElapsedTimer clock;
    QStringList completeSetup;
    QUdpSocket socket;
    QUdpSocket binary;
    QUdpSocket* listener = nullptr;
    HistoryWebServer server;
    int line = 0;
    int groupId = 0;
    quint32 blockId = 0;
    int images = 0;
    int sentencesSent = 0;
    int runtimeRecords = 0;
    int settings = 0;
    int stores = 0;
    int restores = 0;
    int counters = 0;
    int completeSetups = 0;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Drives the started program as its paired junction box for a soak.");
    options.addHelpOption();
    options.addOption({"minutes", "How long to drive (default 60).", "minutes", "60"});
    options.addOption({"speed", "Every rate multiplied by this (default 1).", "factor", "1"});
    options.addOption({"report", "Seconds between report lines (default 600).", "seconds", "600"});
    options.addOption({"history-points", "Data points of a history file (default 360).", "points", "360"});
    options.addOption({"setup-name", "The setups stored and restored are this name with 1, 2 and 3 after it "
                                     "(default SOAK).", "name", "SOAK"});
    options.process(application);
    if (!insidePrivateNetworkNamespace()) {
        std::fprintf(stderr, "bench_soak: run inside a private network namespace (scripts/soak.sh)\n");
        return 1;
    }
    clearProxies();
    // The setup made here writes its settings files into a folder of the driver's own.
    const QString folder = QDir::current().absoluteFilePath("junction-box");
    QDir().mkpath(folder);
    QDir::setCurrent(folder);

    const double speed = qMax(0.01, options.value("speed").toDouble());
    JunctionBox box(speed, options.value("history-points").toInt(), options.value("setup-name"));
    if (!box.listen()) {
        std::fprintf(stderr, "bench_soak: cannot listen on %s:80\n", qPrintable(junctionBoxAddress));
        return 1;
    }
    box.start();
    QElapsedTimer clock;
    clock.start();
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        std::printf("driver %5.1f min: %s\n", clock.elapsed() / 60000.0, qPrintable(box.report()));
        std::fflush(stdout);
    });
    report.start(qMax(1, options.value("report").toInt()) * 1000);
    QTimer::singleShot(int(options.value("minutes").toDouble() * 60000), &application, [&] {
        std::printf("driver done: %s\n", qPrintable(box.report()));
        std::fflush(stdout);
        application.quit();
    });
    return application.exec();
}
