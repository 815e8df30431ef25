#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "EventualWait.h"
#include "NamedChild.h"
#include "core/DimmingController.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "propertyinfo/BottomBarInfo.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/RuntimeButtonInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"
#include "screens/BuildWhenPlaced.h"
#include "screens/RuntimeScreens.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/ThemeColorSingleton.h"

// The main window builds the buttons of runtime pages B and C, which the first page does not show, in the time
// after its first painting, or before it at the first use of either page. Built so, they end as those of page A,
// built with the window, end: in their places above or below the echogram, bound to the button models, showing
// the values, bars and theme colour announced before them. The one window is made in initTestCase and shown by
// the functions after aUseBuildsThem; the uses are shown on runtime pages of their own, built in place as the
// window's form builds its pages, but for the lookup by name, the window's own, which builds them when run alone.
class TestRuntimePagesBuiltLater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingOfThemBeforeThePainting();
    void aUseBuildsThem_data();
    void aUseBuildsThem();
    void builtAfterTheFirstPainting();
    void endAsPageAButtons_data();
    void endAsPageAButtons();
    void lookupByNameBuildsThem();
    void floodOfChangesBuildsThem();

private:
    DimmingController dimming;
    std::unique_ptr<BaseScreen> window;
};

namespace {

const QStringList laterChoices = {"BottomBar1",   "BottomBar2",   "BottomBar3",   "Information1",
                                  "Information2", "Information3", "Information4", "Information5"};

QString buttonName(const QString& choice, const QString& letter)
{
    const int number = letter.at(0).unicode() - 'A' + 1;
    return QString("es_rt_%1_RuntimeScreenSetup%2_btn_%3").arg(choice, letter).arg(number);
}

int countOfLaterButtons(const QObject* root)
{
    int count = 0;
    for (const QString& letter : {QString("B"), QString("C")})
        for (const QString& choice : laterChoices)
            count += root->findChild<RuntimeScreenButton*>(buttonName(choice, letter)) ? 1 : 0;
    return count;
}

// Runtime pages built as the main window's form builds its own: placed in a stack, their later buttons wait.
struct PagesBuiltInPlace {
    PagesBuiltInPlace()
    {
        {
            BuildWhenPlaced inPlace;
            pages = new RuntimeScreens;
        }
        home.addWidget(pages);
        home.resize(pages->size());
    }
    QStackedWidget home;
    RuntimeScreens* pages = nullptr;
};

// The shown information's text on a button: its value label once the frame has shown it.
QString valueOf(const RuntimeScreenButton* button)
{
    const QLabel* label = button->findChild<QLabel*>("value_label");
    return label ? label->text() : QString("no value label");
}

QImage arrowOf(const RuntimeScreenButton* button)
{
    const QLabel* arrow = button->findChild<QLabel*>("arrow_up");
    return arrow ? arrow->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// What a button's parts carry of the theme: their style sheets and the theme they were polished in.
QStringList themeOf(const RuntimeScreenButton* button)
{
    const auto theme = [](const QWidget* widget) {
        return widget->property(ThemeColorSingleton::themeProperty).toString() + " " + widget->styleSheet();
    };
    QStringList parts = {theme(button)};
    for (const QWidget* part : button->findChildren<QWidget*>())
        parts << part->objectName() + ": " + theme(part);
    // In the order of their names: the parts' stacking follows the button's history of single and arrow modes.
    std::sort(parts.begin() + 1, parts.end());
    return parts;
}

// Uses of pages B and C before anything else built their buttons, and the page each leaves shown.
struct Use {
    const char* row;
    std::function<void(RuntimeScreens*)> use;
    int shownPage;
};

const QList<Use>& uses()
{
    static const QList<Use> all = {
        {"stack turned to page B", [](RuntimeScreens* p) { p->getStackedEsRuntime()->setCurrentIndex(1); }, 1},
        {"stack turned to page C", [](RuntimeScreens* p) { p->getStackedEsRuntime()->setCurrentIndex(2); }, 2},
        {"left arrow", [](RuntimeScreens* p) { emit p->findChild<QPushButton*>("navigate_left_button")->released(); },
         2},
        {"calibration's page C", [](RuntimeScreens* p) { p->showPageC(); }, 2},
        {"setup preview and back",
         [](RuntimeScreens* p) {
             QWidget* home = p->parentWidget();
             auto* holder = new QWidget(home);
             holder->setAccessibleDescription("Runtime Setup Screen");
             holder->resize(500, 335);
             p->moveToParent(holder);
             p->moveToParent(home);
         },
         0},
    };
    return all;
}

} // namespace

void TestRuntimePagesBuiltLater::initTestCase()
{
    window = std::make_unique<BaseScreen>(nullptr, &dimming);
    window->initialize();
    // Stored before the start: page C's first information shows the shallow alarm, at 30 m.
    ESDataInfoClass* infos = ESDataInfoClass::instance();
    EnumPropertyInfo* choice = infos->getLocalSettingsDataInfo()->getEnumPropertyInfo("Information1", "RuntimeScreenSetupC");
    choice->setCurrentValue("AlarmShallow");
    infos->getSetupDataInfo()->getValuePropertyInfo("AlarmShallow", "AlertSetup")->setValue("30");
    // What the start announces after making the window: the stored settings, among them a second bottom bar
    // set to "None" on each page, and the theme colour.
    infos->getSetupDataInfo()->updateAllGUIs();
    infos->getLocalSettingsDataInfo()->updateAllGUIs();
    ESDataClass::instance()->getLocalSetup()->emitAllNotifySignals();
    for (const char* page : {"RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC"})
        emit infos->getSetupPropertyInfo("ls", "BottomBar2", page)->valueChanged("None");
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
}

void TestRuntimePagesBuiltLater::nothingOfThemBeforeThePainting()
{
    if (window->isVisible())
        QSKIP("the window was shown by an earlier function");
    QCOMPARE(countOfLaterButtons(window.get()), 0);
    QVERIFY(window->findChild<QWidget*>("page_RuntimeScreenSetupB"));
    QVERIFY(window->findChild<QWidget*>("es_runtime_3"));
    QVERIFY(window->findChild<RuntimeScreenButton*>("es_rt_Information1_RuntimeScreenSetupA_btn_1"));
}

void TestRuntimePagesBuiltLater::aUseBuildsThem_data()
{
    QTest::addColumn<int>("use");
    for (int i = 0; i < uses().size(); ++i)
        QTest::newRow(uses().at(i).row) << i;
}

void TestRuntimePagesBuiltLater::aUseBuildsThem()
{
    QFETCH(int, use);
    const int shownPage = uses().at(use).shownPage;
    PagesBuiltInPlace built;
    built.home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&built.home));
    QVERIFY(!built.pages->areLaterButtonsBuilt());
    QCOMPARE(countOfLaterButtons(built.pages), 0);

    uses().at(use).use(built.pages);
    QVERIFY(built.pages->areLaterButtonsBuilt());
    QCOMPARE(countOfLaterButtons(built.pages), 16);
    QStackedWidget* stack = built.pages->getStackedEsRuntime();
    QCOMPARE(stack->currentIndex(), shownPage);
    if (shownPage == 0)
        return;
    // Made in a page shown already, the buttons show with it.
    QVERIFY(stack->isVisible());
    for (const QString& choice : {QString("Information1"), QString("BottomBar1")}) {
        auto* button = FOUND(namedChild<RuntimeScreenButton>(stack->currentWidget(),
                                                             buttonName(choice, QString(QChar('A' + shownPage)))));
        QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
    }
}

