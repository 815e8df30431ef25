#include <QTest>

#include "WidgetChecks.h"
#include "widgets/ColorBar.h"

// The palette strip: the frame alone without a table, table entries 0 to 254 from left to right, and a short
// table padded with black.
class TestColorBar : public QObject
{
    Q_OBJECT
private slots:
    void strip_data();
    void strip();
    void emptyTableClearsTheStrip();
};

namespace {

const QRgb frameGrey = qRgb(80, 80, 80);
const QSize barSize(261, 16);

// Entry i is (i, 255 - i, 40); entries from 255 on are white, which the bar must never show.
QVector<QRgb> rampTable(int entries)
{
    QVector<QRgb> table;
    for (int i = 0; i < entries; ++i)
        table.append(i < 255 ? qRgb(i, 255 - i, 40) : qRgb(255, 255, 255));
    return table;
}

QImage renderBar(ColorBar& bar)
{
    // Without the window background, so that the black of the image stays where the bar draws nothing.
    bar.resize(barSize);
    QImage image(barSize, QImage::Format_ARGB32);
    image.fill(Qt::black);
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

void TestColorBar::strip_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QRgb>("leftmost");
    QTest::addColumn<QRgb>("rightmost");
    QTest::newRow("no table") << 0 << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("256 entries") << 256 << qRgb(0, 255, 40) << qRgb(254, 1, 40);
    QTest::newRow("10 entries padded black") << 10 << qRgb(0, 255, 40) << qRgb(0, 0, 0);
}

void TestColorBar::strip()
{
    QFETCH(int, entries);
    QFETCH(QRgb, leftmost);
    QFETCH(QRgb, rightmost);
    ColorBar bar;
    if (entries > 0)
        bar.setColorsVector(rampTable(entries));
    const QImage image = renderBar(bar);
    const int middle = barSize.height() / 2;
    // The 2 px frame along every edge.
    QCOMPARE(image.pixel(0, middle) & 0xffffff, frameGrey & 0xffffff);
    QCOMPARE(image.pixel(barSize.width() - 1, middle) & 0xffffff, frameGrey & 0xffffff);
    QCOMPARE(image.pixel(barSize.width() / 2, 0) & 0xffffff, frameGrey & 0xffffff);
    QCOMPARE(image.pixel(barSize.width() / 2, barSize.height() - 1) & 0xffffff, frameGrey & 0xffffff);
    // The inner columns next to the frame.
    QCOMPARE(image.pixel(2, middle) & 0xffffff, leftmost & 0xffffff);
    QCOMPARE(image.pixel(barSize.width() - 3, middle) & 0xffffff, rightmost & 0xffffff);
    QCOMPARE(countPixels(image, qRgb(255, 255, 255)), 0);
}

void TestColorBar::emptyTableClearsTheStrip()
{
    ColorBar bar;
    bar.setColorsVector(rampTable(256));
    const QImage coloured = renderBar(bar);
    QVERIFY(countPixels(coloured, qRgb(0, 255, 40)) > 0);
    bar.setColorsVector({});
    const QImage cleared = renderBar(bar);
    const int inner = (barSize.width() - 4) * (barSize.height() - 4);
    QCOMPARE(countPixels(cleared, qRgb(0, 0, 0)), inner);
    QCOMPARE(countPixels(cleared, qRgb(0, 255, 40)), 0);
    QCOMPARE(cleared.pixel(0, barSize.height() / 2) & 0xffffff, frameGrey & 0xffffff);
}

QTEST_MAIN(TestColorBar)
#include "tst_colorbar.moc"
