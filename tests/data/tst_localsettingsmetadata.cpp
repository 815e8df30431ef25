/*
 * Pins the metadata of the local settings classes: class information texts, property types, values
 * of a fresh object and the children of the grouping nodes. The tables at the top hold what is
 * expected, the data functions pick a class by name, and makeObject builds an object of that class
 * whose meta-object is then read. Leaf classes and grouping nodes follow opposite rules: a leaf
 * describes each of its properties with a text, while a node has read-only child properties and no
 * texts. A changed, added or moved setting has to be changed in its class and in the tables
 * together.
 */
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QtTest>

#include "DataClassChecks.h"
#include "LocalSettingsObjects.h"
#include "widgets/CustomColorDefinitions.h"

// Metadata of the display's local settings classes, as the screens, defaults and validators read it.

namespace {

// Each string is one complete class information value, and the list follows the order of the
// properties: SoftwareVersion is entry 0 and describes property 1. The comparison is literal, so
// even the order of the keys inside a text counts. Keys are separated by spaces, which is why
// display names use underscores, and semicolons separate list items and validator arguments. "\\d"
// in the source is a single backslash and d in the text. The range of DisplaySerialNumber, 0 to
// 4294967295, is that of a 32-bit unsigned integer and goes with its type uint in leafTypes.
const QStringList displaySetupTexts = {
    "type=value name=SoftwareVersion nameToDisplay=Software_Version isNumeric=false showStatus=true isLocal=true defaultValue=NOT_DEFINED validator=regex;x",
    "type=value name=DisplaySerialNumber nameToDisplay=Serial_Number validator=uint;0;4294967295 defaultValue=99999 showStatus=true isProtected=true",
    "type=enum name=Language nameToDisplay=Language showStatus=true enumList=En isLocal=true",
    "type=value name=IP validator=ip;Wrong_message nameToDisplay=IP_Address showStatus=true isNumeric=false isIp=true isLocal=true isProtected=true",
    "type=value name=MacAddress validator=regex;x nameToDisplay=MAC_Address showStatus=true isNumeric=false isLocal=true",
    "type=value name=SystemName nameToDisplay=System_Name showStatus=true isNumeric=false validator=regex;[a-zA-Z0-9]{2,10} defaultValue=HDX200_Display",
    "type=value name=LocalSFI validator=sfi;(SD){1}\\d{4} isNumeric=false nameToDisplay=Local_SFI showStatus=false isLocal=true defaultValue=SD0109 isProtected=true",
    "type=value name=PairedSFI nameToDisplay=Paired_SFI showStatus=false validator=regex;(SD){1}\\d{4} isNumeric=false isLocal=true defaultValue=SD0108 isProtected=true",
    "type=enum name=Group enumList=MISC;TGTD;SATD;NAVD;VDRD;RCOM;TIME;PROP nameToDisplay=Group showStatus=true isLocal=true defaultValue=3 isProtected=true",
    "type=enum name=AlarmSounder enumList=ON;off nameToDisplay=Sounder showStatus=true isLocal=true",
    "type=enum name=ButtonBeep nameToDisplay=Button_Beep showStatus=true enumList=ON;off isLocal=true",
    "type=enum name=SounderTest enumList=off;ON nameToDisplay=Sounder_Test showStatus=true isLocal=true",
    "type=enum name=CalibrateTouchScreen enumList=Calibrate;Calibrating nameToDisplay=Calibrate_Touch_Screen showStatus=true isLocal=true isProtected=true",
};

// For type=enum the default is a position in enumList counted from 0: DigitalFontSize has four
// entries and default 3, which is Extra_Large, and PicSpeed with default 2 is 15_min. Inserting an
// entry before the default therefore changes its meaning. The runtimeSetupInfoEnum entries give
// the name of a list instead of the list, so their defaults cannot be read from the text alone.
const QStringList runtimeScreenSetupTexts = {
    "type=enum name=ShowPage enumList=ON;off isLocal=true defaultValue=0",
    "type=enum name=ShowMarks nameToDisplay=Show_Marks enumList=None;Lines;Info;Full isLocal=true defaultValue=1",
    "type=enum name=MarkTypeToShow nameToDisplay=Mark_Type enumList=Alert;Basic;Other;All isLocal=true defaultValue=0",
    "type=enum name=Echogram1 enumList=Connector_1;Connector_2 isLocal=true defaultValue=0",
    "type=enum name=Echogram2 enumList=Connector_1;Connector_2;Off isLocal=true defaultValue=1",
    "type=enum name=EchogramSplit enumList=Vertical;Horizontal isLocal=true",
    "type=enum name=DigitalFontSize enumList=Small;Large;Very_Large;Extra_Large isLocal=true defaultValue=3",
    "type=enum name=DepthValue enumList=Blw_Transducer;Blw_Surface;Blw_Keel isLocal=true defaultValue=0",
    "type=enum name=PicSpeed nameToDisplay=PIC_Speed enumList=5_min;10_min;15_min;30_min;1_hr;12_hr;24_hr defaultValue=2 isLocal=true",
    "type=enum name=EchoColour nameToDisplay=Echo_Colour enumList=Brown;Orange;Yellow;Grey isLocal=true",
    "type=enum name=Information enumList=Fix;Slide isLocal=true defaultValue=0",
    "type=runtimeSetupInfoEnum name=Information1 enumList=RuntimeInformation isLocal=true defaultValue=9",
    "type=runtimeSetupInfoEnum name=Information2 enumList=RuntimeInformation isLocal=true defaultValue=13",
    "type=runtimeSetupInfoEnum name=Information3 enumList=RuntimeInformation isLocal=true defaultValue=14",
    "type=runtimeSetupInfoEnum name=Information4 enumList=RuntimeInformation isLocal=true defaultValue=0",
    "type=runtimeSetupInfoEnum name=Information5 enumList=RuntimeInformation isLocal=true defaultValue=11",
    "type=enum name=BottomBars enumList=Fix;Slide isLocal=true defaultValue=0",
    "type=runtimeSetupInfoEnum name=BottomBar1 enumList=RangeBottomBarsInformation enumListToDisplay=Range isLocal=true defaultValue=0",
    "type=runtimeSetupInfoEnum name=BottomBar2 enumList=BottomBarsInformation isLocal=true defaultValue=3",
    "type=runtimeSetupInfoEnum name=BottomBar3 enumList=BottomBarsInformation isLocal=true defaultValue=8",
};

// HistoryRangeValue and HistoryRange have to agree: position 6 of 10;20;50;100;200;400;500;1000 is
// 500, the default of HistoryRangeValue. The lists for metres, feet and fathoms have eight entries
// each, so the same position gives 500 m, 1600 ft or 250 fathoms; an entry added to one list needs
// a partner in the others. HistoryRangeValue and ScopeRangeY are the two double properties, at
// places 11 and 14 of the types in leafTypes.
const QStringList otherLocalSettingsTexts = {
    "type=enum name=None enumList=_ isLocal=true",
    "type=enum name=TimeMode nameToDisplay=Time_Mode showStatus=true enumList=UTC;Local;Other isLocal=true",
    "type=enum name=NMEALoopTest nameToDisplay=NMEA_Loop_Test enumList=Start;Running",
    "type=enum name=NmeaPort1Status nameToDisplay=NMEA_Port_1 enumList=Not_Tested;Ok;Error",
    "type=enum name=NmeaPort2Status nameToDisplay=NMEA_Port_2 enumList=Not_Tested;Ok;Error",
    "type=enum name=NmeaPort3Status nameToDisplay=NMEA_Port_3 enumList=Not_Tested;Ok;Error",
    "type=enum name=Transducer enumList=Fore;Aft isLocal=true",
    "type=enum name=SelectedConnectorOnRuntimeScreen enumList=1;2 isLocal=true",
    "type=enum name=ShowMarksOnHistoryScreen nameToDisplay=Show_Marks enumList=None;Lines;Info;Full isLocal=true defaultValue=3",
    "type=enum name=MarkTypeToShowOnHistoryScreen nameToDisplay=Mark_Type_To_Show enumList=Alr_and_Man;Basic;Other;All isLocal=true defaultValue=0 bidirectionalChange=false",
    "type=valueFromEnum name=HistoryRangeValue unit=m measurement=depth changeable=true isLocal=true validator=float;0;6000 defaultValue=500",
    "type=enumWithDifferentUnits name=HistoryRange unit=m measurement=depth changeable=true isLocal=true enumList=10;20;50;100;200;400;500;1000 enumListMeters=10;20;50;100;200;400;500;1000 enumListFeet=30;60;150;300;600;1300;1600;3300 enumListFathoms=5;10;25;50;100;150;250;500 defaultValue=6",
    "type=enum name=HistoryShowChannel nameToDisplay=Show_Channel enumList=Channel_1;Channel_2",
    "type=value name=ScopeRangeY nameToDisplay=Scope showStatus=true measurement=other validator=float;0.01;10000 defaultValue=20.0 unit=mV",
    "type=enum name=NoiseResShowChannel nameToDisplay=Show_Channel enumList=Channel_1;Channel_2",
    "type=enum name=NoiseResShowFreq nameToDisplay=Show_Frequency enumList=Low;High",
};

// The list of ColorPalette is joined at run time from the palette's names, so two themes A and B
// would give enumList=A;B. Adding, renaming or reordering a theme there changes the text expected
// here.
const QStringList localDimmingSetupTexts = {
    // The presets offer the palette's themes in its order.
    "type=enum name=ColorPalette enumList=" + CustomColorDefinitions::colorNames.join(';') + " isLocal=true",
    "type=value name=Brightness validator=int;0;255 defaultValue=128",
    "type=enum name=EchogramColorPageA enumList=Brown;Orange;Yellow;Grey isLocal=true",
    "type=enum name=EchogramColorPageB enumList=Brown;Orange;Yellow;Grey isLocal=true",
    "type=enum name=EchogramColorPageC enumList=Brown;Orange;Yellow;Grey isLocal=true",
};

// The preset and the palette each exist in two forms: a text limited to one of the letters D, K, N
// and O, and an int property ending in Enum that chooses from four names. That is why leafTypes
// has QString at places 3 and 5 and int at places 7 and 8.
const QStringList remoteDimmingSetupTexts = {
    "type=enum name=OperationMode nameToDisplay=Operation_Mode enumList=RX;RX/TX;TX;off isLocal=true",
    "type=enum name=IgnorePercentageInDdc nameToDisplay=Ignore_%_In_DDC enumList=Yes;No defaultValue=1 isLocal=true",
    "type=value name=DimmingPreset showStatus=true isNumeric=false defaultValue=D validator=regex;[DKNO] isLocal=true",
    "type=value name=BrightnessPercentage showStatus=true validator=int;0;99 unit=% defaultValue=50 isLocal=true",
    "type=value name=ColorPalette showStatus=true isNumeric=false defaultValue=D validator=regex;[DKNO] isLocal=true",
    "type=value name=CurrentBrightnessPercentage showStatus=true validator=int;0;99 unit=% defaultValue=50 isLocal=true",
    "type=enum name=DimmingPresetEnum nameToDisplay=Dimming_Preset enumList=Day;Twilight;Night;Off showStatus=true isNumeric=false isLocal=true",
    "type=enum name=ColorPaletteEnum nameToDisplay=Color_Preset enumList=Day;Twilight;Night;Off showStatus=true isNumeric=false isLocal=true",
};

// Property types in declaration order.
const QMap<QString, QString> leafTypes = {
    {"DU_R210_Setup", "QString,uint,int,QString,QString,QString,QString,QString,int,int,int,int,int"},
    {"ESRuntimeScreenSetup", "int,int,int,int,int,int,int,int,int,int,int,int,int,int,int,int,int,int,int,int"},
    {"ESOtherLocalSettings", "int,int,int,int,int,int,int,int,int,int,double,int,int,double,int,int"},
    {"LocalDimmingSetup", "int,int,int,int,int"},
    {"RemoteDimmingSetup", "int,int,QString,int,QString,int,int,int"},
};

// The caller owns the object, and its children go with it. The name "Object" is arbitrary, as the
// tests compare only the names of children.
std::unique_ptr<SerializableClass> makeObject(const QString& className)
{
    return makeLocalSettingsObject(className, QStringLiteral("Object"));
}

} // namespace

