/*
 * Checks the text formats of SerializableClass: the complete text of an object tree, the record
 * for one property, and the settings file text. Complete texts name child objects with level
 * markers, and records name them by a path from the top object. Small test classes cover the
 * format rules, and the real setup, runtime and local settings classes are used where number
 * ranges are checked. Reading also keeps tables beside the values, which tell whether a property
 * is valid, was received as valid, and with which time stamp. Many tests therefore check the
 * value, the tables and the change signal together, since a refused input may touch none of them.
 */
#include <QtTest>

#include <memory>

#include "DataTestClasses.h"
#include "data/AbstractDataClass.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "nmea/SignalEmitter.h"


class TestSerializableClass : public QObject
{
    Q_OBJECT
private slots:
    void leafText();
    void topLevelTextNamesChildrenByLevel();
    void doublesUseSinglePrecisionAndTwoDecimals();
    void objectWithoutPropertiesWritesOnlyItsType();
    void unsupportedTypeThrows();
    void unnamedObjectIsRefused();
    void validityTables();
    void readingFields_data();
    void readingFields();
    void fieldWithoutEqualsStopsReading();
    void markersReachChildAndGrandchild();
    void textRoundTrip();
    void emitAllNotifySignalsEmitsEachLeafPropertyOnce();

    void singlePropertyRecords();
    void recordAppliedOnRootReachesLeaf();
    void recordAppliedOnLeafIsHandedUpOnce();
    void recordFailures_data();
    void recordFailures();
    void recordWithEmptyValueInvalidates();
    void recordWithUnconvertibleValue();
    void recordForUnknownPropertyThrows();
    void timestamps();
    void timestampedValueWinsOverCompleteText();
    void timestampsOfUnknownPropertiesAreNotKept();
    void doublesOutsideSinglePrecisionRefused_data();
    void doublesOutsideSinglePrecisionRefused();
    void wholeNumbersOutsideTheirTypeRefused_data();
    void wholeNumbersOutsideTheirTypeRefused();
    void intListPartsBeyondIntReadAsZero();
    void cleanupTestCase();

private:
    // The junction-box setup tree, built once: its start-up pass reads every file of the tree.
    ESSetup* junctionBoxSetup();
    std::unique_ptr<ESSetup> setup;
};

ESSetup* TestSerializableClass::junctionBoxSetup()
{
    // Built at the first request, so runs that do not need the tree skip its cost. Later rows find
    // the values earlier rows left behind and have to set their own starting point.
    if (!setup)
        setup = std::make_unique<ESSetup>(nullptr, "ESSetup");
    return setup.get();
}

void TestSerializableClass::cleanupTestCase()
{
    // Qt Test calls cleanupTestCase after the last test function, so no row can still be using the
    // tree.
    setup.reset();
}

void TestSerializableClass::leafText()
{
    TestSetupRoot root;
    // An object below the top writes its fields without the "Type_Setup," prefix; an object
    // without a parent writes it, as the doubles test shows.
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->serialize(),
             QString("SpeedOfSound=0,TvgAt100Percent=20.00,SetupSave=_"));
}

void TestSerializableClass::topLevelTextNamesChildrenByLevel()
{
    TestSetupRoot root;
    root.getUnitSetup()->setChannels({1, 2, 3});
    // The digit in a marker is the depth below the object being written. OptionsSetup sits at
    // level 2 under SetupSetup, and the next level 1 marker closes both. Commas separate fields,
    // so list parts are joined with semicolons, and an empty text still writes its name and equals
    // sign.
    QCOMPARE(root.serialize(),
             QString("Type_Setup,SerializableClass1=SetupSetup,"
                     "SerializableClass2=OptionsSetup,SpeedOfSound=0,TvgAt100Percent=20.00,SetupSave=_,"
                     "SerializableClass1=UnitSetup,Mode=0,Serial=0,LocalSFI=,Channels=1;2;3"));
    QVERIFY(root.serialize().startsWith("Type_Setup,SerializableClass1=SetupSetup,"));
}

void TestSerializableClass::doublesUseSinglePrecisionAndTwoDecimals()
{
    TestOptions options(nullptr);
    // At this size neighbouring float values are 8 apart, so 123456789 becomes 123456792 before
    // the two decimals are added.
    options.setTvgAt100Percent(123456789.0);
    QCOMPARE(options.serialize(), QString("Type_Setup,SpeedOfSound=0,TvgAt100Percent=123456792.00,SetupSave=_"));
    // 0.125 is exact in binary and so a true half at the second decimal; it shows the rounding
    // rule without any representation error.
    options.setTvgAt100Percent(0.125);
    // Qt's fixed notation rounds a half away from zero.
    QVERIFY(options.serialize().contains("TvgAt100Percent=0.13,"));
    options.setTvgAt100Percent(-0.125);
    QVERIFY(options.serialize().contains("TvgAt100Percent=-0.13,"));
    options.setTvgAt100Percent(-3);
    QVERIFY(options.serialize().contains("TvgAt100Percent=-3.00,"));
}

