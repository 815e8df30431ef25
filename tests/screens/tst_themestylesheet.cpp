#include <QLabel>
#include <QTest>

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
    QTest::newRow("two pairs in order")
        << "QLabel{}\n/*selector=QLabel=s*//*theme1:color*/\n/*selector=QFrame=s*//*theme1:gridline-color*/"
        << "QLabel{}\n\n" + rules("QLabel", "color") + rules("QFrame", "gridline-color") << true;
    QTest::newRow("unrecognised property uses up its selector")
        << "/*selector=QLabel=s*//*theme1:font*//*selector=QFrame=s*//*theme1:color*/" << rules("QFrame", "color")
        << true;
    QTest::newRow("selector alone") << "QLabel{color:red;}/*selector=*=s*/" << "QLabel{color:red;}/*selector=*=s*/"
                                    << false;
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
    label.ensurePolished();
    QCOMPARE(label.palette().color(label.backgroundRole()), QColor(1, 2, 3));
    QCOMPARE(label.palette().color(label.foregroundRole()), CustomColorDefinitions::getColor(1));
}

QTEST_MAIN(TestThemeStyleSheet)
#include "tst_themestylesheet.moc"