// The leaf tests take their classes from leafTypes or from the rows of metadataTexts_data, the
// node test from its own rows. A new leaf class needs an entry in leafTypes and a row with its
// texts; the entry alone already brings it into leafStructure and valuesBeforeDefaults.
class TestLocalSettingsMetadata : public QObject
{
    Q_OBJECT
private slots:
    void leafStructure_data();
    void leafStructure();
    void metadataTexts_data();
    void metadataTexts();
    void valuesBeforeDefaults_data();
    void valuesBeforeDefaults();
    void nodeStructure_data();
    void nodeStructure();
};

void TestLocalSettingsMetadata::leafStructure_data()
{
    QTest::addColumn<QString>("className");
    // QMap returns its keys sorted, so the rows run in alphabetical order whatever the order in
    // the table.
    for (const QString& className : leafTypes.keys())
        QTest::newRow(qPrintable(className)) << className;
}

// Entry i of the class information describes property i+1, on the class itself.
void TestLocalSettingsMetadata::leafStructure()
{
    QFETCH(QString, className);
    const auto object = makeObject(className);
    const QMetaObject* meta = object->metaObject();
    QCOMPARE(QString::fromLatin1(meta->className()), className);
    // Requires LocalSerializableClass as the direct base; a class put in between would fail here.
    QCOMPARE(meta->superClass(), &LocalSerializableClass::staticMetaObject);
    // An offset of 1 means that objectName is the only inherited property. The loops that start at
    // index 1 rely on this, and a property added to a base class would shift them all.
    QCOMPARE(meta->propertyOffset(), 1);
    QCOMPARE(DataClassChecks::classInfoStructureFault(meta), QString());
    for (int index = 1; index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        const QString name = QString::fromLatin1(property.name());
        QVERIFY2(property.isReadable() && property.isWritable() && property.hasNotifySignal(), qPrintable(name));
        // The signal name is derived from the property name: Brightness needs BrightnessChanged.
        QCOMPARE(QString::fromLatin1(property.notifySignal().name()), name + "Changed");
        // The count is checked before the type, since parameterType(0) has a meaning only if there
        // is a parameter. The signal has to carry a value of the property's own type, for example
        // a double for ScopeRangeY.
        QCOMPARE(property.notifySignal().parameterCount(), 1);
        QCOMPARE(property.notifySignal().parameterType(0), property.userType());
    }
}

