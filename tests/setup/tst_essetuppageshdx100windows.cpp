/*
 * Installs the identity of an HDX100 on WINDOWS, builds the main window on it and checks which
 * setup buttons are tied to a setting descriptor, which rows and tables are left, and how the
 * runtime page setup looks with a single channel. A binding is checked through the descriptor's
 * getButton(), and visibility relative to the page, so most tests need no page to be open. The
 * last test does drive the window, through the config key and the setup menu, and ends outside the
 * setup.
 */
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "InformationTableRows.h"
#include "NamedChild.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "screens/RuntimeScreens.h"
#include "propertyinfo/SetupPropertyInfo.h"

// The echosounder setup pages of the one-channel product on the Windows platform: the junction-box network
// buttons are kept out of the binding, the Windows-screen page edits the display's own SFIs, and the print
// page has no channel.
class TestEsSetupPagesHdx100Windows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void junctionBoxButtonsStayUnbound();
    void windowsScreenButtonsEditTheDisplaySfis_data();
    void windowsScreenButtonsEditTheDisplaySfis();
    void informationTables();
    void noPrintChannel();
    void runtimePageSetupOfPageAOnly();
    void runtimePageSetupOpensOnPageA();

private:
    QScopedPointer<MainWindow> f;
};

void TestEsSetupPagesHdx100Windows::initTestCase()
{
    // The identity has to be in place before the window is built, since the pages are expected to
    // come out in the form for this product.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX100", "SD", "161")));
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
}

void TestEsSetupPagesHdx100Windows::cleanupTestCase()
{
    f.reset();
}

void TestEsSetupPagesHdx100Windows::junctionBoxButtonsStayUnbound()
{
    const QList<QPushButton*> buttons = FOUND(f->widget("grpBox_es_kx70_setup"))->findChildren<QPushButton*>();
    QStringList names;
    QStringList texts;
    for (QPushButton* button : buttons) {
        names << button->objectName();
        texts << button->text();
    }
    QCOMPARE(names, (QStringList{"Unused_btn_jb_setup_0", "Unused_btn_jb_setup_1", "Unused_btn_jb_setup_2",
                                 "Unused_btn_jb_setup_3"}));
    // The placeholders of the form, in the order IP, Local SFI, Group, System Name.
    QCOMPARE(texts, (QStringList{"-/-", "-/-", "NAVD", "-/-"}));
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    // The four settings still have descriptors; none of them may hold one of the renamed buttons.
    for (const char* property : {"IP", "LocalSFI", "Group", "SystemName"})
        QVERIFY(!buttons.contains(qobject_cast<QPushButton*>(descriptors->getSetupPropertyInfo("es", property, "KX70Setup")->getButton())));
}

void TestEsSetupPagesHdx100Windows::windowsScreenButtonsEditTheDisplaySfis_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("property");
    QTest::newRow("local") << "WindowsLocalSfi_alternative_btn" << "LocalSFI";
    QTest::newRow("paired") << "WindowsPairedSfi_alternative_btn" << "PairedSFI";
}

void TestEsSetupPagesHdx100Windows::windowsScreenButtonsEditTheDisplaySfis()
{
    QFETCH(QString, formName);
    QFETCH(QString, property);
    QWidget* page = FOUND(f->widget("page_es_windowsscreen_setup"));
    // The button no longer goes by its name in the form: it is now found under the pattern of the
    // bound buttons, for example ls_st_LocalSFI_DisplaySetup_btn.
    QVERIFY(!page->findChild<QPushButton*>(formName));
    auto* button = NAMED_CHILD(QPushButton, page, "ls_st_" + property + "_DisplaySetup_btn");
    SetupPropertyInfo* setting = ESDataInfoClass::instance()->getSetupPropertyInfo("ls", property, "DisplaySetup");
    QCOMPARE(setting->getButton(), button);
    // The button shows the setting's own text and not a fixed one from the form.
    QCOMPARE(button->text(), setting->getText());
}

void TestEsSetupPagesHdx100Windows::informationTables()
{
    QCOMPARE(shownNames(FOUND(f->widget("info_widget_windowsscreen"))), (QStringList{"Local SFI", "Paired SFI"}));
    // Ten rows ending in the transceiver serial, against thirteen in tst_essetuppages.cpp, where
    // three logging memory rows follow it.
    QCOMPARE(shownNames(FOUND(f->widget("info_widget_jb_setup"))).size(), 10);
    QCOMPARE(shownNames(FOUND(f->widget("info_widget_jb_setup"))).last(), QString("Transceiver Serial"));
}

