#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include "EchoTestData.h"
#include "MessageLines.h"
#include "data/ESDataClass.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/EchogramColumn.h"
#include "echogram/EchogramRenderer.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MarksWidget.h"

using namespace EchoTestData;

// The images of the echogram renderer, called in the test's own thread: full render, column-add,
// depth ranges, offsets, the depth line, refresh columns, and the circular canvas against moving the
// whole image. Canvas 600 x 500, widget 600 x 500, every column range 500, depth range 500.
class TestEchogramRenderer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fullRenderShowsNewestTwice();
    void depthRangeScalesColumns_data();
    void depthRangeScalesColumns();
    void columnAddShift_data();
    void columnAddShift();
    void pixelOffsetLeavesInactiveBand_data();
    void pixelOffsetLeavesInactiveBand();
    void depthLine();
    void refreshColumnIsInactive();
    void emptyImageBeforeFirstRender();
    void canvasNotMadeIsNeitherDrawnOnNorRead();
    void circularCanvasEqualsMovedImage_data();
    void circularCanvasEqualsMovedImage();
    void shownSizeSpansEachColumn_data();
    void shownSizeSpansEachColumn();
    void pictureWithMarks_data();
    void pictureWithMarks();

private:
    QImage fullRender();
    QImage columnAdd();
    void configure(EchogramRenderer& target) const;

    EchogramDrawSettings settings;
    int timeScale = 10;
    int canvasWidth = 600;
    QSize shownSize = QSize(600, 500);
    std::unique_ptr<EchosounderDataBuffer> buffer;
    std::unique_ptr<EchogramRenderer> renderer;
    // What the renderer has sent, put together.
    QImage picture;
};

namespace {

const QColor inactive(1, 2, 3);
const QColor lineColour(250, 0, 250);

// Entry k: a colour that names k.
QVector<QRgb> testTable()
{
    QVector<QRgb> table;
    for (int k = 0; k < 256; ++k)
        table << qRgb(k, 255 - k, 100);
    return table;
}

QByteArray column(int top, int bottom, int split = 250)
{
    return QByteArray(split, char(top)) + QByteArray(500 - split, char(bottom));
}

int countColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    return count;
}

} // namespace

void TestEchogramRenderer::initTestCase()
{
    ESDataClass::instance();
}

void TestEchogramRenderer::init()
{
    settings = EchogramDrawSettings();
    settings.canvasHeight = 500;
    settings.depthRangeInDefaultUnit = 500.0f;
    settings.pixelOffset = 0;
    settings.depthLineWidth = 1;
    settings.adjacentDepthDistLimit = 300;
    settings.inactiveColor = inactive;
    settings.depthLineColor = lineColour;
    settings.colorTable = testTable();
    timeScale = 10;
    canvasWidth = 600;
    shownSize = QSize(600, 500);
    buffer = std::make_unique<EchosounderDataBuffer>(600, 500);
    renderer = std::make_unique<EchogramRenderer>(nullptr);
    picture = QImage();
}

void TestEchogramRenderer::configure(EchogramRenderer& target) const
{
    target.setCanvasWidth(canvasWidth);
    target.setCanvasHeight(settings.canvasHeight);
    target.setDepthRangeInDefaultUnit(settings.depthRangeInDefaultUnit);
    target.setPixelOffset(settings.pixelOffset);
    target.setDepthLineWidth(settings.depthLineWidth);
    target.setAdjacentDepthDistLimit(settings.adjacentDepthDistLimit);
    target.setInactiveColor(settings.inactiveColor);
    target.setDepthLineColor(settings.depthLineColor);
    target.setColorTable(settings.colorTable);
    target.setTimeScaleInMinutes(timeScale);
    target.setWidgetSize(shownSize);
}

QImage TestEchogramRenderer::fullRender()
{
    configure(*renderer);
    QSignalSpy images(renderer.get(), &EchogramRenderer::renderedImage);
    renderer->requestImageRendering(buffer.get(), true);
    QCoreApplication::sendPostedEvents(renderer.get());
    picture = images.size() == 1 ? images.at(0).at(0).value<QImage>() : QImage();
    return picture;
}

