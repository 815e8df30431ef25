/*
 * Exercises the ESRuntime data class through its Qt meta-object and its text records. Loops over
 * the meta-properties start at index 1, because index 0 is the objectName inherited from QObject,
 * so a property's place in propertyNames or in a list of spies is its meta index minus one.
 * Records enter through deserialize and leave through serialize as Name=value=flag fields. Two
 * states are kept apart: valid, which depends on whether a value was carried, and received valid,
 * which is the T or F flag. Each test builds its own object, so nothing passes from one test to
 * the next.
 */
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include "DataClassChecks.h"
#include "data/ESRuntime.h"

using DataClassChecks::classInfoText;

namespace {

// The 29 names stand in declaration order. A property added to the class needs its name at the
// matching place here, because propertiesInOrderWithTheirTypes compares both the count and each
// position.
const QStringList propertyNames = {
    "DepthSurface", "DepthKeel", "DepthTransducer", "DepthSurfaceCh1", "DepthKeelCh1", "DepthTransducerCh1",
    "DepthSurfaceCh2", "DepthKeelCh2", "DepthTransducerCh2", "LatitudeDegreesSigned", "LongitudeDegreesSigned",
    "SpeedGPS", "SpeedSOGLog", "SpeedSTWLog", "Heading", "ROT", "LOGDepth", "UtcDateTime",
    "UtcToLocalDateTimeSecsOffset", "Cu24V", "Cu5V", "Cu3V3", "Jb24V", "Jb5V", "Jb3V3", "Transceiver5V",
    "TransceiverPowerSupply", "Transceiver30V", "TransceiverDCTransmit"};

// Outside this list UtcToLocalDateTimeSecsOffset is an int and the remaining properties are
// doubles, which is how the expected type is chosen below.
const QStringList textProperties = {"LatitudeDegreesSigned", "LongitudeDegreesSigned", "UtcDateTime"};

// A distinct value per property, of the property's own type.
QVariant distinctValue(int index, int type)
{
    // The index keeps the values apart, so a setter that stored into another property's field
    // would be noticed. Index 1, DepthSurface, gives 1.25; index 10, LatitudeDegreesSigned, gives
    // "text 10"; index 19, the seconds offset, gives 119. None of them equals the empty text or
    // zero of a fresh object.
    switch (type) {
    case QMetaType::QString:
        return QStringLiteral("text %1").arg(index);
    case QMetaType::Int:
        return 100 + index;
    default:
        // A quarter has an exact binary form, so the value read back can be compared without a
        // rounding margin.
        return index + 0.25;
    }
}

} // namespace

class TestESRuntime : public QObject
{
    Q_OBJECT

private slots:
    void propertiesInOrderWithTheirTypes();
    void classInfoFollowsProperties();
    // Qt Test calls the function with the _data suffix first to fill the rows, then runs
    // metadataTextsVerbatim once for each row.
    void metadataTextsVerbatim_data();
    void metadataTextsVerbatim();
    void startsInvalidAndReceivedValid();
    void runtimeRecordWritesValuesAndFlags();
    void recordKeepsValuesItDoesNotCarry();
    void everyWriteStoresAndEmits();
    void communicationLossInvalidatesAndReEmits();
    void sideInformationListsVerbatim();
    void sideInformationListsFollowTheTable();
    void sideInformationPositions();
};

// Names are compared by position and not looked up, so two swapped properties fail even though
// both exist.
void TestESRuntime::propertiesInOrderWithTheirTypes()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    const QMetaObject* meta = runtime.metaObject();
    QCOMPARE(runtime.objectName(), QString("ESRuntime"));
    QCOMPARE(runtime.getTypeName(), QString("Type_Runtime"));
    // The count also shows that no class between QObject and ESRuntime adds a property, which the
    // index shift by one relies on.
    QCOMPARE(meta->propertyCount() - 1, propertyNames.size());
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = property.name();
        QCOMPARE(name, propertyNames.at(i - 1));
        const char* expectedType = textProperties.contains(name) ? "QString"
            : name == "UtcToLocalDateTimeSecsOffset"             ? "int"
                                                                 : "double";
        QCOMPARE(property.typeName(), expectedType);
        QVERIFY(property.isWritable());
        QVERIFY(property.hasNotifySignal());
        // Signal name and argument type are both derived from the property: Heading must pair with
        // HeadingChanged(double), UtcDateTime with UtcDateTimeChanged(QString).
        QCOMPARE(QString(property.notifySignal().methodSignature()),
                 name + "Changed(" + expectedType + ")");
    }
}

