/*
 * Scales one column of 8-bit samples through a colour table into an RGB32 image and compares the
 * result pixel by pixel. initTestCase fills the colour table and 500 samples once; the tests only
 * read them, each taking as many leading samples as it needs. Images start black, a colour the
 * table doesn't hold, so a pixel tells whether it was written.
 */
#include <QPainter>
#include <QtTest>

#include "echogram/EchogramColumnScaler.h"

// The scaled column against a smooth scaled drawing of the same one-pixel column by QPainter: the same
// colours within rounding, samples kept exactly at one pixel per sample, and nothing written outside the
// target rectangle and the clip.
class TestEchogramColumnScaler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void matchesSmoothDrawing_data();
    void matchesSmoothDrawing();
    void oneToOneKeepsSamples();
    void clipAndImageBoundsAreKept_data();
    void clipAndImageBoundsAreKept();

private:
    QVector<QRgb> colours;
    QByteArray samples;
};

void TestEchogramColumnScaler::initTestCase()
{
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, (i * 3) % 256, 255 - i));
    samples.resize(500);
    // Neighbours lie 37 apart modulo 256, with a further 11 every 50 samples, so a column shifted
    // by one sample differs clearly.
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = char((i * 37 + (i / 50) * 11) % 256);
}

void TestEchogramColumnScaler::matchesSmoothDrawing_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::newRow("stretched 250 -> 500") << 250 << 500;
    QTest::newRow("stretched 137 -> 500") << 137 << 500;
    QTest::newRow("stretched 3 -> 480") << 3 << 480;
    QTest::newRow("shrunk 500 -> 321") << 500 << 321;
    // There is no neighbour to blend with, so reading past the only sample would show.
    QTest::newRow("one sample") << 1 << 200;
}

void TestEchogramColumnScaler::matchesSmoothDrawing()
{
    QFETCH(int, rows);
    QFETCH(int, height);
    const uchar* data = reinterpret_cast<const uchar*>(samples.constData());
    // Three pixels wide with the column in the middle, so that a write to either side is caught.
    QImage expected(3, height, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        // One byte per line is passed explicitly, because QImage otherwise expects lines aligned
        // to 4 bytes. The image uses the sample bytes in place without copying them.
        QImage column(data, 1, rows, 1, QImage::Format_Indexed8);
        column.setColorTable(colours);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(1, 0, 1, height), column);
    }
    QImage scaled(3, height, QImage::Format_RGB32);
    scaled.fill(Qt::black);
    EchogramColumnScaler(data, rows, colours).draw(scaled, 1, 1, 0, height, scaled.rect());
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb a = expected.pixel(1, y), b = scaled.pixel(1, y);
        worst = qMax(worst, qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)))));
        QCOMPARE(qAlpha(b), 255);
        QCOMPARE(scaled.pixel(0, y), qRgb(0, 0, 0));
        QCOMPARE(scaled.pixel(2, y), qRgb(0, 0, 0));
    }
    // Two steps per channel are allowed for the different rounding of the two scalers.
    QVERIFY2(worst <= 2, qPrintable(QString("largest channel difference %1").arg(worst)));
}

void TestEchogramColumnScaler::oneToOneKeepsSamples()
{
    const uchar* data = reinterpret_cast<const uchar*>(samples.constData());
    QImage image(2, 500, QImage::Format_RGB32);
    image.fill(Qt::black);
    EchogramColumnScaler(data, 500, colours).draw(image, 0, 2, 0, 500, image.rect());
    for (int y = 0; y < 500; ++y) {
        // The cast to uchar is needed where char is signed: a sample of 200 would otherwise become
        // the index -56.
        QCOMPARE(image.pixel(0, y), colours.at(uchar(samples.at(y))));
        QCOMPARE(image.pixel(1, y), colours.at(uchar(samples.at(y))));
    }
}

void TestEchogramColumnScaler::clipAndImageBoundsAreKept_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRect>("clip");
    // Rows -40 to 59 are asked for, and only 0 to 49 may be written.
    QTest::newRow("above the top") << QRect(2, -40, 2, 100) << QRect(0, 0, 10, 50);
    QTest::newRow("below the bottom") << QRect(2, 30, 2, 100) << QRect(0, 0, 10, 50);
    QTest::newRow("half clipped on the left") << QRect(4, 0, 2, 50) << QRect(5, 0, 5, 50);
    // The clip is wider than the image here, so the image's own edge has to stop the drawing: of x
    // 9 to 11 only 9 is written.
    QTest::newRow("right of the image") << QRect(9, 0, 3, 50) << QRect(0, 0, 20, 50);
    QTest::newRow("clipped away") << QRect(0, 0, 2, 50) << QRect(5, 0, 5, 50);
}

void TestEchogramColumnScaler::clipAndImageBoundsAreKept()
{
    QFETCH(QRect, target);
    QFETCH(QRect, clip);
    const uchar* data = reinterpret_cast<const uchar*>(samples.constData());
    QImage image(10, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    EchogramColumnScaler(data, 20, colours).draw(image, target.x(), target.width(), target.y(), target.height(), clip);
    // Where target and clip don't meet, this is an empty rectangle that contains no point, so
    // every pixel must still be black.
    const QRect written = target.intersected(clip).intersected(image.rect());
    // No colour of the table is black.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (written.contains(x, y))
                QVERIFY(image.pixel(x, y) != qRgb(0, 0, 0));
            else
                QCOMPARE(image.pixel(x, y), qRgb(0, 0, 0));
        }
    }
}

QTEST_MAIN(TestEchogramColumnScaler)
#include "tst_echogramcolumnscaler.moc"
