/*
 * Builds one display-unit setup screen under a product identity installed for the test, then looks
 * at the widgets the screen holds. The data rows pair each button name expected on this product
 * with the name the same button has on "HDX200", and the test wants the first present and the
 * second absent. The information lists are compared as ordered lists of names.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ControlUnitFixtures.h"
#include "NamedChild.h"
#include "core/SystemInformation.h"
#include "setup/DuR210Setup.h"

// The display unit's setup on the product "HDX100": the network page stays on the junction box's unit settings.
class TestControlUnitHdx100 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formNamesKept_data();
    void formNamesKept();
    void informationListsOfTheJunctionBox();

private:
    // Built once in initTestCase() and shared by the tests, which only read from it.
    QScopedPointer<DuR210Setup> screen;
};

void TestControlUnitHdx100::initTestCase()
{
    // The identity has to be in place before the constructor runs on the next line, because the
    // test looks at the screen as construction leaves it. If this check fails, the function
    // returns and the screen stays null.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX100", "SD", "161")));
    screen.reset(new DuR210Setup);
}

void TestControlUnitHdx100::formNamesKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamedElsewhere");
    QTest::newRow("ip") << "es_st_IP_KX70Setup_btn_s2" << "ls_st_IP_DisplaySetup_btn";
    QTest::newRow("local sfi") << "es_st_LocalSFI_KX70Setup_btn_s2" << "ls_st_LocalSFI_DisplaySetup_btn";
    QTest::newRow("system name") << "es_st_SystemName_KX70Setup_btn_s2" << "ls_st_PairedSFI_DisplaySetup_btn";
    QTest::newRow("group") << "es_st_Group_KX70Setup_btn_2" << "ls_st_Group_DisplaySetup_btn";
    QTest::newRow("loop test") << "es_st_NMEALoopTest_OtherSettings_btn" << "ls_st_NMEALoopTest_OtherLocalSettings_btn";
}

void TestControlUnitHdx100::formNamesKept()
{
    QFETCH(QString, name);
    QFETCH(QString, renamedElsewhere);
    QVERIFY(NAMED_CHILD(QPushButton, screen.data(), name));
    // findChild() gives null when no descendant has the name, so this fails if the button were
    // renamed or a second one added.
    QCOMPARE(screen->findChild<QWidget*>(renamedElsewhere), nullptr);
    QCOMPARE(NAMED_CHILD(QLabel, screen.data(), "label_SystemName")->text(), QString("System Name"));
}

void TestControlUnitHdx100::informationListsOfTheJunctionBox()
{
    const QStringList network = informationNames(NAMED_CHILD(QWidget, screen.data(), "info_widget_network"));
    QCOMPARE(network.size(), 4);
    QCOMPARE(network, descriptorNames({"IP KX70Setup", "LocalSFI KX70Setup", "SystemName KX70Setup", "Group KX70Setup"},
                                      false));
    QStringList display = descriptorNames({"KX70SerialNumber KX70Setup", "MacAddress KX70Setup",
                                           "TranscieverHardwareVersion OptionsSetup",
                                           "TranscieverFirmwareVersion OptionsSetup",
                                           "TransceiverSerialNumber OptionsSetup", "NmeaPort1Status OtherSettings",
                                           "NmeaPort2Status OtherSettings", "TransceiverPortStatus OtherSettings"},
                                          false);
    // The list is built in two calls because the flag applies to a whole call: the first eight
    // names are looked up with false, and only the software version with true. It is appended last
    // since the comparison depends on order.
    display << descriptorNames({"SoftwareVersion DisplaySetup"}, true);
    QCOMPARE(informationNames(NAMED_CHILD(QWidget, screen.data(), "info_widget_display")), display);
}

QTEST_MAIN(TestControlUnitHdx100)
#include "tst_controlunithdx100.moc"
