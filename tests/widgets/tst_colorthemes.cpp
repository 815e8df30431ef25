/*
 * Checks six named theme colours, the arithmetic that makes such a colour readable on a given
 * background, and the shared object that holds the chosen and the previewed theme. A palette value
 * is an index, and one table here gives the string and the name expected at it. The readability
 * checks build on each other: a translucent face blended over what lies below gives a background,
 * and style rules are then expected for the themes that do not read on it. The shared object keeps
 * its state from one test to the next.
 */
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <iterator>

#include "widgets/CustomColorDefinitions.h"
#include "widgets/ThemeColorSingleton.h"

// Qt Test runs the slots in the order of declaration, and a slot with a twin ending in _data once
// for each row the twin adds.
class TestColorThemes : public QObject
{
    Q_OBJECT
private slots:
    void rgbStrings_data();
    void rgbStrings();
    void colorFallsBackToBrightGreen_data();
    void colorFallsBackToBrightGreen();
    void namesAndLookUp();
    void unknownNameGivesInvalidColour();
    // Must stay ahead of the next slot: that one leaves Bright_Yellow and Pale_Yellow in the
    // singleton, and nothing sets it back to Green.
    void singletonStartsGreen();
    void signalsAlwaysFireAndValuesStaySeparate();
    void readableAsPainted_data();
    void readableAsPainted();
    void paintedOver_data();
    void paintedOver();
    void readableThemeRules_data();
    void readableThemeRules();
};

namespace {

// Each theme's colour and name, in the palette's order: the one place that holds a theme's figures.
const struct
{
    const char* rgb;
    // The index in this array is the palette value: themes[3] must match getColorName(3).
    const char* name;
} themes[] = {
    {"rgb(82, 255, 96)", "Bright_Green"}, {"rgb(82, 225, 96)", "Green"},  {"rgb(82, 190, 96)", "Pale_Green"},
    {"rgb(215, 190, 0)", "Bright_Yellow"}, {"rgb(195, 175, 0)", "Yellow"}, {"rgb(175, 160, 0)", "Pale_Yellow"},
};

} // namespace

void TestColorThemes::rgbStrings_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("name");
    for (int value = 0; value < int(std::size(themes)); ++value)
        QTest::newRow(qPrintable(QString::number(value))) << value << themes[value].rgb << themes[value].name;
}

void TestColorThemes::rgbStrings()
{
    QFETCH(int, value);
    QFETCH(QString, rgb);
    QFETCH(QString, name);
    QCOMPARE(CustomColorDefinitions::getColorRgbString(value), rgb);
    QCOMPARE(CustomColorDefinitions::getColorName(value), name);
    // The name leads back to the same colour.
    QCOMPARE(CustomColorDefinitions::getColorFromColorName(name), CustomColorDefinitions::getColor(value));
    QCOMPARE(CustomColorDefinitions::getColor(value).alpha(), 255);
}

void TestColorThemes::colorFallsBackToBrightGreen_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0") << 0 << QColor(82, 255, 96);
    QTest::newRow("1") << 1 << QColor(82, 225, 96);
    // With six names this is 6, one past the last index, and it follows the palette as it grows.
    QTest::newRow("past the last") << int(CustomColorDefinitions::colorNames.size()) << QColor(82, 255, 96);
    QTest::newRow("-1") << -1 << QColor(82, 255, 96);
}

void TestColorThemes::colorFallsBackToBrightGreen()
{
    QFETCH(int, value);
    QFETCH(QColor, colour);
    QCOMPARE(CustomColorDefinitions::getColor(value), colour);
}

void TestColorThemes::namesAndLookUp()
{
    // A theme added to the palette takes its row above.
    QCOMPARE(CustomColorDefinitions::colorNames.size(), int(std::size(themes)));
    QCOMPARE(CustomColorDefinitions::getColorName(3), QString("Bright_Yellow"));
    QCOMPARE(CustomColorDefinitions::getColorFromColorName("Yellow"), QColor(195, 175, 0));
    QCOMPARE(CustomColorDefinitions::outOfLimitsColor, QColor(180, 180, 85));
}

