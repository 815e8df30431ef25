/*
 * Drives one setup screen inside a fully initialised main window and checks what an operator sees,
 * what reaches the junction box and what a restart sets off. One window is built before the first
 * test and shared by them all, so settings, shown pages and login carry over unless a test or
 * init() puts them back. Most tests open the screen through the setup menu, press its real
 * buttons, then compare widget state with recorded data records, signals and log lines. Junction
 * box answers are fed in as received records, and long waits are ended by firing their timers
 * directly.
 */
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "EventualWait.h"
#include "../core/PlatformRecorders.h"
#include "../screens/MainWindowFixture.h"
#include "../widgets/KeyTapping.h"
#include "EchosounderSetupScreenFixture.h"
#include "KeptTemporaryDir.h"
#include "SettingButtonReach.h"
#include "NamedChild.h"
#include "comms/Port.h"
#include "core/ApplicationRestart.h"
#include "data/ESCommunicationsSetup.h"
#include "data/SerializationController.h"
#include "data/TmpPortsSetupAdapter.h"
#include "nmea/HandlerPtlvReboot.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "propertyinfo/SetupValueInterface.h"
#include "setup/ESSetupSetupScreen.h"
#include "setup/OptionSelector.h"
#include "setup/VesselPictures.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/CustomDialog.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/SetupLongPressScreen.h"
#include "widgets/SystemResetDialog.h"

// The echosounder's own setup screen in the main window, on this build's identity ("HDX200"): its rows, its
// navigation, the rules between settings on the general page, the vessel pictures, the choice of a setup saved
// on the junction box and the restart and factory-restore dialog.
class TestEchosounderSetupScreen : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared here, with each _data function filling the
    // table of the test named like it. init() runs again before every table row, not just once for
    // each test.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void startsOnTheNavigationPage();
    void settingRows_data();
    void settingRows();
    void displayOnlyButtonsAreDisabled();
    void scrollContentsHoldTheirRows();
    void settingButtonsInReach_data();
    void settingButtonsInReach();
    void navigationAndTitles();
    void rules_data();
    void rules();
    void vesselPictures_data();
    void vesselPictures();
    void restoreButtonWaitsForInitialisation();
    void setupListRequested();
    void setupListReply_data();
    void setupListReply();
    void pickedSetupIsSentAndTheListIsReleased();
    void waitEnds_data();
    void waitEnds();
    void secondRequestWhileWaiting();
    void resetDialog_data();
    void resetDialog();

private:
    void showAtSize(const QSize& size);
    void openScreen();
    // Other screens use some of the same form names: widgets are looked up inside this screen.
    template <typename T = QWidget>
    T* part(const QString& name)
    {
        // The search starts at this screen and not at the window, so a widget of the same name on
        // another setup screen cannot be picked up.
        return namedChild<T>(screen, name);
    }
    QPushButton* button(const QString& name) { return part<QPushButton>(name); }
    QStackedWidget* pages() { return part<QStackedWidget>("stacked_es_st_setup"); }
    SetupLongPressScreen* listDialog() { return f->window.getSetupLongPressScreen(); }
    QStringList listRows();
    void reply(const QString& list);

    QScopedPointer<MainWindow> f;
    // Borrowed from the main window, which owns it: set in initTestCase() and dangling once
    // cleanupTestCase() has destroyed the window.
    ESSetupSetupScreen* screen = nullptr;
};

