/*
 * Builds the main window under an installed identity of product HDX100 on platform LINUX and
 * checks how the setup pages follow it. The two tests only read widgets, descriptors and a table,
 * so neither depends on the other having run.
 */
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "NamedChild.h"
#include "core/SystemInformation.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"

// The one-channel product off the Windows platform: the Windows-screen page keeps its two inert buttons and
// an empty table, while the junction-box and print pages adapt to the product as on Windows.
class TestEsSetupPagesHdx100Linux : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsScreenPageStaysInert();
    void productAdaptationStillApplies();

private:
    QScopedPointer<MainWindow> f;
};

void TestEsSetupPagesHdx100Linux::initTestCase()
{
    // Comes before the window is made, because the pages are expected to be built for the
    // installed product and platform.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "LINUX", "HDX100", "SD", "161")));
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
}

void TestEsSetupPagesHdx100Linux::cleanupTestCase()
{
    f.reset();
}

void TestEsSetupPagesHdx100Linux::windowsScreenPageStaysInert()
{
    QWidget* page = FOUND(f->widget("page_es_windowsscreen_setup"));
    QPushButton* local = NAMED_CHILD(QPushButton, page, "WindowsLocalSfi_alternative_btn");
    QPushButton* paired = NAMED_CHILD(QPushButton, page, "WindowsPairedSfi_alternative_btn");
    QVERIFY(local && paired);
    QCOMPARE(local->text(), QString("0.5 m"));
    QCOMPARE(paired->text(), QString("0 m"));
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    // The descriptors exist on this platform too; what is missing is their link to these buttons,
    // which the Windows build of the page has.
    QVERIFY(descriptors->getSetupPropertyInfo("ls", "LocalSFI", "DisplaySetup")->getButton() != local);
    QVERIFY(descriptors->getSetupPropertyInfo("ls", "PairedSFI", "DisplaySetup")->getButton() != paired);
    auto* table = FOUND(f->widget("info_widget_windowsscreen"))->findChild<QTableWidget*>();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 0);
}

void TestEsSetupPagesHdx100Linux::productAdaptationStillApplies()
{
    // The last of the four numbered junction-box buttons stands for the renaming as a whole.
    QVERIFY(FOUND(f->widget("page_es_kx70_setup"))->findChild<QPushButton*>("Unused_btn_jb_setup_3"));
    // Asked relative to the page, as the print page is not the current one.
    QVERIFY(!FOUND(f->widget("es_st_PrintChannel_KX70Setup_btn"))->isVisibleTo(FOUND(f->widget("page_es_print_setup"))));
}

QTEST_MAIN(TestEsSetupPagesHdx100Linux)
#include "tst_essetuppageshdx100linux.moc"