// The picture as the view holds it after the column-add: a whole image replaces it, changed columns are laid
// over it moved left.
QImage TestEchogramRenderer::columnAdd()
{
    configure(*renderer);
    QSignalSpy images(renderer.get(), &EchogramRenderer::renderedImage);
    QSignalSpy columns(renderer.get(), &EchogramRenderer::renderedColumns);
    renderer->requestVerticalLine(buffer.get());
    QCoreApplication::sendPostedEvents(renderer.get());
    if (images.size() + columns.size() != 1)
        return QImage();
    if (images.size() == 1) {
        picture = images.at(0).at(0).value<QImage>();
        return picture;
    }
    const QImage strip = columns.at(0).at(0).value<QImage>();
    const int shift = columns.at(0).at(1).toInt();
    if (picture.isNull() || strip.height() != picture.height() || strip.width() > picture.width())
        return QImage();
    picture = picture.copy(shift, 0, picture.width(), picture.height());
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(picture.width() - strip.width(), 0, strip);
    return picture;
}

void TestEchogramRenderer::fullRenderShowsNewestTwice()
{
    for (int k = 0; k < 600; ++k)
        appendPing(*buffer, column(k % 255, k % 255));
    appendPing(*buffer, column(7, 7));
    appendPing(*buffer, column(9, 9));
    const QImage image = fullRender();
    QCOMPARE(image.size(), QSize(600, 500));
    for (int y : {0, 250, 499}) {
        QCOMPARE(image.pixel(599, y), settings.colorTable.at(9));
        QCOMPARE(image.pixel(598, y), settings.colorTable.at(9));
        QCOMPARE(image.pixel(597, y), settings.colorTable.at(7));
        QCOMPARE(image.pixel(596, y), settings.colorTable.at(599 % 255));
        // Column x shows the ping 598 - x pings older than the newest.
        QCOMPARE(image.pixel(0, y), settings.colorTable.at(3 % 255));
    }
    QCOMPARE(countColour(image, lineColour), 0);
}

void TestEchogramRenderer::depthRangeScalesColumns_data()
{
    QTest::addColumn<float>("depthRange");
    QTest::addColumn<int>("split");
    QTest::addColumn<QList<int>>("rowsOfTop");    // rows that show the top samples
    QTest::addColumn<QList<int>>("rowsOfBottom"); // rows that show the bottom samples
    QTest::addColumn<QList<int>>("inactiveRows");
    QTest::newRow("depth range 500") << 500.0f << 250 << QList<int>{0, 249} << QList<int>{250, 499} << QList<int>{};
    QTest::newRow("depth range 250") << 250.0f << 250 << QList<int>{0, 250, 499} << QList<int>{} << QList<int>{};
    QTest::newRow("depth range 1000") << 1000.0f << 500 << QList<int>{0, 249} << QList<int>{} << QList<int>{250, 499};
}

void TestEchogramRenderer::depthRangeScalesColumns()
{
    QFETCH(float, depthRange);
    QFETCH(int, split);
    QFETCH(QList<int>, rowsOfTop);
    QFETCH(QList<int>, rowsOfBottom);
    QFETCH(QList<int>, inactiveRows);
    settings.depthRangeInDefaultUnit = depthRange;
    for (int k = 0; k < 3; ++k)
        appendPing(*buffer, column(40, 200, split));
    const QImage full = fullRender();
    appendPing(*buffer, column(40, 200, split));
    const QImage added = columnAdd();
    for (const QImage& image : {full, added}) {
        for (int x : {597, 598, 599}) {
            for (int y : rowsOfTop)
                QCOMPARE(image.pixel(x, y), settings.colorTable.at(40));
            for (int y : rowsOfBottom)
                QCOMPARE(image.pixel(x, y), settings.colorTable.at(200));
            for (int y : inactiveRows)
                QCOMPARE(QColor(image.pixel(x, y)), inactive);
        }
        // Slots never written carry the range 0 m: nothing of them is drawn.
        QCOMPARE(QColor(image.pixel(0, 0)), inactive);
    }
}

void TestEchogramRenderer::columnAddShift_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("shift");
    QTest::newRow("5 min") << 5 << 2;
    QTest::newRow("10 min") << 10 << 1;
    QTest::newRow("1 hr") << 60 << 1;
}

void TestEchogramRenderer::columnAddShift()
{
    QFETCH(int, scale);
    QFETCH(int, shift);
    timeScale = scale;
    for (int k = 0; k < 600; ++k)
        appendPing(*buffer, column(k % 200, k % 200));
    const QImage before = fullRender();
    appendPing(*buffer, column(222, 222));
    const QImage after = columnAdd();
    QCOMPARE(after.copy(0, 0, 600 - shift, 500), before.copy(shift, 0, 600 - shift, 500));
    for (int x = 600 - shift; x < 600; ++x) {
        QCOMPARE(after.pixel(x, 0), settings.colorTable.at(222));
        QCOMPARE(after.pixel(x, 499), settings.colorTable.at(222));
    }
}