namespace {
// The fixed front part of a data record. Tests append "Property=value" to it, both to build an
// incoming record in reply() and to state the exact record expected to be sent.
const QString optionsRecord = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,";
const QString unitRecord = "Type_Setup,SingleProperty,ESSetup,KX70Setup,";
// The two digits after the asterisk are the NMEA checksum, the exclusive-or of all characters
// between "$" and "*". It comes to hexadecimal 43 here, so a change to any character of the
// sentence needs a new checksum too.
const QString rebootOrder = "$PTLVREBOOT,SD0109,C*43\r\n";

// The port setup at its defaults, made the sentence handlers' ports while it exists.
struct DefaultPorts {
    // Declared before the adapter because the adapter is built on its address; members are
    // destroyed in reverse order, so the adapter goes first.
    ESCommunicationsSetup setup{nullptr, QStringLiteral("CommunicationsSetup")};
    TmpPortsSetupAdapter adapter{&setup};
    DefaultPorts()
    {
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        NmeaHandler::setPortsSetupAdapter(&adapter);
    }
    // The handlers hold a bare pointer to the adapter. It is withdrawn in the destructor body,
    // which runs before the members are destroyed, so no handler is left with the address of a
    // dead object.
    ~DefaultPorts() { NmeaHandler::setPortsSetupAdapter(nullptr); }
};

// The size init() returns the window to before every test row; the pixel positions and heights in
// the tests below hold at this size.
const QSize designSize(800, 480);

// The rows of the general page from the top, each with its buttons (two share a row), and those of a transducer
// list by property; the operator reaches the first generalRowsReached rows of the general page and the first
// transducerRowsReached of a transducer list (the screen's ESSetupSetupScreen::mainPageRows and
// ESSetupSetupScreen::transducerPageRows), never the rows below them.
const QList<QStringList> generalRows = {
    {"es_st_AutoFunctions_OptionsSetup_btn"},
    {"es_st_VesselImage_OptionsSetup_btn"},
    {"es_st_SpeedOfSound_OptionsSetup_btn"},
    {"es_st_UserDefinedSpeedOfSound_OptionsSetup_btn"},
    {"es_st_ScalesDepth_OptionsSetup_btn"},
    {"es_st_ScalesSpeed_OptionsSetup_btn"},
    {"es_st_PowerPercentage_TransducerSetup1_btn"},
    {"es_st_CombinedGain_TransducerSetup1_btn"},
    {"es_st_PowerPercentage_TransducerSetup2_btn"},
    {"es_st_CombinedGain_TransducerSetup2_btn"},
    {"es_st_PingingMultiplexed_TestScreenSetup_btn"},
    {"es_st_SetupSave_OptionsSetup_btn"},
    {"SetupRestore_btn"},
    {"es_st_SwitchChannelBasedOnDepth_OptionsSetup_btn"},
    {"es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn"},
    {"es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn"},
    {"es_st_Acoustics_OptionsSetup_btn", "es_st_TranscieverHardwareVersion_OptionsSetup_btn_s"},
    {"es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s"},
    {"es_st_TransceiverSerialNumber_OptionsSetup_btn_s"},
};
// Counts rows, not buttons: rows 0 to 12 are in reach and the last of them is SetupRestore_btn. It
// must agree with the height of 13 rows checked in scrollContentsHoldTheirRows().
const int generalRowsReached = 13;
const QStringList transducerRowProperties = {
    "Position", "PartNumber", "Draft", "Offset", "BlankingDistanceInCm", "ApprovedPrimary", "SensorFrequency",
    "MaxPowerPercentage", "MaxRange", "SensorFrequencyLow", "SensorFrequencyHigh", "SwitchToLowFreqBelowRange",
    "UseInDeepOrShallowWater"};
// One less than the 13 properties listed above, which leaves UseInDeepOrShallowWater, on row 12,
// out of reach.
const int transducerRowsReached = 12;

// Qt paints sibling widgets in the order of their parent's child list, so the later one lies on
// top and gets the mouse first. Widgets with different parents have no such order between them,
// and the answer is then false.
bool stacksAbove(QWidget* upper, QWidget* lower)
{
    if (upper->parentWidget() != lower->parentWidget())
        return false;
    const QObjectList siblings = upper->parentWidget()->children();
    return siblings.indexOf(upper) > siblings.indexOf(lower);
}
} // namespace

void TestEchosounderSetupScreen::initTestCase()
{
    // QSignalSpy can store a signal argument only if its type is known to the meta-type system.
    // Without this, resetDialog() could not read the port back from the recorded reboot sentence.
    qRegisterMetaType<Port>("Port");
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    screen = FOUND(f->widget<ESSetupSetupScreen>("es_setup_setup"));
    restoreTransducerDefaults();
}

// Undoes what earlier rows leave behind: resetDialog() may have logged in, and
// settingButtonsInReach() may have enlarged the window. resetDialog() logs in only where its row
// asks for it and then compares the login state, so it relies on starting logged out.
void TestEchosounderSetupScreen::init()
{
    emit f->window.getPasswordWidget()->logout();
    showAtSize(designSize);
}

void TestEchosounderSetupScreen::cleanupTestCase()
{
    f.reset();
}

// Does nothing when the size already fits. Otherwise it keeps the event loop running until the
// window has taken the new size, because a window system may settle a resize later than the call.
void TestEchosounderSetupScreen::showAtSize(const QSize& size)
{
    if (f->window.size() == size)
        return;
    f->window.resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(f->window.size(), size, eventualWaitMs);
}

// Reaches the screen from wherever the previous test stopped. The config button first switches to
// the setup side if another base screen is shown. After that up to two presses lead back to the
// setup menu at index 0: an inner page uses up the first press by returning to the navigation
// page, as navigationAndTitles() shows.
void TestEchosounderSetupScreen::openScreen()
{
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    // Back from an inner page, then out of the page.
    for (int press = 0; press < 2 && FOUND(f->setupSystems())->currentIndex() != 0; ++press)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
    FOUND(f->button("es_es_setup_btn"))->click();
    QVERIFY(screen->isVisible());
}

