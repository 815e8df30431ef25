/*
 * Checks how style sheet text with theme markers is expanded, first by comparing strings and then
 * by applying the result to real widgets. The data functions supply the rows, and each row is run
 * by the test of the same name. The widget tests pair the expanded sheet with a ThemeColor
 * property that selects the palette entry, then read the colours back from the label's palette or
 * from a rendered image.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ImageSamples.h"
#include "ThemeRules.h"
#include "screens/ThemeStyleSheet.h"
#include "widgets/CustomColorDefinitions.h"

class TestThemeStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void expansion_data();
    void expansion();
    void themeMarkerWithoutSelector();
    void declarationsAndThemeRulesBothApply();
    void hoverTextReads_data();
    void hoverTextReads();
};

using namespace ThemeRules;

void TestThemeStyleSheet::expansion_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<bool>("changed");

    QTest::newRow("hover spelling") << "QPushButton:WindowsHover{color:red;}"
                                    << "QPushButton:hover{color:red;}" << true;
    QTest::newRow("groove background")
        << "/*selector=QSlider::groove:vertical=s*//*theme1:background-color*/"
        << rules("QSlider::groove:vertical", "background-color") << true;
    // The generated rules do not replace their markers in place: both line breaks stay with the
    // remaining text and the rules follow at the end, in marker order.
    QTest::newRow("two pairs in order")
        << "QLabel{}\n/*selector=QLabel=s*//*theme1:color*/\n/*selector=QFrame=s*//*theme1:gridline-color*/"
        << "QLabel{}\n\n" + rules("QLabel", "color") + rules("QFrame", "gridline-color") << true;
    // The font marker yields no rules but still consumes QLabel, so the colour marker pairs with
    // QFrame; all four markers leave the text.
    QTest::newRow("unrecognised property uses up its selector")
        << "/*selector=QLabel=s*//*theme1:font*//*selector=QFrame=s*//*theme1:color*/" << rules("QFrame", "color")
        << true;
    QTest::newRow("selector alone") << "QLabel{color:red;}/*selector=*=s*/" << "QLabel{color:red;}/*selector=*=s*/"
                                    << false;
    // Qt parses a sheet either as bare declarations or as rules, so the declarations are wrapped
    // in a * block before rules are appended, with the trailing blank kept inside.
    QTest::newRow("declarations of the widget itself")
        << "background-color: transparent; /*selector=*=s*//*theme1:color*/"
        << "* {background-color: transparent; }" + rules("*", "color") << true;
    QTest::newRow("border colour of every widget")
        << "/*selector=*=s*//*theme1:border-color*/" << rules("*", "border-color") << true;
}

void TestThemeStyleSheet::expansion()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expanded);
    QFETCH(bool, changed);
    // Starts as the opposite of the expected value, so expand must write the flag in both cases;
    // leaving it untouched fails.
    bool reported = !changed;
    QCOMPARE(ThemeStyleSheet::expand(sheet, "owner", &reported), expanded);
    QCOMPARE(reported, changed);
}

void TestThemeStyleSheet::themeMarkerWithoutSelector()
{
    QTest::ignoreMessage(QtDebugMsg, "Theme marker without a selector in the style sheet of lonely_label");
    bool changed = false;
    QCOMPARE(ThemeStyleSheet::expand("QLabel{}/*theme1:color*/", "lonely_label", &changed), QString("QLabel{}"));
    QVERIFY(changed);
}

// A label whose sheet is its own declarations plus a theme marker, as the dimming screen's labels have: both the
// declaration and the theme colour reach it, so the expanded sheet parses.
void TestThemeStyleSheet::declarationsAndThemeRulesBothApply()
{
    QLabel label;
    label.setProperty("ThemeColor", CustomColorDefinitions::colorNames.at(1));
    label.setStyleSheet(
        ThemeStyleSheet::expand("background-color: rgb(1, 2, 3); /*selector=*=s*//*theme1:color*/", "label", nullptr));
    // The label is never shown, so polishing is forced to bring the sheet's colours into its
    // palette.
    label.ensurePolished();
    QCOMPARE(label.palette().color(label.backgroundRole()), QColor(1, 2, 3));
    QCOMPARE(label.palette().color(label.foregroundRole()), CustomColorDefinitions::getColor(1));
}

void TestThemeStyleSheet::hoverTextReads_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("palette");
    QTest::addColumn<QColor>("face");
    const QString navigation = "QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder:solid 2 px rgb(0, 255, 0);\n"
                               "color:rgb(0, 0, 0);\n\n}\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}";
    const QString pageButton = "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\n"
                               "QPushButton:!checked{\nbackground-color: rgb(195, 195, 195);\n}\n"
                               "QPushButton:WindowsHover{\ncolor:rgb(250,250,250);\n}\n/*selector=*=s*//*theme1:background-color*/";
    QTest::newRow("navigation button") << navigation << false << 0 << QColor(206, 206, 206);
    // Unchecked, the button's own grey of 195 wins over the theme background; checked, the
    // :!checked rule no longer matches and the theme colour becomes the face, as the rows below
    // expect.
    QTest::newRow("page button unchecked") << pageButton << false << 0 << QColor(195, 195, 195);
    for (int palette = 0; palette < 6; ++palette)
        QTest::newRow(qPrintable("page button checked, " + CustomColorDefinitions::getColorName(palette)))
            << pageButton << true << palette << CustomColorDefinitions::getColor(palette);
}

// The forms' white hover text is moved in lightness until it reads on the face the button shows when hovered,
// as a touch screen leaves the button touched last: a contrast of at least 3 to 1 on the painted button (the
// white itself gave 1.3 on the brightest theme colour and 1.6 on the light grey).
void TestThemeStyleSheet::hoverTextReads()
{
    QFETCH(QString, sheet);
    QFETCH(bool, checked);
    QFETCH(int, palette);
    QFETCH(QColor, face);
    QPushButton button("Transducer 1");
    button.resize(150, 40);
    button.setCheckable(true);
    button.setChecked(checked);
    button.setProperty("ThemeColor", CustomColorDefinitions::colorNames.at(palette));
    button.setStyleSheet(ThemeStyleSheet::expand(sheet, "button", nullptr));
    // Gives the button its hover state without a real pointer, so the :hover text colour is used
    // when rendering.
    button.setAttribute(Qt::WA_UnderMouse, true);
    QImage image(button.size(), QImage::Format_RGB32);
    button.render(&image);
    // This point lies left of the centred text, and confirms that the hovered button keeps the
    // expected face before contrast is measured against it.
    QCOMPARE(image.pixelColor(10, button.height() / 2), face);
    // The text's ink: its pixel farthest from the face, well inside the frame.
    QColor ink = face;
    // On the 150 by 40 button this scans x from 10 to 139 and y from 8 to 31. The ink starts as
    // the face itself, a contrast of 1, so a button without visible text fails.
    for (int y = 8; y < image.height() - 8; ++y)
        for (int x = 10; x < image.width() - 10; ++x)
            if (luminanceContrast(image.pixelColor(x, y), face) > luminanceContrast(ink, face))
                ink = image.pixelColor(x, y);
    QVERIFY2(luminanceContrast(ink, face) >= 3.0,
             qPrintable(QString("%1 on %2: %3").arg(rgbText(ink), rgbText(face)).arg(luminanceContrast(ink, face))));
}

QTEST_MAIN(TestThemeStyleSheet)
#include "tst_themestylesheet.moc"