void TestEchogramRenderer::pixelOffsetLeavesInactiveBand_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QList<int>>("inactiveRows");
    QTest::addColumn<QList<int>>("echoRows");
    QTest::newRow("down 20") << 20 << QList<int>{0, 19} << QList<int>{20, 499};
    QTest::newRow("up 20") << -20 << QList<int>{480, 499} << QList<int>{0, 479};
}

void TestEchogramRenderer::pixelOffsetLeavesInactiveBand()
{
    QFETCH(int, offset);
    QFETCH(QList<int>, inactiveRows);
    QFETCH(QList<int>, echoRows);
    for (int k = 0; k < 10; ++k)
        appendPing(*buffer, column(30, 30));
    fullRender();
    settings.pixelOffset = offset;
    appendPing(*buffer, column(60, 60));
    const QImage image = columnAdd();
    for (int y : inactiveRows)
        QCOMPARE(QColor(image.pixel(599, y)), inactive);
    for (int y : echoRows)
        QCOMPARE(image.pixel(599, y), settings.colorTable.at(60));
    // The columns that were there keep the offset they were drawn with.
    QCOMPARE(image.pixel(598, 0), settings.colorTable.at(30));
    QCOMPARE(image.pixel(598, 499), settings.colorTable.at(30));
}

void TestEchogramRenderer::depthLine()
{
    // Depths in metres = pixel rows: two pings without depth, then 100, 100, a jump of 300 (not joined) and
    // a step of 250 (joined).
    for (const QString& depth : {"-100", "-100", "100", "100", "400", "150"})
        appendPing(*buffer, column(0, 0), depth);
    const QImage image = fullRender();
    // The full render puts the depth of logical position head + i at x = i (one column right of its
    // ping), and the column-add that ends it moves everything one column left.
    QCOMPARE(QColor(image.pixel(596, 100)), lineColour);
    QCOMPARE(QColor(image.pixel(597, 100)), lineColour);
    QCOMPARE(countColour(image.copy(0, 0, 596, 500), lineColour), 0);
    QCOMPARE(countColour(image.copy(598, 0, 2, 150), lineColour), 0);
    QVERIFY(countColour(image.copy(599, 150, 1, 251), lineColour) > 100);

    // Pings without depth and slots never written: no line at all.
    buffer = std::make_unique<EchosounderDataBuffer>(600, 500);
    renderer = std::make_unique<EchogramRenderer>(nullptr);
    for (int k = 0; k < 5; ++k)
        appendPing(*buffer, column(0, 0), "-100");
    QCOMPARE(countColour(fullRender(), lineColour), 0);
    appendPing(*buffer, column(0, 0), "-100");
    QCOMPARE(countColour(columnAdd(), lineColour), 0);
}

void TestEchogramRenderer::refreshColumnIsInactive()
{
    for (int k = 0; k < 5; ++k)
        appendPing(*buffer, column(50, 50));
    appendPing(*buffer, QByteArray(500, char(0xFF)), "-100", "0");
    const QImage full = fullRender();
    QCOMPARE(QColor(full.pixel(599, 0)), inactive);
    QCOMPARE(QColor(full.pixel(598, 499)), inactive);
    QCOMPARE(full.pixel(597, 0), settings.colorTable.at(50));
    timeScale = 5;
    appendPing(*buffer, QByteArray(500, char(0xFF)), "-100", "0");
    const QImage added = columnAdd();
    // An empty column keeps the width 1, also on the 5-minute range.
    QCOMPARE(QColor(added.pixel(599, 250)), inactive);
    QCOMPARE(QColor(added.pixel(598, 250)), inactive);
    QCOMPARE(QColor(added.pixel(597, 250)), inactive);
    QCOMPARE(added.pixel(596, 250), settings.colorTable.at(50));

    // A depth range of 0 draws no column and no depth line either.
    settings.depthRangeInDefaultUnit = 0.0f;
    appendPing(*buffer, column(50, 50), "10");
    appendPing(*buffer, column(50, 50), "10");
    QCOMPARE(QColor(fullRender().pixel(599, 250)), inactive);
}

void TestEchogramRenderer::emptyImageBeforeFirstRender()
{
    appendPing(*buffer, column(1, 1));
    QImage image = columnAdd();
    QVERIFY(image.isNull());
    configure(*renderer);
    renderer->setWidgetSize(QSize(-1, -1));
    QSignalSpy images(renderer.get(), &EchogramRenderer::renderedImage);
    renderer->requestImageRendering(buffer.get(), true);
    QCoreApplication::sendPostedEvents(renderer.get());
    QCOMPARE(images.size(), 1);
    QVERIFY(images.at(0).at(0).value<QImage>().isNull());
}

