/*
 * Creates one BaseScreen, announces a list of settings to it while it is still hidden, and checks
 * the setup menu's behaviour before and after the menu is built. The tests work through the
 * process-wide data objects and the window's widget tree, so state carries over from one function
 * to the next. The order of the slots therefore matters: the functions that need a hidden window
 * come first, then one shows it and waits for the menu, and the last reads the pages. The table
 * from earlierSettings() serves both ends: initTestCase() runs its announcements, and
 * pagesShowEarlierSettings() compares what the built pages show with the expected text.
 */
#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

#include "EventualWait.h"
#include "NamedChild.h"
#include "core/DimmingController.h"
#include "comms/CommunicationInformationTable.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESOtherSettings.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializationController.h"
#include "data/SnrCalibrationSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "screens/BaseScreen.h"
#include "widgets/CustomDialog.h"
#include "widgets/ExtendedRuntimeScreenButton.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/PasswordWidget.h"

// The main window builds its setup menu, which the first page does not show, in the time after its first
// painting. Until then nothing of the menu exists, and what the unit does for the menu's pages holds all the same:
// the primary channel's rules with the primary channel's runtime page, and the auto-TVG question a received setup
// asks (the dimming commands: tst_dimmingsetupscreen, its rows without a page). Built then, its pages show the
// settings announced before them. The one window is made in initTestCase and shown by the last two functions
// only.
class TestSetupMenuBuiltLater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void nothingOfTheMenuBeforeThePainting();
    void primaryChannelRules_data();
    void primaryChannelRules();
    void autoTvgQuestion();
    void builtAfterTheFirstPainting();
    void pagesShowEarlierSettings_data();
    void pagesShowEarlierSettings();

private:
    // Declared before the window, which holds a pointer to it: members are destroyed in reverse
    // order, so the controller outlives the window.
    DimmingController dimming;
    std::unique_ptr<BaseScreen> window;
};

namespace {

// Both channels have properties of the same names, so the group name picks the channel. Any number
// other than 1 means the second channel.
EnumPropertyInfo* channelEnum(const QString& property, int channel)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(
        property, channel == 1 ? QStringLiteral("TransducerSetup1") : QStringLiteral("TransducerSetup2"));
}

EsTransducerSetup* channelSetup(int channel)
{
    ESTransducerSelectSetup* channels = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return channel == 1 ? channels->TransducerSetup1() : channels->TransducerSetup2();
}

ESRuntimeScreenSetup* runtimePage(const QString& letter)
{
    return ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(letter);
}

// Channel 1 before the slash, channel 2 after it: "Yes/No" means that channel 1 is the primary
// one.
QString primaries()
{
    return channelEnum("ApprovedPrimary", 1)->getCurrentValueToDisplay() + "/"
           + channelEnum("ApprovedPrimary", 2)->getCurrentValueToDisplay();
}

// The stored value runs against the usual sense of a flag: 0 shows the page and 1 hides it.
const int pageOn = 0;
const int pageOff = 1;

// What a widget of the menu shows, as text; "no <name>" when the menu has no such widget.
template <typename T>
QString shownBy(const BaseScreen* window, const QString& name, const std::function<QString(const T*)>& text)
{
    // Callers have to name T, since it cannot be deduced from a lambda. The text for a missing
    // widget turns up in the failed comparison, so the message says which one was not found.
    const T* widget = window->findChild<T*>(name);
    return widget ? text(widget) : QStringLiteral("no ") + name;
}

// A lamp counts as on only if its picture equals the led_on resource pixel for pixel; another
// picture or none is "off". The texts follow the order of the names, lowest bit first: 0x5 has
// bits 0 and 2 set, which gives "on off on off".
QString ledTexts(const BaseScreen* window)
{
    const QImage on = QPixmap(":/Resources/led_on").toImage();
    QStringList leds;
    for (const char* name : {"auxOutput1Status", "auxOutput2Status", "auxOutput3RelayStatus", "auxInput4Status"})
        leds << shownBy<QLabel>(window, name, [&](const QLabel* led) {
            return led->pixmap() && led->pixmap()->toImage() == on ? QStringLiteral("on") : QStringLiteral("off");
        });
    return leds.join(' ');
}