void TestColorThemes::unknownNameGivesInvalidColour()
{
    // Has to be registered before the call, and fails the test if the message does not arrive. The
    // name differs from a valid one in its first letter alone: the look-up respects case.
    QTest::ignoreMessage(QtDebugMsg,
                         "Wrong color name as argument in CustomColorDefinitions::getColorFromColorName()");
    QVERIFY(!CustomColorDefinitions::getColorFromColorName("yellow").isValid());
}

void TestColorThemes::singletonStartsGreen()
{
    ThemeColorSingleton* theme = ThemeColorSingleton::instance();
    QCOMPARE(theme, ThemeColorSingleton::instance());
    QCOMPARE(theme->getColorEnum(), Green);
    QCOMPARE(theme->getPreviewColorEnum(), Green);
    QCOMPARE(theme->getColor(), QColor(82, 225, 96));
}

// Neither setter holds back a repeated value: setColor(Green) on a theme that is already Green
// still emits, and so does the second setPreviewColor(Pale_Yellow). That makes two signals of each
// kind, and a listener must cope with being told the value it already has.
void TestColorThemes::signalsAlwaysFireAndValuesStaySeparate()
{
    ThemeColorSingleton* theme = ThemeColorSingleton::instance();
    QSignalSpy colour(theme, &ThemeColorSingleton::colorChanged);
    QSignalSpy preview(theme, &ThemeColorSingleton::previewColorChanged);

    theme->setColor(Green);
    QCOMPARE(colour.count(), 1);
    QCOMPARE(colour.at(0).at(0).value<enum_ColorPalette>(), Green);

    theme->setPreviewColor(Pale_Yellow);
    QCOMPARE(theme->getColorEnum(), Green);
    QCOMPARE(theme->getPreviewColorEnum(), Pale_Yellow);

    theme->setColor(Bright_Yellow);
    QCOMPARE(theme->getPreviewColorEnum(), Pale_Yellow);
    QCOMPARE(theme->getColor(), QColor(215, 190, 0));

    theme->setPreviewColor(Pale_Yellow);
    QCOMPARE(colour.count(), 2);
    QCOMPARE(colour.at(1).at(0).value<enum_ColorPalette>(), Bright_Yellow);
    QCOMPARE(preview.count(), 2);
    QCOMPARE(preview.at(1).at(0).value<enum_ColorPalette>(), Pale_Yellow);
}

void TestColorThemes::readableAsPainted_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    for (int palette = 0; palette < 6; ++palette)
        for (const int grey : {120, 145, 200, 255})
            QTest::newRow(qPrintable(QString("%1 on %2").arg(CustomColorDefinitions::getColorName(palette)).arg(grey)))
                << CustomColorDefinitions::getColor(palette) << QColor(grey, grey, grey);
    QTest::newRow("white on light grey") << QColor(250, 250, 250) << QColor(206, 206, 206);
    QTest::newRow("white on mid grey") << QColor(250, 250, 250) << QColor(149, 149, 149);
}

// The colour that reads is a colour the screen can show, whole 8-bit channels, and it still reads once
// rounded to them (yellow on the dark grey fell to 2.997 when only its finer steps reached 3).
void TestColorThemes::readableAsPainted()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    const QColor readable = CustomColorDefinitions::readableOn(text, background);
    const QColor painted(readable.red(), readable.green(), readable.blue());
    // Compared at 16 bits a channel, where an 8-bit value v is held as v * 257: 195 becomes 50115.
    // A finer step in between would differ, and so would an alpha below 255, as the rebuilt colour
    // is opaque.
    QCOMPARE(readable.rgba64(), painted.rgba64());
    QVERIFY2(CustomColorDefinitions::contrast(painted, background) >= CustomColorDefinitions::readableContrast,
             qPrintable(QString("%1: %2").arg(painted.name()).arg(CustomColorDefinitions::contrast(painted, background))));
}

