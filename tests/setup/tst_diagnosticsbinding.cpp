/*
 * Tests a complete main window from outside: setting buttons on the diagnostics and environmental
 * test pages must show their setting's text, and the message box and echo scope must be reached
 * through the window. One window is built before the first test and shared by the rest, so what a
 * test changes has to be put back. Expected bindings come from the buttons' object names, which
 * are split into property and group and looked up in ESDataInfoClass. The last test binds a
 * temporary second menu to the same descriptors and then hands them back.
 */
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

#include "../diagnostics/DiagnosticsFixtures.h"
#include "../screens/MainWindowFixture.h"
#include "NamedChild.h"
#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "diagnostics/EchoScopeWidget.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "screens/SetupScreens.h"
#include "setup/EsSetupScreens.h"
#include "widgets/CustomDialog.h"

// The diagnostics screen and the environmental test page as the main window holds them: bound by the setup
// menu, asking with the window's message box, their scope reachable from the window.
class TestDiagnosticsBinding : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test and cleanupTestCase once after the last. The
    // slots in between run in the order they are declared here.
    void initTestCase();
    void cleanupTestCase();
    void everySettingButtonShowsItsOwnDescriptor();
    void buttonsOutsideTheNameRule();
    void buttonsOutsideTheNameRuleStillReachTheirSlots();
    void frequencyPagesFollowTheirOwnSettings();
    void selfTestAsksWithTheWindowsMessageBox();
    void scopeReachableFromTheWindow();
    void enviromentalPageInTheSetupPages();
    void enviromentalMirrorsOnOneOutputPairAfterBinding_data();
    void enviromentalMirrorsOnOneOutputPairAfterBinding();

private:
    QScopedPointer<MainWindow> f;
    ESDiagnosticsSetupScreen* diagnostics = nullptr;
};

namespace {
const QStringList enviromentalButtons = {
    "es_st_TestDepthLimitH_TestScreenSetup_btn",     "es_st_TestDepthLimitL_TestScreenSetup_btn",
    "es_st_LedDepthIndication_TestScreenSetup_btn",  "es_st_LoadTestSettings_TestScreenSetup_btn",
    "es_st_Nmea1MirrorToOutput_TestScreenSetup_btn", "es_st_Nmea2MirrorToOutput_TestScreenSetup_btn",
    "es_st_Nmea3MirrorToOutput_TestScreenSetup_btn"};

SetupPropertyInfo* descriptor(const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getSetupPropertyInfo("es", property, group);
}

// The descriptor a setting button's name points at: "<prefix>_st_<property>_<group>_btn[...]".
SetupPropertyInfo* descriptorNamedBy(const QPushButton* button)
{
    // es_st_Depth1_Freq50kSetup_btn splits into es, st, Depth1, Freq50kSetup and btn, and parts 0,
    // 2 and 3 are used. What follows the group is ignored, so a _btn_2 ending finds the same
    // setting. es_st_TransducerPartNumber_btn still has four parts, so it passes the size test and
    // is looked up with btn as its group.
    const QStringList parts = button->objectName().split(QLatin1Char('_'));
    return parts.size() < 4 ? nullptr
                            : ESDataInfoClass::instance()->getSetupPropertyInfo(parts.at(0), parts.at(2), parts.at(3));
}
} // namespace

void TestDiagnosticsBinding::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    diagnostics = FOUND(f->widget<ESDiagnosticsSetupScreen>("es_diagnostics_setup"));
    QVERIFY(diagnostics);
}

void TestDiagnosticsBinding::cleanupTestCase()
{
    f.reset();
}

void TestDiagnosticsBinding::everySettingButtonShowsItsOwnDescriptor()
{
    // Counted so that the loop can't pass by finding no buttons, or fewer than expected.
    int bound = 0;
    const auto buttons = diagnostics->findChildren<QPushButton*>(QRegularExpression("^es_st_"));
    for (QPushButton* button : buttons) {
        if (button->objectName() == "es_st_TransducerPartNumber_btn")
            continue;
        SetupPropertyInfo* info = descriptorNamedBy(button);
        QVERIFY2(info, qPrintable("no setting for " + button->objectName()));
        // A descriptor reports one button, so if two buttons on the screen named the same setting,
        // one of them would fail here.
        QVERIFY2(info->getButton() == button, qPrintable(button->objectName() + " is not the live button"));
        QCOMPARE(button->text(), info->getText());
        ++bound;
    }
    QCOMPARE(bound, 129);
}

void TestDiagnosticsBinding::buttonsOutsideTheNameRule()
{
    auto* second = FOUND(f->button("es_st_LoggingToDisk_TestScreenSetup_btn_2"));
    QCOMPARE(descriptor("LoggingToDisk", "TestScreenSetup")->getButton(), second);
    QVERIFY(second->text() != "-");

    // Its name names no setting group, so it keeps the text the screen gives it.
    auto* partNumber = FOUND(f->button("es_st_TransducerPartNumber_btn"));
    QVERIFY(!descriptorNamedBy(partNumber));
    QCOMPARE(partNumber->text(), QString("200/210 kHz"));
}

// Binding leaves the form's by-name connections alone: the part-number button still steps through the
// frequency groups, and the scope button still opens the scope.
void TestDiagnosticsBinding::buttonsOutsideTheNameRuleStillReachTheirSlots()
{
    auto* partNumber = FOUND(f->button("es_st_TransducerPartNumber_btn"));
    // One click here and four in the loop make five steps, which bring the text back to 200/210
    // kHz. That is also the text buttonsOutsideTheNameRule expects.
    partNumber->click();
    QCOMPARE(partNumber->text(), QString("50 kHz"));
    for (int i = 0; i < 4; ++i)
        partNumber->click();
    QCOMPARE(partNumber->text(), QString("200/210 kHz"));

    EchoScopeWidget* scope = diagnostics->findChild<EchoScopeWidget*>();
    QVERIFY(scope);
    // isHidden reads the scope's own state, so these checks hold even if the page around it is not
    // on display.
    QVERIFY(scope->isHidden());
    FOUND(f->button("page_scope_btn"))->click();
    QVERIFY(!scope->isHidden());
    scope->hide();
}

