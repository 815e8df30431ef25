/*
 * Times the drawing of echo columns, with every benchmark reading one buffer that initTestCase()
 * fills once and none of them appends to. configure() gives a renderer the shared settings and
 * requests a first full image, after which the timed loop repeats one step. The whole-image
 * variant bypasses the renderer and paints an EchogramColumn itself from the same settings, so
 * that its figure can be set against the others.
 */
#include <QPainter>
#include <QtTest>

#include "EchoTestData.h"
#include "KeptTemporaryDir.h"
#include "data/ESDataClass.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/EchogramColumn.h"
#include "echogram/EchogramRenderer.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MarksWidget.h"

using namespace EchoTestData;

// The renderer of a 600 x 500 canvas: one column-add up to what goes out to the view, drawn at the view's size,
// and one full render of 600 columns. For comparison, the column-add that moves the whole image by copying it.
class BenchEchogramRenderer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void columnAdd_data();
    void columnAdd();
    void columnAddMovingWholeImage();
    void fullRender();

private:
    void configure(EchogramRenderer& renderer, const QSize& widget);
    KeptTemporaryDir workingFolder;
    std::unique_ptr<EchosounderDataBuffer> buffer;
    EchogramDrawSettings settings;
};

void BenchEchogramRenderer::initTestCase()
{
    QVERIFY(workingFolder.isValid());
    QDir::setCurrent(workingFolder.path());
    buffer = std::make_unique<EchosounderDataBuffer>(600, 500);
    // Ping k holds 20 down to a bottom edge at index 200 + k % 50 and a rising echo below it, so
    // the edge steps down by one sample a ping and jumps back every 50 pings. In ping 0, sample
    // 200 is 100 + 66 = 166; from sample 462 on (100 + 154) the value stays at 254.
    for (int k = 0; k < 600; ++k) {
        QByteArray ping(500, char(20));
        for (int i = 200 + k % 50; i < 500; ++i)
            ping[i] = char(qMin(254, 100 + i / 3));
        appendPing(*buffer, ping, QString::number(200 + k % 50));
    }
    settings.canvasHeight = 500;
    settings.depthRangeInDefaultUnit = 400.0f;
    settings.depthLineWidth = 2;
    settings.adjacentDepthDistLimit = 300;
    settings.inactiveColor = QColor(41, 110, 253);
    settings.depthLineColor = Qt::white;
    settings.colorTable = EchogramColorPalettes().getColorTable(0);
}

// The settings go in before the image is requested, so the first render uses them.
// sendPostedEvents() then delivers what is posted to the renderer, since no event loop runs here.
void BenchEchogramRenderer::configure(EchogramRenderer& renderer, const QSize& widget)
{
    renderer.setCanvasWidth(600);
    renderer.setCanvasHeight(settings.canvasHeight);
    renderer.setDepthRangeInDefaultUnit(settings.depthRangeInDefaultUnit);
    renderer.setPixelOffset(0);
    renderer.setDepthLineWidth(settings.depthLineWidth);
    renderer.setAdjacentDepthDistLimit(settings.adjacentDepthDistLimit);
    renderer.setInactiveColor(settings.inactiveColor);
    renderer.setDepthLineColor(settings.depthLineColor);
    renderer.setColorTable(settings.colorTable);
    renderer.setTimeScaleInMinutes(10);
    renderer.setWidgetSize(widget);
    renderer.requestImageRendering(buffer.get(), true);
    QCoreApplication::sendPostedEvents(&renderer);
}

void BenchEchogramRenderer::columnAdd_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<bool>("smooth");
    // No widget size yet: the image is drawn at the canvas size and nothing goes out.
    QTest::newRow("drawing only") << QSize(-1, -1) << false;
    QTest::newRow("emitted at 600x500") << QSize(600, 500) << false;
    // This row and the next share the size and differ only in whether the renderer is given a
    // MarksWidget.
    QTest::newRow("emitted at 1920x1080, fast") << QSize(1920, 1080) << false;
    QTest::newRow("emitted at 1920x1080, smooth") << QSize(1920, 1080) << true;
}

void BenchEchogramRenderer::columnAdd()
{
    QFETCH(QSize, widget);
    QFETCH(bool, smooth);
    // Marks shown (they once switched the emission to smooth scaling).
    std::unique_ptr<MarksWidget> marks;
    if (smooth)
        marks = std::make_unique<MarksWidget>(0, 600, QSize(600, 500), 60);
    // The renderer gets a bare pointer; the marks are declared before it and so are destroyed
    // after it.
    EchogramRenderer renderer(marks.get());
    configure(renderer, widget);
    int images = 0;
    // Connected after configure(), so images sent during the setup are not counted.
    connect(&renderer, &EchogramRenderer::renderedImage, this, [&images] { ++images; });
    connect(&renderer, &EchogramRenderer::renderedColumns, this, [&images] { ++images; });
    QBENCHMARK {
        renderer.addVerticalLineToImage(buffer.get(), false);
    }
    QVERIFY(images > 0);
}

void BenchEchogramRenderer::columnAddMovingWholeImage()
{
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The copied rectangle starts column.width() pixels in and keeps the full 600, so it runs past
    // the right edge by that much; QImage::copy() fills this part with zero pixels, and the new
    // column is painted afterwards. The lock spans both building and painting the column.
    QBENCHMARK {
        buffer->lock();
        const EchogramColumn column(buffer.get(), settings, 10);
        image = image.copy(column.width(), 0, 600, 500);
        QPainter painter(&image);
        column.paint(painter, 600, 500);
        painter.end();
        buffer->unlock();
    }
}

void BenchEchogramRenderer::fullRender()
{
    EchogramRenderer renderer(nullptr);
    configure(renderer, QSize(600, 500));
    int images = 0;
    connect(&renderer, &EchogramRenderer::renderedImage, this, [&images] { ++images; });
    // Delivering the posted events inside the loop puts the work they trigger into the measured
    // time instead of leaving it queued.
    QBENCHMARK {
        renderer.requestImageRendering(buffer.get(), true);
        QCoreApplication::sendPostedEvents(&renderer);
    }
    QVERIFY(images > 0);
}

QTEST_MAIN(BenchEchogramRenderer)
#include "bench_echogramrenderer.moc"
