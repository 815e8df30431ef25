/*
 * Builds the transport for a unit that SystemInformation reports as a NAV_BOX1000, sets a sentence
 * group and checks that the local binary socket remains unbound. The three other sockets must
 * still reach BoundState, so a transport that bound nothing at all would fail as well.
 */
#include <QtTest>

#include "MulticastFixtures.h"
#include "comms/Udp61162450Controller.h"
#include "core/EthernetInterfaces.h"
#include "core/SystemInformation.h"

// A control unit of a product that is no echosounder has no binary local group.
class TestMulticastNavbox : public QObject
{
    Q_OBJECT
private slots:
    void binaryLocalSocketStaysUnbound()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "multicast tests run only inside a private network namespace");
        QVERIFY(SystemInformation::instance()->isNavbox1000);
        EthernetInterfaces interfaces(nullptr, "lo");
        Udp61162450Controller transport(&interfaces);
        transport.setNmeaGroupAddress("239.192.0.4", 60004);
        QCOMPARE(transport.getBinaryLocalSocket()->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(transport.getNmeaSocket()->state(), QAbstractSocket::BoundState);
        QCOMPARE(transport.getBinarySocketForWindowsLogging()->state(), QAbstractSocket::BoundState);
        QCOMPARE(transport.getNetworkAdministrationSocket()->state(), QAbstractSocket::BoundState);
    }
};

int main(int argc, char** argv)
{
    // Installed before qExec() runs the test, so that SystemInformation::instance() already
    // describes a NAV_BOX1000 when isNavbox1000 is asked.
    SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "NAV_BOX1000", "SD", "161"));
    QCoreApplication app(argc, argv);
    TestMulticastNavbox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_multicastnavbox.moc"
