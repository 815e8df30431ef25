/*
 * Drives the setup screen through a real main window: each test starts from the navigation page,
 * presses buttons by name and checks which page of the nested stacks is current. init() brings the
 * window back to that page, so a test may leave from any level. The tests also check that property
 * records point at the renamed buttons, that the config button steps back level by level, and that
 * the dimming page opens on the preset in force. Settings are reached through the ESDataClass
 * singleton and outlast a single test, so tests that change them put them back.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/LocalDimmingSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/RemoteDimmingSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "setup/DuR210Setup.h"
#include "widgets/CustomDialog.h"

// The display unit's setup inside the main window, on this build's identity ("HDX200", "WINDOWS").
class TestControlUnitInWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void bindingAfterTheRenames_data();
    void bindingAfterTheRenames();
    void navigation_data();
    void navigation();
    void remoteDimmingPageShowsThePresetInForce();
    void noCalibrationOnWindows();

private:
    void openDisplaySetup();
    // Other screens have a "stackedWidget" of their own.
    QStackedWidget* pages()
    {
        // Goes through the setup screen itself instead of searching the window by name. The result
        // is null when the screen is not found, which is why the callers wrap it in FOUND.
        DuR210Setup* screens = f->widget<DuR210Setup>("dur210_setup_screens");
        return screens ? screens->getStackedWidget() : nullptr;
    }

    QScopedPointer<MainWindow> f;
};

void TestControlUnitInWindow::initTestCase()
{
    f.reset(new MainWindow);
    f->show();
}

void TestControlUnitInWindow::init()
{
    openDisplaySetup();
}

void TestControlUnitInWindow::openDisplaySetup()
{
    // Both outer stacks go to their first page before the click, so the checks below prove that
    // the click opened the page, not that it was still open from the test before.
    FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(0);
    FOUND(f->setupSystems())->setCurrentIndex(0);
    FOUND(f->button("dur210_setup_screens_btn"))->click();
    QCOMPARE(FOUND(f->setupSystems())->currentWidget()->objectName(), QString("page_DUR210"));
    // A failed check returns from this helper only, but it still counts as a failure of init(),
    // and the test function is then not run.
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
}

void TestControlUnitInWindow::bindingAfterTheRenames_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("button");
    // Each button name is made of the other two columns: "IP" and "DisplaySetup" give
    // ls_st_IP_DisplaySetup_btn.
    QTest::newRow("ip") << "IP" << "DisplaySetup" << "ls_st_IP_DisplaySetup_btn";
    QTest::newRow("local sfi") << "LocalSFI" << "DisplaySetup" << "ls_st_LocalSFI_DisplaySetup_btn";
    QTest::newRow("paired sfi") << "PairedSFI" << "DisplaySetup" << "ls_st_PairedSFI_DisplaySetup_btn";
    QTest::newRow("group") << "Group" << "DisplaySetup" << "ls_st_Group_DisplaySetup_btn";
    QTest::newRow("loop test") << "NMEALoopTest" << "OtherLocalSettings" << "ls_st_NMEALoopTest_OtherLocalSettings_btn";
    QTest::newRow("night echogram colour") << "EchogramColorPageA" << "NightDimmingSetup"
                                           << "ls_st_EchogramColorPageA_NightDimmingSetup_btn";
}

void TestControlUnitInWindow::bindingAfterTheRenames()
{
    QFETCH(QString, property);
    QFETCH(QString, group);
    QFETCH(QString, button);
    SetupPropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo("ls", property, group);
    QVERIFY(info);
    // Compares pointers: the record must hold the very button found in the window, not just one
    // with the same name. The text check after it shows that the record's text has reached that
    // button.
    QCOMPARE(info->getButton(), FOUND(f->button(button)));
    QCOMPARE(FOUND(f->button(button))->text(), info->getText());
}

void TestControlUnitInWindow::navigation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("presses");
    QTest::newRow("general") << "cu_setup_setup_btn" << 1 << 1;
    QTest::newRow("remote dimming") << "cu_remotedimming_setup_btn" << 2 << 1;
    QTest::newRow("network") << "cu_network_setup_btn" << 3 << 1;
    // The second press comes when the page is already open. It must not add a level, so the same
    // single step back is expected as after one press.
    QTest::newRow("general twice") << "cu_setup_setup_btn" << 1 << 2;
    QTest::newRow("network twice") << "cu_network_setup_btn" << 3 << 2;
}

void TestControlUnitInWindow::navigation()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QFETCH(int, presses);
    for (int i = 0; i < presses; ++i)
        QTest::mouseClick(FOUND(f->button(button)), Qt::LeftButton);
    QCOMPARE(FOUND(pages())->currentIndex(), page);

    // The inner page is open: the config button goes back one level, then leaves as usual.
    QSignalSpy back(&f->window, &BaseScreen::configButtonClicked);
    f->shortPressConfig();
    // The first press emits the signal and returns to page 0 inside the setup. The second leaves
    // the setup without emitting it, so the count stays at 1 below.
    QCOMPARE(back.count(), 1);
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(FOUND(f->setupSystems())->currentWidget()->objectName(), QString("page_DUR210"));
    f->shortPressConfig();
    QCOMPARE(back.count(), 1);
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);
}

void TestControlUnitInWindow::remoteDimmingPageShowsThePresetInForce()
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    local->getDimmingSetup()->setDimmingPreset("N");
    local->getDimmingSetup()->setCurrentBrightnessPercentage(50);
    local->getDimmingSetupContainer()->getNightDimmingSetup()->setBrightness(128);
    // Starts the colour stack on page 0, so that page_Night can only be current because opening
    // the dimming page selected it for preset "N".
    FOUND(f->stack("EchoColor_buttons_stacked_widget"))->setCurrentIndex(0);

    QTest::mouseClick(FOUND(f->button("cu_remotedimming_setup_btn")), Qt::LeftButton);
    QCOMPARE(FOUND(pages())->currentIndex(), 2);
    QCOMPARE(FOUND(f->stack("EchoColor_buttons_stacked_widget"))->currentWidget()->objectName(), QString("page_Night"));
    QCOMPARE(f->text("lbl_current_dimming_value"), QString("Current Dimming \nValue (Default)"));
    f->shortPressConfig();
    // The preset lives in the shared local setup, so it is set to day again for whatever test
    // follows.
    local->getDimmingSetup()->setDimmingPreset("D");
}

void TestControlUnitInWindow::noCalibrationOnWindows()
{
    QTest::mouseClick(FOUND(f->button("cu_setup_setup_btn")), Qt::LeftButton);
    // The page with the calibration button must be visible here. Otherwise a hidden dialog would
    // prove nothing, as the question is also not asked while the screen is closed.
    QVERIFY(FOUND(f->widget("page_cu_setup_setup"))->isVisible());
    CustomDialog* dialog = f->window.getCustomDialog();
    QVERIFY(dialog->isHidden());
    ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->setCalibrateTouchScreen(1);
    QVERIFY(dialog->isHidden());
    // Returning to 0 is a change of the setting too, and the dialog stayed hidden through the
    // first change.
    ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->setCalibrateTouchScreen(0);
    f->shortPressConfig();
}

QTEST_MAIN(TestControlUnitInWindow)
#include "tst_controlunitinwindow.moc"