void TestLocalSettingsMetadata::metadataTexts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("texts");
    // The first column selects the class to build and also the key for leafTypes, so its spelling
    // must match the table.
    QTest::newRow("DU_R210_Setup") << "DU_R210_Setup" << displaySetupTexts;
    QTest::newRow("ESRuntimeScreenSetup") << "ESRuntimeScreenSetup" << runtimeScreenSetupTexts;
    QTest::newRow("ESOtherLocalSettings") << "ESOtherLocalSettings" << otherLocalSettingsTexts;
    QTest::newRow("LocalDimmingSetup") << "LocalDimmingSetup" << localDimmingSetupTexts;
    QTest::newRow("RemoteDimmingSetup") << "RemoteDimmingSetup" << remoteDimmingSetupTexts;
}

void TestLocalSettingsMetadata::metadataTexts()
{
    QFETCH(QString, className);
    QFETCH(QStringList, texts);
    const auto object = makeObject(className);
    const QMetaObject* meta = object->metaObject();
    QStringList actualTexts;
    QStringList actualTypes;
    // Starts at the offset to leave out entries inherited from base classes, which would otherwise
    // come before the expected texts.
    for (int entry = meta->classInfoOffset(); entry < meta->classInfoCount(); ++entry)
        actualTexts << QString::fromUtf8(meta->classInfo(entry).value());
    for (int index = 1; index < meta->propertyCount(); ++index)
        actualTypes << QString::fromLatin1(meta->property(index).typeName());
    QCOMPARE(actualTexts, texts);
    // value() returns an empty string for a class missing from leafTypes, so a forgotten entry
    // fails here instead of passing unnoticed. For LocalDimmingSetup the joined text is
    // "int,int,int,int,int", one type per property in declaration order.
    QCOMPARE(actualTypes.join(','), leafTypes.value(className));
}