QStringList TestEchosounderSetupScreen::listRows()
{
    auto* list = namedChild<QListWidget>(listDialog(), "listWidget");
    QStringList rows;
    for (int row = 0; list && row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// The junction box's answer, applied as a received record.
void TestEchosounderSetupScreen::reply(const QString& list)
{
    // Going through the deserializer and not the property's setter makes the list arrive as
    // outside data would. In the list, "?" separates the names and a lone "_" stands for no list
    // at all.
    SerializationController::instance()->deserializeData(optionsRecord + "AvailableSetupsList=" + list);
}

// Looks at the state the window starts with, so it does not call openScreen() and has to run
// before the tests that switch pages. settingRows(), for example, leaves the transducer stack on
// the channel it showed last.
void TestEchosounderSetupScreen::startsOnTheNavigationPage()
{
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(FOUND(part<QStackedWidget>("transducerStack"))->currentIndex(), 0);
    QCOMPARE(FOUND(pages())->currentWidget()->objectName(), QString("page_navigate"));
}

// Rows are 64 pixels high and a button starts 11 pixels below the top of its row, so y is 64 * row
// + 11: Vessel Image on row 1 gives 75, Restore Setup on row 12 gives 779. The numbers in the
// general page's label names do not follow the rows, label_main_11 being on row 12, while those of
// the transducer labels listed here do.
void TestEchosounderSetupScreen::settingRows_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("vessel image") << "label_main_1" << "Vessel Image" << "es_st_VesselImage_OptionsSetup_btn"
                                  << QPoint(165, 75);
    QTest::newRow("speed units") << "label_main_5" << "Speed Units" << "es_st_ScalesSpeed_OptionsSetup_btn"
                                 << QPoint(165, 331);
    QTest::newRow("power ch1") << "label_main_6" << "Power Ch1" << "es_st_PowerPercentage_TransducerSetup1_btn"
                               << QPoint(165, 395);
    QTest::newRow("restore setup") << "label_main_11" << "Restore Setup" << "SetupRestore_btn" << QPoint(165, 779);
    // The one exception to the row formula: row 10 would give 651, but this button sits a pixel
    // lower.
    QTest::newRow("pinging keeps the form") << "label_main_19" << "Pinging\nMultiplexed"
                                            << "es_st_PingingMultiplexed_TestScreenSetup_btn" << QPoint(165, 652);
    QTest::newRow("acoustics over the hardware version") << "label_main_15" << "Acoustics"
                                                         << "es_st_Acoustics_OptionsSetup_btn" << QPoint(165, 1035);
    QTest::newRow("blanking ch2") << "label_trans2_4" << "Blanking\nDistance"
                                  << "es_st_BlankingDistanceInCm_TransducerSetup2_btn" << QPoint(165, 267);
    QTest::newRow("frequency ch1") << "label_trans1_6" << "Current \nFrequency"
                                   << "es_st_SensorFrequency_TransducerSetup1_btn" << QPoint(165, 395);
    QTest::newRow("max range ch1") << "label_trans1_8" << "Max Range" << "es_st_MaxRange_TransducerSetup1_btn"
                                   << QPoint(165, 523);
    QTest::newRow("low frequency switch ch1") << "label_trans1_11" << "Switch to Low \nFreq Below Range"
                                              << "es_st_SwitchToLowFreqBelowRange_TransducerSetup1_btn"
                                              << QPoint(165, 715);
    QTest::newRow("deep or shallow ch1") << "label_trans1_12" << "Use in Deep or\nShallow Water"
                                         << "es_st_UseInDeepOrShallowWater_TransducerSetup1_btn" << QPoint(165, 779);
    QTest::newRow("deep or shallow ch2") << "label_trans2_12" << "Use in Deep or\nShallow Water"
                                         << "es_st_UseInDeepOrShallowWater_TransducerSetup2_btn" << QPoint(165, 779);
    QTest::newRow("position ch2") << "label_trans2_0" << "Position" << "es_st_Position_TransducerSetup2_btn"
                                  << QPoint(165, 11);
}

// Each button lies in its label's row and above it. Which rows a touch reaches is settingButtonsInReach's.
void TestEchosounderSetupScreen::settingRows()
{
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(QPoint, position);
    QLabel* caption = FOUND(part<QLabel>(label));
    // The fetched name hides the member function button(), hence the explicit this.
    QPushButton* setting = FOUND(this->button(button));
    openScreen();
    if (label.startsWith("label_trans")) {
        // A channel's list is laid out while it is shown.
        FOUND(pages())->setCurrentIndex(2);
        // The stack is switched directly, without pressing transducer_setup_btn; the channel's own
        // navigation button then brings up its list.
        FOUND(this->button(label.startsWith("label_trans1") ? "transducer_1_navigation_btn" : "transducer_2_navigation_btn"))
            ->click();
        // Layout work is posted as events when a page becomes visible. They have to be handled
        // before the positions are read, or the geometry from before the layout would be compared.
        QCoreApplication::processEvents();
    }
    QTEST(caption->text(), "text");
    QCOMPARE(setting->pos(), position);
    QCOMPARE(setting->parentWidget(), caption->parentWidget());
    QVERIFY(caption->geometry().contains(setting->geometry()));
    // The caption covers the whole area of the button, so with the caption on top the button would
    // be painted over and its clicks would land on the caption.
    QVERIFY(stacksAbove(setting, caption));
    // Back to the navigation page, so that the next row's openScreen() starts from there.
    FOUND(pages())->setCurrentIndex(0);
}

void TestEchosounderSetupScreen::displayOnlyButtonsAreDisabled()
{
    // The enabled state and the style sheet are separate properties, and setting one does not
    // change the other, so both are checked. The four buttons fill the last three rows of the
    // general page.
    for (const char* name : {"es_st_Acoustics_OptionsSetup_btn", "es_st_TranscieverHardwareVersion_OptionsSetup_btn_s",
                             "es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s",
                             "es_st_TransceiverSerialNumber_OptionsSetup_btn_s"}) {
        QVERIFY2(!FOUND(button(name))->isEnabled(), name);
        QCOMPARE(FOUND(button(name))->styleSheet(), disabledSheet);
    }
}

// The rows below the last scrollable one cannot be scrolled into view.
void TestEchosounderSetupScreen::scrollContentsHoldTheirRows()
{
    // The height of the contents decides how far a page scrolls. Here it ends at 832, below the
    // restore button at 779 and above the next row's button, which would start at 843. A
    // transducer list ends at 768, so its button at 779 on row 12 stays outside.
    QCOMPARE(FOUND(part("scrollAreaWidgetContents_2"))->height(), 13 * 64);
    for (const char* name : {"transducerStack", "grpBox_page_b", "scrollAreaWidgetContents_3"})
        QCOMPARE(FOUND(part(name))->height(), 12 * 64);
}

void TestEchosounderSetupScreen::settingButtonsInReach_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("channel"); // 0: the general page
    // The larger size shows whether the same rows stay in reach when the window grows. Row numbers
    // are therefore worked out from the measured height of a row and not from a fixed 64 pixels.
    for (const QSize& size : {designSize, QSize(1280, 768)}) {
        const QString name = QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable(name + "general")) << size << 0;
        QTest::newRow(qPrintable(name + "transducer 1")) << size << 1;
        QTest::newRow(qPrintable(name + "transducer 2")) << size << 2;
    }
}