// A canvas (drawn at the shown size) larger than an image can be (as one whose memory the allocator cannot give) is
// not made: the renderer neither draws on it (Qt would say so for every drawing) nor reads it, emits nothing for the
// full render and a null image for a column, and says so once; a canvas that can be made again is drawn again.
void TestEchogramRenderer::canvasNotMadeIsNeitherDrawnOnNorRead()
{
    for (int k = 0; k < 20; ++k)
        appendPing(*buffer, column(5, 5));
    MessageLines lines("");
    shownSize = QSize(1000 * 1000 * 1000, 500);
    QVERIFY(fullRender().isNull());
    QVERIFY(columnAdd().isNull());
    QVERIFY(fullRender().isNull());
    QCOMPARE(lines.lines, QStringList{"Echogram canvas of 1000000000 x 500 pixels not made: out of memory; the echogram "
                                      "is not drawn until it can be"});

    shownSize = QSize(600, 500);
    const QImage image = fullRender();
    QCOMPARE(image.size(), QSize(600, 500));
    QCOMPARE(image.pixel(599, 250), settings.colorTable.at(5));
    QCOMPARE(lines.lines.size(), 1);
}

void TestEchogramRenderer::circularCanvasEqualsMovedImage_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("pings");
    QTest::addColumn<float>("depthRange");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("5 min, stretched, down") << 5 << 320 << 300.0f << 13 << 3;
    QTest::newRow("10 min, whole columns, up") << 10 << 620 << 700.0f << -9 << 1;
    QTest::newRow("10 min, stretched, wide line") << 10 << 250 << 450.0f << 0 << 4;
}

void TestEchogramRenderer::circularCanvasEqualsMovedImage()
{
    QFETCH(int, scale);
    QFETCH(int, pings);
    timeScale = scale;
    QFETCH(float, depthRange);
    QFETCH(int, offset);
    QFETCH(int, lineWidth);
    settings.depthRangeInDefaultUnit = depthRange;
    settings.pixelOffset = offset;
    settings.depthLineWidth = lineWidth;
    QRandomGenerator random(scale * 1000 + pings);
    auto randomPing = [&] {
        QByteArray samples(500, 0);
        for (int i = 0; i < 500; ++i)
            samples[i] = char((i * 7 + random.bounded(40)) % 255);
        // Depths jump now and then, some pings have no depth, and every 17th is a refresh column.
        const int n = random.bounded(20);
        const QString depth = n == 0 ? "-100" : QString::number(150 + random.bounded(n < 3 ? 300 : 30));
        const QString range = random.bounded(17) == 0 ? "0" : (random.bounded(4) == 0 ? "250" : "500");
        appendPing(*buffer, samples, depth, range);
    };
    for (int k = 0; k < 600; ++k)
        randomPing();
    QImage reference = fullRender();
    QVERIFY(!reference.isNull());
    for (int k = 0; k < pings; ++k) {
        randomPing();
        const QImage emitted = columnAdd();
        // The same column, drawn after moving the whole image left.
        buffer->lock();
        const EchogramColumn newColumn(buffer.get(), settings, timeScale);
        reference = reference.copy(newColumn.width(), 0, 600, 500);
        QPainter painter(&reference);
        newColumn.paint(painter, 600, 500);
        painter.end();
        buffer->unlock();
        if (emitted != reference) {
            emitted.save("emitted.png");
            reference.save("reference.png");
            QFAIL(qPrintable(QString("ping %1 differs").arg(k)));
        }
    }
}

void TestEchogramRenderer::shownSizeSpansEachColumn_data()
{
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("offset");
    QTest::newRow("628x447, 10 min") << QSize(628, 447) << 10 << 0;
    QTest::newRow("1005x716, 10 min, down 20") << QSize(1005, 716) << 10 << 20;
    QTest::newRow("1005x716, 5 min, up 20") << QSize(1005, 716) << 5 << -20;
    QTest::newRow("300x200, narrower than the columns") << QSize(300, 200) << 10 << 0;
}