void TestRuntimePagesBuiltLater::builtAfterTheFirstPainting()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->getRuntimeScreens()->areLaterButtonsBuilt(), eventualWaitMs);
    QCOMPARE(countOfLaterButtons(window.get()), 16);
    auto* alarm = FOUND(namedChild<RuntimeScreenButton>(window.get(), buttonName("Information1", "C")));
    QTRY_COMPARE_WITH_TIMEOUT(valueOf(alarm), QString("30.0 <i>m</i>"), eventualWaitMs);
}

void TestRuntimePagesBuiltLater::endAsPageAButtons_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("choice");
    for (const QString& letter : {QString("B"), QString("C")})
        for (const QString& choice : laterChoices)
            QTest::newRow(qPrintable(letter + " " + choice)) << letter << choice;
}

void TestRuntimePagesBuiltLater::endAsPageAButtons()
{
    QFETCH(QString, letter);
    QFETCH(QString, choice);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->getRuntimeScreens()->areLaterButtonsBuilt(), eventualWaitMs);
    auto* button = FOUND(namedChild<RuntimeScreenButton>(window.get(), buttonName(choice, letter)));
    auto* twin = FOUND(namedChild<RuntimeScreenButton>(window.get(), buttonName(choice, "A")));
    QWidget* page = button->parentWidget();
    QWidget* pageA = twin->parentWidget();
    QCOMPARE(page->objectName(), QString(letter == "B" ? "page_RuntimeScreenSetupB" : "page"));

    QCOMPARE(button->geometry(), twin->geometry());
    QCOMPARE(button->isVisibleTo(page), twin->isVisibleTo(pageA));
    QCOMPARE(button->accessibleDescription(), twin->accessibleDescription());
    // Above the echogram (the bars) or below it as page A's.
    const QString holderName = "es_runtime_holder_" + QString::number(letter == "B" ? 2 : 3);
    const int holder = page->children().indexOf(FOUND(namedChild<QWidget>(page, holderName)));
    const int holderA = pageA->children().indexOf(FOUND(namedChild<QWidget>(pageA, "es_runtime_holder_1")));
    QCOMPARE(page->children().indexOf(button) > holder, pageA->children().indexOf(twin) > holderA);
    QCOMPARE(arrowOf(button), arrowOf(twin));
    // The start announces the theme colour again once the first page is painted: every button takes it then.
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    QCOMPARE(themeOf(button), themeOf(twin));

    // Bound to the button models as page A's, it shows its setting's current value.
    AbstractButtonInfo* info = choice.startsWith("BottomBar")
                                   ? static_cast<AbstractButtonInfo*>(button->findChild<BottomBarInfo*>())
                                   : static_cast<AbstractButtonInfo*>(button->findChild<RuntimeButtonInfo*>());
    QVERIFY(info);
    QCOMPARE(info->getSetupName(), choice + "_RuntimeScreenSetup" + letter);
    QCOMPARE(button->value(), info->getPropertyInfo()->getText());
    QCOMPARE(button->title(), info->getPropertyInfo()->getDisplayedName());
    RuntimeScreenButton shownSo;
    shownSo.setValue(button->value());
    QTRY_COMPARE_WITH_TIMEOUT(valueOf(button), valueOf(&shownSo), eventualWaitMs);
}

