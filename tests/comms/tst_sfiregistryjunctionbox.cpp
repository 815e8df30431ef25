/*
 * Tests the SFI registry in the role of a junction box, where several displays may be connected
 * and each change is reported by signals. The role has to be installed before the registry is
 * first asked for. Both signals are written as text into one list, which the tests compare and
 * then clear. The registry is shared by all tests, so each one leaves nothing connected and no
 * events behind, and the timer test has to come first, while the timer is still running.
 */
#include <QtTest>

#include "NamedChild.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"

// The registry of a junction box, which reports whether a display is connected.
class TestSfiRegistryJunctionBox : public QObject
{
    Q_OBJECT
private:
    ListOfSfisOnNetwork* sfis = nullptr;
    // One list for both signals keeps their order relative to each other, which two separate spies
    // would not show.
    QStringList events;

    void disconnectAll()
    {
        for (const QString& sfi : sfis->getConnectedSfis()) {
            // Every disconnection writes a debug line, so it is announced each time round the
            // loop.
            QTest::ignoreMessage(QtDebugMsg, QByteArray("Disconnect SFI: " + sfi.toLatin1()).constData());
            sfis->disconnectSfi(sfi);
        }
        // Cleared last, because the final disconnection itself reports lost comms.
        events.clear();
    }

private slots:
    void initTestCase()
    {
        // Must come before instance(), so that the registry finds the junction box role when it is
        // made.
        QVERIFY(SystemInformation::installForTesting(
            new SystemInformation("JB", "JB", "WINDOWS", "HDX200", "SD", "161")));
        sfis = ListOfSfisOnNetwork::instance();
        connect(sfis, &ListOfSfisOnNetwork::commsToDisplayStateChanged, this,
                [this](bool ok) { events << QString("comms %1").arg(ok ? "true" : "false"); });
        connect(sfis, &ListOfSfisOnNetwork::newDisplayConnected, this,
                [this](const QString& sfi) { events << "display " + sfi; });
    }

    void commsLostWhenNoDisplayConnectsInTenSeconds()
    {
        auto* timer = NAMED_CHILD(QTimer, sfis, "displayCommsTimer");
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 10000);
        QTest::ignoreMessage(QtDebugMsg, "Disconnect SFI: XXXXXX");
        // Sets off the signal by name, so the test need not wait ten seconds.
        QMetaObject::invokeMethod(timer, "timeout");
        // With no display connected, lost comms are reported all the same, so listeners learn the
        // state without a connection ever having been made.
        QCOMPARE(events, QStringList{"comms false"});
        events.clear();
    }

    void localAndPairedFromTheJunctionBoxSetup()
    {
        QCOMPARE(sfis->getLocalSfi(), QString("SD0108"));
        QCOMPARE(sfis->getPairedSfi(), QString("SD0108"));
        // The local SFI comes from the junction box setup here, not from the display setup that a
        // control unit uses.
        ESKX70Setup* junctionBox = ESDataClass::instance()->getSetup()->getKX70Setup();
        junctionBox->setLocalSFI("SD0104");
        QCOMPARE(sfis->getLocalSfi(), QString("SD0104"));
        QCOMPARE(sfis->getPairedSfi(), QString("SD0104"));
        // Put back so that later tests start from the default.
        junctionBox->setLocalSFI("SD0108");
    }

    void firstConnectionReportsCommsBeforeTheDisplay()
    {
        sfis->connectSfi("SD0109");
        QCOMPARE(events, (QStringList{"comms true", "display SD0109"}));
        sfis->connectSfi("SD0110");
        // A repeated connection reports the display again, but adds no second entry and no second
        // "comms true".
        sfis->connectSfi("SD0110");
        QCOMPARE(events, (QStringList{"comms true", "display SD0109", "display SD0110", "display SD0110"}));
        QCOMPARE(sfis->getConnectedSfis(), (QStringList{"SD0109", "SD0110"}));
        QCOMPARE(sfis->getConnectedDisplaySfis(), (QStringList{"SD0109", "SD0110"}));
        QVERIFY(!sfis->isDisplayConnected());
        disconnectAll();
    }

    void displayPlaceholderIsNoDisplay()
    {
        sfis->connectSfi("XX9998");
        // The text has the form of an SFI, two letters and four digits, so it is accepted and
        // connected. Only the list of displays leaves it out.
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"XX9998"});
        QVERIFY(sfis->getConnectedDisplaySfis().isEmpty());
        QCOMPARE(sfis->getFirstConnectedSfi(), QString("XX9998"));
        disconnectAll();
    }

    void lastDisconnectionReportsCommsLost()
    {
        sfis->connectSfi("SD0109");
        sfis->connectSfi("SD0110");
        // Drops the events of connecting, so what follows comes from the disconnections alone.
        events.clear();
        QTest::ignoreMessage(QtDebugMsg, "Disconnect SFI: SD0109");
        sfis->disconnectSfi("SD0109");
        // One display is still connected, so comms are not lost yet.
        QVERIFY(events.isEmpty());
        QTest::ignoreMessage(QtDebugMsg, "Disconnect SFI: SD0110");
        sfis->disconnectSfi("SD0110");
        QCOMPARE(events, QStringList{"comms false"});
        QVERIFY(sfis->getConnectedSfis().isEmpty());
        QCOMPARE(sfis->getFirstConnectedSfi(), QString(""));
        events.clear();
    }

    void malformedSfisChangeNothing_data()
    {
        QTest::addColumn<QString>("sfi");
        QTest::newRow("SD010") << "SD010";
        QTest::newRow("SD01089") << "SD01089";
        QTest::newRow("AB,d:X1") << "AB,d:X1";
        QTest::newRow("empty") << "";
    }
    void malformedSfisChangeNothing()
    {
        QFETCH(QString, sfi);
        // Disconnecting leaves SFIs known, so the list still holds those of earlier tests. It is
        // compared with this copy instead of with an empty list.
        const QStringList network = sfis->getSfisOnNetwork();
        QTest::ignoreMessage(QtDebugMsg,
                             QByteArray("SFI refused, not two letters and four digits: \"" + sfi.toLatin1() + '"').constData());
        sfis->connectSfi(sfi);
        QCOMPARE(sfis->getSfisOnNetwork(), network);
        QVERIFY(sfis->getConnectedSfis().isEmpty());
        QVERIFY(sfis->getConnectedDisplaySfis().isEmpty());
        // A refused SFI must not raise a signal either, or listeners would take it for a display.
        QVERIFY(events.isEmpty());
    }
};

QTEST_MAIN(TestSfiRegistryJunctionBox)
#include "tst_sfiregistryjunctionbox.moc"