// Every setting button of a page, gone for as the operator goes: scrolled to as far as the page scrolls, then
// touched where it shows. A row is reached exactly when it is one of the page's first rows; a setting button the
// rows above do not name is one added to be reached.
void TestEchosounderSetupScreen::settingButtonsInReach()
{
    QFETCH(QSize, size);
    QFETCH(int, channel);
    showAtSize(size);
    openScreen();
    QWidget* page = nullptr;
    // Maps a button's name to the row it belongs on. Two buttons sharing a row get the same
    // number, and names missing from the map are treated as new buttons further down.
    QMap<QString, int> rowOf;
    int rowsReached = 0;
    if (channel == 0) {
        FOUND(button("main_setup_btn"))->click();
        page = FOUND(part("page_a"));
        for (int row = 0; row < generalRows.size(); ++row)
            for (const QString& name : generalRows.at(row))
                rowOf.insert(name, row);
        rowsReached = generalRowsReached;
    } else {
        FOUND(button("transducer_setup_btn"))->click();
        FOUND(button(QStringLiteral("transducer_%1_navigation_btn").arg(channel)))->click();
        page = FOUND(part(channel == 1 ? "pageA" : "pageB"));
        for (int row = 0; row < transducerRowProperties.size(); ++row)
            rowOf.insert(QStringLiteral("es_st_%1_TransducerSetup%2_btn").arg(transducerRowProperties.at(row)).arg(channel),
                         row);
        rowsReached = transducerRowsReached;
    }
    // Opening a page can bring something up in front of it, such as the interference warning on
    // the transducer page. That would take the touches meant for the buttons, so it is closed
    // before the walk starts.
    closeEntryScreens(f->window);
    QVERIFY(page->isVisible());
    const int rowHeight = FOUND(part<QLabel>(channel == 0 ? "label_main_0" : QStringLiteral("label_trans%1_0").arg(channel)))
                              ->height();

    // Faults are collected and not checked one at a time, so a single run reports all buttons that
    // are wrong.
    QStringList faults;
    QStringList walked;
    // The restore button is named on its own because it lacks the es_st_ prefix that the other
    // buttons of the page carry.
    for (const ScrolledButton& scrolled : scrolledSettingButtons(page, {"SetupRestore_btn"})) {
        const QString name = scrolled.button->objectName();
        walked << name;
        // An unlisted button gets row -1, which is below any limit, so it counts as one that must
        // be reachable. The same -1 exempts it from the comparison of rows further down.
        const int row = rowOf.value(name, -1);
        const bool reachable = row < rowsReached;
        if (!scrolled.button->isVisible()) {
            faults << name + " is hidden";
            continue;
        }
        const SettingButtonTouch touch = touchSettingButton(scrolled);
        // A touch that reaches its button may open an entry screen, which would cover the page for
        // the next button.
        closeEntryScreens(f->window);
        // Whole-number division turns the top edge into a row: with rows of 64 pixels, a top edge
        // at 779 gives row 12, as would any value from 768 to 831.
        const int shownRow = touch.face.y() / rowHeight;
        if (row >= 0 && shownRow != row)
            faults << QStringLiteral("%1 lies on row %2, not on row %3").arg(name).arg(shownRow).arg(row);
        const QString fault = reachable ? missedReach(touch) : unexpectedReach(touch);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 (row %2) %3").arg(name).arg(shownRow).arg(fault);
    }
    // The check in the other direction: a listed button the walk did not meet would otherwise go
    // unnoticed.
    for (const QString& name : rowOf.keys())
        if (!walked.contains(name))
            faults << name + " is not on the page";
    // Done before the final check, because a failing QVERIFY2 returns at once and the tests that
    // follow would inherit settings changed by the touches.
    restoreTransducerDefaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestEchosounderSetupScreen::navigationAndTitles()
{
    openScreen();
    // Kept to tell the two levels apart: returning from an inner page must leave the setup menu's
    // own page unchanged, and only the next press goes back to index 0.
    const int echosounderPage = FOUND(f->setupSystems())->currentIndex();
    FOUND(button("main_setup_btn"))->click();
    QCOMPARE(FOUND(pages())->currentIndex(), 1);
    QCOMPARE(f->text("title_label_right"), QString("General Setup"));

    // The config button now leads back to this screen's navigation page only.
    f->shortPressConfig();
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(f->text("title_label_right"), QString("ES Setup"));
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), echosounderPage);
    QVERIFY(screen->isVisible());

    FOUND(button("transducer_setup_btn"))->click();
    QCOMPARE(FOUND(pages())->currentIndex(), 2);
    QCOMPARE(f->text("title_label_right"), QString("Transducer Setup"));
    f->shortPressConfig();
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    f->window.getCustomDialog()->hide(); // the interference warning of the defaults

    // click() works on a hidden button too, so the page is opened twice in a row. One press of the
    // config button must still be enough to return, which shows that the second opening adds no
    // further step back.
    FOUND(button("main_setup_btn"))->click();
    FOUND(button("main_setup_btn"))->click();
    f->shortPressConfig();
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), echosounderPage);
    f->shortPressConfig();
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
}

