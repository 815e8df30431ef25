#include <QElapsedTimer>
#include <QtTest>

#include "KeptTemporaryDir.h"
#include "PrintFixture.h"
#include "echogram/EchosounderDataBuffer.h"

using namespace PrintFixture;

// The printable echogram's work in the GUI thread and on a job's thread: rendering one 600-column strip
// from the "10 min" buffer (the buffer's lock is held for the echo runs and the depths, most of it),
// and writing one job's files with one full page of strips.
class BenchPrintableEchogram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void renderStrip();
    void writeOnePage();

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
};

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

QTEST_MAIN(BenchPrintableEchogram)
#include "bench_printableechogram.moc"