void TestSerializableClass::objectWithoutPropertiesWritesOnlyItsType()
{
    SetupSerializableClass bare(nullptr, "Bare");
    // The comma after the type is written even when no field follows. The child below gives an
    // empty text, since it has neither a type prefix nor properties.
    QCOMPARE(bare.serialize(), QString("Type_Setup,"));
    SetupSerializableClass child(&bare, "Child");
    QCOMPARE(child.serialize(), QString());
}

void TestSerializableClass::unsupportedTypeThrows()
{
    TestUnsupported object;
    QTest::ignoreMessage(QtDebugMsg, "Serialization is not possible! TODO: write appropriate else if statement to support QList<type>!");
    try {
        // A property type without a text form stops the whole text with an exception, so the gap
        // cannot pass unnoticed as a missing field.
        object.serialize();
        QFAIL("no exception");
    } catch (const char* text) {
        QCOMPARE(QString(text), QString("Serialization is not possible!"));
    }
}

void TestSerializableClass::unnamedObjectIsRefused()
{
    QObject parent;
    parent.setObjectName("Owner");
    // The message names the parent, because the object itself has no name by which it could be
    // found.
    QTest::ignoreMessage(QtDebugMsg,
                         "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: \"Owner\"");
    try {
        // Leaving out the name argument counts as not set.
        SetupSerializableClass object(&parent);
        QFAIL("no exception");
    } catch (const char* text) {
        QCOMPARE(QString(text), QString("Object name not set for serializable class"));
    }
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Object name not set"));
    using ThrownText = const char*;
    // The literal "UNINITIALIZED" is the marker for a name that was not set, so passing it
    // explicitly is refused too. The alias is needed because the macro adds its own const to the
    // type.
    QVERIFY_EXCEPTION_THROWN(TestOptions(nullptr, "UNINITIALIZED"), ThrownText);
    // Only the marker is refused: an empty name was given on purpose and is accepted.
    SetupSerializableClass emptyName(nullptr, "");
    QCOMPARE(emptyName.objectName(), QString());
}

void TestSerializableClass::validityTables()
{
    TestSetupRoot root;
    TestOptions* options = root.getSetupSetup()->getOptionsSetup();
    // The two tables start out differently: before any initialisation a property is not valid, yet
    // counts as received valid.
    QVERIFY(!options->isPropertyValid("SpeedOfSound"));
    QVERIFY(options->isPropertyReceivedValid("SpeedOfSound"));

    root.setAllPropertiesValidity(false);
    QVERIFY(!root.isPropertyValid("SetupSetup"));

    // Called on the root, this reaches the leaves at both depths.
    root.initPropertyValidity(true);
    QVERIFY(options->isPropertyValid("SpeedOfSound"));
    QVERIFY(options->isPropertyValid("SetupSave"));
    QVERIFY(root.getUnitSetup()->isPropertyValid("Channels"));
    QVERIFY(!root.isPropertyValid("SetupSetup")); // inner nodes keep no entries
    QVERIFY(!root.getSetupSetup()->isPropertyValid("OptionsSetup"));

    options->setAllPropertiesValidity(false);
    QVERIFY(!options->isPropertyValid("SpeedOfSound"));
    // An unknown name answers false and raises no error, so a misspelt name looks like an invalid
    // property.
    QVERIFY(!options->isPropertyValid("NotAProperty"));

    root.initPropertyReceivedValidity(false);
    QVERIFY(!options->isPropertyReceivedValid("TvgAt100Percent"));
    // The inner node still answers true after the tables were set to false: without an entry,
    // received validity reads as true, where plain validity reads as false.
    QVERIFY(root.isPropertyReceivedValid("SetupSetup"));
}

// A field is name=value with an optional third part for the received validity. Mode starts at 7
// and LocalSFI at "keep", so 7 in a row means that nothing was written. An empty sfi column means
// that LocalSFI is not checked.
void TestSerializableClass::readingFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("receivedValid");
    QTest::addColumn<QString>("sfi");

    QTest::newRow("value with T") << "Mode=3=T" << true << 3 << true << true << "";
    QTest::newRow("value with F") << "Mode=3=F" << true << 3 << true << false << "";
    QTest::newRow("value without flag") << "Mode=2" << true << 2 << true << true << "";
    // Only the flag T stands for true here; x is treated like F and is not an error.
    QTest::newRow("other flag text is false") << "Mode=2=x" << true << 2 << true << false << "";
    // Without an equals sign the field is malformed: reading fails, and Mode keeps its value and
    // stays not valid.
    QTest::newRow("name alone") << "Mode" << false << 7 << false << true << "";
    QTest::newRow("fields before a bad one stay") << "Mode=4,LocalSFI=SD0101,Broken" << false << 4 << true << true << "SD0101";
    // An empty value is well formed. It marks the property as not valid and leaves the stored
    // value alone, so the text counts as read.
    QTest::newRow("empty value invalidates") << "LocalSFI=,Mode=" << true << 7 << false << true << "keep";
    QTest::newRow("unknown names are skipped") << "Nothing=1,Mode=5" << true << 5 << true << true << "";
    QTest::newRow("type field is dropped") << "Type_Setup,Mode=6" << true << 6 << true << true << "";
    // The field is well formed, so reading succeeds and Mode is marked valid, but the stored 7
    // stays because "abc" is no number.
    QTest::newRow("letters do not convert") << "Mode=abc" << true << 7 << true << true << "";
    QTest::newRow("extra parts ignored") << "Mode=1=T=x" << true << 1 << true << true << "";
}

