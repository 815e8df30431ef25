/*
 * Checks how TmpPortsSetupAdapter turns a communications setup into yes-or-no answers about NMEA
 * sentences on numbered ports. Most checks build a PortsSetupFixture, which holds a setup and an
 * adapter reading it, change settings there and then ask the adapter. For output, the port number
 * selects a port setup and the sentence name selects a property in it, where 0 means ON. Input
 * questions are answered with true even when the settings are at 1. NmeaHandler keeps the
 * registered adapter beyond a single call, so the test that registers one has to take it back.
 */
#include <QtTest>

#include "PortsSetupFixture.h"
#include "data/ESCommunicationsSetup.h"
#include "data/TmpPortsSetupAdapter.h"
#include "nmea/NmeaHandler.h"

class TestPortsSetupAdapter : public QObject
{
    Q_OBJECT

    using Fixture = PortsSetupFixture;

private slots:
    // Runs first: no handler may find an adapter before the central object registers one.
    void handlersShareOneAdapter()
    {
        QVERIFY(!NmeaHandler::getPortsSetupAdapter());
        Fixture fixture;
        NmeaHandler::setPortsSetupAdapter(&fixture.adapter);
        QCOMPARE(NmeaHandler::getPortsSetupAdapter(), &fixture.adapter);
        // The registered address points into the local fixture, so it is withdrawn before the
        // fixture goes out of scope and leaves it dangling.
        NmeaHandler::setPortsSetupAdapter(nullptr);
        QVERIFY(!NmeaHandler::getPortsSetupAdapter());
    }

    // The adapter reads the setup it is given and never owns it.
    void adapterDoesNotOwnTheSetup()
    {
        ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
        {
            TmpPortsSetupAdapter adapter(&setup);
            QVERIFY(!adapter.parent());
        }
        // The first adapter is gone by now; the setup must still have its seven child objects.
        QCOMPARE(setup.serializableChildren().size(), 7);
        QObject owner;
        // The owner deletes this adapter. It is declared after the setup and so destroyed before
        // it, which means the adapter does not outlive the setup it points to.
        auto* owned = new TmpPortsSetupAdapter(&setup, &owner);
        QCOMPARE(owned->parent(), &owner);
        QVERIFY(!setup.parent());
    }

    void portCountIsFour()
    {
        Fixture fixture;
        QCOMPARE(fixture.adapter.portCount(), 4);
    }

    // A row lists "Object.Property=value" changes on top of the defaults, then the question and
    // the expected answer. Ports 0, 1 and 2 are Serial_1, Serial_2 and Serial_3, and port 3 is
    // UDP.
    void isMessageEnabled_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("enabled");

        // Port 1 answers false before its own setting counts: DPT=0 would mean ON elsewhere.
        QTest::newRow("Serial_2 never, even with its DPT ON") << QStringList{"NmeaPort2Setup.DPT=0"} << "DPT" << 1 << false;
        QTest::newRow("Serial_2 never: Alarm") << QStringList{} << "Alarm" << 1 << false;
        QTest::newRow("DPT ON for UDP") << QStringList{"UdpPortSetup.DPT=0", "NmeaPort1Setup.DPT=1"} << "DPT" << 3 << true;
        QTest::newRow("DPT off for Serial_1") << QStringList{"UdpPortSetup.DPT=0", "NmeaPort1Setup.DPT=1"} << "DPT" << 0 << false;
        QTest::newRow("DPT default on Serial_3") << QStringList{} << "DPT" << 2 << true;
        QTest::newRow("DBT default off") << QStringList{} << "DBT" << 0 << false;
        QTest::newRow("DBT switched ON on Serial_3") << QStringList{"NmeaPort3Setup.DBT=0"} << "DBT" << 2 << true;
        QTest::newRow("DBS switched ON elsewhere") << QStringList{"NmeaPort3Setup.DBS=0"} << "DBS" << 0 << false;
        QTest::newRow("PTLVDPT default on UDP") << QStringList{} << "PTLVDPT" << 3 << true;
        QTest::newRow("DBK off on UDP") << QStringList{"UdpPortSetup.DBK=1"} << "DBK" << 3 << false;

        for (int port = 0; port <= 3; ++port)
            QTest::addRow("GGA on port %d", port) << QStringList{} << "GGA" << port << false;
        QTest::newRow("lower-case dpt") << QStringList{} << "dpt" << 0 << false;
        QTest::newRow("empty name") << QStringList{} << "" << 0 << false;
        QTest::newRow("object name is no setting") << QStringList{} << "objectName" << 0 << false;
        // The name is looked up as a plain property, with no check that it is a sentence, so Baud
        // at 0 counts as enabled and Baud at 1 does not.
        QTest::newRow("other settings read alike: Baud 0") << QStringList{} << "Baud" << 0 << true;
        QTest::newRow("other settings read alike: Baud 1") << QStringList{"NmeaPort1Setup.Baud=1"} << "Baud" << 0 << false;