// An entry per property, in the properties' order, then the side-information lists.
void TestESRuntime::classInfoFollowsProperties()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    const QMetaObject* meta = runtime.metaObject();
    // Skips entries inherited from base classes, so that the first entry after the offset belongs
    // to the first property.
    const int offset = meta->classInfoOffset();
    const int properties = meta->propertyCount() - 1;
    // The helper reports a fault as text, so an empty string is the passing result.
    QCOMPARE(DataClassChecks::classInfoStructureFault(meta, properties), QString());
    const QStringList extra = {"SetupInformationA", "SetupInformationToDisplayA", "SetupInformationB",
                               "SetupInformationToDisplayB", "SetupInformationC", "SetupInformationToDisplayC"};
    // With 29 properties and six side-information entries the class must add exactly 35. An extra
    // entry among the first 29 would break the pairing of property and entry that
    // sideInformationPositions uses.
    QCOMPARE(meta->classInfoCount() - offset, properties + extra.size());
    for (int i = 0; i < extra.size(); ++i)
        QCOMPARE(QString(meta->classInfo(offset + properties + i).name()), extra.at(i));
}

// Whole texts are compared, so the order of the attributes and the spaces between them count as
// much as their values.
void TestESRuntime::metadataTextsVerbatim_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::newRow("depth") << "DepthSurface"
                           << "type=runtime name=DepthSurface nameToDisplay=DPTH_Blw_Surface unit=m measurement=depth changeable=true";
    QTest::newRow("channel depth") << "DepthTransducerCh2"
                                   << "type=runtime name=DepthTransducerCh2 nameToDisplay=DPTH_Blw_Trans unit=m measurement=depth changeable=true shownOnSideInfo=false";
    // The degree sign is a character escape in a narrow literal, so fromUtf8 gives the right text
    // only if the compiler encodes such literals as UTF-8.
    QTest::newRow("degree sign") << "LatitudeDegreesSigned"
                                 << QString::fromUtf8("type=runtime name=LatitudeDegreesSigned nameToDisplay=Latitude_\u00b0 isNumeric=false shownOnSideInfo=false");
    QTest::newRow("heading") << "Heading" << QString::fromUtf8("type=runtime name=Heading unit=\u00b0");
    QTest::newRow("rate of turn") << "ROT" << QString::fromUtf8("type=runtime name=ROT nameToDisplay=ROT_\u00b0/min");
    QTest::newRow("offset default") << "UtcToLocalDateTimeSecsOffset"
                                    << "type=runtime name=UtcToLocalDateTimeSecsOffset nameToDisplay=UtcToLocalDateTimeSecsOffset isNumeric=true shownOnSideInfo=false defaultValue=0";
    // This validator contains semicolons itself, so a property's metadata cannot be split at ';'
    // the way the side-information lists are.
    QTest::newRow("validator") << "Cu24V"
                               << "type=runtime name=Cu24V nameToDisplay=Display_24V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false validator=float;21.0;28";
    QTest::newRow("last") << "TransceiverDCTransmit"
                          << "type=runtime name=TransceiverDCTransmit nameToDisplay=Transceiver_Transmitted_DC unit=V measurement=other changeable=false shownOnSideInfo=false";
}

void TestESRuntime::metadataTextsVerbatim()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    ESRuntime runtime(nullptr, "ESRuntime");
    QCOMPARE(classInfoText(runtime, property), text);
}