void TestSerializableClass::readingFields()
{
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(int, mode);
    QFETCH(bool, valid);
    QFETCH(bool, receivedValid);
    QFETCH(QString, sfi);

    TestUnit unit(nullptr);
    unit.setMode(7);
    unit.setLocalSFI("keep");
    QCOMPARE(unit.deserialize(text), result);
    QCOMPARE(unit.getMode(), mode);
    QCOMPARE(unit.isPropertyValid("Mode"), valid);
    QCOMPARE(unit.isPropertyReceivedValid("Mode"), receivedValid);
    if (!sfi.isEmpty())
        QCOMPARE(unit.getLocalSFI(), sfi);
}

void TestSerializableClass::fieldWithoutEqualsStopsReading()
{
    TestUnit unit(nullptr);
    // Fields are applied from left to right without a rollback: Mode is already 4 when Serial is
    // found to lack its equals sign, and LocalSFI after it is not reached.
    QVERIFY(!unit.deserialize("Mode=4,Serial,LocalSFI=SD0101"));
    QCOMPARE(unit.getMode(), 4);
    QCOMPARE(unit.getLocalSFI(), QString());
}

void TestSerializableClass::markersReachChildAndGrandchild()
{
    TestSetupRoot root;
    // SetupSetup opens at level 1 and OptionsSetup inside it at level 2, so the next two fields go
    // to the options. The second level 1 marker returns to the root and opens UnitSetup for the
    // rest.
    QVERIFY(root.deserialize("Type_Setup,SerializableClass1=SetupSetup,SerializableClass2=OptionsSetup,"
                             "SpeedOfSound=1480,SetupSave=ab,SerializableClass1=UnitSetup,Mode=2,Channels=4;5"));
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSpeedOfSound(), 1480);
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSetupSave(), QString("ab"));
    QCOMPARE(root.getUnitSetup()->getMode(), 2);
    QCOMPARE(root.getUnitSetup()->getChannels(), QList<int>({4, 5}));

    // A section for a property that holds no child is dropped whole.
    QVERIFY(root.deserialize("SerializableClass1=Nowhere,Mode=3,SerializableClass1=UnitSetup,Mode=1"));
    QCOMPARE(root.getUnitSetup()->getMode(), 1);

    // The inner node reads its own markers from level 1.
    QVERIFY(root.getSetupSetup()->deserialize("SerializableClass1=OptionsSetup,SpeedOfSound=1490"));
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSpeedOfSound(), 1490);

    // A failing child section fails the whole text.
    QVERIFY(!root.deserialize("SerializableClass1=UnitSetup,Mode"));
}

void TestSerializableClass::textRoundTrip()
{
    TestSetupRoot source;
    TestOptions* options = source.getSetupSetup()->getOptionsSetup();
    options->setSpeedOfSound(1510);
    // A third decimal, to show what the text loses: it is written as 12.35.
    options->setTvgAt100Percent(12.345);
    options->setSetupSave("Harbour1");
    // Above 2147483647, so it survives only if the field is read as an unsigned number.
    source.getUnitSetup()->setSerial(4000000000u);
    source.getUnitSetup()->setLocalSFI("SD0108");
    source.getUnitSetup()->setChannels({0, -2});

    TestSetupRoot target;
    QVERIFY(target.deserialize(source.serialize()));
    // Comparing the texts works although a decimal was lost, because writing 12.35 again gives the
    // same digits.
    QCOMPARE(target.serialize(), source.serialize());
    QCOMPARE(target.getSetupSetup()->getOptionsSetup()->getTvgAt100Percent(), 12.35);
    QCOMPARE(target.getUnitSetup()->getSerial(), 4000000000u);
}

