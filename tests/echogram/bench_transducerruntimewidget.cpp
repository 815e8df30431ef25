#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <time.h>
#include <vector>

#include "EchoTestData.h"
#include "RuntimeViewFixture.h"
#include "core/ApplicationClock.h"
#include "core/FreedMemoryReturn.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/EchogramColumnScaler.h"
#include "echogram/MarksWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/TimeMarks.h"

// The runtime view's paint at full-screen size, a new ping drawn and shown against a bare scrolling picture, a
// rebuild of the longest time axis, and the drawing that received drafts and read-out values cost.
class BenchTransducerRuntimeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paintFullScreenView();
    void newPingAgainstBarePicture_data();
    void newPingAgainstBarePicture();
    void rebuildDayTimeMarks();
    void receivedDrafts_data();
    void receivedDrafts();
    void receivedReadoutValues_data();
    void receivedReadoutValues();
};

namespace {

QDateTime clockNow;

QDateTime testClock()
{
    return clockNow;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

qint64 processNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs the event loop until the renderer has sent an image after the first `since` and then nothing for
// 100 ms (none is awaited when `since` is negative).
void waitUntilDrawn(QSignalSpy& images, int since)
{
    if (since >= 0)
        QTRY_VERIFY_WITH_TIMEOUT(images.count() > since, 30000);
    int seen = -1;
    while (images.count() != seen) {
        seen = images.count();
        QTest::qWait(100);
    }
}

QByteArray benchPing(int k)
{
    QByteArray ping(500, char(20));
    for (int i = 200 + k % 50; i < 500; ++i)
        ping[i] = char(qMin(254, 100 + i / 3));
    return ping;
}

// What a bare program does with a ping: its picture of the shown size moves left by a column, the ping is drawn
// into the freed column over the whole height, and the picture is painted.
class BarePicture : public QWidget
{
public:
    explicit BarePicture(const QVector<QRgb>& table)
        : colours(table)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void addPing(const QByteArray& samples)
    {
        if (picture.size() != size()) {
            picture = QImage(size(), QImage::Format_RGB32);
            picture.fill(Qt::black);
        }
        const int w = picture.width();
        for (int y = 0; y < picture.height(); ++y) {
            uchar* line = picture.scanLine(y);
            std::memmove(line, line + 4, size_t(w - 1) * 4);
        }
        EchogramColumnScaler(reinterpret_cast<const uchar*>(samples.constData()), samples.size(), colours)
            .draw(picture, w - 1, 1, 0, picture.height(), picture.rect());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
    }

private:
    QVector<QRgb> colours;
    QImage picture;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values.at(values.size() / 2);
}

} // namespace

void BenchTransducerRuntimeWidget::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
    clockNow = QDateTime(QDate(2024, 3, 5), QTime(9, 3, 30), Qt::UTC);
    setSystemUtcClock(&testClock);
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
}

void BenchTransducerRuntimeWidget::paintFullScreenView()
{
    // Image, depth and time ticks with their labels, the alarm line and the read-outs.
    QWidget window;
    window.resize(1920, 1080);
    auto* view = new ViewProbe("A", 0, &window);
    view->setGeometry(0, 0, 1920, 1080);
    view->setChannel(0);
    view->slotChangeDepthRange(3);
    view->alarmShallowChanged("20");
    window.show();
    QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    view->renderedImageReady(picture);
    QImage target(1920, 1080, QImage::Format_RGB32);
    QBENCHMARK {
        clockNow = clockNow.addMSecs(100);
        view->render(&target);
    }
}

void BenchTransducerRuntimeWidget::newPingAgainstBarePicture_data()
{
    QTest::addColumn<QSize>("shown");
    QTest::newRow("800x480 unit, 628x447") << QSize(628, 447);
    QTest::newRow("1280x768 unit, 1005x716") << QSize(1005, 716);
}

