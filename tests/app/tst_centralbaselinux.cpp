#include <QtTest>

#include <unistd.h>

#include "CentralTestSystem.h"
#include "EventualWait.h"
#include "../core/PlatformRecorders.h"
#include "../core/TemporaryBoardRoot.h"
#include "comms/ErrorLogger.h"
#include "comms/NmeaPortsCommunicationController.h"
#include "core/EthInterfaceData.h"
#include "core/EthernetInterfaces.h"
#include "app/Hardware.h"
#include "widgets/NetworkSelectWidget.h"
#include "core/SystemInformation.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

// The central object of a Linux display unit, on a temporary board root with the three serial ports on
// pseudo-terminals: the serial lines are routed, standby swaps their route too, and the display's address
// settings reach the interface record.
class TestCentralBaseLinux : public QObject
{
    Q_OBJECT

private:
    TemporaryBoardRoot* board = nullptr;
    RecordingCommandRunner* commands = nullptr;
    CentralTestSystem* central = nullptr;

    // Writes a line with a wrong checksum on serial port 1; the router counts one error per handling.
    int serialErrorsFor(const QString& address)
    {
        ErrorLogger* errors = ErrorLogger::instance();
        const int before = errors->getPortTotalErrorCount(Serial_1);
        QSignalSpy routed(central->getSerialPortController(), &NmeaPortsCommunicationController::receivedNmeaListFromSerial);
        const QByteArray line = "$" + address.toLatin1() + ",1*00\r\n";
        if (::write(board->master("ttyS3"), line.constData(), size_t(line.size())) != ssize_t(line.size()))
            return -1;
        if (!QTest::qWaitFor([&] { return routed.count() == 1; }, eventualWaitMs))
            return -1;
        QCoreApplication::processEvents();
        return errors->getPortTotalErrorCount(Serial_1) - before;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "LINUX", "HDX200", "SD", "161")));
        board = new TemporaryBoardRoot;
        commands = new RecordingCommandRunner;
        for (const char* device : {"ttyS3", "ttyS1", "ttyS2"})
            QVERIFY(board->linkTerminal(device));
        central = new CentralTestSystem;
        central->constructCentralBaseClass("lo");
    }
    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        delete central;
        delete chooser;
        delete commands;
        delete board;
    }

    void serialLinesRouted()
    {
        QCOMPARE(serialErrorsFor("SDDPT"), 1);
    }

    // In standby the serial route reaches the standby receiver only, which takes only what a unit in
    // standby may take; back in normal the normal receiver alone.
    void standbySwapsSerialRoute()
    {
        kx70Setup()->setSystemInNormalOrStandbyMode(1);
        QCOMPARE(serialErrorsFor("SDDPT"), 0);
        QCOMPARE(serialErrorsFor("PTLVPAIR"), 1);
        kx70Setup()->setSystemInNormalOrStandbyMode(0);
        QCOMPARE(serialErrorsFor("SDDPT"), 1);
        QCOMPARE(serialErrorsFor("PTLVPAIR"), 1);
    }

    void addressSettingsReachInterface_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("IP") << "IP" << "10.0.0.7";
        QTest::newRow("MAC") << "MacAddress" << "00:1A:2B:3C:4D:5E";
    }
    void addressSettingsReachInterface()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        EthInterfaceData* primary = central->getHardware()->getEthernetInterfaces()->getPrimaryInterface();
        QSignalSpy changedIp(primary, &EthInterfaceData::changedIP);
        auto* descriptor = ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getValuePropertyInfo(property, "DisplaySetup");
        QVERIFY(descriptor);
        descriptor->setValue(value);
        QCOMPARE(property == "IP" ? primary->getIP() : primary->getMAC(), value);
        QCOMPARE(changedIp.count(), property == "IP" ? 1 : 0);
    }
};

QTEST_MAIN(TestCentralBaseLinux)
#include "tst_centralbaselinux.moc"