void TestRuntimePagesBuiltLater::lookupByNameBuildsThem()
{
    QMetaObject::invokeMethod(window.get(), "navigateDirect", Q_ARG(QString, buttonName("Information4", "C")));
    QCOMPARE(countOfLaterButtons(window.get()), 16);
    QCOMPARE(window->getRuntimeScreens()->getStackedEsRuntime()->currentIndex(), 2);
    window->getRuntimeScreens()->getStackedEsRuntime()->setCurrentIndex(0);
}

// Changes that keep coming while the window has not painted are not held without end: the buttons are built, and
// the bar shows what the last change says.
void TestRuntimePagesBuiltLater::floodOfChangesBuildsThem()
{
    PagesBuiltInPlace built;
    QCOMPARE(countOfLaterButtons(built.pages), 0);
    for (int i = 0; i < 1000; ++i)
        QVERIFY(QMetaObject::invokeMethod(built.pages, "bottomBar2BChanged",
                                          Q_ARG(QString, i % 2 ? QString("None") : QString("Depth"))));
    QCOMPARE(countOfLaterButtons(built.pages), 16);
    const auto* bar = built.pages->findChild<RuntimeScreenButton*>(buttonName("BottomBar2", "B"));
    QVERIFY(bar);
    QCOMPARE(bar->accessibleDescription(), QString("off"));
    QVERIFY(bar->isHidden());
}

QTEST_MAIN(TestRuntimePagesBuiltLater)
#include "tst_runtimepagesbuiltlater.moc"