void TestSerializableClass::emitAllNotifySignalsEmitsEachLeafPropertyOnce()
{
    TestSetupRoot root;
    TestOptions* options = root.getSetupSetup()->getOptionsSetup();
    options->setSpeedOfSound(1500);
    root.getUnitSetup()->setSerial(7);
    // The spies are attached after the setters above, so those writes are not counted.
    QSignalSpy speed(options, &TestOptions::SpeedOfSoundChanged);
    QSignalSpy tvg(options, &TestOptions::TvgAt100PercentChanged);
    QSignalSpy save(options, &TestOptions::SetupSaveChanged);
    QSignalSpy mode(root.getUnitSetup(), &TestUnit::ModeChanged);
    QSignalSpy serial(root.getUnitSetup(), &TestUnit::SerialChanged);
    QSignalSpy sfi(root.getUnitSetup(), &TestUnit::LocalSFIChanged);
    QSignalSpy channels(root.getUnitSetup(), &TestUnit::ChannelsChanged);
    QSignalSpy node(&root, &TestSetupRoot::SetupSetupChanged);

    // Announces the current values again without changing them: one signal for each scalar
    // property of the leaves, including those still at their defaults. Inner nodes raise none for
    // their child objects.
    root.emitAllNotifySignals();

    QCOMPARE(speed.count(), 1);
    QCOMPARE(speed.at(0).at(0).toInt(), 1500);
    QCOMPARE(tvg.count(), 1);
    QCOMPARE(tvg.at(0).at(0).toDouble(), 20.0);
    QCOMPARE(save.count(), 1);
    QCOMPARE(save.at(0).at(0).toString(), QString("_"));
    QCOMPARE(mode.count(), 1);
    QCOMPARE(serial.count(), 1);
    QCOMPARE(serial.at(0).at(0).toUInt(), 7u);
    QCOMPARE(sfi.count(), 1);
    QCOMPARE(channels.count(), 0); // lists are not re-emitted
    QCOMPARE(node.count(), 0);
}

void TestSerializableClass::singlePropertyRecords()
{
    TestRuntime runtime;
    // The class-qualified call picks the base class function even where a derived class overrides
    // it. A record holds the type, the word SingleProperty, the object names from the top down and
    // name=value. The number keeps its own form, 12.5, and not the two fixed decimals of the
    // complete text.
    QCOMPARE(runtime.SerializableClass::serializeSingleProperty("Heading", 12.5),
             QString("Type_Runtime,SingleProperty,ESRuntime,Heading=12.5"));
    TestSetupRoot root;
    TestOptions* options = root.getSetupSetup()->getOptionsSetup();
    QCOMPARE(options->SerializableClass::serializeSingleProperty("SpeedOfSound", 2),
             QString("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSound=2"));
    QCOMPARE(root.getUnitSetup()->SerializableClass::serializeSingleProperty("Channels", QVariant::fromValue(QList<int>{3, 4})),
             QString("Type_Setup,SingleProperty,ESSetup,UnitSetup,Channels=3;4"));
    options->setSpeedOfSound(1450);
    // Here the value is read from the property itself, where the call above was handed one.
    QCOMPARE(options->SerializableClass::serializeSinglePropertyByName("SpeedOfSound"),
             QString("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSound=1450"));
    QCOMPARE(options->getSpeedOfSound(), 1450);
}

void TestSerializableClass::recordAppliedOnRootReachesLeaf()
{
    TestSetupRoot root;
    bool ok = false;
    // The first object name has to be that of the top object, and each further name selects a
    // child. The result is the object that owns the property, not the one that received the
    // record.
    SerializableClass* target =
        root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSound=2", &ok);
    QVERIFY(ok);
    QCOMPARE(target, root.getSetupSetup()->getOptionsSetup());
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSpeedOfSound(), 2);
    QVERIFY(root.getSetupSetup()->getOptionsSetup()->isPropertyValid("SpeedOfSound"));

    // A two-field record goes to the receiving object itself.
    target = root.getUnitSetup()->applyPropertyRecord("Type_Setup,Mode=2", &ok);
    QVERIFY(ok);
    QCOMPARE(target, root.getUnitSetup());
    QCOMPARE(root.getUnitSetup()->getMode(), 2);

    // The x in the middle becomes 0 and keeps its place, so the parts after it do not move up.
    QVERIFY(root.deserializeSingleProperty("Type_Setup,SingleProperty,ESSetup,UnitSetup,Channels=7;x;9"));
    QCOMPARE(root.getUnitSetup()->getChannels(), QList<int>({7, 0, 9}));
}

void TestSerializableClass::recordAppliedOnLeafIsHandedUpOnce()
{
    TestSetupRoot root;
    bool ok = false;
    TestOptions* options = root.getSetupSetup()->getOptionsSetup();
    // The path starts at ESSetup, which this leaf is not, so the record goes to the top object and
    // is resolved from there. The target is a sibling branch of the receiver.
    SerializableClass* target =
        options->applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,LocalSFI=SD0200", &ok);
    QVERIFY(ok);
    QCOMPARE(target, root.getUnitSetup());
    QCOMPARE(root.getUnitSetup()->getLocalSFI(), QString("SD0200"));
}