// Just one of the four SpeedOfSound values, 2, unlocks the user-defined speed.
// SwitchChannelBasedOnDepth counts the other way round from what one might expect: 0 is on and 1
// is off.
void TestEchosounderSetupScreen::rules_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("enabled");
    const QStringList userSpeed = {"es_st_UserDefinedSpeedOfSound_OptionsSetup_btn"};
    const QStringList switchRanges = {"es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn",
                                      "es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn"};
    QTest::newRow("user-defined speed of sound") << "SpeedOfSound" << 2 << userSpeed << true;
    QTest::newRow("1500 m/s") << "SpeedOfSound" << 0 << userSpeed << false;
    QTest::newRow("temperature adjusted") << "SpeedOfSound" << 1 << userSpeed << false;
    QTest::newRow("via NMEA") << "SpeedOfSound" << 3 << userSpeed << false;
    QTest::newRow("switching by depth off") << "SwitchChannelBasedOnDepth" << 1 << switchRanges << false;
    QTest::newRow("switching by depth on") << "SwitchChannelBasedOnDepth" << 0 << switchRanges << true;
}

// Each row starts from the opposite state, so that the change itself is seen.
void TestEchosounderSetupScreen::rules()
{
    QFETCH(QString, setting);
    QFETCH(int, value);
    QFETCH(QStringList, buttons);
    QFETCH(bool, enabled);
    auto apply = [&](int v) {
        if (setting == "SpeedOfSound")
            options()->setSpeedOfSound(v);
        else
            options()->setSwitchChannelBasedOnDepth(v);
    };
    // For the speed of sound the opposite of 2 is 0, and the opposite of 0, 1 or 3 is 2, the only
    // value that enables the button. The depth switch simply flips between 0 and 1.
    const int opposite = setting == "SpeedOfSound" ? (value == 2 ? 0 : 2) : 1 - value;
    apply(opposite);
    for (const QString& name : buttons)
        QCOMPARE(FOUND(button(name))->isEnabled(), !enabled);
    apply(value);
    // Applying the same value a second time must leave the buttons as they are; a rule that
    // toggled them would fail here.
    apply(value);
    for (const QString& name : buttons) {
        QCOMPARE(FOUND(button(name))->isEnabled(), enabled);
        QCOMPARE(FOUND(button(name))->styleSheet(), enabled ? enabledSheet : disabledSheet);
    }
}

// Each picture has a size of its own, so the size alone tells which file ended up in which label.
// An empty QSize means that the label must show no picture.
void TestEchosounderSetupScreen::vesselPictures_data()
{
    QTest::addColumn<QString>("vessel");
    QTest::addColumn<QSize>("plan");
    QTest::addColumn<QSize>("side");
    QTest::addColumn<QSize>("transducerPlan");
    // A page made after the vessel was chosen (in a setup menu built after the start) shows it as well.
    QTest::addColumn<bool>("pageMadeAfter");
    QTest::newRow("pictures of their own") << "Tanker" << QSize(40, 20) << QSize(50, 30) << QSize(60, 45) << false;
    QTest::newRow("no pictures") << "Offshore" << QSize() << QSize() << QSize() << false;
    QTest::newRow("pictures of their own, page made after") << "Tanker" << QSize(40, 20) << QSize(50, 30)
                                                            << QSize(60, 45) << true;
    QTest::newRow("no pictures, page made after") << "Offshore" << QSize() << QSize() << QSize() << true;
}

void TestEchosounderSetupScreen::vesselPictures()
{
    QFETCH(QString, vessel);
    KeptTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QList<QPair<QString, QSize>> files = {{"_plan.png", {40, 20}}, {"_side.png", {50, 30}},
                                                {"_plan_transducersetup.png", {60, 45}}};
    // Files are written for one vessel only, with names such as vessel_Tanker_plan.png. The other
    // vessel in the table therefore finds nothing in the folder.
    for (const auto& file : files) {
        QImage picture(file.second, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(folder.filePath("vessel_Tanker" + file.first)));
    }
    VesselPictures::setFolder(folder.path());
    EnumPropertyInfo* image = setupEnum("VesselImage", "OptionsSetup");
    // Another vessel is chosen first so that the wanted one is a real change. For "Offshore" that
    // other vessel is "Tanker", whose pictures must then disappear from the labels again.
    image->setCurrentValueToDisplay(vessel == "Tanker" ? "Cruise" : "Tanker");
    image->setCurrentValueToDisplay(vessel);
    QFETCH(bool, pageMadeAfter);
    // Built after the choice was made, this screen sees no change of vessel and has to take the
    // current value while it is being made. The picture folder must stay set until then, which is
    // why it is reset afterwards.
    QScopedPointer<ESSetupSetupScreen> later(pageMadeAfter ? new ESSetupSetupScreen : nullptr);
    VesselPictures::setFolder(QString());

    QWidget* page = later ? static_cast<QWidget*>(later.data()) : nullptr;
    // Reads from the later page where there is one and otherwise from the window's own screen. A
    // label without a picture gives an empty QSize, matching the table.
    auto pictureSize = [this, page](const QString& label) {
        const QLabel* shown = page ? namedChild<QLabel>(page, label) : part<QLabel>(label);
        const QPixmap picture = shown ? shown->pixmap(Qt::ReturnByValue) : QPixmap();
        return picture.isNull() ? QSize() : picture.size();
    };
    QTEST(pictureSize("boat_plan_image_label"), "plan");
    QTEST(pictureSize("boat_side_image_label"), "side");
    QTEST(pictureSize("boat_image_label"), "transducerPlan");
    QCOMPARE(FOUND(part("boat_image_label"))->parentWidget()->objectName(), QString("holder_widget"));
}