void TestDiagnosticsBinding::frequencyPagesFollowTheirOwnSettings()
{
    SetupPropertyInfo* depth50k = descriptor("Depth1", "Freq50kSetup");
    SetupPropertyInfo* depth24k = descriptor("Depth1", "Freq24kSetup");
    QVERIFY(depth50k && depth24k);
    QObject* setup50k = depth50k->getSourceObject();
    // With one shared source object, writing the depth of one page would change the other page
    // too.
    QVERIFY(setup50k != depth24k->getSourceObject());
    auto* button50k = FOUND(f->button("es_st_Depth1_Freq50kSetup_btn"));
    auto* button24k = FOUND(f->button("es_st_Depth1_Freq24kSetup_btn"));
    QCOMPARE(button50k->parent()->objectName(), QString("pageB"));
    const QString before24k = button24k->text();
    const QVariant before50k = setup50k->property("Depth1");

    // setProperty returns true only for a property the class declares, so a misspelt name fails
    // here. The button's text is read straight after, with no event loop run in between, so the
    // update has to happen within the call.
    QVERIFY(setup50k->setProperty("Depth1", 12.0));
    QVERIFY(button50k->text().contains("12"));
    QCOMPARE(button50k->text(), depth50k->getText());
    QCOMPARE(button24k->text(), before24k);
    QCOMPARE(depth24k->getSourceObject()->property("Depth1").toDouble(), 10.0);
    setup50k->setProperty("Depth1", before50k);
}

void TestDiagnosticsBinding::selfTestAsksWithTheWindowsMessageBox()
{
    CustomDialog* dialog = f->window.getCustomDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    // The click has to return with the dialog still open, since the answer is given by the lines
    // below; a box that blocked in its own event loop would hold the test here.
    FOUND(f->button("btn_NoiseSelfTest"))->click();
    QVERIFY(dialog->isVisible());
    // No is answered: nothing is started.
    QMetaObject::invokeMethod(dialog, "on_cancel_btn_clicked");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(FOUND(f->button("btn_NoiseSelfTest"))->text(), QString("Start"));
}

void TestDiagnosticsBinding::scopeReachableFromTheWindow()
{
    EchoScopeWidget* scope = diagnostics->echoScopeWidget();
    QVERIFY(scope);
    QCOMPARE(f->window.getEchoScopeWidget(), scope);
    QCOMPARE(FOUND(f->widget<EsSetupScreens>("es_setup_screens"))->getEchoScopeWidget(), scope);
}

void TestDiagnosticsBinding::enviromentalPageInTheSetupPages()
{
    QWidget* page = FOUND(f->widget("enviromental_test_widget"));
    QCOMPARE(page->metaObject()->className(), "EviromentalTestScreen");
    QCOMPARE(page->parentWidget()->objectName(), QString("page_es_enviromentaltestscreen_setup"));
    QCOMPARE(page->geometry(), QRect(0, 0, 800, 447));
    QCOMPARE(page->styleSheet(), QString());
    QVERIFY(FOUND(f->button("es_enviromentaltestscreen_setup_btn"))->isHidden());
    for (const QString& name : enviromentalButtons) {
        auto* button = FOUND(f->button(name));
        SetupPropertyInfo* info = descriptorNamedBy(button);
        QVERIFY2(info && info->getButton() == button, qPrintable(name + " is not the live button"));
        QCOMPARE(button->text(), info->getText());
        QVERIFY(button->text() != "-");
    }
}

void TestDiagnosticsBinding::enviromentalMirrorsOnOneOutputPairAfterBinding_data()
{
    QTest::addColumn<bool>("hdx100");
    QTest::addColumn<QStringList>("disabled");
    // On this product only the first of the three mirror buttons stays enabled. The HDX200 row has
    // an empty list, so all seven buttons must be enabled there.
    QTest::newRow("HDX100") << true
                            << QStringList{"es_st_Nmea2MirrorToOutput_TestScreenSetup_btn",
                                           "es_st_Nmea3MirrorToOutput_TestScreenSetup_btn"};
    QTest::newRow("HDX200") << false << QStringList();
}

void TestDiagnosticsBinding::enviromentalMirrorsOnOneOutputPairAfterBinding()
{
    QFETCH(bool, hdx100);
    QFETCH(QStringList, disabled);
    DiagnosticsFixtures::ProductIdentity identity(hdx100);
    // Constructing the menu has to be enough to bind its buttons, as nothing here calls
    // bindSetupButtons on it. Locals are destroyed in reverse order, so the guard below has to
    // stay declared after the menu; it also runs when a failed check returns early.
    SetupScreens menu;
    // The descriptors keep the last button bound; they go back to the window's menu before this one goes.
    const auto rebind = qScopeGuard([this] { FOUND(f->widget<SetupScreens>("setup_screens"))->bindSetupButtons(); });
    for (const QString& name : enviromentalButtons) {
        auto* button = NAMED_CHILD(QPushButton, &menu, name);
        QCOMPARE(descriptorNamedBy(button)->getButton(), button);
        QCOMPARE(button->isEnabled(), !disabled.contains(name));
    }
}

QTEST_MAIN(TestDiagnosticsBinding)
#include "tst_diagnosticsbinding.moc"