// Each record is broken in one way. The debug line column is empty where the refusal is silent.
void TestSerializableClass::recordFailures_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("debugLine");
    QTest::newRow("type only") << "Type_Setup" << "";
    // The path below the top is correct, so the wrong top name alone causes the refusal.
    QTest::newRow("unknown top object") << "Type_Setup,SingleProperty,Other,SetupSetup,OptionsSetup,SpeedOfSound=2"
                                        << "SerializableClass::applyPropertyRecord - no object named Other here, record refused: "
                                           "Type_Setup,SingleProperty,Other,SetupSetup,OptionsSetup,SpeedOfSound=2";
    QTest::newRow("unknown child") << "Type_Setup,SingleProperty,ESSetup,Nowhere,SpeedOfSound=2" << "";
    // Mode holds a number and not an object, so the path cannot continue through it to Serial.
    QTest::newRow("path through a value") << "Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode,Serial=2" << "";
    QTest::newRow("no equals") << "Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode" << "";
    QTest::newRow("unknown property") << "Type_Setup,SingleProperty,ESSetup,UnitSetup,Speed=1" << "";
    QTest::newRow("object field only") << "Type_Setup,SingleProperty,ESSetup" << "";
}

void TestSerializableClass::recordFailures()
{
    QFETCH(QString, record);
    QFETCH(QString, debugLine);
    TestSetupRoot root;
    // A copy of the complete text, compared at the end to show that no refused record changed a
    // value in the tree.
    const QString before = root.serialize();
    if (!debugLine.isEmpty()) {
        // One registration covers one printed line, and two calls on the root follow, so the line
        // is registered twice.
        QTest::ignoreMessage(QtDebugMsg, debugLine.toUtf8().constData());
        // The leaf hands the record up once; the top object refuses it.
        QTest::ignoreMessage(QtDebugMsg, debugLine.toUtf8().constData());
    }
    // Preset to the opposite of the expected result, so a function that forgot to write it would
    // be noticed.
    bool ok = true;
    QCOMPARE(root.applyPropertyRecord(record, &ok), static_cast<SerializableClass*>(nullptr));
    QVERIFY(!ok);
    QVERIFY(!root.deserializeSingleProperty(record));
    if (!debugLine.isEmpty()) {
        // The same record given to a leaf prints the line once more, not once for each level it
        // passes.
        QTest::ignoreMessage(QtDebugMsg, debugLine.toUtf8().constData());
        ok = true;
        QCOMPARE(root.getSetupSetup()->getOptionsSetup()->applyPropertyRecord(record, &ok),
                 static_cast<SerializableClass*>(nullptr));
        QVERIFY(!ok);
    }
    QCOMPARE(root.serialize(), before);
}

void TestSerializableClass::recordWithEmptyValueInvalidates()
{
    TestSetupRoot root;
    TestUnit* unit = root.getUnitSetup();
    unit->setLocalSFI("SD0108");
    // Starts as valid, so the change to not valid can be seen.
    unit->setPropertyValid("LocalSFI", true);
    QSignalSpy changed(unit, &TestUnit::LocalSFIChanged);
    bool ok = false;
    QCOMPARE(root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,LocalSFI=", &ok),
             static_cast<SerializableClass*>(unit));
    // An empty value is a proper message that the property has no valid value, and therefore
    // counts as applied.
    QVERIFY(ok);
    QCOMPARE(unit->getLocalSFI(), QString("SD0108"));
    QVERIFY(!unit->isPropertyValid("LocalSFI"));
    QCOMPARE(changed.count(), 1); // rewritten with its own value
}

void TestSerializableClass::recordWithUnconvertibleValue()
{
    TestSetupRoot root;
    TestUnit* unit = root.getUnitSetup();
    unit->setMode(1);
    bool ok = true;
    // A target together with ok being false means that the property was found but the value could
    // not be stored. A null result means that the record was not applied to an object, so callers
    // need to look at both.
    QCOMPARE(root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode=abc", &ok),
             static_cast<SerializableClass*>(unit));
    QVERIFY(!ok);
    QCOMPARE(unit->getMode(), 1);
    QVERIFY(unit->isPropertyValid("Mode"));
}

void TestSerializableClass::recordForUnknownPropertyThrows()
{
    TestUnit unit(nullptr);
    QTest::ignoreMessage(QtDebugMsg, "NO SUCH PROPERTY: SerializableClass::serializeSingleProperty");
    try {
        // Writing a record for an unknown name throws, whereas applying one from outside merely
        // reports a failure: the name here comes from the program itself.
        unit.SerializableClass::serializeSingleProperty("Nothing", 1);
        QFAIL("no exception");
    } catch (const char* text) {
        QCOMPARE(QString(text), QString("Tried to serialize property that does not exist"));
    }
}