// One new ping of a full 10-minute buffer, with the event marks shown: the view asks its renderer (on its own
// thread) for the column, takes what comes back and is painted; against it, in the same run, the bare picture of the
// same size. The processor time of the whole program per ping, the two sides' rounds alternated A B B A.
void BenchTransducerRuntimeWidget::newPingAgainstBarePicture()
{
    QFETCH(QSize, shown);
    setSystemUtcClock(nullptr);
    EchosounderDataBuffer* buffer = ESDataClass::instance()->getTransducersBuffer()->getBuffer(0, "10 min");
    QVERIFY(buffer);
    for (int k = 0; k < 600; ++k)
        EchoTestData::appendPing(*buffer, benchPing(k), QString::number(20 + k % 5));
    SingleES_TransducerRuntimeWidget::setRendererFactory(nullptr);
    QWidget window;
    window.resize(shown);
    auto* view = new ViewProbe("A", 0, &window);
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
    view->setGeometry(QRect(QPoint(0, 0), shown));
    view->setChannel(0);
    view->slotChangeDepthRange(3);
    // Lines and texts of the marks shown; the marks live on the renderer's thread.
    QMetaObject::invokeMethod(view->marksWidget, "changeMarkVisibility", Q_ARG(int, 3));
    QSignalSpy images(view->renderer, &EchogramRenderer::renderedImage);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    waitUntilDrawn(images, 0);

    BarePicture bare(EchogramColorPalettes().getColorTable(0));
    bare.resize(shown);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));

    // Waits in the event loop (not spinning) for what the renderer sends back.
    QEventLoop arrival;
    connect(view->renderer, &EchogramRenderer::renderedImage, &arrival, &QEventLoop::quit, Qt::QueuedConnection);
    connect(view->renderer, &EchogramRenderer::renderedColumns, &arrival, &QEventLoop::quit, Qt::QueuedConnection);
    // The allocator as the unit sets it up.
    FreedMemoryReturn::mapLargeBlocks();
    const int rounds = 400;
    std::vector<double> viewTimes;
    std::vector<double> bareTimes;
    long viewFaults = 0;
    long bareFaults = 0;
    for (int round = 0; round < rounds; ++round) {
        const QByteArray ping = benchPing(round);
        const bool viewFirst = round % 4 == 0 || round % 4 == 3;
        for (int side = 0; side < 2; ++side) {
            const long faults = minorFaults();
            const qint64 start = processNanoseconds();
            if ((side == 0) == viewFirst) {
                EchoTestData::appendPing(*buffer, ping, QString::number(20 + round % 5));
                view->processNewData(0, 10);
                arrival.exec();
                view->repaint();
                viewTimes.push_back(double(processNanoseconds() - start) / 1e3);
                viewFaults += minorFaults() - faults;
            } else {
                bare.addPing(ping);
                bare.repaint();
                bareTimes.push_back(double(processNanoseconds() - start) / 1e3);
                bareFaults += minorFaults() - faults;
            }
        }
    }
    qInfo("%s: view %.1f us min, %.1f us median, %.2f minor faults; bare picture %.1f us min, %.1f us median, %.2f "
          "minor faults (processor a ping)",
          QTest::currentDataTag(), *std::min_element(viewTimes.begin(), viewTimes.end()), median(viewTimes),
          double(viewFaults) / rounds, *std::min_element(bareTimes.begin(), bareTimes.end()), median(bareTimes),
          double(bareFaults) / rounds);
    setSystemUtcClock(&testClock);
}

void BenchTransducerRuntimeWidget::rebuildDayTimeMarks()
{
    QWidget view;
    view.resize(1920, 1080);
    TimeMarks marks(&view, 1920, 1080);
    marks.setTimeScale(1440.0);
    QBENCHMARK {
        marks.resizeTimeMarks(1920, 1080);
    }
}

void BenchTransducerRuntimeWidget::receivedDrafts_data()
{
    QTest::addColumn<int>("changes");
    QTest::newRow("no change") << 0;
    QTest::newRow("one change") << 1;
    QTest::newRow("100 changes within one frame") << 100;
}