// A screen that is constructed but never initialised must ignore the button: no record goes out,
// and the timer for the wait is not even created.
void TestEchosounderSetupScreen::restoreButtonWaitsForInitialisation()
{
    ESSetupSetupScreen alone;
    SentRecords sent;
    NAMED_CHILD(QPushButton, &alone, "SetupRestore_btn")->click();
    QCOMPARE(sent.all(), QStringList());
    QVERIFY(!alone.findChild<QTimer*>("setupListTimer"));
}

// One press sends one request, sets the request property to 1 and starts a single wait of ten
// seconds. When that ends without an answer, the property returns to 0. Each ignoreMessage() call
// also demands its message: it has to come before the action that logs it, and the test fails if
// the line never appears.
void TestEchosounderSetupScreen::setupListRequested()
{
    SentRecords sent;
    QTest::ignoreMessage(QtDebugMsg, "Btn clicked");
    FOUND(button("SetupRestore_btn"))->click();
    QCOMPARE(sent.all(), QStringList{optionsRecord + "RequestAvailableSetupsList=1"});
    QCOMPARE(options()->RequestAvailableSetupsList(), 1);
    QTimer* wait = FOUND(part<QTimer>("setupListTimer"));
    QVERIFY(wait);
    QVERIFY(wait->isActive());
    QVERIFY(wait->isSingleShot());
    QCOMPARE(wait->interval(), 10000);

    QTest::ignoreMessage(QtDebugMsg, "disconnected");
    // Stands in for the ten seconds running out, so the test does not have to wait for them.
    expire(wait);
    QCOMPARE(options()->RequestAvailableSetupsList(), 0);
}

void TestEchosounderSetupScreen::setupListReply_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("rows");
    // An empty name between two others is kept as a row, but a lone "?" means that no setup is
    // saved: the dialog still opens, without rows. The last case starts from "stale" so that "_"
    // arrives as a change, and it must open nothing.
    QTest::newRow("two setups") << "_" << "north?south" << true << QStringList{"north", "south"};
    QTest::newRow("an empty name between two") << "_" << "a1??b2" << true << QStringList{"a1", "", "b2"};
    QTest::newRow("no setup saved") << "_" << "?" << true << QStringList();
    QTest::newRow("list reset") << "stale" << "_" << false << QStringList();
}

void TestEchosounderSetupScreen::setupListReply()
{
    QFETCH(QString, before);
    QFETCH(QString, list);
    QFETCH(bool, offered);
    QFETCH(QStringList, rows);
    options()->setAvailableSetupsList(before);
    QTest::ignoreMessage(QtDebugMsg, "Btn clicked");
    FOUND(button("SetupRestore_btn"))->click();
    // The spy and the recorder are created after the press, so the request itself is not counted.
    // What they see is the answer being handled.
    QSignalSpy request(options(), &ESOptionsSetup::RequestAvailableSetupsListChanged);
    SentRecords sent;

    QTest::ignoreMessage(QtDebugMsg, qPrintable("setups list changed: " + list));
    QTest::ignoreMessage(QtDebugMsg, "disconnected");
    reply(list);

    QCOMPARE(options()->RequestAvailableSetupsList(), 0);
    QCOMPARE(request.count(), 1);
    QVERIFY(!FOUND(part<QTimer>("setupListTimer"))->isActive());
    // Putting the request back to 0 is a local matter and must not be sent. What is sent after an
    // offered list is "_", which releases the list; a list that arrives as "_" already needs no
    // such record.
    QCOMPARE(sent.naming("RequestAvailableSetupsList"), QStringList());
    QCOMPARE(sent.all(), offered ? QStringList{optionsRecord + "AvailableSetupsList=_"} : QStringList());
    QCOMPARE(options()->AvailableSetupsList(), QString("_"));
    QCOMPARE(listDialog()->isVisible(), offered);
    if (!offered)
        return;
    // The brightness overlay has to stay above the dialog, or the dialog would not be covered by
    // it like the rest of the window.
    QVERIFY(stacksAbove(FOUND(f->widget("brightness_widget")), listDialog()));
    QCOMPARE(NAMED_CHILD(QLabel, listDialog(), "title_label_2")->text(), QString("Select Setup To Load:"));
    QVERIFY(NAMED_CHILD(QPushButton, listDialog(), "auto_btn")->isHidden());
    QCOMPARE(listRows(), rows);
    // Closes the dialog, which the next row shares and expects to find closed.
    NAMED_CHILD(QPushButton, listDialog(), "cancel_btn_2")->click();
}

