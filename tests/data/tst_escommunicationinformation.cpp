/*
 * Checks how ESCommunicationInformation turns its properties into text records and back. Outgoing
 * records are checked twice, as the returned text and as the signal raised on the emitter shared
 * by SerializableClass: complete records travel with a destination list, single-property records
 * as plain text. Incoming records are parsed and the result is read back by property name. The
 * remaining tests compare the metadata with a stored description and pin the start state and the
 * change signals.
 */
#include <QtTest>

#include <QObject>
#include <QSignalSpy>

#include "DataClassChecks.h"
#include "data/ESCommunicationInformation.h"
#include "nmea/SignalEmitter.h"

using namespace DataClassChecks;

// The communication-information object: its record, its unacknowledged single-property record, its
// start values and validity, and received records.
class TestESCommunicationInformation : public QObject
{
    Q_OBJECT
private slots:
    void metadata();
    void startValuesAndValidity();
    void completeRecordForSending();
    void singlePropertyRecords_data();
    void singlePropertyRecords();
    void receivedRecords_data();
    void receivedRecords();
    void everyWriteIsAnnounced();

private:
    // A plain QObject handed to each object under test as its parent. Those objects are locals, so
    // they are gone before this one is destroyed.
    QObject owner;
};

void TestESCommunicationInformation::metadata()
{
    // Both helpers return a text describing the fault, and an empty text means none was found, so
    // a failed comparison prints the reason.
    QCOMPARE(classInfoStructureFault(&ESCommunicationInformation::staticMetaObject), QString());
    QCOMPARE(metadataFault(&ESCommunicationInformation::staticMetaObject,
                           QStringLiteral(TEST_DATA_DIR "/metadata_ESCommunicationInformation.txt")),
             QString());
}

void TestESCommunicationInformation::startValuesAndValidity()
{
    ESCommunicationInformation info(&owner, "ComminicationInformation");
    QCOMPARE(info.getTypeName(), QString("Type_SetupCommsInfo"));
    QCOMPARE(info.objectName(), QString("ComminicationInformation"));
    // The parent passed in is not itself a serializable object, so none is reported.
    QVERIFY(!info.serializableParent());
    const QMetaObject* meta = info.metaObject();
    // Index 0 is QObject's own objectName, which is not part of the record.
    for (int i = 1; i < meta->propertyCount(); ++i)
        QVERIFY2(info.isPropertyValid(meta->property(i).name()), meta->property(i).name());
}

void TestESCommunicationInformation::completeRecordForSending()
{
    ESCommunicationInformation info(&owner, "ComminicationInformation");
    // A spy records only what is emitted after it is created, so it has to exist before the first
    // send.
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis);
    const QString expected = "Type_SetupCommsInfo,CommsInfoOn=0,ChannelNumber=0,DataDirection=0,DataFormat=0,CommsData=,"
                             "AuxStates=0,CuPortsIn=,CuPort1Out=,CuPort3Out=";
    // An empty destination list does not suppress the signal: it is still raised once, carrying an
    // empty list.
    QCOMPARE(info.serializeForSending({}), expected);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), expected);
    QCOMPARE(sent.at(0).at(1).toStringList(), QStringList());

    // A complete record lists all nine properties in a fixed order, so changing two of them leaves
    // the other seven in place with their start values. The < and | inside CuPort1Out pass through
    // unescaped.
    info.setChannelNumber(2);
    info.setCuPort1Out("GPDPT<12.3<0.5|SDMTW<4.0<C");
    QCOMPARE(info.serializeForSending({"SD0001"}),
             QString("Type_SetupCommsInfo,CommsInfoOn=0,ChannelNumber=2,DataDirection=0,DataFormat=0,CommsData=,"
                     "AuxStates=0,CuPortsIn=,CuPort1Out=GPDPT<12.3<0.5|SDMTW<4.0<C,CuPort3Out="));
    QCOMPARE(sent.at(1).at(1).toStringList(), QStringList{"SD0001"});
}

