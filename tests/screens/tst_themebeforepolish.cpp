#include <QLabel>
#include <QTest>

#include "EventualWait.h"
#include "widgets/CustomColorDefinitions.h"
#include "screens/ThemeBeforePolish.h"
#include "widgets/ThemeColorSingleton.h"

namespace {
const QString marked = QStringLiteral("/*selector=QLabel=s*//*theme1:color*/");
} // namespace

class TestThemeBeforePolish : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sheetExpandedWhenSet_data();
    void sheetExpandedWhenSet();
    void sheetsLeftAsSetOnceGone();
    void firstPolishTakesTheThemeInForce();
    void widgetsTheShowSkipsTakeTheThemeThen();
};

void TestThemeBeforePolish::init()
{
    ThemeColorSingleton::instance()->setColor(Yellow);
}

void TestThemeBeforePolish::sheetExpandedWhenSet_data()
{
    QTest::addColumn<bool>("childFirst");
    QTest::addColumn<bool>("expanded");
    // A form sets a widget's sheet before it makes the widget's children.
    QTest::newRow("young widget") << false << true;
    // The child reads the sheet as it is set.
    QTest::newRow("widget with a child") << true << true;
}

// While the window is built, a sheet with theme markers set on a widget without children is expanded at once:
// the rule per theme is in the sheet, the markers are gone, and the colour of the theme in force applies.
void TestThemeBeforePolish::sheetExpandedWhenSet()
{
    QFETCH(bool, childFirst);
    QFETCH(bool, expanded);
    QWidget window;
    window.resize(200, 100);
    new ThemeBeforePolish(&window);
    auto* holder = new QWidget(&window);
    QLabel* label = childFirst ? new QLabel(QStringLiteral("depth"), holder) : nullptr;
    holder->setStyleSheet(marked);
    if (!expanded) {
        QCOMPARE(holder->styleSheet(), marked);
        return;
    }
    label = new QLabel(QStringLiteral("depth"), holder);

    const QString sheet = holder->styleSheet();
    QVERIFY2(!sheet.contains(QLatin1String("/*")), qPrintable(sheet));
    for (int palette = 0; palette < CustomColorDefinitions::colorNames.size(); ++palette)
        QVERIFY2(sheet.contains("QLabel[ThemeColor=\"" + CustomColorDefinitions::colorNames.at(palette) + "\"]{color:"
                                + CustomColorDefinitions::getColorRgbString(palette) + ";}"),
                 qPrintable(sheet));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->property("ThemeColor").toString(), CustomColorDefinitions::getColorName(Yellow));
    QCOMPARE(label->palette().color(QPalette::WindowText), CustomColorDefinitions::getColor(Yellow));
}

// Once the window is shown the filter is gone: sheets set later are the callers' own.
void TestThemeBeforePolish::sheetsLeftAsSetOnceGone()
{
    QWidget window;
    delete new ThemeBeforePolish(&window);
    auto* later = new QWidget(&window);
    later->setStyleSheet(marked);
    QCOMPARE(later->styleSheet(), marked);
}

void TestThemeBeforePolish::firstPolishTakesTheThemeInForce()
{
    QWidget window;
    new ThemeBeforePolish(&window);
    auto* plain = new QLabel(&window);
    auto* leftAlone = new QLabel(&window);
    leftAlone->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    auto* chosen = new QLabel(&window);
    chosen->setProperty("ThemeColor", CustomColorDefinitions::getColorName(Bright_Green));
    window.ensurePolished();
    QCOMPARE(plain->property("ThemeColor").toString(), CustomColorDefinitions::getColorName(Yellow));
    QVERIFY(!leftAlone->property("ThemeColor").isValid());
    QCOMPARE(chosen->property("ThemeColor").toString(), CustomColorDefinitions::getColorName(Bright_Green));
    QVERIFY(!window.property("ThemeColor").isValid());
}

// A widget made inside one polished already is polished later, by a request Qt posts, not by the window's first
// show: at that show it takes the theme in force for that polish, unless it carries one or is left alone.
void TestThemeBeforePolish::widgetsTheShowSkipsTakeTheThemeThen()
{
    QWidget window;
    auto* filter = new ThemeBeforePolish(&window);
    auto* page = new QWidget(&window);
    page->hide();
    page->ensurePolished();
    auto* skipped = new QLabel(page);
    auto* leftAlone = new QLabel(page);
    leftAlone->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    auto* chosen = new QLabel(page);
    chosen->setProperty("ThemeColor", CustomColorDefinitions::getColorName(Bright_Green));
    window.show();
    QVERIFY(!skipped->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(!skipped->property("ThemeColor").isValid());

    filter->themeUnpolishedWidgets();
    delete filter;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(skipped->testAttribute(Qt::WA_WState_Polished), eventualWaitMs);
    QCOMPARE(skipped->property("ThemeColor").toString(), CustomColorDefinitions::getColorName(Yellow));
    QVERIFY(!leftAlone->property("ThemeColor").isValid());
    QCOMPARE(chosen->property("ThemeColor").toString(), CustomColorDefinitions::getColorName(Bright_Green));
    QVERIFY(!window.property("ThemeColor").isValid());
}

QTEST_MAIN(TestThemeBeforePolish)
#include "tst_themebeforepolish.moc"
