/*
 * Checks how setup, local and runtime data objects turn into record texts and where those texts
 * go. The kind decides the type name and file name and whether a single-property call sends a
 * record, saves a file or just returns text. The sending tests create a TestDataRoot and a spy on
 * its parseData before they touch a data object, because a spy records only what is emitted after
 * its creation. Each emission carries the record text, a sender text and a list of destinations.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include "DataTestClasses.h"
#include "data/AbstractDataClass.h"
#include "data/CoalescedSetupWriter.h"
#include "nmea/SignalEmitter.h"


// Records leave a data object on the hub, and the data root hands them on as parseData.
class TestKinds : public QObject
{
    Q_OBJECT
private slots:
    void kindsNameTheirRecordsAndFiles_data();
    void kindsNameTheirRecordsAndFiles();
    void runtimeTextCarriesReceivedValidity();
    void runtimeChildIsEmbeddedWithoutType();
    void runtimeTextRoundTrip();
    void setupKindSendsSingleProperties();
    void runtimeKindSendsOnlyByValue();
    void localKindSavesInsteadOfSending();
    void noAckRecord();
    void completeRecordsKeepTheirDestinations();
    void fourProcessWideEmitters();
};

void TestKinds::kindsNameTheirRecordsAndFiles_data()
{
    // The number is a private code of this test: 0 builds a setup object, 1 a local one and
    // anything else a runtime one. All are named "Node", so the file names show the prefix, JB_ or
    // CU_, in front of the object name.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("setup") << 0 << "Type_Setup" << "JB_Node.txt";
    QTest::newRow("local") << 1 << "Type_LocalSetup" << "CU_Node.txt";
    QTest::newRow("runtime") << 2 << "Type_Runtime" << "";
}

void TestKinds::kindsNameTheirRecordsAndFiles()
{
    QFETCH(int, kind);
    QFETCH(QString, typeName);
    QFETCH(QString, fileName);
    // Holds whichever kind was built through the common base, and deletes it even when a failed
    // QCOMPARE leaves the function early.
    QScopedPointer<SerializableClass> object;
    if (kind == 0)
        object.reset(new SetupSerializableClass(nullptr, "Node"));
    else if (kind == 1)
        object.reset(new LocalSerializableClass(nullptr, "Node"));
    else
        object.reset(new RuntimeSerializableClass(nullptr, "Node"));
    QCOMPARE(object->getTypeName(), typeName);
    QCOMPARE(object->getFileName(), fileName);
    QCOMPARE(object->getDirectory(), QString("Setup_Files/HDX 200/"));
}

void TestKinds::runtimeTextCarriesReceivedValidity()
{
    TestRuntime runtime;
    // Both flags are first set for the whole object and then changed for single properties. In the
    // other order the general calls would wipe out the single settings.
    runtime.initPropertyValidity(false);
    runtime.initPropertyReceivedValidity(true);
    runtime.setDepthSurface(12.3);
    runtime.setPropertyValid("DepthSurface", true);
    runtime.setDepthKeel(3.0);
    runtime.setPropertyReceivedValid("DepthKeel", false);
    runtime.setStatus("");
    runtime.setPropertyValid("Status", true);
    // A field reads name=value=flag. The value is written, with two decimals for numbers, only if
    // the property is valid; the flag is the received validity. DepthSurface is valid and gives
    // 12.30=T, while DepthKeel holds 3.0 but is not valid, so its value stays empty and its flag
    // is F.
    QCOMPARE(runtime.serialize(), QString("Type_Runtime,Heading==T,DepthSurface=12.30=T,DepthKeel==F,Status==T"));
}

void TestKinds::runtimeChildIsEmbeddedWithoutType()
{
    RuntimeSerializableClass parent(nullptr, "Bars");
    // The parent owns the child and deletes it at the end of the test, so the child is created
    // with new and not on the stack.
    TestRuntime* child = new TestRuntime(&parent, "Bar1");
    child->setHeading(1.5);
    child->setPropertyValid("Heading", true);
    // Having a parent drops the leading "Type_Runtime,". The flags were not initialised here, so
    // the other fields also show the state of a fresh object: no valid value, but received
    // validity T.
    QCOMPARE(child->serialize(), QString("Heading=1.50=T,DepthSurface==T,DepthKeel==T,Status==T"));
}

void TestKinds::runtimeTextRoundTrip()
{
    TestRuntime source;
    // The source starts all valid and the target all invalid, so a valid Heading in the target can
    // only come from the text. 271.25 and 4.5 fit into two decimals and survive the trip exactly.
    source.initPropertyValidity(true);
    source.setHeading(271.25);
    source.setDepthKeel(4.5);
    source.setPropertyReceivedValid("DepthKeel", false);
    TestRuntime target(nullptr, "ESRuntime");
    target.initPropertyValidity(false);
    QVERIFY(target.deserialize(source.serialize()));
    QCOMPARE(target.getHeading(), 271.25);
    QCOMPARE(target.getDepthKeel(), 4.5);
    QVERIFY(target.isPropertyValid("Heading"));
    // The F flag arrives as received validity and does not hold back the value: DepthKeel is still
    // set to 4.5.
    QVERIFY(!target.isPropertyReceivedValid("DepthKeel"));
    QVERIFY(target.isPropertyReceivedValid("Heading"));

    // Applying "Type_Runtime,DepthSurface=12.30=T,DepthKeel=3.00=F".
    QVERIFY(target.deserialize("Type_Runtime,DepthSurface=12.30=T,DepthKeel=3.00=F"));
    // A record may name just some of the properties. DepthKeel goes from 4.5 to 3.0 although its
    // flag is F again.
    QCOMPARE(target.getDepthSurface(), 12.3);
    QCOMPARE(target.getDepthKeel(), 3.0);
    QVERIFY(!target.isPropertyReceivedValid("DepthKeel"));
}

void TestKinds::setupKindSendsSingleProperties()
{
    TestDataRoot root;
    QSignalSpy sent(&root, &AbstractDataClass::parseData);
    TestSetupRoot setup;
    TestOptions* options = setup.getSetupSetup()->getOptionsSetup();
    options->setSpeedOfSound(1500);

    // The record lists the object names from the top node down to the object, followed by
    // property=value.
    QCOMPARE(options->serializeSingleProperty("SpeedOfSound", 2),
             QString("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSound=2"));
    QCOMPARE(options->getSpeedOfSound(), 1500); // the record carries the value, the object keeps its own
    // The call by name takes no value and still sends for a setup object, unlike for the runtime
    // object in runtimeKindSendsOnlyByValue.
    options->serializeSinglePropertyByName("SetupSave");

    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.at(0), QVariantList({"Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSound=2",
                                       "PTLVAVG", QStringList()}));
    QCOMPARE(sent.at(1).at(0).toString(), QString("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SetupSave=_"));
    QVERIFY(!QFile::exists(options->filePath())); // sending writes no file
}

void TestKinds::runtimeKindSendsOnlyByValue()
{
    TestDataRoot root;
    QSignalSpy sent(&root, &AbstractDataClass::parseData);
    TestRuntime runtime;
    runtime.setHeading(12.5);
    // The call by name only builds the text for a runtime object, so the spy stays at 0 until the
    // call with a value. Single-property records write 12.5, not the 12.50 of the full text.
    QCOMPARE(runtime.serializeSinglePropertyByName("Heading"), QString("Type_Runtime,SingleProperty,ESRuntime,Heading=12.5"));
    QCOMPARE(sent.count(), 0);
    runtime.serializeSingleProperty("Heading", 12.5);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), QString("Type_Runtime,SingleProperty,ESRuntime,Heading=12.5"));
}

void TestKinds::localKindSavesInsteadOfSending()
{
    TestDataRoot root;
    QSignalSpy sent(&root, &AbstractDataClass::parseData);
    // Listens at the emitter itself as well, so a record that left the object but was not handed
    // on by the root would also be noticed.
    QSignalSpy hub(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    TestLocalRoot local;
    TestLocal* display = local.getDisplaySetup();
    display->setBrightness(129);
    // The 5 appears only in the returned text. The object keeps 129, and that is what the file
    // receives.
    QCOMPARE(display->serializeSingleProperty("Brightness", 5),
             QString("Type_LocalSetup,SingleProperty,ESLocalSetup,DisplaySetup,Brightness=5"));
    QFile file(display->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QString("Brightness=129,Name="));
    // An open QFile cannot be opened again, so each read has to close the file before the next
    // one.
    file.close();
    display->setBrightness(6);
    display->serializeSinglePropertyByName("Brightness");
    // Within the second of the last save the file is written once that second ends, with the values then.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QString("Brightness=129,Name="));
    file.close();
    // Forces the pending write out at once, so the test need not wait for the second to end. The
    // file then holds 6, the value at the time of writing.
    CoalescedSetupWriter::instance()->flush();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QString("Brightness=6,Name="));
    QCOMPARE(sent.count(), 0);
    QCOMPARE(hub.count(), 0);

    // Received single-property records are ignored and reported as applied.
    QVERIFY(display->deserializeSingleProperty("Type_LocalSetup,SingleProperty,ESLocalSetup,DisplaySetup,Brightness=1"));
    // The record asked for 1 and the call returned true, yet the value is still 6.
    QCOMPARE(display->getBrightness(), 6);
}

void TestKinds::noAckRecord()
{
    TestDataRoot root;
    QSignalSpy sent(&root, &AbstractDataClass::parseData);
    TestCommsInfo info;
    // The value itself contains '<' and '|', which must reach the record unchanged.
    info.setCuPortsIn("GPGGA<1<2|SDDPT<3");
    const QString record = info.sendSinglePropertyNoAck("CuPortsIn");
    QCOMPARE(record, QString("Type_SetupCommsInfoNoAck,SingleProperty,ComminicationInformation,CuPortsIn=GPGGA<1<2|SDDPT<3"));
    QVERIFY(record.startsWith("Type_SetupCommsInfoNoAck,SingleProperty,"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), record);
}

void TestKinds::completeRecordsKeepTheirDestinations()
{
    TestDataRoot root;
    QSignalSpy sent(&root, &AbstractDataClass::parseData);
    TestSetupRoot setup;
    const QString text = setup.serializeForSending({"SD0108"});
    // The destinations are not part of the text; they travel beside it as the third argument of
    // parseData.
    QCOMPARE(text, setup.serialize());
    TestRuntime runtime;
    runtime.serializeForSending({});
    root.testSlot("direct");

    // The three emissions are the setup record, the runtime record and the direct text, in call
    // order. Checking the count first keeps the at() calls below within range.
    QCOMPARE(sent.count(), 3);
    QCOMPARE(sent.at(0), QVariantList({text, "PTLVAVG", QStringList({"SD0108"})}));
    QCOMPARE(sent.at(1).at(2).toStringList(), QStringList());
    QCOMPARE(sent.at(2), QVariantList({"direct", "PTLVAVG", QStringList()}));

    // A local object's text is not sent.
    TestLocalRoot local;
    QCOMPARE(local.serializeForSending({"SD0108"}), local.serialize());
    QCOMPARE(sent.count(), 3);
}

void TestKinds::fourProcessWideEmitters()
{
    SignalEmitter* data = SerializableClass::signalEmitter();
    QVERIFY(data);
    QCOMPARE(SerializableClass::signalEmitter(), data);
    // Without a QObject parent, no object tree deletes the emitter. The cast gives nullptr the
    // pointer type that QCOMPARE needs to compare both sides.
    QCOMPARE(data->parent(), static_cast<QObject*>(nullptr));
}

QTEST_GUILESS_MAIN(TestKinds)
#include "tst_kinds.moc"