void TestESCommunicationInformation::singlePropertyRecords_data()
{
    QTest::addColumn<bool>("noAck");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    // The two forms differ only in the type name, which gains the suffix NoAck; the object name
    // and the name=value part are built alike.
    QTest::newRow("CuPortsIn without acknowledgement")
        << true << "CuPortsIn" << "Type_SetupCommsInfoNoAck,SingleProperty,ComminicationInformation,CuPortsIn=IIMTW<4.0<C";
    QTest::newRow("CommsData without acknowledgement")
        << true << "CommsData" << "Type_SetupCommsInfoNoAck,SingleProperty,ComminicationInformation,CommsData=x";
    QTest::newRow("ChannelNumber acknowledged")
        << false << "ChannelNumber" << "Type_SetupCommsInfo,SingleProperty,ComminicationInformation,ChannelNumber=3";
}

void TestESCommunicationInformation::singlePropertyRecords()
{
    QFETCH(bool, noAck);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    ESCommunicationInformation info(&owner, "ComminicationInformation");
    info.setCuPortsIn("IIMTW<4.0<C");
    info.setCommsData("x");
    info.setChannelNumber(3);
    // Created after the setters, so that only the send below can be counted. Single-property
    // records use a different signal from complete ones.
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    const QString record = noAck ? info.sendSinglePropertyNoAck(property) : info.serializeSinglePropertyByName(property);
    QCOMPARE(record, expected);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), expected);
}

void TestESCommunicationInformation::receivedRecords_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // The received values differ from the start values, AuxStates=5 against 0 for instance, so a
    // record that was accepted but not applied would fail.
    QTest::newRow("complete") << true
                              << "Type_SetupCommsInfo,CommsInfoOn=1,ChannelNumber=2,DataDirection=1,DataFormat=1,"
                                 "CommsData=SDDPT<1.0,AuxStates=5,CuPortsIn=,CuPort1Out=,CuPort3Out="
                              << "AuxStates" << QVariant(5);
    QTest::newRow("single") << false << "Type_SetupCommsInfo,SingleProperty,ComminicationInformation,DataFormat=1"
                            << "DataFormat" << QVariant(1);
    // The type name with the suffix is accepted by the same method that reads the acknowledged
    // form.
    QTest::newRow("single without acknowledgement")
        << false << "Type_SetupCommsInfoNoAck,SingleProperty,ComminicationInformation,CuPortsIn=GPGGA<1"
        << "CuPortsIn" << QVariant("GPGGA<1");
}

void TestESCommunicationInformation::receivedRecords()
{
    QFETCH(bool, complete);
    QFETCH(QString, record);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    ESCommunicationInformation info(&owner, "ComminicationInformation");
    // Complete and single-property records have separate entry points, and each returns whether it
    // accepted the text.
    QVERIFY(complete ? info.deserialize(record) : info.deserializeSingleProperty(record));
    QCOMPARE(info.property(property.toLatin1()), expected);
}

void TestESCommunicationInformation::everyWriteIsAnnounced()
{
    ESCommunicationInformation info(&owner, "ComminicationInformation");
    // Attached before the first write, so the list below covers every change signal of the test.
    NotifyRecorder recorder(&info);
    info.setCommsInfoOn(1);
    // The same value again must still raise the signal: two writes of 1 give two
    // CommsInfoOnChanged entries. Code connected to these signals cannot take one as proof that
    // the value differs.
    info.setCommsInfoOn(1);
    info.setCuPort3Out("a");
    info.setCuPort3Out("a");
    QCOMPARE(recorder.emitted(), QStringList({"CommsInfoOnChanged(1)", "CommsInfoOnChanged(1)", "CuPort3OutChanged(a)",
                                              "CuPort3OutChanged(a)"}));
}

QTEST_GUILESS_MAIN(TestESCommunicationInformation)
#include "tst_escommunicationinformation.moc"
