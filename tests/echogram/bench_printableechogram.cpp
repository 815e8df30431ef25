#include <QElapsedTimer>
#include <QtTest>

#include "KeptTemporaryDir.h"
#include "PrintFixture.h"
#include "ResidentMemory.h"
#include "data/ESAlertSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "echogram/EchosounderDataBuffer.h"

using namespace PrintFixture;

// The printable echogram's work in the GUI thread and on a job's thread: rendering one 600-column strip
// from the "10 min" buffer (the buffer's lock is held for the echo runs and the depths, most of it),
// writing one job's files with one full page of strips, and what floods of received settings cost: 180,000
// alternating shallow-alarm changes with pinging off (memory kept, entries, the strip rendered after them) and
// 400 depth-unit changes at 100 a second (each may cut and render a strip).
class BenchPrintableEchogram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void renderStrip();
    void writeOnePage();
    void alarmFlood();
    void unitFlood();

private:
    KeptTemporaryDir workingFolder;
};

namespace {

class RenderProbe : public WidgetProbe
{
public:
    using WidgetProbe::WidgetProbe;
    using PrintableEchogramWidget::drawnWidth;
    using PrintableEchogramWidget::rendering;
    using PrintableEchogramWidget::renderStrip;
    using PrintableEchogramWidget::stripPicture;
    using PrintableEchogramWidget::statusPicture;
    using PrintableEchogramWidget::marksPicture;
    using PrintableEchogramWidget::alarmValues;
};

ESAlertSetup* alerts()
{
    return ESDataClass::instance()->getSetup()->getAlertSetup();
}

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

// 600 pings with a bottom echo that moves with the ping number.
void fillTenMinuteBuffer()
{
    for (int k = 0; k < 600; ++k) {
        QByteArray samples(500, char(20));
        for (int i = 200 + k % 50; i < 500; ++i)
            samples[i] = char(qMin(254, 100 + i / 3));
        hub()->addData(samples, EchoTestData::header("Ech") + EchoTestData::record("14-22-07-125", QString::number(40 + k % 5), "100"), 0);
    }
}

} // namespace

void BenchPrintableEchogram::initTestCase()
{
    QVERIFY(workingFolder.isValid());
    QDir::setCurrent(workingFolder.path());
    setUp();
    fillTenMinuteBuffer();
}

void BenchPrintableEchogram::renderStrip()
{
    RenderProbe widget(0);
    QBENCHMARK {
        widget.stripColumns = 600;
        widget.rendering = true;
        widget.renderStrip();
        widget.rendering = false;
    }
    QCOMPARE(widget.drawnWidth, 600);
}

void BenchPrintableEchogram::writeOnePage()
{
    RenderProbe widget(0);
    widget.stripColumns = 600;
    widget.rendering = true;
    widget.renderStrip();
    ImageData strip;
    strip.stripPicture = widget.stripPicture;
    strip.statusPicture = widget.statusPicture;
    strip.marksPicture = widget.marksPicture;
    strip.startTime = clockNow;
    strip.endTime = clockNow.addSecs(600);
    strip.range = 100;
    strip.unitText = QStringLiteral("m");

    int run = 0;
    QBENCHMARK {
        const QString name = QString("echogram_%1.pdf").arg(run);
        auto* job = new Printer(0, name, QString("marks_%1.pdf").arg(run), 100, nullptr);
        ++run;
        // Two strips make a full page.
        job->appendImage(strip);
        job->appendImage(strip);
        delete job;
    }
}

void BenchPrintableEchogram::alarmFlood()
{
    RenderProbe widget(0);
    const int changes = 180000;
    const qint64 residentBefore = residentKb();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < changes; ++i)
        alerts()->setAlarmShallow(i % 2 == 0 ? 20.0 : 10.0);
    const qint64 nanoseconds = timer.nsecsElapsed();
    qInfo("%d alarm changes, pinging off: %d entries kept, resident memory %+lld kB, %.0f ns a change", changes,
          widget.alarmValues.size(), residentKb() - residentBefore, double(nanoseconds) / changes);
    QBENCHMARK {
        widget.stripColumns = 600;
        widget.rendering = true;
        widget.renderStrip();
        widget.rendering = false;
    }
    alerts()->setAlarmShallow(10.0);
}

void BenchPrintableEchogram::unitFlood()
{
    RenderProbe widget(0);
    ESDataClass::instance()->getRuntime()->setPropertyValid(QStringLiteral("DepthTransducerCh1"), true);
    widget.setDepthValue(12.3f);
    const int changes = 400;
    QElapsedTimer timer;
    timer.start();
    // Four changes to a 40 ms frame, without pings between them.
    for (int i = 0; i < changes; ++i) {
        options()->setScalesDepth((i + 1) % 3);
        if (i % 4 == 3)
            widget.endFrame();
    }
    const qint64 nanoseconds = timer.nsecsElapsed();
    qInfo("%d unit changes at 100 a second: %.0f us a change", changes, double(nanoseconds) / changes / 1000.0);
    options()->setScalesDepth(0);
    ESDataClass::instance()->getRuntime()->setPropertyValid(QStringLiteral("DepthTransducerCh1"), false);
}

QTEST_MAIN(BenchPrintableEchogram)
#include "bench_printableechogram.moc"