// At the view's size every logical column keeps the pixel columns it was given as the picture moves: the picture
// shows each ping over the span of its slot of the circular canvas, in order, across more than a whole turn; the
// rows the offset leaves are inactive. (Pings of one colour each, without depth.)
void TestEchogramRenderer::shownSizeSpansEachColumn()
{
    QFETCH(QSize, shown);
    QFETCH(int, scale);
    QFETCH(int, offset);
    shownSize = shown;
    timeScale = scale;
    settings.pixelOffset = offset;
    const int width = shown.width();
    const int height = shown.height();
    for (int k = 0; k < 600; ++k)
        appendPing(*buffer, column(1 + k % 200, 1 + k % 200), "-100");
    QVERIFY(!fullRender().isNull());
    // The logical picture: the column-add that ends the full render moves it by a step and draws the newest ping
    // again at the right; the canvas starts a step on.
    const int step = scale == 5 ? 2 : 1;
    QVector<int> logical;
    for (int x = 0; x < 600; ++x)
        logical << 1 + qMin(x + step, 599) % 200;
    int start = step;
    // The slot of the canvas that each pixel column of the canvas belongs to.
    QVector<int> slotOf(width);
    for (int slot = 0; slot < 600; ++slot)
        for (int px = slot * width / 600; px < (slot + 1) * width / 600; ++px)
            slotOf[px] = slot;
    const int bandEnd = offset > 0 ? offset * height / 500 : height;
    const int echoEnd = offset < 0 ? (500 + offset) * height / 500 : height;
    for (int k = 0; k < 700; ++k) {
        const int value = 1 + (k * 7) % 250;
        appendPing(*buffer, column(value, value), "-100");
        const QImage picture = columnAdd();
        QCOMPARE(picture.size(), shown);
        for (int i = 0; i < step; ++i)
            logical << value;
        logical.remove(0, step);
        start = (start + step) % 600;
        if (k % 50 != 49)
            continue;
        const int startPixel = start * width / 600;
        for (int px = 0; px < width; ++px) {
            const int x = (slotOf[(px + startPixel) % width] - start + 600) % 600;
            const QRgb echo = settings.colorTable.at(logical.at(x));
            for (int y : {0, bandEnd - 1, bandEnd, height / 2, echoEnd - 1, echoEnd, height - 1}) {
                if (y < 0 || y >= height)
                    continue;
                const bool inBand = (offset > 0 && y < bandEnd) || (offset < 0 && y >= echoEnd);
                const QRgb expected = inBand ? inactive.rgb() : echo;
                if (picture.pixel(px, y) != expected) {
                    picture.save("shown_size_picture.png");
                    QFAIL(qPrintable(QString("ping %1: pixel %2, %3 shows %4, not %5")
                                         .arg(k)
                                         .arg(px)
                                         .arg(y)
                                         .arg(picture.pixel(px, y), 0, 16)
                                         .arg(expected, 0, 16)));
                }
            }
        }
    }
}

void TestEchogramRenderer::pictureWithMarks_data()
{
    QTest::addColumn<QSize>("shown");
    QTest::newRow("600x500") << QSize(600, 500);
    QTest::newRow("628x447") << QSize(628, 447);
}

void TestEchogramRenderer::pictureWithMarks()
{
    QFETCH(QSize, shown);
    shownSize = shown;
    MarksWidget marks(0, 600, QSize(600, 500), 60);
    marks.changeShownMarkType(3);
    marks.addLabelAtTime(0, "Shallow Alarm", QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)), true, 2,
                         QDateTime(QDate(2024, 3, 5), QTime(9, 5, 0)), QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
    marks.addLabelAtTime(0, "Range=500m", QDateTime(QDate(2024, 3, 5), QTime(9, 8, 0)), true, 2,
                         QDateTime(QDate(2024, 3, 5), QTime(9, 10, 0)), QDateTime(QDate(2024, 3, 5), QTime(9, 8, 0)));
    renderer = std::make_unique<EchogramRenderer>(&marks);
    const QVector<QRgb> brown = EchogramColorPalettes().getColorTable(0);
    settings.colorTable = brown;
    settings.depthLineColor = Qt::white;
    settings.depthLineWidth = 2;
    for (int k = 0; k < 600; ++k) {
        QByteArray samples(500, char(20));
        const int bottom = 200 + int(40 * std::sin(k / 40.0));
        for (int i = bottom; i < 500; ++i)
            samples[i] = char(qMin(254, 120 + (i - bottom) * 2));
        appendPing(*buffer, samples, QString::number(bottom));
    }
    const QImage image = fullRender();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QDir::current().filePath(QString("renderer_with_marks_%1x%2.png")
                                                     .arg(shown.width())
                                                     .arg(shown.height()))));
    // The alarm line 300 s old, in red, moved one column left by the column-add that ends the render.
    QCOMPARE(QColor(image.pixel(298 * shown.width() / 600, 450 * shown.height() / 500)), QColor(255, 0, 0));
}

QTEST_MAIN(TestEchogramRenderer)
#include "tst_echogramrenderer.moc"
