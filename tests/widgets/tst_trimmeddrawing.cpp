/*
 * Checks that cutting a drawing down to its drawn pixels loses nothing, whether the result is
 * compared directly or painted. The data table pairs images with the rectangle expected to
 * survive, and the table test compares the cut with a plain copy of that rectangle. The last test
 * paints a real drawing whole and cut over equal backdrops, moving the cut by the offset that came
 * back with it, and expects equal pictures.
 */
#include <QtTest>

#include <QPainter>

#include "ImageSamples.h"
#include "widgets/TrimmedDrawing.h"

// A kept drawing cut to the pixels it draws, and laid where it was: the picture below it shows the same.
class TestTrimmedDrawing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two by name: cut_data fills the table first, then cut runs once for each
    // row.
    void cut_data();
    void cut();
    void laidOverABackdropAsWhole();
};

namespace {

QImage clearImage(const QSize& size, QImage::Format format, qreal ratio = 1)
{
    QImage image(size, format);
    // A QImage made from a size and a format starts with undefined pixels, so without the fill
    // stray alpha could count as drawn.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

void TestTrimmedDrawing::cut_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRect>("kept");

    QTest::newRow("nothing drawn") << clearImage(QSize(20, 10), QImage::Format_ARGB32_Premultiplied) << QRect();

    QImage dot = clearImage(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
    // Alpha 1 of 255 is the least that still draws; red is 1 too, because a premultiplied colour
    // may not exceed its alpha.
    dot.setPixel(3, 4, qRgba(1, 0, 0, 1));
    QTest::newRow("one faint pixel") << dot << QRect(3, 4, 1, 1);

    QImage corners = clearImage(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
    corners.setPixel(2, 7, 0xff000000u);
    corners.setPixel(15, 1, 0x80808080u);
    // Neither pixel is a corner of the result: the left and bottom edges come from (2, 7), the
    // right and top from (15, 1). QRect takes both points as inside, so the size is 14 by 7.
    QTest::newRow("two corners") << corners << QRect(QPoint(2, 1), QPoint(15, 7));

    QImage whole = clearImage(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
    whole.setPixel(0, 0, 0xff102030u);
    whole.setPixel(19, 9, 0xff102030u);
    QTest::newRow("edge to edge") << whole << QRect(0, 0, 20, 10);

    // Not premultiplied, a pixel of colour without alpha is clear.
    QImage straight = clearImage(QSize(20, 10), QImage::Format_ARGB32);
    straight.setPixel(1, 1, 0x00ffffffu);
    straight.setPixel(5, 6, 0x40ff0000u);
    QTest::newRow("alpha zero, colour left") << straight << QRect(5, 6, 1, 1);

    // Given whole: at another resolution, or without an alpha channel.
    QImage doubled = clearImage(QSize(20, 10), QImage::Format_ARGB32_Premultiplied, 2);
    doubled.setPixel(3, 4, 0xff000000u);
    QTest::newRow("two pixels a pixel") << doubled << QRect(0, 0, 20, 10);
    QImage opaque(20, 10, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QTest::newRow("no alpha") << opaque << QRect(0, 0, 20, 10);
}

void TestTrimmedDrawing::cut()
{
    QFETCH(QImage, image);
    QFETCH(QRect, kept);
    // Starts at a value no row expects, so an offset left unwritten fails even where (0, 0) is
    // right.
    QPoint offset(-1, -1);
    const QImage cut = TrimmedDrawing::trimmed(image, &offset);
    if (kept.isNull()) {
        QVERIFY(cut.isNull());
        QCOMPARE(offset, QPoint(0, 0));
        return;
    }
    QCOMPARE(offset, kept.topLeft());
    QCOMPARE(cut.size(), kept.size());
    QCOMPARE(cut.format(), image.format());
    QCOMPARE(cut.devicePixelRatio(), image.devicePixelRatio());
    QCOMPARE(cut, image.copy(kept));
}

// Text with smoothed edges and a translucent stroke, laid whole and cut over a backdrop of a different colour at
// every pixel: not one pixel differs.
void TestTrimmedDrawing::laidOverABackdropAsWhole()
{
    QImage drawing = clearImage(QSize(120, 50), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the drawing is read.
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
        painter.drawEllipse(QRectF(30.5, 12.25, 41, 19));
        painter.setPen(Qt::white);
        painter.drawText(QRect(35, 10, 60, 25), Qt::AlignCenter, QStringLiteral("12.3"));
    }
    // Made once and copied for both pictures, so a difference can come only from the drawing laid
    // on top.
    const QImage backdrop = randomBackdrop(QSize(160, 80));
    const QPoint at(17, 9);
    QImage whole = backdrop.copy();
    QPainter(&whole).drawImage(at, drawing);
    QPoint offset;
    const QImage cut = TrimmedDrawing::trimmed(drawing, &offset);
    // Guards against a cut that merely returns the whole drawing, which would pass the comparison
    // below. The ellipse with its pen takes about 44 by 23 pixels, 1012 in all, against a limit of
    // 3000, which leaves room for the text.
    QVERIFY(cut.width() * cut.height() < drawing.width() * drawing.height() / 2);
    QImage laid = backdrop.copy();
    QPainter(&laid).drawImage(at + offset, cut);
    QCOMPARE(laid, whole);
}

// Drawing text needs the application object that QTEST_MAIN creates.
QTEST_MAIN(TestTrimmedDrawing)
#include "tst_trimmeddrawing.moc"
