/*
 * Checks the settings of the seven communication ports, held as children of one node. The central
 * rule is that a Port value serves as the index everywhere: in the list of names below, among the
 * node's children, in portSetup and, shifted by one, among the properties. Further tests cover the
 * default files, the complete record of the tree, the signals of a single port and the refusal to
 * copy. Each test that needs a tree builds its own on the stack.
 */
#include <QtTest>

#include "DataClassChecks.h"
#include "SignalLog.h"
#include "comms/Port.h"
#include "data/ESCommunicationsSetup.h"

using namespace DataClassChecks;

namespace {
// Indexed by Port value, so the order must follow the enum: index 3 is the UDP port and index 6
// the last additional serial port. The tests for files and for the complete record use the same
// list.
const QStringList portSetupNames{"NmeaPort1Setup",           "NmeaPort2Setup",           "NmeaPort3Setup",
                                 "UdpPortSetup",             "AdditionalNmeaPort1Setup", "AdditionalNmeaPort2Setup",
                                 "AdditionalNmeaPort3Setup"};
}

class TestCommunicationsSetup : public QObject
{
    Q_OBJECT
private slots:
    void portSetupClassInfoFollowsProperties()
    {
        QCOMPARE(classMetadataFault(&ESPortSetup::staticMetaObject), QString());
    }

    // The node itself carries no metadata: only its children hold settings.
    void communicationsSetupHasNoClassInfo()
    {
        QCOMPARE(ESCommunicationsSetup::staticMetaObject.classInfoCount()
                     - ESCommunicationsSetup::staticMetaObject.classInfoOffset(),
                 0);
    }

    void childrenInPortOrder_data()
    {
        QTest::addColumn<int>("port");
        // Relies on the Port values from Serial_1 to Add_Serial_3 being consecutive and starting
        // at 0.
        for (int port = Serial_1; port <= Add_Serial_3; ++port)
            QTest::newRow(qPrintable(portToString(static_cast<Port>(port)))) << port;
    }
    void childrenInPortOrder()
    {
        QFETCH(int, port);
        ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
        const QString name = portSetupNames.at(port);
        // The inherited objectName takes index 0, so port 3 is property 4, UdpPortSetup.
        const QMetaProperty property = setup.metaObject()->property(port + 1);
        QCOMPARE(QString::fromLatin1(property.name()), name);
        QVERIFY(!property.isWritable());
        // The value comes back as a null pointer if the property holds another type, which the
        // next check catches.
        ESPortSetup* child = property.read(&setup).value<ESPortSetup*>();
        QVERIFY(child);
        QCOMPARE(child->objectName(), name);
        QCOMPARE(child->parent(), &setup);
        // Property, portSetup and the list of children must all lead to the same object, not just
        // to equal ones.
        QCOMPARE(setup.portSetup(port), child);
        QCOMPARE(setup.serializableChildren().at(port), child);
        QCOMPARE(child->getFileName(), QStringLiteral("JB_") + name + QStringLiteral(".txt"));
    }

    void noPortSetupOutsidePortRange()
    {
        ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
        QCOMPARE(setup.serializableChildren().size(), 7);
        // One step outside either end of 0 to 6 gives a null pointer, so callers with an unchecked
        // number must test the result.
        QVERIFY(!setup.portSetup(-1));
        QVERIFY(!setup.portSetup(7));
    }

    // Seven files, one per port setup, all at the defaults; none for the node.
    void defaultsAsSettingsFiles()
    {
        clearSettingsFolder();
        ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // One port is read in detail, and the file comparison below covers all seven.
        const ESPortSetup* first = setup.NmeaPort1Setup();
        QCOMPARE(first->InputEnabled(), 0);
        QCOMPARE(first->Baud(), 0);
        QCOMPARE(first->DPT(), 0);
        QCOMPARE(first->PTLVDPT(), 0);
        QCOMPARE(first->DBS(), 1);
        QCOMPARE(first->DBK(), 1);
        QCOMPARE(first->DBT(), 1);
        QCOMPARE(first->Alarm(), 0);
        setup.saveAllToFiles();
        QStringList files;
        for (const QString& name : portSetupNames)
            files.append(QStringLiteral("JB_") + name + QStringLiteral(".txt"));
        QCOMPARE(settingsFilesFault(files, QStringLiteral(TEST_DATA_DIR "/defaults")), QString());
    }

    // The complete record names each child after its property, in Port order.
    void completeRecordInPortOrder()
    {
        ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // One port gets a value of its own. With equal settings everywhere, a record that paired
        // names and values wrongly could pass unnoticed.
        setup.AdditionalNmeaPort3Setup()->setBaud(2);
        const QString port = QStringLiteral("InputEnabled=0,Baud=0,DPT=0,PTLVDPT=0,DBS=1,DBK=1,DBT=1,Alarm=0");
        QString expected = QStringLiteral("Type_Setup");
        // Each child adds its name and then its fields, always under the same key
        // SerializableClass1, so a reader has to tell the children apart by name. The text is
        // copied before the replacement because replace changes a QString in place, which would
        // alter the text for the other ports.
        for (const QString& name : portSetupNames)
            expected += QStringLiteral(",SerializableClass1=") + name + QLatin1Char(',')
                + (name == QLatin1String("AdditionalNmeaPort3Setup") ? QString(port).replace("Baud=0", "Baud=2") : port);
        QCOMPARE(setup.serialize(), expected);
    }

    void everyWriteIsAnnounced_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariantList>("writes");
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("InputEnabled same") << "InputEnabled" << QVariantList{0} << QStringList{"InputEnabledChanged(0)"};
        QTest::newRow("Baud 1 twice") << "Baud" << QVariantList{1, 1} << QStringList{"BaudChanged(1)", "BaudChanged(1)"};
        // The setter takes 5 as it is, so whoever uses the stored index has to check its range.
        QTest::newRow("Baud out of range stored") << "Baud" << QVariantList{5} << QStringList{"BaudChanged(5)"};
        QTest::newRow("DBT same") << "DBT" << QVariantList{1} << QStringList{"DBTChanged(1)"};
        QTest::newRow("Alarm off then on") << "Alarm" << QVariantList{1, 0} << QStringList{"AlarmChanged(1)", "AlarmChanged(0)"};
    }
    void everyWriteIsAnnounced()
    {
        QFETCH(QString, property);
        QFETCH(QVariantList, writes);
        QFETCH(QStringList, emitted);
        ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        ESPortSetup* port = setup.AdditionalNmeaPort1Setup();
        // Watches another object of the same class, so a signal sent from the wrong port would
        // show up. It is created after the defaults pass and therefore starts empty.
        SignalLog neighbour(setup.NmeaPort1Setup());
        QCOMPARE(SignalLog::emittedByWrites(port, property, writes), emitted);
        // Reads back the last of the row's writes, for example 0 after the alarm is switched to 1
        // and back.
        QCOMPARE(port->property(property.toLatin1().constData()), writes.last());
        QCOMPARE(neighbour.emitted(), QStringList());
    }

    void copyIsRefused()
    {
        ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
        QCOMPARE(copyFailure(setup), QStringLiteral("Object name not set for serializable class"));
        QCOMPARE(copyFailure(*setup.UdpPortSetup()), QStringLiteral("Object name not set for serializable class"));
        // All seven children are still there and nothing was added by the refused copies.
        QCOMPARE(setup.children().size(), 7);
    }
};

QTEST_GUILESS_MAIN(TestCommunicationsSetup)
#include "tst_communicationssetup.moc"
