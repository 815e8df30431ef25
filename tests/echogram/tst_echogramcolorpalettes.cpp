/*
 * Pins the colours that EchogramColorPalettes and the single EchogramColorPalette give for table
 * entries, positions and scheme numbers. The first tests read the finished schemes through their
 * numbers and the print getters; the later ones build palettes from colour lists or position and
 * colour pairs and follow the table as colours are added. Expected values are exact, so a changed
 * rounding or a changed divisor fails here. Each test makes its own palettes, so the tests share
 * no state and can run in any order.
 */
#include <QtTest>

#include "echogram/EchogramColorPalettes.h"

// The colour schemes: interpolated tables, the inactive colour in entry 255, the fall-back to "Brown".
class TestEchogramColorPalettes : public QObject
{
    Q_OBJECT
private slots:
    void tableEntries_data();
    void tableEntries();
    void schemeChoiceFallsBackToBrown();
    void colourAtPosition();
    void pairListConstruction();
    void addColorAndInactiveColour();
};

namespace {
// -1 selects the print scheme.
QVector<QRgb> tableOf(const EchogramColorPalettes& palettes, int scheme)
{
    // The branch has to come before the lookup, since getColorTable(-1) answers with scheme 0 and
    // would hide the print table.
    return scheme < 0 ? palettes.getPrintColorTable() : palettes.getColorTable(scheme);
}
} // namespace

void TestEchogramColorPalettes::tableEntries_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Brown 0") << 0 << 0 << QColor(40, 120, 252);
    QTest::newRow("Brown 100") << 0 << 100 << QColor(18, 138, 21);
    QTest::newRow("Brown 200") << 0 << 200 << QColor(161, 7, 18);
    QTest::newRow("Brown 255") << 0 << 255 << QColor(41, 110, 253);
    QTest::newRow("Orange 0") << 1 << 0 << QColor(0, 0, 0);
    QTest::newRow("Orange 100") << 1 << 100 << QColor(108, 53, 0);
    QTest::newRow("Orange 128") << 1 << 128 << QColor(125, 60, 0);
    QTest::newRow("Orange 212") << 1 << 212 << QColor(253, 127, 0);
    // The gradient ends here: entries 213 and 254 are equal, while 212 is still one step short in
    // red and green.
    QTest::newRow("Orange 213") << 1 << 213 << QColor(255, 128, 0);
    QTest::newRow("Orange 254") << 1 << 254 << QColor(255, 128, 0);
    QTest::newRow("Orange 255") << 1 << 255 << QColor(25, 25, 25);
    QTest::newRow("Yellow 100") << 2 << 100 << QColor(76, 108, 3);
    QTest::newRow("Yellow 255") << 2 << 255 << QColor(25, 25, 25);
    QTest::newRow("Grey 64") << 3 << 64 << QColor(22, 44, 47);
    QTest::newRow("Grey 200") << 3 << 200 << QColor(117, 209, 229);
    QTest::newRow("Grey 255") << 3 << 255 << QColor(25, 25, 25);
    QTest::newRow("print 0") << -1 << 0 << QColor(255, 255, 255);
    QTest::newRow("print 255") << -1 << 255 << QColor(255, 255, 255);
}

void TestEchogramColorPalettes::tableEntries()
{
    QFETCH(int, scheme);
    QFETCH(int, entry);
    QFETCH(QColor, colour);
    const EchogramColorPalettes palettes;
    const QVector<QRgb> table = tableOf(palettes, scheme);
    QCOMPARE(table.size(), 256);
    QCOMPARE(QColor(table.at(entry)), colour);
    // QColor made from a QRgb drops the alpha and counts as opaque, so the comparison above can't
    // see it and the raw entry is checked.
    QCOMPARE(qAlpha(table.at(entry)), 255);
}

