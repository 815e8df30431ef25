#include <QSignalSpy>
#include <QTest>

#include "widgets/CustomColorDefinitions.h"
#include "widgets/ThemeColorSingleton.h"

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
    void singletonStartsGreen();
    void signalsAlwaysFireAndValuesStaySeparate();
    void readableAsPainted_data();
    void readableAsPainted();
};

void TestColorThemes::rgbStrings_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "rgb(82, 255, 96)" << "Bright_Green";
    QTest::newRow("1") << 1 << "rgb(82, 225, 96)" << "Green";
    QTest::newRow("2") << 2 << "rgb(82, 190, 96)" << "Pale_Green";
    QTest::newRow("3") << 3 << "rgb(215, 190, 0)" << "Bright_Yellow";
    QTest::newRow("4") << 4 << "rgb(195, 175, 0)" << "Yellow";
    QTest::newRow("5") << 5 << "rgb(175, 160, 0)" << "Pale_Yellow";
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
    QTest::newRow("6") << 6 << QColor(82, 255, 96);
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
    QCOMPARE(CustomColorDefinitions::getColorName(3), QString("Bright_Yellow"));
    QCOMPARE(CustomColorDefinitions::getColorFromColorName("Yellow"), QColor(195, 175, 0));
    QCOMPARE(CustomColorDefinitions::outOfLimitsColor, QColor(180, 180, 85));
}

void TestColorThemes::unknownNameGivesInvalidColour()
{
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
    QCOMPARE(readable.rgba64(), painted.rgba64());
    QVERIFY2(CustomColorDefinitions::contrast(painted, background) >= CustomColorDefinitions::readableContrast,
             qPrintable(QString("%1: %2").arg(painted.name()).arg(CustomColorDefinitions::contrast(painted, background))));
}

QTEST_GUILESS_MAIN(TestColorThemes)
#include "tst_colorthemes.moc"
