#include <QtTest>

#include <climits>

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include "CentralTestSystem.h"
#include "EventualWait.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "core/EthInterfaceData.h"
#include "core/EthernetInterfaces.h"
#include "app/Hardware.h"
#include "widgets/NetworkSelectWidget.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"

namespace {
QByteArray sentenceDatagram()
{
    return QByteArray("UdPbC\0\\s:SD0108,n:1*00\\$SDDPT,1.0,0.0*00\r\n", 42);
}

// The debug lines of the call being watched.
QStringList* capturedLines = nullptr;
} // namespace

// The central object's multicast group on the loopback of a private network namespace: the first group and
// port, the follow-up of the display's Group and of the interface's address.
class TestMulticastCentralBase : public QObject
{
    Q_OBJECT

private:
    CentralTestSystem* central = nullptr;

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        central = new CentralTestSystem;
        central->constructCentralBaseClass("lo");
    }
    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        delete central;
        delete chooser;
    }

    void initialGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("NAVD") << 3 << "239.192.0.4" << 60004;
        QTest::newRow("RCOM") << 5 << "239.192.0.6" << 60006;
        QTest::newRow("PROP") << 7 << "239.192.0.8" << 60008;
        // A stored or received Group outside the eight: NAVD, with a line saying so.
        QTest::newRow("one past PROP") << 8 << "239.192.0.4" << 60004;
        QTest::newRow("largest int") << INT_MAX << "239.192.0.4" << 60004;
        QTest::newRow("-1") << -1 << "239.192.0.4" << 60004;
    }
    // The display's Group gives the group and port; the sockets are initialised with them afterwards, so
    // what they send goes to that group and port.
    void initialGroup()
    {
        QFETCH(int, group);
        QFETCH(QString, address);
        QFETCH(int, port);
        ESDataClass::instance()->getSetup()->getKX70Setup()->setGroup(0);
        displaySetup()->setGroup(group);
        QStringList lines;
        capturedLines = &lines;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            *capturedLines << text;
        });
        central->setInitialCommunicationParameters();
        qInstallMessageHandler(previous);
        capturedLines = nullptr;
        const QString refused = QString("Group %1 is none of the groups 0 to 7, group 3 used").arg(group);
        QCOMPARE(lines.count(refused), group >= 0 && group <= 7 ? 0 : 1);
        Udp61162450Controller* transport = central->getUdpController();
        QCOMPARE(transport->getNmeaGroupAddress(), QHostAddress(address));
        QCOMPARE(int(transport->getNmeaGroupPort()), port);

        QUdpSocket member;
        QVERIFY(member.bind(QHostAddress::AnyIPv4, quint16(port), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(member.joinMulticastGroup(QHostAddress(address), QNetworkInterface::interfaceFromName("lo")));
        QVERIFY(central->getSocketInterface()->sendNmeaDatagrams({sentenceDatagram()}, false));
        QTRY_VERIFY_WITH_TIMEOUT(member.hasPendingDatagrams(), eventualWaitMs);
        QCOMPARE(member.receiveDatagram().data(), sentenceDatagram());
    }

    // Two changes of the display's Group within 10 s give one group change, 10 s after the last, with the
    // Group then in force.
    void groupChangeAfterTheLastChange()
    {
        central->finishWiring();
        displaySetup()->setGroup(3);
        central->setInitialCommunicationParameters();
        QTimer* timer = central->getGroupChangeTimer();
        timer->stop();
        QSignalSpy changes(central->getUdpController(), &Udp61162450Controller::nmeaGroupChanged);

        displaySetup()->setGroup(5);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 10000);
        QCOMPARE(changes.count(), 0);
        displaySetup()->setGroup(7);
        QVERIFY(timer->isActive());
        QVERIFY(timer->remainingTime() > 9000);
        QCOMPARE(changes.count(), 0);

        timer->stop();
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(central->getUdpController()->getNmeaGroupAddress(), QHostAddress("239.192.0.8"));
        QCOMPARE(int(central->getUdpController()->getNmeaGroupPort()), 60008);
    }

    // A new address of the interface makes the sockets take the interface again.
    void socketsFollowTheInterface()
    {
        QUdpSocket* socket = central->getUdpController()->getNmeaSocket();
        QVERIFY(socket);
        socket->setMulticastInterface(QNetworkInterface());
        QVERIFY(!socket->multicastInterface().isValid());
        emit central->getHardware()->getEthernetInterfaces()->getPrimaryInterface()->changedIP();
        QCOMPARE(socket->multicastInterface().name(), QString("lo"));
    }
};

QTEST_MAIN(TestMulticastCentralBase)
#include "tst_multicastcentralbase.moc"