void TestEchogramColorPalettes::schemeChoiceFallsBackToBrown()
{
    const EchogramColorPalettes palettes;
    QCOMPARE(palettes.getPaletteCount(), 4);
    // With four schemes the valid numbers are 0 to 3, so 4 is the first one past the end.
    QCOMPARE(palettes.getColorTable(4), palettes.getColorTable(0));
    QCOMPARE(palettes.getColorTable(-1), palettes.getColorTable(0));
    QVERIFY(palettes.getColorTable(1) != palettes.getColorTable(0));
    QCOMPARE(palettes.getInactiveColor(99), QColor(41, 110, 253));
    QCOMPARE(palettes.getInactiveColor(2), QColor(25, 25, 25));
    QCOMPARE(palettes.getPrintInactiveColor(), QColor(255, 255, 255));
}

void TestEchogramColorPalettes::colourAtPosition()
{
    const EchogramColorPalette brown({QColor(40, 120, 252), QColor(0, 80, 168)});
    QCOMPARE(brown.getColor(1.5), QColor(40, 120, 252));
    QCOMPARE(brown.getColor(-0.1), QColor(40, 120, 252));
    // The second of two listed colours sits at 0.5, not at 1.0, so position 0.25 is halfway
    // between them: red (40 + 0) / 2 = 20, green 100, blue 210.
    QCOMPARE(brown.getColor(0.5), QColor(0, 80, 168));
    QCOMPARE(brown.getColor(0.25), QColor(20, 100, 210));
    // The 8-bit lookup divides by 256: value 128 is position 0.5, table entry 128 is position 128/255.
    const EchogramColorPalette grey(QList<QPair<double, QColor>>{{1.0, QColor(255, 255, 255)}});
    // 0.5 x 255 = 127.5 is cut to 127, while 128/255 x 255 gives 128 in the table.
    QCOMPARE(grey.getColor(quint8(128)), QColor(127, 127, 127));
    QCOMPARE(QColor(grey.getColorTable().at(128)), QColor(128, 128, 128));
}

void TestEchogramColorPalettes::pairListConstruction()
{
    // Only the end colour is given; position 0 starts as black. Entry 51 is position 51/255 = 0.2,
    // which gives 0.2 x 255 = 51.
    const EchogramColorPalette blackToWhite(QList<QPair<double, QColor>>{{1.0, Qt::white}});
    const QVector<QRgb> table = blackToWhite.getColorTable();
    QCOMPARE(QColor(table.at(0)), QColor(0, 0, 0));
    QCOMPARE(QColor(table.at(51)), QColor(51, 51, 51));
    QCOMPARE(QColor(table.at(255)), QColor(255, 255, 255));
    QCOMPARE(blackToWhite.getInactiveColor(), QColor(25, 25, 25));

    // The pair at 0.0 replaces the black start and the one at 1.2 is out of range and dropped, so
    // a single colour fills the whole table, entry 255 included.
    const EchogramColorPalette red(QList<QPair<double, QColor>>{{0.0, Qt::red}, {1.2, Qt::blue}});
    for (QRgb entry : red.getColorTable())
        QCOMPARE(QColor(entry), QColor(255, 0, 0));

    const EchogramColorPalette black;
    QCOMPARE(black.getColorTable(), QVector<QRgb>(256, qRgb(0, 0, 0)));
}

void TestEchogramColorPalettes::addColorAndInactiveColour()
{
    EchogramColorPalette palette;
    // A refused position returns false and leaves the table as it was.
    QVERIFY(!palette.addColor(1.2, Qt::white));
    QVERIFY(!palette.addColor(-0.01, Qt::white));
    QCOMPARE(palette.getColorTable(), QVector<QRgb>(256, qRgb(0, 0, 0)));
    palette.setInactiveColor(QColor(1, 2, 3));
    QCOMPARE(palette.getColorTable().at(255), qRgb(1, 2, 3));
    QVERIFY(palette.addColor(1.0, Qt::white));
    // The regenerated table holds the gradient in entry 255 until the inactive colour is set again.
    QCOMPARE(palette.getColorTable().at(255), qRgb(255, 255, 255));
    QCOMPARE(palette.getColorTable().at(0), qRgb(0, 0, 0));
}

QTEST_GUILESS_MAIN(TestEchogramColorPalettes)
#include "tst_echogramcolorpalettes.moc"