// A new object holds no values yet but already counts as received valid, so a T flag alone does
// not mean that a value is present.
void TestESRuntime::startsInvalidAndReceivedValid()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    const QMetaObject* meta = runtime.metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = property.name();
        QVERIFY2(!runtime.isPropertyValid(name), qPrintable(name));
        QVERIFY2(runtime.isPropertyReceivedValid(name), qPrintable(name));
        const QVariant value = property.read(&runtime);
        if (property.userType() == QMetaType::QString)
            QCOMPARE(value.toString(), QString());
        else
            QCOMPARE(value.toDouble(), 0.0);
    }
    // A record of a fresh object: every value empty, every flag "T", up to the last property.
    const QString last = meta->property(meta->propertyCount() - 1).name();
    // The value field between the two equals signs is empty because the property is not valid,
    // even though its getter returns 0.0.
    QVERIFY(runtime.serialize().startsWith("Type_Runtime,DepthSurface==T,DepthKeel==T,DepthTransducer==T,"));
    QVERIFY2(runtime.serialize().endsWith("," + last + "==T"), qPrintable(runtime.serialize()));
}

// Value and flag are independent: DepthKeel=3.00=F stores 3.0 and makes the property valid, while
// the F clears only its received-valid state.
void TestESRuntime::runtimeRecordWritesValuesAndFlags()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    // The spies must exist before deserialize runs, since a spy records only what is emitted after
    // its construction.
    QSignalSpy surface(&runtime, &ESRuntime::DepthSurfaceChanged);
    QSignalSpy keel(&runtime, &ESRuntime::DepthKeelChanged);

    QVERIFY(runtime.deserialize("Type_Runtime,DepthSurface=12.30=T,DepthKeel=3.00=F"));

    QCOMPARE(runtime.getDepthSurface(), 12.3);
    QCOMPARE(runtime.getDepthKeel(), 3.0);
    QVERIFY(runtime.isPropertyValid("DepthSurface"));
    QVERIFY(runtime.isPropertyReceivedValid("DepthSurface"));
    QVERIFY(runtime.isPropertyValid("DepthKeel"));
    QVERIFY(!runtime.isPropertyReceivedValid("DepthKeel"));
    QCOMPARE(surface.size(), 1);
    QCOMPARE(surface.at(0).at(0).toDouble(), 12.3);
    QCOMPARE(keel.size(), 1);
    QCOMPARE(keel.at(0).at(0).toDouble(), 3.0);
    // A property that the record does not mention stays as it was, here invalid.
    QVERIFY(!runtime.isPropertyValid("DepthTransducer"));
}

// Feeds two records in turn. An empty value, as in DepthSurface==T, withdraws validity but leaves
// the old 12.3 in the getter, while a property missing from the second record keeps its value,
// validity and flag.
void TestESRuntime::recordKeepsValuesItDoesNotCarry()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    QVERIFY(runtime.deserialize("Type_Runtime,DepthSurface=12.30=T,DepthKeel=3.00=F,LatitudeDegreesSigned=54.3215=T,"
                                "UtcToLocalDateTimeSecsOffset=3600=T"));
    // The next record carries the surface depth without a value and nothing else.
    QVERIFY(runtime.deserialize("Type_Runtime,DepthSurface==T"));

    QVERIFY(!runtime.isPropertyValid("DepthSurface"));
    QCOMPARE(runtime.getDepthSurface(), 12.3);
    QCOMPARE(runtime.getDepthKeel(), 3.0);
    QVERIFY(runtime.isPropertyValid("DepthKeel"));
    QVERIFY(!runtime.isPropertyReceivedValid("DepthKeel"));
    QCOMPARE(runtime.getLatitudeDegreesSigned(), QString("54.3215"));
    QCOMPARE(runtime.getUtcToLocalDateTimeSecsOffset(), 3600);
    QVERIFY(runtime.isPropertyValid("UtcToLocalDateTimeSecsOffset"));
    // Field 0 is the type name, so fields 1 and 2 are the first two properties. The surface depth
    // is written empty although 12.3 is still stored, because serialize goes by validity.
    QCOMPARE(runtime.serialize().section(',', 1, 2), QString("DepthSurface==T,DepthKeel=3.00=F"));
}