void TestSerializableClass::timestamps()
{
    TestSetupRoot root;
    TestUnit* unit = root.getUnitSetup();
    bool ok = false;
    // The number in brackets after the name is the time stamp, here 5, which is kept per property.
    QVERIFY(root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode(5)=1", &ok));
    QVERIFY(ok);
    QCOMPARE(unit->getMode(), 1);
    QCOMPARE(unit->receivedTimestamp("Mode"), qint64(5));

    QTest::ignoreMessage(QtDebugMsg, "Mode   Timestamp too old: 4  Current timestamp: 5");
    // 4 is older than the stored 5, so the record is refused as a whole, with a null target and
    // the value unchanged.
    QCOMPARE(root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode(4)=2", &ok),
             static_cast<SerializableClass*>(nullptr));
    QVERIFY(!ok);
    QCOMPARE(unit->getMode(), 1);

    // An equal time stamp is accepted; only a smaller one counts as too old.
    QVERIFY(root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode(5)=3", &ok));
    QCOMPARE(unit->getMode(), 3);

    // A stamp that is not a number reads as 0, which is older than 5 and is refused for that
    // reason.
    QTest::ignoreMessage(QtDebugMsg, "Mode   Timestamp too old: 0  Current timestamp: 5");
    QVERIFY(!root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode(x)=4", &ok));
    QCOMPARE(unit->getMode(), 3);

    // A record without a time stamp is applied and leaves the table as it was.
    QVERIFY(root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode=6", &ok));
    QCOMPARE(unit->getMode(), 6);
    QCOMPARE(unit->receivedTimestamp("Mode"), qint64(5));

    // Clearing works down the whole tree, and -1 is the answer for a property without a stored
    // stamp.
    root.initReceivedTimestampHash();
    QCOMPARE(unit->receivedTimestamp("Mode"), qint64(-1));
    QCOMPARE(unit->receivedTimestamp("Serial"), qint64(-1));
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->receivedTimestamp("SpeedOfSound"), qint64(-1));

    // The runtime kind keeps no table.
    TestRuntime runtime;
    QVERIFY(runtime.deserializeSingleProperty("Type_Runtime,SingleProperty,ESRuntime,Heading(9)=1.5"));
    QCOMPARE(runtime.receivedTimestamp("Heading"), qint64(-1));
    // Stamp 1 after stamp 9 would be too old for a setup object; with nothing stored there is
    // nothing to compare, and the value is taken.
    QVERIFY(runtime.deserializeSingleProperty("Type_Runtime,SingleProperty,ESRuntime,Heading(1)=2.5"));
    QCOMPARE(runtime.getHeading(), 2.5);
}

void TestSerializableClass::timestampedValueWinsOverCompleteText()
{
    TestSetupRoot root;
    TestUnit* unit = root.getUnitSetup();
    bool ok = false;
    root.applyPropertyRecord("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode(7)=2", &ok);
    // A complete text carries no time stamps, so it cannot show that it is newer. A property that
    // was set by a stamped record keeps its value.
    QTest::ignoreMessage(QtDebugMsg, "NOT ACCEPTING new value because of timestamp, PROPERTY: Mode   TIMESTAMP:7");
    QVERIFY(root.deserialize("Type_Setup,SerializableClass1=UnitSetup,Mode=1,Serial=3"));
    QCOMPARE(unit->getMode(), 2);
    // The refusal concerns the one property: Serial in the same text has no stamp and is taken.
    QCOMPARE(unit->getSerial(), 3u);
    // Forgetting the stamps lets the same text through again.
    root.initReceivedTimestampHash();
    QVERIFY(root.deserialize("Type_Setup,SerializableClass1=UnitSetup,Mode=1"));
    QCOMPARE(unit->getMode(), 1);
}

// Records naming invented properties keep no time stamps, however many arrive.
void TestSerializableClass::timestampsOfUnknownPropertiesAreNotKept()
{
    TestSetupRoot root;
    TestUnit* unit = root.getUnitSetup();
    bool ok = true;
    for (int i = 0; i < 10000; ++i) {
        // Every record has a new name and a rising stamp, so a table that stored names before
        // checking them would grow by 10000 entries.
        const QString record = QStringLiteral("Type_Setup,SingleProperty,ESSetup,UnitSetup,Invented%1(%2)=1").arg(i).arg(i + 1);
        QCOMPARE(root.applyPropertyRecord(record, &ok), static_cast<SerializableClass*>(nullptr));
        QVERIFY(!ok);
    }
    for (int i = 0; i < 10000; ++i)
        QCOMPARE(unit->receivedTimestamp(QStringLiteral("Invented%1").arg(i)), qint64(-1));
    // A declared property is still stamped after the flood of invented ones.
    QVERIFY(unit->deserializeSingleProperty("Type_Setup,SingleProperty,ESSetup,UnitSetup,Mode(3)=2"));
    QCOMPARE(unit->receivedTimestamp("Mode"), qint64(3));
}

void TestSerializableClass::doublesOutsideSinglePrecisionRefused_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("1e300") << "1e300";
    QTest::newRow("-1e300") << "-1e300";
    // The largest float is about 3.4028e38, so this value is just too wide, although it is an
    // ordinary double.
    QTest::newRow("just beyond the float range") << "3.5e38";
    // Qt's text conversion accepts nan and inf as doubles, so a successful conversion alone does
    // not make a value usable.
    QTest::newRow("nan") << "nan";
    QTest::newRow("inf") << "inf";
    QTest::newRow("-inf") << "-inf";
}

// Doubles are held in single precision: a received value beyond it changes nothing, whether it comes as a
// single-property record, in a complete text or from a file, and is never written back or announced.
void TestSerializableClass::doublesOutsideSinglePrecisionRefused()
{
    QFETCH(QString, value);
    TestOptions options(nullptr);
    options.setTvgAt100Percent(20);
    QSignalSpy changed(&options, &TestOptions::TvgAt100PercentChanged);
    const QString debugLine = "Value outside the single-precision range refused: TvgAt100Percent=" + value;

    bool ok = true;
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    // The property was found, so the target is returned, and the refusal shows in ok alone.
    QCOMPARE(options.applyPropertyRecord("Type_Setup,TvgAt100Percent=" + value, &ok), &options);
    QVERIFY(!ok);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    // A complete text still counts as read when one of its values is refused; the debug line is
    // the only sign of it.
    QVERIFY(options.deserialize("Type_Setup,TvgAt100Percent=" + value));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    options.deserializeFileText("TvgAt100Percent=" + value, {});

    QCOMPARE(changed.count(), 0);
    QCOMPARE(options.getTvgAt100Percent(), 20.0);
    QCOMPARE(options.serialize(), QString("Type_Setup,SpeedOfSound=0,TvgAt100Percent=20.00,SetupSave=_"));

    // A refusal leaves nothing behind that would block the next value in range.
    QVERIFY(options.applyPropertyRecord("Type_Setup,TvgAt100Percent=3.5", &ok));
    QVERIFY(ok);
    QCOMPARE(options.getTvgAt100Percent(), 3.5);
    QCOMPARE(changed.count(), 1);
}

// Builds a row for each setting, each way it can arrive and each value of its type: 16 values for
// the int settings and 9 for the unsigned one, 123 rows altogether.
void TestSerializableClass::wholeNumbersOutsideTheirTypeRefused_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("kept");

    // Qt's conversion skips Unicode blanks around a number too: a no-break space (U+00A0, byte 0xA0 of a
    // Latin-1 record) and an ideographic space (U+3000).
    const QString nbsp(QChar(0x00A0));
    const QString ideographic(QChar(0x3000));
    // Surrounds the int limits: 2147483647 and -2147483648 are kept, and their neighbours one step
    // outside are refused. 4294967297 and -4294967294 would be cut to the harmless looking 1 and
    // 2. The numbers of twenty digits do not fit 64 bits either, so a check by way of a wider
    // integer would not convert them at all.
    const QList<QPair<QString, bool>> intValues = {
        {"2147483648", false},  {"4294967297", false},  {"-4294967294", false}, {"99999999999", false},
        {"-2147483649", false}, {"99999999999999999999", false}, {"2147483647", true}, {"-2147483648", true},
        {"+2147483648", false}, {"+99999999999999999999", false}, {nbsp + "4294967297", false},
        {"4294967297" + nbsp, false}, {ideographic + "4294967297", false},
        {nbsp + "-4294967294" + nbsp, false}, {nbsp + "99999999999999999999", false},
        {nbsp + "-2147483648" + ideographic, true}};
    // The unsigned limit is 4294967295. The -1 is listed because it would wrap round to exactly
    // that value, and 2147483648, refused for an int, is kept here.
    const QList<QPair<QString, bool>> uintValues = {
        {"4294967297", false}, {"-1", false}, {"99999999999", false}, {"4294967295", true}, {"2147483648", true},
        {nbsp + "4294967297", false}, {"4294967297" + ideographic, false}, {nbsp + "-1", false},
        {ideographic + "4294967295" + nbsp, true}};
    // A setting is listed with the ways tested for it: the runtime offset has no file row, and
    // HistoryShowChannel has nothing but a file row.
    const QList<QPair<QString, QStringList>> roads = {
        {"ScalesDepth", {"single record", "complete record", "settings file"}},
        {"UtcToLocalDateTimeSecsOffset", {"single record", "complete record"}},
        {"HistoryShowChannel", {"settings file"}},
        {"KX70SerialNumber", {"single record", "complete record", "settings file"}},
    };
    for (const auto& setting : roads) {
        const auto& values = setting.first == "KX70SerialNumber" ? uintValues : intValues;
        for (const QString& road : setting.second) {
            for (const auto& value : values) {
                // The blanks are spelt out in the row name, as they could not be told apart in the
                // test output.
                const QString shown = QString(value.first).replace(nbsp, "[no-break space]")
                                          .replace(ideographic, "[ideographic space]");
                QTest::newRow(qPrintable(setting.first + " " + road + " " + shown))
                    << setting.first << road << value.first << value.second;
            }
        }
    }
}

// Qt's property write would cut a whole number to the property's width (ScalesDepth=4294967297 stored as 1,
// feet): a number that does not fit is refused with one line, whether it comes in a junction-box setup or
// runtime record or from a settings file of either unit, and whatever blanks stand around it, and the property
// keeps its value and validity.
void TestSerializableClass::wholeNumbersOutsideTheirTypeRefused()
{
    QFETCH(QString, setting);
    QFETCH(QString, road);
    QFETCH(QString, value);
    QFETCH(bool, kept);

    ESRuntime runtime(nullptr, "ESRuntime");
    ESOtherLocalSettings local(nullptr, "OtherLocalSettings");
    // Owner holds the property, and root is the object that receives the text. The two strings are
    // the beginnings of a record, to which name=value is added.
    struct Road {
        SerializableClass* owner;
        SerializableClass* root;
        QString singleRecord;
        QString completeRecord;
    };
    // The starting values suit HistoryShowChannel, which needs no record beginnings because it
    // comes from a file alone.
    Road target {&local, &local, QString(), QString()};
    if (setting == "ScalesDepth")
        target = {junctionBoxSetup()->getSetupSetup()->OptionsSetup(), junctionBoxSetup(),
                  "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,",
                  "Type_Setup,SerializableClass1=SetupSetup,SerializableClass2=OptionsSetup,"};
    else if (setting == "KX70SerialNumber")
        target = {junctionBoxSetup()->getKX70Setup(), junctionBoxSetup(), "Type_Setup,SingleProperty,ESSetup,KX70Setup,",
                  "Type_Setup,SerializableClass1=KX70Setup,"};
    else if (setting == "UtcToLocalDateTimeSecsOffset")
        target = {&runtime, &runtime, "Type_Runtime,SingleProperty,ESRuntime,", "Type_Runtime,"};
    const QByteArray name = setting.toLatin1();
    const QMetaProperty property = target.owner->metaObject()->property(target.owner->metaObject()->indexOfProperty(name));
    // 3 differs from the 1 and 2 that cut numbers would leave, and from each value in the lists,
    // so a wrong write and a missing one can be told apart.
    QVERIFY(target.owner->setProperty(name, 3));
    // Starts as not valid, so that an accepted value has to turn it to valid and a refused one
    // must not.
    target.owner->setPropertyValid(setting, false);
    // The signal is known only at run time, so it is passed as text. The leading "2" is the code
    // that the SIGNAL macro puts before a signature. The spy comes after the write of 3 and does
    // not count it.
    QSignalSpy changed(target.owner, QByteArray("2" + property.notifySignal().methodSignature()).constData());
    QVERIFY(changed.isValid());

    const QString pair = setting + "=" + value;
    if (!kept) {
        const QString type = property.userType() == QMetaType::UInt ? "uint" : "int";
        // A settings file is read trimmed: the blanks at its very end never reach the check.
        const QString logged = road == "settings file" ? pair.trimmed() : pair;
        const QString line = "Value outside the " + type + " range refused: " + logged;
        // The pattern is anchored at both ends, so extra text in the message fails the row, and
        // escaped because values such as +2147483648 contain pattern characters.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(line) + "$"));
    }
    if (road == "single record") {
        // The single record reports the refusal in its result, while the complete text below
        // returns true either way.
        QCOMPARE(target.root->deserializeSingleProperty(target.singleRecord + pair), kept);
    } else if (road == "complete record") {
        QVERIFY(target.root->deserialize(target.completeRecord + pair));
    } else {
        // Written to the path the object itself reports, so loadFromFile finds it there.
        QFile file(target.owner->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(pair.toUtf8());
        // Closing flushes the text; the object opens the file on its own in the next step.
        file.close();
        target.owner->loadFromFile({});
        // Removed so that objects built for later rows do not start with this row's value.
        QFile::remove(target.owner->filePath());
    }

    // A kept number loses the blanks around it. No kept value has a plus sign, so the trimmed
    // input is exactly the text of the stored number.
    QCOMPARE(target.owner->property(name).toString(), kept ? value.trimmed() : QString("3"));
    QCOMPARE(target.owner->isPropertyValid(setting), kept);
    // Each kept value differs from 3, so one change signal is expected for it; a refused value
    // must raise none.
    QCOMPARE(changed.count(), kept ? 1 : 0);
}

// A list keeps its own rule: a part that is no int, too wide included, is read as 0.
void TestSerializableClass::intListPartsBeyondIntReadAsZero()
{
    TestUnit unit(nullptr);
    // The first and third parts lie just beyond what an int holds on either side and become 0,
    // while 2147483647 just fits. The list as a whole is accepted without a debug line.
    QVERIFY(unit.deserialize("Channels=4294967297;2;-2147483649;2147483647"));
    QCOMPARE(unit.getChannels(), QList<int>({0, 2, 0, 2147483647}));
    unit.deserializeFileText("Channels=99999999999;3", {});
    QCOMPARE(unit.getChannels(), QList<int>({0, 3}));
}

QTEST_GUILESS_MAIN(TestSerializableClass)
#include "tst_serializableclass.moc"