// A face with alpha a gives a/255 of its own channel and leaves (255 - a)/255 of the one below.
// The expected figures fit when each share is rounded before they are added: for the band's red,
// 90 * 220/255 is 77.6, so 78, and 41 * 35/255 is 5.6, so 6, which makes 84. Rounding the sum,
// 83.3, would give 83.
void TestColorThemes::paintedOver_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("below");
    QTest::addColumn<QColor>("painted");
    // The bottom bar's band over the echogram's water, as the screen shows it.
    QTest::newRow("band over water") << QColor(90, 90, 90, 220) << QColor(41, 110, 253) << QColor(84, 93, 113);
    QTest::newRow("unit face over water") << QColor(120, 120, 120, 60) << QColor(41, 110, 253)
                                          << QColor(59, 112, 221);
    QTest::newRow("opaque face") << QColor(100, 100, 100) << QColor(41, 110, 253) << QColor(100, 100, 100);
    QTest::newRow("clear face") << QColor(255, 255, 255, 0) << QColor(25, 25, 25) << QColor(25, 25, 25);
}

void TestColorThemes::paintedOver()
{
    QFETCH(QColor, face);
    QFETCH(QColor, below);
    QFETCH(QColor, painted);
    QCOMPARE(CustomColorDefinitions::paintedOver(face, below), painted);
}

// The mended names are the themes expected to get a rule, in palette order, since the list is
// compared as it comes. (84, 93, 113) and (59, 112, 221) are results from paintedOver_data, so a
// change in the blending means new figures here as well.
void TestColorThemes::readableThemeRules_data()
{
    QTest::addColumn<QList<QColor>>("backgrounds");
    QTest::addColumn<QString>("states");
    QTest::addColumn<QStringList>("mended");
    QTest::newRow("dark grey: all read") << QList<QColor>{QColor(63, 63, 63)} << QString() << QStringList();
    QTest::newRow("band over water") << QList<QColor>{QColor(84, 93, 113)} << QString()
                                     << QStringList{"Pale_Green", "Yellow", "Pale_Yellow"};
    QTest::newRow("hover grey") << QList<QColor>{QColor(100, 100, 100)} << QString(":hover")
                                << QStringList{"Pale_Green", "Yellow", "Pale_Yellow"};
    // The colour must read on each background, the lighter and the darker one alike.
    QTest::newRow("unit face over water or night water")
        << QList<QColor>{QColor(59, 112, 221), QColor(48, 48, 48), QColor(84, 116, 180)} << QString()
        << QStringList{"Green", "Pale_Green", "Bright_Yellow", "Yellow", "Pale_Yellow"};
}

// One rule per theme whose colour does not read, the theme's hue moved in lightness until it reads on every
// background; the themes that read keep their colour.
void TestColorThemes::readableThemeRules()
{
    QFETCH(QList<QColor>, backgrounds);
    QFETCH(QString, states);
    QFETCH(QStringList, mended);
    const QString rules = CustomColorDefinitions::readableThemeRules("QLabel", backgrounds, states);
    const QRegularExpression rule(
        QString("QLabel\\[ThemeColor=\"(\\w+)\"\\]%1\\{color:rgb\\((\\d+), (\\d+), (\\d+)\\);\\}")
            .arg(QRegularExpression::escape(states)));
    QStringList names;
    int matched = 0;
    for (QRegularExpressionMatchIterator it = rule.globalMatch(rules); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        // Summed up so that the comparison with the size of the text shows whether the matches
        // cover it whole: a separator or a rule in another form would leave a difference.
        matched += found.capturedLength();
        const QString name = found.captured(1);
        names << name;
        const QColor theme = CustomColorDefinitions::getColorFromColorName(name);
        const QColor colour(found.captured(2).toInt(), found.captured(3).toInt(), found.captured(4).toInt());
        // A plain difference does without wrapping at 360, because the theme hues lie near 54 and
        // 126. The 2 degrees leave room for rounding the channels to 8 bits.
        QVERIFY2(qAbs(colour.hslHue() - theme.hslHue()) <= 2, qPrintable(name));
        for (const QColor& background : backgrounds)
            QVERIFY2(CustomColorDefinitions::contrast(colour, background) >= CustomColorDefinitions::readableContrast,
                     qPrintable(name + " on " + background.name()));
    }
    QCOMPARE(matched, rules.size());
    QCOMPARE(names, mended);
}

// Colours and signals need no window, so a QCoreApplication is enough; a test with widgets would
// need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestColorThemes)
#include "tst_colorthemes.moc"
