/*
 * Checks the value type that carries a group of sentences together with its tag, destinations,
 * port and message type. Two constructors are covered, a short one that fills in defaults and a
 * long one that sets every field. The remaining tests change single fields through setters and
 * check what depends on them, such as the port name and the type predicates, and that copies do
 * not share state.
 */
#include <QtTest>

#include "comms/NmeaGroupInfo.h"

class TestNmeaGroupInfo : public QObject
{
    Q_OBJECT
private slots:
    void sentencesAndPortGiveAnExternalGroupWithEmptyTag()
    {
        const NmeaGroupInfo group({"$X"}, UDP);
        QCOMPARE(group.getMessageType(), ExternalCommunication);
        // The number is pinned because the predicate test below turns plain integers into message
        // types.
        QCOMPARE(int(group.getMessageType()), 2);
        QVERIFY(group.isExternalCommunication());
        QCOMPARE(group.getTag(), QString(""));
        // Qt compares a null string equal to an empty one, so the check above could not tell them
        // apart.
        QVERIFY(!group.getTag().isNull());
        QVERIFY(group.getDestinationSfis().isEmpty());
        QCOMPARE(group.getMessages(), QStringList{"$X"});
        QCOMPARE(group.getPort(), UDP);
        QCOMPARE(group.getPortName(), QString("UDP"));
    }

    void everyFieldFromTheLongConstructor()
    {
        const NmeaGroupInfo group("SD0108", {"SD0109", "SD0110"}, {"$A", "$B"}, Serial_2, InternalCommunication);
        QCOMPARE(group.getTag(), QString("SD0108"));
        QCOMPARE(group.getDestinationSfis(), (QStringList{"SD0109", "SD0110"}));
        QCOMPARE(group.getMessages(), (QStringList{"$A", "$B"}));
        QCOMPARE(group.messageCount(), 2);
        QCOMPARE(group.getPort(), Serial_2);
        QCOMPARE(group.getPortName(), QString("Serial_2"));
        QVERIFY(group.isInternalCommunication());
    }

    void removeMessage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("left");
        // With one message only index 0 is valid. Both neighbours, -1 and the count itself, must
        // leave the list untouched instead of reaching outside it.
        QTest::newRow("-1") << -1 << QStringList{"$X"};
        QTest::newRow("count") << 1 << QStringList{"$X"};
        QTest::newRow("0") << 0 << QStringList();
    }
    void removeMessage()
    {
        QFETCH(int, index);
        QFETCH(QStringList, left);
        NmeaGroupInfo group({"$X"}, UDP);
        group.removeMessage(index);
        QCOMPARE(group.getMessages(), left);
        QCOMPARE(group.messageCount(), left.size());
    }

    void copyIsIndependent()
    {
        NmeaGroupInfo original("SD0108", {"SD0109"}, {"$X"}, UDP, InternalCommunication);
        NmeaGroupInfo copy(original);
        // Each list and string is changed on the copy and then read back from the original, which
        // would reveal shared data.
        copy.setTag("SD0111");
        copy.setDestinationSfis({"SD0112"});
        copy.setMessages({"$Y"});
        QCOMPARE(original.getTag(), QString("SD0108"));
        QCOMPARE(original.getDestinationSfis(), QStringList{"SD0109"});
        QCOMPARE(original.getMessages(), QStringList{"$X"});

        // Starts as an external group on another port, so the assignment has to replace the
        // message type as well as the texts.
        NmeaGroupInfo assigned({"$Z"}, Serial_1);
        assigned = original;
        assigned.setTag("SD0113");
        QCOMPARE(assigned.getDestinationSfis(), QStringList{"SD0109"});
        QCOMPARE(assigned.getMessageType(), InternalCommunication);
        QCOMPARE(original.getTag(), QString("SD0108"));
    }

    void messageTypePredicates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("administration");
        QTest::addColumn<bool>("external");
        QTest::newRow("0") << 0 << true << false << false;
        QTest::newRow("1") << 1 << false << true << false;
        QTest::newRow("2") << 2 << false << false << true;
    }
    void messageTypePredicates()
    {
        // Kept as an int column and cast below, which spares declaring the enum as a metatype.
        QFETCH(int, type);
        NmeaGroupInfo group({}, Serial_1);
        group.setMessageType(static_cast<MessageType>(type));
        QTEST(group.isInternalCommunication(), "internal");
        QTEST(group.isNetworkAdministration(), "administration");
        QTEST(group.isExternalCommunication(), "external");
    }

    void portChangesItsName()
    {
        NmeaGroupInfo group({}, Serial_1);
        // The name follows the port: after the change it is derived from Add_Serial_3, not kept
        // from construction.
        group.setPort(toAdditionalPort(Serial_3));
        QCOMPARE(group.getPort(), Add_Serial_3);
        QCOMPARE(group.getPortName(), QString("Add_Serial_3"));
        QCOMPARE(fromAdditionalPort(Add_Serial_1), Serial_1);
    }
};

QTEST_GUILESS_MAIN(TestNmeaGroupInfo)
#include "tst_nmeagroupinfo.moc"
