/*
 * Examines one setup screen that is constructed but never shown, so the tests read names, texts,
 * positions and hidden flags, not what is visible. Some tests only inspect what the constructor
 * left. Others change a setting in the ESDataClass singleton, or emit a signal of the dimming
 * widget, and check that the screen's labels, buttons and pages follow. The screen and the
 * singleton are shared by the tests, so what one test sets is still there for the next.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "ControlUnitFixtures.h"
#include "NamedChild.h"
#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESSetup.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "setup/DuR210Setup.h"
#include "widgets/DimmingSetupScreen.h"

// The display unit's setup as its constructor leaves it on this build's identity ("HDX200", "WINDOWS"), on its
// own, without the main window.
class TestControlUnitScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void renamedButtons_data();
    void renamedButtons();
    void windowsLeavesCalibrationAndLoopTestOff();
    void informationLists();
    void dimmingColumn();
    void echogramColourPageOfThePreset_data();
    void echogramColourPageOfThePreset();
    void dimmingValueLabel();
    void alarmSfiButtonFollowsTheSetting();
    void alarmSfiButtonClicksTheBoundButton();

private:
    // Constructed once in initTestCase(); there is no reset between tests.
    QScopedPointer<DuR210Setup> screen;
};

void TestControlUnitScreen::initTestCase()
{
    // No identity is installed here. These checks stop the run early if the default one differs,
    // since the expected names and disabled buttons hold only for it.
    QVERIFY(SystemInformation::instance()->isWindows);
    QVERIFY(SystemInformation::instance()->isHdx200);
    screen.reset(new DuR210Setup);
}

void TestControlUnitScreen::renamedButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<int>("y");
    QTest::newRow("ip") << "ls_st_IP_DisplaySetup_btn" << "es_st_IP_KX70Setup_btn_s2" << 12;
    QTest::newRow("local sfi") << "ls_st_LocalSFI_DisplaySetup_btn" << "es_st_LocalSFI_KX70Setup_btn_s2" << 76;
    // Here the name changes in meaning as well: the form's system name button serves the paired
    // SFI, and the test expects its label to read "Paired SFI".
    QTest::newRow("paired sfi") << "ls_st_PairedSFI_DisplaySetup_btn" << "es_st_SystemName_KX70Setup_btn_s2" << 139;
    QTest::newRow("group") << "ls_st_Group_DisplaySetup_btn" << "es_st_Group_KX70Setup_btn_2" << 203;
    QTest::newRow("loop test") << "ls_st_NMEALoopTest_OtherLocalSettings_btn" << "es_st_NMEALoopTest_OtherSettings_btn"
                               << 202;
}

void TestControlUnitScreen::renamedButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, formName);
    QFETCH(int, y);
    auto* button = NAMED_CHILD(QPushButton, screen.data(), name);
    // The position ties the new name to the right button. If two renames were swapped, for example
    // IP at y 12 and group at y 203, both names would exist but this would fail.
    QCOMPARE(button->pos(), QPoint(165, y));
    QCOMPARE(screen->findChild<QWidget*>(formName), nullptr);
    QCOMPARE(NAMED_CHILD(QLabel, screen.data(), "label_SystemName")->text(), QString("Paired SFI"));
}

void TestControlUnitScreen::windowsLeavesCalibrationAndLoopTestOff()
{
    auto* calibrate = NAMED_CHILD(QPushButton, screen.data(), "ls_st_CalibrateTouchScreen_DisplaySetup_btn");
    auto* loopTest = NAMED_CHILD(QPushButton, screen.data(), "ls_st_NMEALoopTest_OtherLocalSettings_btn");
    QVERIFY(!calibrate->isEnabled());
    QVERIFY(!loopTest->isEnabled());
    ESOtherLocalSettings* other = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    // Going to 1 and back to 0 is what enables the button on the board. Here it has to stay
    // disabled after the same changes.
    other->setNMEALoopTest(1);
    other->setNMEALoopTest(0);
    QVERIFY(!loopTest->isEnabled());
    QVERIFY(!calibrate->isEnabled());
}

void TestControlUnitScreen::informationLists()
{
    // Order counts in this comparison, and the names are all looked up with true, unlike the
    // junction box lists.
    QCOMPARE(informationNames(NAMED_CHILD(QWidget, screen.data(), "info_widget_network")),
             descriptorNames({"IP DisplaySetup", "LocalSFI DisplaySetup", "PairedSFI DisplaySetup", "Group DisplaySetup"},
                             true));
    QCOMPARE(informationNames(NAMED_CHILD(QWidget, screen.data(), "info_widget_display")),
             descriptorNames({"DisplaySerialNumber DisplaySetup", "MacAddress DisplaySetup",
                              "NmeaPort1Status OtherLocalSettings", "NmeaPort2Status OtherLocalSettings",
                              "NmeaPort3Status OtherLocalSettings", "SoftwareVersion DisplaySetup"},
                             true));
}

void TestControlUnitScreen::dimmingColumn()
{
    QWidget* column = NAMED_CHILD(QWidget, screen.data(), "scrollareacontents_dimming_screen");
    // Both the base size and the current size are checked, as setting one does not set the other.
    QCOMPARE(column->baseSize(), QSize(271, 384));
    QCOMPARE(column->size(), QSize(271, 384));
    QCOMPARE(NAMED_CHILD(QLabel, screen.data(), "Label_Page_A_EchogramColor_Day")->text(), QString("Echogram Color"));
    // Counts hidden widgets by adding each bool as 0 or 1.
    int hidden = 0;
    // The loop variable is a QString, not a character pointer, so that the names below can be
    // joined with plus.
    for (const QString preset : {"Day", "Twilight", "Night", "Off"}) {
        // The day label has a text without the page name, checked above the loop.
        if (preset != "Day")
            QCOMPARE(NAMED_CHILD(QLabel, screen.data(), "Label_Page_A_EchogramColor_" + preset)->text(),
                     QString("Page A \nEchogram Color"));
        // isHidden() is used because the screen is never shown: isVisible() would be false for
        // every widget here, while a child that was not hidden itself still reports false from
        // isHidden().
        QVERIFY(!NAMED_CHILD(QWidget, screen.data(), "Label_Page_A_EchogramColor_" + preset)->isHidden());
        QVERIFY(!NAMED_CHILD(QWidget, screen.data(), "ls_st_EchogramColorPageA_" + preset + "DimmingSetup_btn")->isHidden());
        for (const QString page : {"B", "C"}) {
            hidden += NAMED_CHILD(QWidget, screen.data(), "Label_Page_" + page + "_EchogramColor_" + preset)->isHidden();
            hidden += NAMED_CHILD(QWidget, screen.data(), "ls_st_EchogramColorPage" + page + "_" + preset + "DimmingSetup_btn")
                          ->isHidden();
        }
    }
    // Four presets times two pages, B and C, times a label and a button give 16, so not one of
    // them may be left showing.
    QCOMPARE(hidden, 16);
}

void TestControlUnitScreen::echogramColourPageOfThePreset_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("page");
    QTest::newRow("day") << "D" << 0;
    QTest::newRow("dusk") << "K" << 1;
    QTest::newRow("night") << "N" << 2;
    QTest::newRow("backlight off") << "O" << 3;
    // From here on -1 stands for no change. Only the exact one-letter codes select a page, so a
    // full name, an empty text and a lower-case letter are ignored.
    QTest::newRow("full name") << "DayDimmingSetup" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("lower case") << "n" << -1;
}

void TestControlUnitScreen::echogramColourPageOfThePreset()
{
    QFETCH(QString, preset);
    QFETCH(int, page);
    auto* colours = NAMED_CHILD(QStackedWidget, screen.data(), "EchoColor_buttons_stacked_widget");
    // Starts from page 1, a known page that an unknown preset must leave in place: for "n" the
    // index is still 1, while "N" moves it to 2.
    colours->setCurrentIndex(1);
    // The signal is emitted from outside on behalf of the dimming widget, so only the screen's
    // reaction is tested and no tab has to be changed.
    emit NAMED_CHILD(DimmingSetupScreen, screen.data(), "dimming_setup_screen")->currentTabChanged(preset);
    QCOMPARE(colours->currentIndex(), page < 0 ? 1 : page);
}

void TestControlUnitScreen::dimmingValueLabel()
{
    auto* dimming = NAMED_CHILD(DimmingSetupScreen, screen.data(), "dimming_setup_screen");
    auto* label = NAMED_CHILD(QLabel, screen.data(), "lbl_current_dimming_value");
    emit dimming->dimmingAdjustedOrDefaultChanged("(Adjusted)");
    QCOMPARE(label->text(), QString("Current Dimming \nValue (Adjusted)"));
    // The second value shows that the text is rebuilt from its fixed part each time and not
    // appended to the previous one.
    emit dimming->dimmingAdjustedOrDefaultChanged("(Default)");
    QCOMPARE(label->text(), QString("Current Dimming \nValue (Default)"));
}

void TestControlUnitScreen::alarmSfiButtonFollowsTheSetting()
{
    auto* alternative = NAMED_CHILD(QPushButton, screen.data(), "AlarmSFI_alternative_btn");
    ESAlertSetup* alerts = ESDataClass::instance()->getSetup()->getAlertSetup();
    alerts->setAlarmSFI("TL2001");
    QCOMPARE(alternative->text(), QString("TL2001"));
    // Two different values in turn, so that a button text set only once could not pass.
    alerts->setAlarmSFI("TL1235");
    QCOMPARE(alternative->text(), QString("TL1235"));
}

void TestControlUnitScreen::alarmSfiButtonClicksTheBoundButton()
{
    auto* alternative = NAMED_CHILD(QPushButton, screen.data(), "AlarmSFI_alternative_btn");
    SetupPropertyInfo* alarmSfi =
        ESDataInfoClass::instance()->getSetupDataInfo()->getSetupPropertyInfo("AlarmSFI", "AlertSetup");
    QVERIFY(alarmSfi);
    // Without a main window no button has been bound to this property. The click below then has
    // nothing to pass on and must simply do nothing.
    QCOMPARE(alarmSfi->getButton(), nullptr);
    alternative->click();

    QPushButton main;
    // Bound after the screen was constructed and still clicked, so the screen has to ask the
    // property for its button at each click instead of keeping an earlier result.
    alarmSfi->setButton(&main);
    QSignalSpy clicks(&main, &QPushButton::clicked);
    alternative->click();
    QCOMPARE(clicks.count(), 1);
    // The local button is destroyed on return, while the property record is reached through a
    // singleton. Unbinding leaves the record without a button, as the test found it.
    alarmSfi->setButton(nullptr);
}

QTEST_MAIN(TestControlUnitScreen)
#include "tst_controlunitscreen.moc"