// Alternating drafts below the surface, as a sensor sends them, each taken in on its own pass of the event
// loop, on a full 1280 x 768 view of a full buffer with its own renderer: the processor time of the whole
// program (the GUI thread, the renderer's thread and Qt's workers) per round, a round ending once everything it
// asked for is drawn and 100 ms have passed without an image (which "no change" costs alone).
void BenchTransducerRuntimeWidget::receivedDrafts()
{
    QFETCH(int, changes);
    // The time axis moves with the real clock, as on a running unit.
    setSystemUtcClock(nullptr);
    EchosounderDataBuffer* buffer = ESDataClass::instance()->getTransducersBuffer()->getBuffer(0, "10 min");
    QVERIFY(buffer);
    for (int k = 0; k < 600; ++k) {
        QByteArray ping(500, char(20));
        for (int i = 200 + k % 50; i < 500; ++i)
            ping[i] = char(qMin(254, 100 + i / 3));
        EchoTestData::appendPing(*buffer, ping, QString::number(20 + k % 5));
    }
    SingleES_TransducerRuntimeWidget::setRendererFactory(nullptr);
    QWidget window;
    window.resize(1280, 768);
    auto* view = new ViewProbe("A", 0, &window);
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
    view->setGeometry(0, 0, 1280, 768);
    view->setChannel(0);
    view->slotChangeDepthRange(3);
    view->changeDraft("4.0");
    view->changeOffset("1.0");
    view->changeDepthType("Blw Surface");
    ESDataClass::instance()->getRuntime()->setPropertyValid("DepthTransducerCh1", true);
    view->setDepthValue("12.3");
    QSignalSpy images(view->renderer, &EchogramRenderer::renderedImage);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    waitUntilDrawn(images, 0);

    const int rounds = 10;
    int draft = 0;
    const qint64 start = processNanoseconds();
    for (int round = 0; round < rounds; ++round) {
        const int before = images.count();
        for (int i = 0; i < changes; ++i) {
            view->changeDraft(++draft % 2 ? "3.5" : "4.5");
            QCoreApplication::processEvents();
        }
        waitUntilDrawn(images, changes > 0 ? before : -1);
    }
    const double perRound = double(processNanoseconds() - start) / rounds / 1e6;
    qInfo("%s: %.1f ms of processor a round", QTest::currentDataTag(), perRound);
    setSystemUtcClock(&testClock);
}

void BenchTransducerRuntimeWidget::receivedReadoutValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("alternating");
    QTest::newRow("depth, the same") << "depth" << false;
    QTest::newRow("depth, alternating") << "depth" << true;
    QTest::newRow("position, the same") << "position" << false;
    QTest::newRow("position, alternating") << "position" << true;
    QTest::newRow("approved primary, alternating") << "primary" << true;
}

// 1,000 runtime depths or transducer settings, as a flood sends them in a second, each taken in on its own pass
// of the event loop, the frames of the view ending every 40 values: the processor time of the whole program per
// value, on a full 1280 x 768 view over a still picture.
void BenchTransducerRuntimeWidget::receivedReadoutValues()
{
    QFETCH(QString, value);
    QFETCH(bool, alternating);
    QWidget window;
    window.resize(1280, 768);
    auto* view = new ViewProbe("A", 0, &window);
    view->setGeometry(0, 0, 1280, 768);
    view->setChannel(0);
    view->changeFontSize("Large");
    view->slotChangeDepthRange(3);
    view->changeTransducerFreqTxt("200");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTimer* frame = view->findChild<QTimer*>("echogramViewFrameTimer");
    QVERIFY(frame);
    // The frames end as the values are counted, not by the clock.
    frame->setInterval(3600000);

    const int values = 1000;
    const qint64 start = processNanoseconds();
    for (int i = 0; i < values; ++i) {
        view->receiveReadoutValue(value, alternating ? i % 2 : 0);
        QCoreApplication::processEvents();
        if (i % 40 == 39)
            view->endFrame();
    }
    QCoreApplication::processEvents();
    const double perValue = double(processNanoseconds() - start) / values / 1e3;
    qInfo("%s: %.1f us of processor a value", QTest::currentDataTag(), perValue);
}

QTEST_MAIN(BenchTransducerRuntimeWidget)
#include "bench_transducerruntimewidget.moc"