// All writes come first and the checks follow in a second pass, so a write that reached another
// property's storage or signal shows up as a wrong value or as a count other than two.
void TestESRuntime::everyWriteStoresAndEmits()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    const QMetaObject* meta = runtime.metaObject();
    // QSignalSpy is a QObject and cannot be copied into a list, so pointers are stored.
    QList<QSignalSpy*> spies;
    for (int i = 1; i < meta->propertyCount(); ++i)
        spies.append(new QSignalSpy(&runtime, meta->property(i).notifySignal()));

    // Each value written twice: the same value must be announced twice.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = distinctValue(i, property.userType());
        QVERIFY(property.write(&runtime, value));
        QVERIFY(property.write(&runtime, value));
    }
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The same index and type give the same value again, so nothing has to be remembered from
        // the writing pass.
        const QVariant value = distinctValue(i, property.userType());
        QCOMPARE(property.read(&runtime), value);
        QSignalSpy* spy = spies.at(i - 1);
        // A setter that skipped unchanged values would give one signal here and fail.
        QVERIFY2(spy->size() == 2, property.name());
        QCOMPARE(spy->at(0).at(0), value);
        QCOMPARE(spy->at(1).at(0), value);
    }
    qDeleteAll(spies);
}

// What the received-data controller does when the junction box falls silent.
void TestESRuntime::communicationLossInvalidatesAndReEmits()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    QVERIFY(runtime.deserialize("Type_Runtime,DepthSurface=12.30=T,Heading=271.50=T,UtcDateTime=2024-03-05T10:00:00Z=T,"
                                "UtcToLocalDateTimeSecsOffset=3600=T"));
    const QMetaObject* meta = runtime.metaObject();
    // Attached after the record has been read, so the signals from loading it do not count towards
    // the single emission expected below.
    QList<QSignalSpy*> spies;
    for (int i = 1; i < meta->propertyCount(); ++i)
        spies.append(new QSignalSpy(&runtime, meta->property(i).notifySignal()));

    // Validity is withdrawn before the signals go out, so a slot that asks isPropertyValid while
    // handling one already gets false.
    runtime.setAllPropertiesValidity(false);
    runtime.emitAllNotifySignals();

    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVERIFY2(!runtime.isPropertyValid(property.name()), property.name());
        QSignalSpy* spy = spies.at(i - 1);
        // Exactly one signal also means that the validity change announces nothing by itself.
        QVERIFY2(spy->size() == 1, property.name());
        QCOMPARE(spy->at(0).at(0), property.read(&runtime));
    }
    QCOMPARE(runtime.getDepthSurface(), 12.3);
    QCOMPARE(runtime.getUtcDateTime(), QString("2024-03-05T10:00:00Z"));
    // indexOf gives 18, the spy's own position. The argument is the stored 3600, so the last known
    // value is announced and not a zero.
    QCOMPARE(spies.at(propertyNames.indexOf("UtcToLocalDateTimeSecsOffset"))->at(0).at(0).toInt(), 3600);
    qDeleteAll(spies);
}

// The entries that the pages of the units in service store by index keep their texts and places; a new entry
// goes after them.
void TestESRuntime::sideInformationListsVerbatim()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    const QStringList shippedTexts = QString("Alarm_Shallow;Alert_Deep;Draft;Mark;Gain;TVG;Pic_Speed;Range;Show_Marks;"
                                             "Mark_Type;Power;Frequency;Auto_Functions;Printing")
                                         .split(';');
    // Differs from the list for A and B only in the fifth text, Gain_Ch1 in place of Gain.
    const QStringList shippedTextsC = QString("Alarm_Shallow;Alert_Deep;Draft;Mark;Gain_Ch1;TVG;Pic_Speed;Range;"
                                              "Show_Marks;Mark_Type;Power;Frequency;Auto_Functions;Printing")
                                          .split(';');
    // Keeps the first 14 entries, so an entry added at the end of a list passes here, while one
    // inserted, renamed or moved among them fails.
    const auto shipped = [&runtime, &shippedTexts](const QString& entry) {
        return classInfoText(runtime, entry).split(';').mid(0, shippedTexts.size());
    };
    QCOMPARE(shipped("SetupInformationToDisplayA"), shippedTexts);
    QCOMPARE(classInfoText(runtime, "SetupInformationToDisplayB"), classInfoText(runtime, "SetupInformationToDisplayA"));
    QCOMPARE(shipped("SetupInformationToDisplayC"), shippedTextsC);
    // Each entry is a property name and its group, separated by a comma.
    const QStringList a = shipped("SetupInformationA");
    QCOMPARE(a.mid(0, 3), QStringList({"AlarmShallow,AlertSetup", "AlertDeep,AlertSetup", "Draft,TransducerSetup1"}));
    QCOMPARE(a.last(), QString("PrintingOnOff,KX70Setup"));
}