// A setting the start announces before the menu exists, and what the menu's page shows of it once built.
struct EarlierSetting {
    const char* row;
    // Run once, from initTestCase(), after the window is initialized and before it is shown.
    std::function<void()> announce;
    // Called again and again by the retrying comparison, so it may only read from the window and
    // must cope with a widget that is not there.
    std::function<QString(const BaseScreen*)> shown;
    QString expected;
};

// The list is built on the first call and the same one is returned afterwards, so an index into it
// stays valid between the data function and the test. The lambdas copy the data pointer, because
// the local variable is gone by the time they run.
const std::vector<EarlierSetting>& earlierSettings()
{
    ESDataClass* data = ESDataClass::instance();
    static const std::vector<EarlierSetting> settings = {
        {"saved SNR result in the results table",
         [=] { data->getSetup()->getSnrCalibSetup()->setCh1LowSavedRes("37.0_40.0_G_Ok"); },
         [](const BaseScreen* w) {
             return shownBy<QTableView>(w, "snr_tableview", [](const QTableView* table) {
                 // The whole model is flattened row by row, so the expected text also fixes the
                 // number of cells. The saved "37.0_40.0_G_Ok" becomes four of them, with G shown
                 // as "Good".
                 const QAbstractItemModel* model = table->model();
                 QStringList cells;
                 for (int row = 0; row < model->rowCount(); ++row)
                     for (int column = 0; column < model->columnCount(); ++column)
                         cells << model->index(row, column).data().toString();
                 return cells.join('|');
             });
         },
         "37.0|40.0|Good|Ok"},
        {"auto functions on in the scope's depth range",
         [=] { data->getSetup()->getSetupSetup()->OptionsSetup()->setAutoFunctions(0); },
         [](const BaseScreen* w) {
             return shownBy<ExtendedRuntimeScreenButton>(w, "depthRangeButton",
                                                         [](const ExtendedRuntimeScreenButton* b) { return b->title(); });
         },
         "Depth Range (A)"},
        {"monitor's direction and format",
         [=] {
             data->communicationInformation->setDataDirection(1);
             data->communicationInformation->setDataFormat(1);
         },
         [](const BaseScreen* w) {
             return shownBy<CommunicationInformationTable>(
                 w, "ES_CommunicationInformationWifget", [](const CommunicationInformationTable* monitor) {
                     // The buttons are looked up below the monitor table and not in the whole
                     // window, because names this general could match a button elsewhere.
                     return monitor->findChild<QPushButton*>("pushButton")->text() + "/"
                            + monitor->findChild<QPushButton*>("pushButton_2")->text();
                 });
         },
         "Input/Full messages"},
        {"aux states received", [=] { data->communicationInformation->setAuxStates(0x5); }, ledTexts,
         "on off on off"},
        {"loop test running",
         [=] {
             // Both settings objects are told, since the button looked for below can belong to
             // either of them.
             data->getSetup()->getOtherSettings()->setNMEALoopTest(1);
             data->getLocalSetup()->getOtherLocalSettings()->setNMEALoopTest(1);
         },
         [](const BaseScreen* w) {
             QPushButton* button = w->findChild<QPushButton*>("ls_st_NMEALoopTest_OtherLocalSettings_btn");
             if (!button)
                 button = w->findChild<QPushButton*>("es_st_NMEALoopTest_OtherSettings_btn");
             // A missing button gives a text of its own, so it cannot pass for a disabled one.
             return !button ? QString("no loop-test button") : button->isEnabled() ? "enabled" : "disabled";
         },
         "disabled"},
    };
    return settings;
}

} // namespace

void TestSetupMenuBuiltLater::initTestCase()
{
    window = std::make_unique<BaseScreen>(nullptr, &dimming);
    window->initialize();
    // The announcements come while the window is hidden and no menu page exists to receive them.
    // The pages can show these values later only by reading them when they are built.
    for (const EarlierSetting& setting : earlierSettings())
        setting.announce();
}