        // Switching DPT on in the additional port setups ensures that a false for ports 4 to 6
        // comes from the port number and not from a setting.
        const QStringList allAdditionalOn{"AdditionalNmeaPort1Setup.DPT=0", "AdditionalNmeaPort2Setup.DPT=0",
                                          "AdditionalNmeaPort3Setup.DPT=0"};
        for (int port : {4, 5, 6, 7, 100, -1})
            QTest::addRow("port %d", port) << allAdditionalOn << "DPT" << port << false;

        QTest::newRow("Alarm default ON") << QStringList{} << "Alarm" << 0 << true;
        QTest::newRow("Alarm off on Serial_1") << QStringList{"NmeaPort1Setup.Alarm=1"} << "Alarm" << 0 << false;
        QTest::newRow("Alarm off on Serial_1, UDP on") << QStringList{"NmeaPort1Setup.Alarm=1"} << "Alarm" << 3 << true;
        QTest::newRow("Alarm off on UDP") << QStringList{"UdpPortSetup.Alarm=1"} << "Alarm" << 3 << false;

        QTest::newRow("Serial_1 follows NmeaPort1Setup, not the additional port")
            << QStringList{"NmeaPort1Setup.DPT=1", "AdditionalNmeaPort1Setup.DPT=0"} << "DPT" << 0 << false;
        QTest::newRow("Serial_1 ON though the additional port is off")
            << QStringList{"NmeaPort1Setup.DPT=0", "AdditionalNmeaPort1Setup.DPT=1"} << "DPT" << 0 << true;
        QTest::newRow("Serial_3 follows NmeaPort3Setup, not the additional port")
            << QStringList{"NmeaPort3Setup.DBT=1", "AdditionalNmeaPort3Setup.DBT=0"} << "DBT" << 2 << false;
        // The test is for equality with 0, so 2 means off just as 1 does.
        QTest::newRow("only 0 is ON") << QStringList{"UdpPortSetup.DPT=2"} << "DPT" << 3 << false;
    }
    void isMessageEnabled()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, sentence);
        QFETCH(int, port);
        QFETCH(bool, enabled);
        Fixture fixture;
        fixture.apply(settings);
        // A check that fails inside a helper returns from the helper alone, so the row has to be
        // ended here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(fixture.adapter.isMessageEnabled(sentence, port), enabled);
    }

    // The adapter keeps no copy: a changed setting shows in the very next answer.
    void answersFollowTheSetting()
    {
        Fixture fixture;
        QVERIFY(fixture.adapter.isMessageEnabled(QStringLiteral("DPT"), 3));
        fixture.setup.UdpPortSetup()->setDPT(1);
        QVERIFY(!fixture.adapter.isMessageEnabled(QStringLiteral("DPT"), 3));
        QVERIFY(!fixture.adapter.isMessageEnabled(QStringLiteral("DBT"), 0));
        // setProperty returns true only for a declared property, so a misspelt name would fail
        // here instead of creating a dynamic property.
        QVERIFY(fixture.setup.NmeaPort1Setup()->setProperty("DBT", 0));
        QVERIFY(fixture.adapter.isMessageEnabled(QStringLiteral("DBT"), 0));
        fixture.setup.NmeaPort1Setup()->deserializeFileText(QStringLiteral("DBT=1"), {});
        QVERIFY(!fixture.adapter.isMessageEnabled(QStringLiteral("DBT"), 0));
    }

    void inputAlwaysEnabled_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("port");
        QTest::newRow("DPT on Serial_1") << "DPT" << 0;
        QTest::newRow("DPT on Serial_2") << "DPT" << 1;
        QTest::newRow("GGA on Add_Serial_3") << "GGA" << 6;
        QTest::newRow("empty on port 7") << "" << 7;
        QTest::newRow("Alarm on port -1") << "Alarm" << -1;
    }
    void inputAlwaysEnabled()
    {
        QFETCH(QString, sentence);
        QFETCH(int, port);
        Fixture fixture;
        // The value 1 reads as off for output; the input answer has to stay true regardless, also
        // for ports 7 and -1.
        fixture.apply({"NmeaPort1Setup.InputEnabled=1", "NmeaPort2Setup.InputEnabled=1", "UdpPortSetup.DPT=1"});
        QVERIFY(fixture.adapter.isInputMessageEnabled(sentence, port));
    }
};

QTEST_GUILESS_MAIN(TestPortsSetupAdapter)
#include "tst_portssetupadapter.moc"