// Unlike sideInformationListsVerbatim, this demands exactly the 14 rows of the table, so an entry
// added to the class needs a row here too. The display texts are only counted, to keep both lists
// of a group equally long.
void TestESRuntime::sideInformationListsFollowTheTable()
{
    // Property, group A, group B, group C ("both": either transducer setup).
    const QList<QStringList> table = {
        {"AlarmShallow", "AlertSetup", "AlertSetup", "AlertSetup"},
        {"AlertDeep", "AlertSetup", "AlertSetup", "AlertSetup"},
        {"Draft", "TransducerSetup1", "TransducerSetup2", "both"},
        {"Mark", "OtherSettings", "OtherSettings", "OtherSettings"},
        {"CombinedGain", "TransducerSetup1", "TransducerSetup2", "both"},
        {"TvgPercentage", "TransducerSetup1", "TransducerSetup2", "both"},
        {"PicSpeed", "RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC"},
        {"Range", "TransducerSetup1", "TransducerSetup2", "both"},
        {"ShowMarks", "RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC"},
        {"MarkTypeToShow", "RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC"},
        {"PowerPercentage", "TransducerSetup1", "TransducerSetup2", "both"},
        {"SensorFrequency", "TransducerSetup1", "TransducerSetup2", "both"},
        {"AutoFunctions", "OptionsSetup", "OptionsSetup", "OptionsSetup"},
        {"PrintingOnOff", "KX70Setup", "KX70Setup", "KX70Setup"}};
    ESRuntime runtime(nullptr, "ESRuntime");
    const QString letters = "ABC";
    for (int column = 0; column < 3; ++column) {
        const QString letter = letters.at(column);
        // The column counts the groups from 0, so 0 goes with letter A, where the Draft row yields
        // "Draft,TransducerSetup1".
        QCOMPARE(classInfoText(runtime, "SetupInformation" + letter), DataClassChecks::setupInformationText(table, column));
        QCOMPARE(classInfoText(runtime, "SetupInformationToDisplay" + letter).split(';').size(), table.size());
    }
}

// The runtime page stores positions in: side-information values, then the settings of the list.
void TestESRuntime::sideInformationPositions()
{
    ESRuntime runtime(nullptr, "ESRuntime");
    const QMetaObject* meta = runtime.metaObject();
    QStringList choices;
    for (int i = 1; i < meta->propertyCount(); ++i) {
        // Entry i - 1 describes property i, the alignment that classInfoFollowsProperties checks.
        const QString text = QString::fromUtf8(meta->classInfo(meta->classInfoOffset() + i - 1).value());
        // A text without this attribute counts as shown, so Heading is chosen although its
        // metadata does not mention side information.
        if (!text.contains("shownOnSideInfo=false"))
            choices.append(meta->property(i).name());
    }
    QCOMPARE(choices, QStringList({"DepthSurface", "DepthKeel", "DepthTransducer", "SpeedGPS", "SpeedSOGLog",
                                   "SpeedSTWLog", "Heading", "ROT", "LOGDepth"}));
    for (const QString& entry : classInfoText(runtime, "SetupInformationA").split(';'))
        choices.append(entry.section(',', 0, 0));
    // Nine values take positions 0 to 8, so entry n of the list lands at 9 + n: Draft, entry 2, at
    // 11 and CombinedGain, entry 4, at 13. One more property shown on the side information would
    // move all the settings up by one and make stored positions point at the wrong entry.
    QCOMPARE(choices.at(9), QString("AlarmShallow"));
    QCOMPARE(choices.at(11), QString("Draft"));
    QCOMPARE(choices.at(13), QString("CombinedGain"));
    QCOMPARE(choices.at(14), QString("TvgPercentage"));
}

// Runs under QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestESRuntime)
#include "tst_esruntime.moc"