// Runs before every function and data row. Only channel 1 is set to primary, yet "Yes/No" is
// expected, so the check also relies on channel 2 giving up the role. If it fails, Qt Test skips
// the function that would follow.
void TestSetupMenuBuiltLater::init()
{
    channelEnum("ApprovedPrimary", 1)->setCurrentValueToDisplay("Yes");
    channelEnum("Position", 1)->setCurrentValueToDisplay("Fwd");
    channelEnum("Position", 2)->setCurrentValueToDisplay("Aft");
    QCOMPARE(primaries(), QString("Yes/No"));
}

void TestSetupMenuBuiltLater::nothingOfTheMenuBeforeThePainting()
{
    // The check makes sense only while the window has never been painted. Skipping keeps it from
    // failing when functions are run in a different order.
    if (window->isVisible())
        QSKIP("the window was shown by an earlier function");
    QVERIFY(!window->isSetupMenuBuilt());
    for (const char* name : {"es_setup_screens", "dur210_setup_screens", "dimming_setup_screen", "es_setup_setup",
                             "es_runtime_setup_btn", "setup_btngroup"})
        QVERIFY2(!window->findChild<QWidget*>(name), name);
    // The text entry and the login pad, which only a setting opens, come with the menu.
    QVERIFY(!window->findChild<KeyBoardScreen*>());
    QVERIFY(!window->findChild<PasswordWidget*>());
}

// The result is written as primaries() writes it. An empty page name means that neither page is
// switched on: in the last row channel 2 is not primary to begin with, so giving it up changes
// nothing.
void TestSetupMenuBuiltLater::primaryChannelRules_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("pageSwitchedOn");
    QTest::newRow("channel 2 becomes primary") << 2 << "Yes" << "No/Yes" << "B";
    QTest::newRow("channel 1 gives it up") << 1 << "No" << "No/Yes" << "B";
    QTest::newRow("channel 2 gives it up") << 2 << "No" << "Yes/No" << "";
}

void TestSetupMenuBuiltLater::primaryChannelRules()
{
    QFETCH(int, channel);
    QFETCH(QString, primary);
    QFETCH(QString, pageSwitchedOn);
    // Both pages are switched off first, so a page found on afterwards was switched on by the rule
    // and not left over from an earlier row.
    runtimePage("A")->setShowPage(pageOff);
    runtimePage("B")->setShowPage(pageOff);

    channelEnum("ApprovedPrimary", channel)->setCurrentValueToDisplay(primary);
    QTEST(primaries(), "result");
    // The stored numbers are checked besides the displayed texts: a sum of 1 means one channel is
    // primary, not both and not neither.
    QCOMPARE(channelSetup(1)->ApprovedPrimary() + channelSetup(2)->ApprovedPrimary(), 1);
    for (const QString& page : {QString("A"), QString("B")})
        QCOMPARE(runtimePage(page)->getShowPage(), page == pageSwitchedOn ? pageOn : pageOff);

    // Only the primary channel cannot be stepped to "Not_Connected".
    const int primaryChannel = primaries().startsWith("Yes") ? 1 : 2;
    // From "Strb" the next value is "Not_Connected", which the primary channel must pass over to
    // reach "Fwd". After "No/Yes", for example, channel 1 ends at "Not_Connected" and channel 2 at
    // "Fwd". init() sets both positions again before the next row.
    for (int c : {1, 2}) {
        EnumPropertyInfo* position = channelEnum("Position", c);
        position->setCurrentValueToDisplay("Strb");
        position->setNextValue(false);
        QCOMPARE(position->getCurrentValueToDisplay(), c == primaryChannel ? "Fwd" : "Not_Connected");
    }
    // Applying the rules must not build the menu: with the window hidden both sides are false. The
    // comparison also holds if the function runs after the window was shown and the menu built.
    QCOMPARE(window->isSetupMenuBuilt(), window->isVisible());
}