// After the pick the shared list serves another asker, whose choice reaches only that asker.
void TestEchosounderSetupScreen::pickedSetupIsSentAndTheListIsReleased()
{
    QTest::ignoreMessage(QtDebugMsg, "Btn clicked");
    FOUND(button("SetupRestore_btn"))->click();
    QTest::ignoreMessage(QtDebugMsg, "setups list changed: north?south");
    QTest::ignoreMessage(QtDebugMsg, "disconnected");
    reply("north?south");
    auto* list = NAMED_CHILD(QListWidget, listDialog(), "listWidget");
    // Recording starts after the answer was handled, so the record that releases the list is left
    // out and only the outcome of the pick is counted.
    SentRecords sent;
    QSignalSpy restore(options(), &ESOptionsSetup::SetupRestoreChanged);
    list->setCurrentRow(1);
    QTest::ignoreMessage(QtDebugMsg, "Sent setup name to JB: south");
    NAMED_CHILD(QPushButton, listDialog(), "ok_btn")->click();
    QCOMPARE(sent.all(), QStringList{optionsRecord + "SetupRestore=south"});
    QCOMPARE(restore.count(), 1);
    QVERIFY(!listDialog()->isVisible());

    // A second selector borrows the same dialog and even offers the same name, "south". If the
    // screen were still connected to the dialog, this pick would send a second SetupRestore
    // record; the count of sent records therefore has to stay at 1.
    OptionSelector other;
    other.setDialog(listDialog());
    other.setTitle("Pick one:");
    QSignalSpy picks(&other, &OptionSelector::optionSelectedSig);
    other.openDialog({"south", "x"});
    list->setCurrentRow(0);
    NAMED_CHILD(QPushButton, listDialog(), "ok_btn")->click();
    QCOMPARE(picks.count(), 1);
    QCOMPARE(picks.at(0).at(0).toString(), QString("south"));
    QCOMPARE(sent.all().size(), 1);
}

void TestEchosounderSetupScreen::waitEnds_data()
{
    QTest::addColumn<bool>("leaveScreen");
    QTest::newRow("no answer in time") << false;
    QTest::newRow("screen left") << true;
}

// A list that arrives after the wait has ended is not offered.
void TestEchosounderSetupScreen::waitEnds()
{
    QFETCH(bool, leaveScreen);
    openScreen();
    QTest::ignoreMessage(QtDebugMsg, "Btn clicked");
    FOUND(button("SetupRestore_btn"))->click();
    SentRecords sent;
    // Both endings log this line, because leaving the screen gives up the wait in the same way as
    // the timer does.
    QTest::ignoreMessage(QtDebugMsg, "disconnected");
    if (leaveScreen) {
        f->shortPressConfig();
        QVERIFY(!screen->isVisible());
    } else {
        expire(FOUND(part<QTimer>("setupListTimer")));
    }
    QCOMPARE(options()->RequestAvailableSetupsList(), 0);
    QVERIFY(!FOUND(part<QTimer>("setupListTimer"))->isActive());

    reply("late?list");
    QVERIFY(!listDialog()->isVisible());
    QCOMPARE(sent.all(), QStringList());
    // Nobody released the late list, so it is still stored. It is cleared here because the next
    // row replies with the same text, which might otherwise not count as a change.
    options()->setAvailableSetupsList("_");
}

void TestEchosounderSetupScreen::secondRequestWhileWaiting()
{
    SentRecords sent;
    QTest::ignoreMessage(QtDebugMsg, "Btn clicked");
    FOUND(button("SetupRestore_btn"))->click();
    QTimer* wait = FOUND(part<QTimer>("setupListTimer"));
    wait->stop(); // as if the wait had run on: the second press starts it again
    QTest::ignoreMessage(QtDebugMsg, "Btn clicked");
    FOUND(button("SetupRestore_btn"))->click();
    QVERIFY(wait->isActive());
    // The second press repeats the request to the junction box although the property is already 1.
    QCOMPARE(sent.naming("RequestAvailableSetupsList"),
             (QStringList{optionsRecord + "RequestAvailableSetupsList=1", optionsRecord + "RequestAvailableSetupsList=1"}));

    // The answer is handled once although the button was pressed twice; a second connection made
    // by the second press would log the line and send the release twice.
    DebugLog log;
    reply("one");
    QCOMPARE(log.count("setups list changed: one"), 1);
    QCOMPARE(sent.naming("AvailableSetupsList").size(), 1);
    QCOMPARE(listRows(), QStringList{"one"});
    NAMED_CHILD(QPushButton, listDialog(), "cancel_btn_2")->click();
}

// The value in "before" is what the restore property holds when the button is pressed. If it is 1
// already, the order must still be sent but no change is signalled, hence 0 changes in the "again"
// rows. The pad column tells whether the login is completed, cancelled or not asked for.
void TestEchosounderSetupScreen::resetDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("padAnswer");  // "" when the pad is not answered
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("property");  // the restore written and sent, "" for none
    QTest::addColumn<int>("changes");

    QTest::newRow("restart") << "restart_btn" << false << "" << 0 << "" << 0;
    QTest::newRow("except network, logged in")
        << "restore_except_io_btn" << true << "" << 0 << "RestoreAllSetupsExceptIO" << 1;
    QTest::newRow("all, logged in") << "restore_all_btn" << true << "" << 0 << "RestoreAllSetups" << 1;
    QTest::newRow("all again, logged in") << "restore_all_btn" << true << "" << 1 << "RestoreAllSetups" << 0;
    QTest::newRow("except network again, logged in")
        << "restore_except_io_btn" << true << "" << 1 << "RestoreAllSetupsExceptIO" << 0;
    QTest::newRow("except network, login given")
        << "restore_except_io_btn" << false << "harbour" << 0 << "RestoreAllSetupsExceptIO" << 1;
    QTest::newRow("all, login given") << "restore_all_btn" << false << "harbour" << 0 << "RestoreAllSetups" << 1;
    QTest::newRow("except network, login cancelled") << "restore_except_io_btn" << false << "Cancel" << 0 << "" << 0;
    QTest::newRow("all, login cancelled") << "restore_all_btn" << false << "Cancel" << 0 << "" << 0;
    QTest::newRow("cancel") << "cancel_btn" << false << "" << 0 << "" << 0;
}