void TestEsSetupPagesHdx100Windows::noPrintChannel()
{
    QWidget* page = FOUND(f->widget("page_es_print_setup"));
    QVERIFY(!FOUND(f->widget("es_st_PrintChannel_KX70Setup_btn"))->isVisibleTo(page));
    QVERIFY(!FOUND(f->widget("label_35"))->isVisibleTo(page));
    // The neighbouring row stays, so it is the channel row alone that is hidden and not the whole
    // list.
    QVERIFY(FOUND(f->widget("es_st_PrintEchoMarks_KX70Setup_btn"))->isVisibleTo(page));
}

// One channel: no page selector, the colour bar lower in its place, and page A's "Show Page" row scrolled out
// of reach; the primary channel rules no button.
void TestEsSetupPagesHdx100Windows::runtimePageSetupOfPageAOnly()
{
    for (const char* selector : {"page_a_btn", "page_b_btn", "page_c_btn"})
        QVERIFY(!FOUND(f->widget(selector))->isVisibleTo(FOUND(f->widget("es_runtime_setup"))));
    // The display setup's dimming page has a colour bar with captions of the same names.
    QWidget* setup = FOUND(f->widget("es_runtime_setup"));
    // A name that is not found gives (-1, -1), which equals none of the expected points, so the
    // comparison fails instead of a null pointer being followed.
    auto at = [setup](const char* name) {
        QWidget* found = setup->findChild<QWidget*>(name);
        return found ? found->pos() : QPoint(-1, -1);
    };
    QCOMPARE(at("echogram_color_bar"), QPoint(70, 395));
    QCOMPARE(at("label_weak"), QPoint(9, 392));
    QCOMPARE(at("label_strength"), QPoint(190, 370));
    QCOMPARE(at("label_strong"), QPoint(440, 392));
    // Moved up by 64, the height of one setting row, which puts the first row above the top edge
    // of the scroll area.
    QCOMPARE(FOUND(f->widget("grpBox_RuntimeScreenSetupA"))->pos(), QPoint(0, -64));
    QCOMPARE(FOUND(f->widget("scrollAreaWidgetContents_A"))->size(), QSize(271, 1022));
    QCOMPARE(FOUND(f->widget("scrollAreaWidgetContents_A"))->baseSize(), QSize(271, 1022));

    QWidget* showA = FOUND(f->widget("ls_st_ShowPage_RuntimeScreenSetupA_btn"));
    QWidget* showB = FOUND(f->widget("ls_st_ShowPage_RuntimeScreenSetupB_btn"));
    EsTransducerSetup* channel1 =
        ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
    // The signal is emitted by hand with both values, without changing the stored setting, and the
    // "Show Page" buttons of A and B must stay enabled after each.
    for (int primary : {0, 1}) {
        emit channel1->ApprovedPrimaryChanged(primary);
        QVERIFY(showA->isEnabled());
        QVERIFY(showB->isEnabled());
    }
    QVERIFY(!FOUND(f->widget("ls_st_BottomBar1_RuntimeScreenSetupA_btn"))->isEnabled());
}

void TestEsSetupPagesHdx100Windows::runtimePageSetupOpensOnPageA()
{
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    // Index 0 is the setup side, so the press is needed only to get out of it; the test has to
    // start from the runtime screens.
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() == 0)
        f->shortPressConfig();
    // Starts from a runtime page other than the first, so that index 0 below shows the setup
    // choosing page A and not just keeping the page that was open.
    runtime->getStackedEsRuntime()->setCurrentIndex(1);
    f->shortPressConfig();
    FOUND(f->button("es_runtime_setup_btn"))->click();
    QVERIFY(runtime->isInSetupPreview());
    QCOMPARE(FOUND(f->stack("stacked_es_rt_setup"))->currentIndex(), 0);
    // Two presses: the first goes from the page back to the setup menu, the second leaves the
    // setup.
    f->shortPressConfig();
    f->shortPressConfig();
    QVERIFY(!runtime->isInSetupPreview());
    // After the preview the runtime screens must be in the base stack at index 1, where the rest
    // of the window expects them.
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->indexOf(runtime), 1);
}

QTEST_MAIN(TestEsSetupPagesHdx100Windows)
#include "tst_essetuppageshdx100windows.moc"