void TestSetupMenuBuiltLater::autoTvgQuestion()
{
    ESTransducerSelectSetup* transducers = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    // The two values differ so that the question's text tells which one was used: 65 belongs to
    // channel 1, which init() has made primary.
    transducers->TransducerSetup1()->setTvgPercentage(65);
    transducers->TransducerSetup2()->setTvgPercentage(40);
    CustomDialog* dialog = window->getCustomDialog();
    QVERIFY(dialog->isHidden());

    // The flag goes in as serialized text, the way a received setup does, and not through a
    // setter. The value 1 opens the dialog and 0 closes it again.
    SerializationController::instance()->deserializeData("Type_Setup,SingleProperty,ESSetup,OtherSettings,AutoTvgDialog=1");
    QVERIFY(!dialog->isHidden());
    QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(),
             QString("Recommended TVG value for Auto mode is 65%. Do you want to change TVG to 65%?"));
    SerializationController::instance()->deserializeData("Type_Setup,SingleProperty,ESSetup,OtherSettings,AutoTvgDialog=0");
    QVERIFY(dialog->isHidden());
    // Closing the dialog by the flag is not an answer to it, so channel 2 keeps its 40.
    QCOMPARE(transducers->TransducerSetup2()->TvgPercentage(), 40);
    QCOMPARE(window->isSetupMenuBuilt(), window->isVisible());
}

void TestSetupMenuBuiltLater::builtAfterTheFirstPainting()
{
    // The spy has to exist before show(), or the one signal could be missed. The count of 1 also
    // requires that no earlier function has shown the window.
    QSignalSpy built(window.get(), &BaseScreen::setupMenuBuilt);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Being exposed does not yet mean that the menu exists. The macro keeps the event loop running
    // while it polls, which gives the window time to build it.
    QTRY_VERIFY_WITH_TIMEOUT(window->isSetupMenuBuilt(), eventualWaitMs);
    QCOMPARE(built.count(), 1);
    for (const char* name : {"es_setup_screens", "dur210_setup_screens", "dimming_setup_screen", "es_setup_setup"})
        QVERIFY2(window->findChild<QWidget*>(name), name);
    // The casts bring both pointers to one type, which the braced list needs. A null pointer stays
    // null through the cast and is caught by the first check in the loop.
    for (QWidget* entry : {static_cast<QWidget*>(window->findChild<KeyBoardScreen*>()),
                           static_cast<QWidget*>(window->findChild<PasswordWidget*>())}) {
        QVERIFY(entry);
        QVERIFY(entry->isHidden());
        // Although hidden, the entry already covers the whole window from its top left corner.
        QCOMPARE(entry->geometry(), QRect(QPoint(0, 0), window->size()));
    }

    // The config button opens the menu built so.
    auto* menu = FOUND(namedChild<QWidget>(window.get(), "setup_screens"));
    QVERIFY(!menu->isVisible());
    QTest::mouseClick(FOUND(namedChild<QPushButton>(window.get(), "config_button")), Qt::LeftButton);
    QVERIFY(menu->isVisible());
    QCOMPARE(FOUND(namedChild<QPushButton>(window.get(), "config_button"))->text(), QString("Back"));
    // Opening the menu uses what was built after the painting; a second build would raise the
    // count to 2.
    QCOMPARE(built.count(), 1);
}

void TestSetupMenuBuiltLater::pagesShowEarlierSettings_data()
{
    QTest::addColumn<int>("setting");
    // Each row carries only an index, because QFETCH needs a type known to Qt's meta-type system,
    // and EarlierSetting is not registered there.
    for (int i = 0; i < int(earlierSettings().size()); ++i)
        QTest::newRow(earlierSettings().at(i).row) << i;
}

void TestSetupMenuBuiltLater::pagesShowEarlierSettings()
{
    QFETCH(int, setting);
    // Repeated here so that a row can also be run alone; on a window already shown, these steps
    // pass at once.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->isSetupMenuBuilt(), eventualWaitMs);
    const EarlierSetting& earlier = earlierSettings().at(setting);
    // Retried until the time runs out, since a page may take up a value only after the menu has
    // reported that it is built.
    QTRY_COMPARE_WITH_TIMEOUT(earlier.shown(window.get()), earlier.expected, eventualWaitMs);
}

QTEST_MAIN(TestSetupMenuBuiltLater)
#include "tst_setupmenubuiltlater.moc"