void TestEchosounderSetupScreen::resetDialog()
{
    QFETCH(QString, button);
    QFETCH(bool, loggedIn);
    QFETCH(QString, padAnswer);
    QFETCH(int, before);
    QFETCH(QString, property);
    QFETCH(int, changes);
    openScreen();
    PasswordWidget* pad = f->window.getPasswordWidget();
    if (loggedIn)
        emit pad->login();
    QCOMPARE(SetupValueInterface::instance()->isLoggedIn(), loggedIn);
    ESKX70Setup* unit = junctionBoxUnit();
    // Set before the spies exist, so these writes are not counted. Only the property under test
    // takes the earlier value and the other starts at 0.
    unit->setRestoreAllSetups(property == "RestoreAllSetups" ? before : 0);
    unit->setRestoreAllSetupsExceptIO(property == "RestoreAllSetupsExceptIO" ? before : 0);
    QSignalSpy allChanges(unit, &ESKX70Setup::RestoreAllSetupsChanged);
    QSignalSpy exceptChanges(unit, &ESKX70Setup::RestoreAllSetupsExceptIOChanged);
    DefaultPorts ports;
    // The runner and the recorder keep the restart command and the exit code for inspection. They
    // have to outlive the last timer tick below, which is what triggers both.
    RecordingCommandRunner runner;
    ExitRecorder exits;
    globalNetworkInterfaceName() = "Ethernet 2";
    QSignalSpy sentences(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);

    FOUND(this->button("main_setup_btn"))->click();
    FOUND(this->button("reset_btn"))->click();
    // A QPointer turns null when its object is deleted, which is how the test sees below that the
    // dialog has gone.
    QPointer<SystemResetDialog> dialog = f->window.findChild<SystemResetDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->window(), &f->window);
    QVERIFY(stacksAbove(FOUND(f->widget("brightness_widget")), dialog));

    SentRecords sent;
    QTest::mouseClick(NAMED_CHILD(QPushButton, dialog, button), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // An object given to deleteLater() is normally deleted once control returns to the event loop.
    // Sending that event type by hand carries out the deletion here, inside the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());

    if (!padAnswer.isEmpty()) {
        // Nothing happens before the login.
        QVERIFY(pad->isVisible());
        QCOMPARE(sent.all(), QStringList());
        QCOMPARE(allChanges.count() + exceptChanges.count(), 0);
        QWidget* letters = pad->getKeyboard()->findChild<AlphabeticalKeyboard*>();
        if (padAnswer == "harbour")
            tapKeys(letters, {"h", "a", "r", "b", "o", "u", "r", "Enter"});
        else
            tapKeys(letters, {"Cancel"});
    }
    QVERIFY(!pad->isVisible());

    if (property.isEmpty()) {
        QCOMPARE(sent.all(), QStringList());
        QCOMPARE(unit->RestoreAllSetups() + unit->RestoreAllSetupsExceptIO(), 0);
        QCOMPARE(allChanges.count() + exceptChanges.count(), 0);
    } else {
        // Exactly one record goes out, naming just the chosen restore, whether or not the property
        // was 1 beforehand.
        QCOMPARE(sent.all(), QStringList{unitRecord + property + "=1"});
        QCOMPARE(unit->property(qPrintable(property)).toInt(), 1);
        QSignalSpy& changed = property == "RestoreAllSetups" ? allChanges : exceptChanges;
        QCOMPARE(changed.count(), changes);
        if (changes)
            QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QCOMPARE((property == "RestoreAllSetups" ? exceptChanges : allChanges).count(), 0);
    }

    if (button != "restart_btn") {
        QCOMPARE(sentences.count(), 0);
        return;
    }
    // The restart order, repeated each second until the program restarts itself.
    QCOMPARE(sentences.count(), 1);
    QCOMPARE(sentences.at(0).at(1).toString(), rebootOrder);
    QCOMPARE(sentences.at(0).at(2).value<Port>(), UDP);
    auto* reboot = qobject_cast<HandlerPtlvReboot*>(NmeaHandlerContainer::instance()->getHandler("PTLV", "REBOOT"));
    QVERIFY(reboot);
    QTimer* repeat = NAMED_CHILD(QTimer, reboot, "rebootTimer");
    QVERIFY(repeat->isActive());
    // The press sent the first order and ten ticks add ten more, which makes 11 with no exit yet.
    // The eleventh tick, after the loop, is the one that restarts the program.
    for (int second = 1; second <= 10; ++second)
        expire(repeat);
    QCOMPARE(sentences.count(), 11);
    QVERIFY(exits.recorded().isEmpty());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Restart command: "));
    expire(repeat);
    QCOMPARE(runner.commands.size(), 1);
    // Only the first two arguments are compared: the network interface set above must be handed on
    // to the new process. Whatever follows them is left open.
    QCOMPARE(runner.commands.at(0).arguments.mid(0, 2), (QStringList{"spec-net-interface", "Ethernet 2"}));
    QCOMPARE(exits.recorded(), QList<int>{0});
}

// Supplies main() with an application object and runs the class. The moc output is included below
// because a class with Q_OBJECT that is defined in a source file needs its generated code in the
// same file.
QTEST_MAIN(TestEchosounderSetupScreen)
#include "tst_essetupsetupscreen.moc"