void TestLocalSettingsMetadata::valuesBeforeDefaults_data()
{
    // Reuses the column and the rows of the structure test, so both run for the same classes.
    leafStructure_data();
}

// Before defaults and files: numbers 0, texts empty; the text of a fresh object shows exactly that.
void TestLocalSettingsMetadata::valuesBeforeDefaults()
{
    QFETCH(QString, className);
    // No defaults are applied after construction: DisplaySerialNumber has to read 0 here although
    // its text names 99999 as default.
    const auto object = makeObject(className);
    const QMetaObject* meta = object->metaObject();
    for (int index = 1; index < meta->propertyCount(); ++index) {
        const QVariant value = meta->property(index).read(object.get());
        if (value.userType() == QMetaType::QString)
            QVERIFY2(value.toString().isEmpty(), meta->property(index).name());
        else
            QVERIFY2(value.toDouble() == 0.0, meta->property(index).name());
    }
}

void TestLocalSettingsMetadata::nodeStructure_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("childClasses");
    QTest::addColumn<QStringList>("childNames");
    // Both lists are parallel: position i gives the class and the name of the same child. The four
    // screen setups share one class and differ only by name, and a name need not resemble its
    // class: DimmingSetup is a RemoteDimmingSetup, while DimmingSetupContainer is a
    // LocalDimmingSetupContainer.
    QTest::newRow("ESLocalSetup") << "ESLocalSetup"
                                  << QStringList{"ESRuntimeScreenSetup", "ESRuntimeScreenSetup", "ESRuntimeScreenSetup",
                                                 "ESRuntimeScreenSetup", "DU_R210_Setup", "ESOtherLocalSettings",
                                                 "LocalDimmingSetupContainer", "RemoteDimmingSetup"}
                                  << QStringList{"RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC",
                                                 "RuntimeScreenSetupD", "DisplaySetup", "OtherLocalSettings",
                                                 "DimmingSetupContainer", "DimmingSetup"};
    // One LocalDimmingSetup for each preset, in the order day, twilight, night, off. The order is
    // part of the check, not just the set of names.
    QTest::newRow("LocalDimmingSetupContainer")
        << "LocalDimmingSetupContainer"
        << QStringList{"LocalDimmingSetup", "LocalDimmingSetup", "LocalDimmingSetup", "LocalDimmingSetup"}
        << QStringList{"DayDimmingSetup", "TwilightDimmingSetup", "NightDimmingSetup", "OffDimmingSetup"};
}

// Grouping nodes: read-only child properties without metadata, each holding the child of that name,
// in the QObject child order that the file walks follow.
void TestLocalSettingsMetadata::nodeStructure()
{
    QFETCH(QString, className);
    QFETCH(QStringList, childClasses);
    QFETCH(QStringList, childNames);
    const auto object = makeObject(className);
    const QMetaObject* meta = object->metaObject();
    QCOMPARE(QString::fromLatin1(meta->className()), className);
    QCOMPARE(meta->superClass(), &LocalSerializableClass::staticMetaObject);
    // Subtracting the offset leaves the entries the class declares itself, and a grouping node
    // must have none.
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), 0);
    // The 1 taken off is objectName. A wrong number of properties stops the test here, before the
    // loop below uses the list positions as property indexes.
    QCOMPARE(meta->propertyCount() - 1, childNames.size());
    QStringList childOrder;
    for (SerializableClass* child : object->serializableChildren())
        childOrder << child->objectName();
    // Compares the whole order at once: swapping two children in a constructor fails here even if
    // every property still finds its child.
    QCOMPARE(childOrder, childNames);
    for (int i = 0; i < childNames.size(); ++i) {
        // Child i belongs to property i+1, again because objectName takes index 0. The properties
        // must therefore be declared in the order in which the children are created.
        const QMetaProperty property = meta->property(i + 1);
        QCOMPARE(QString::fromLatin1(property.name()), childNames.at(i));
        // For a pointer property the type name includes the star, for example
        // "LocalDimmingSetup*".
        QCOMPARE(QString::fromLatin1(property.typeName()), childClasses.at(i) + "*");
        QVERIFY(!property.isWritable());
        SerializableClass* child = object->childByProperty(childNames.at(i));
        // Leaves the function if the lookup found nothing, so the lines below do not dereference a
        // null pointer.
        QVERIFY(child);
        QCOMPARE(child->objectName(), childNames.at(i));
        // Reads the class of the actual object, while the type name above is only what the
        // property declares; the two have to agree.
        QCOMPARE(QString::fromLatin1(child->metaObject()->className()), childClasses.at(i));
        // The node has to be the direct QObject parent, so the child is deleted together with it.
        QCOMPARE(child->parent(), object.get());
    }
}

// Uses a QCoreApplication without a window system, which is enough because the tests only read
// metadata and values and show no widget.
QTEST_GUILESS_MAIN(TestLocalSettingsMetadata)
#include "tst_localsettingsmetadata.moc"
