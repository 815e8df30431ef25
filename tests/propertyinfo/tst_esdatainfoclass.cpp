/*
 * Checks the descriptor tree below the one ESDataInfoClass root against the data model held by
 * ESDataClass. Values come in as received records or as direct writes to the data objects, and the
 * cases read back the texts, units, options and signals of the descriptors bound to them. In the
 * other direction a descriptor is set and the records it sends are logged. Root, data model and
 * option settings are shared and not rebuilt between cases, so an index, unit or depth set in one
 * case is what a later one finds unless it is put back.
 */
#include <QtTest>

#include <QMetaProperty>

#include "../support/UnitFrames.h"
#include "DescriptorFixtures.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/EsTransducerSetup.h"
#include "propertyinfo/BottomBarsDataInfo.h"
#include "propertyinfo/DataInfoSingleton.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/EnumWithDifferentUnitsPropertyInfo.h"
#include "propertyinfo/RuntimeDataInfo.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValueFromEnumPropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

using namespace DescriptorFixtures;

namespace {

ESDataInfoClass* root()
{
    return ESDataInfoClass::instance();
}

// The descriptor root of another system, which this program has not.
class OtherDataInfo : public AbstractDataInfoClass
{
public:
    // The base gets a null pointer, so this root has nothing above it and can live on the stack of
    // a test.
    OtherDataInfo()
        : AbstractDataInfoClass(nullptr)
    {
    }
    // Builds no descriptors, because the switch test compares only the address of this root.
    void createDataInfos() override {}
};

ESRuntime* runtimeData()
{
    return ESDataClass::instance()->getRuntime();
}

SerializableClass* dataObject(SerializableClass* top, const QString& name)
{
    if (top->objectName() == name)
        return top;
    return top->findChild<SerializableClass*>(name);
}

// A received single-property record for a property of the given data object.
QString recordFor(SerializableClass* object, const QString& assignment)
{
    // The path is built from the object upwards, each ancestor's name going in front, so the
    // outermost object comes first: a leaf C in B in A gives "A,B,C".
    QString path = object->objectName();
    for (SerializableClass* up = object->serializableParent(); up; up = up->serializableParent())
        path.prepend(up->objectName() + QLatin1Char(','));
    // The type name is that of the topmost ancestor, not of the object itself. For the runtime
    // object, which is its own top, the result reads
    // "Type_Runtime,SingleProperty,ESRuntime,DepthSurface=0", the same layout as a sent record.
    return object->topLevelAncestor()->getTypeName() + ",SingleProperty," + path + ',' + assignment;
}

// A failed QVERIFY in a helper marks the running case as failed but returns only from the helper,
// so the case still goes on with its next line.
void receiveRuntime(const QString& assignment)
{
    QVERIFY(runtimeData()->deserializeSingleProperty(recordFor(runtimeData(), assignment)));
}

// Every plain property of every leaf below the object that no descriptor of the prefix's tree answers.
QStringList propertiesWithoutDescriptor(SerializableClass* object, const QString& prefix)
{
    QStringList missing;
    // An object with children adds only what its children report; its own properties are not
    // looked at. The recursion ends at the leaves.
    if (!object->isLeaf()) {
        for (SerializableClass* child : object->serializableChildren())
            missing += propertiesWithoutDescriptor(child, prefix);
        return missing;
    }
    const QMetaObject* meta = object->metaObject();
    // The count includes inherited properties, which come first, so index 0 is the objectName of
    // QObject.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        const bool found = root()->getSetupPropertyInfo(prefix, name, object->objectName()) != nullptr;
        // The test is turned round for index 0: objectName must have no descriptor, and each later
        // property must have one. A hit at index 0 is therefore reported just like a miss at index
        // 1 or above.
        if (found == (i == 0))
            missing.append(object->objectName() + '.' + name);
    }
    return missing;
}

// The page letter completes the group name, so "A" asks for RuntimeScreenSetupA. The result is
// null when the descriptor found is of another kind, which is why callers check it before the
// first use.
RuntimeEnumPropertyInfo* pageChoice(const QString& property, const QString& page)
{
    return qobject_cast<RuntimeEnumPropertyInfo*>(
        root()->getLocalSettingsDataInfo()->getEnumPropertyInfo(property, "RuntimeScreenSetup" + page));
}

} // namespace

// The descriptor root over the data model, built once for all cases. The cases run in order: the unit
// cases at the end leave depths in feet.
class TestESDataInfoClass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void oneRoot();
    void everySettingHasADescriptor();
    void kinds_data();
    void kinds();
    void pointerTypesRegistered();
    void valueFollowsItsOptionList();
    void prefixes_data();
    void prefixes();
    void systemSwitch_data();
    void systemSwitch();
    void bottomBarTreeEmpty();

    void runtimeNames();
    void hiddenRuntimeValues();
    void stepping_data();
    void stepping();

    void informationOptions();
    void bottomBarOptions();
    void alternativeGroups();

    void runtimeTexts();
    void supplyVoltageCheck();
    void sendingARuntimeValue();

    void depthFollowsScale();
    void speedScaleBeyondOptions();
    void receivedScaleSettles();
};

void TestESDataInfoClass::initTestCase()
{
    // Creates the data model before a case first asks for the descriptor root, which is laid over
    // it.
    ESDataClass::instance();
}

// A scale received now is shown at once, however shortly after the last test's.
void TestESDataInfoClass::init()
{
    // Qt Test calls init before each data row as well as before each plain case, so rows of one
    // case are kept apart too.
    UnitFrames::settle();
}

void TestESDataInfoClass::oneRoot()
{
    ESDataInfoClass* first = root();
    QVERIFY(first);
    QCOMPARE(root(), first);
    // The fourth tree, for the bottom bars, has its own case because it is expected to be empty.
    QVERIFY(first->getSetupDataInfo() && first->getLocalSettingsDataInfo() && first->getRuntimeDataInfo());
    // The holder of the current root is one too, and holds the echosounder's.
    DataInfoSingleton* holder = DataInfoSingleton::instance();
    QCOMPARE(DataInfoSingleton::instance(), holder);
    QCOMPARE(holder->getDataInfo(), first);
}

void TestESDataInfoClass::everySettingHasADescriptor()
{
    // Each tree is walked with its own prefix, since a setup property is not found under "ls" nor
    // a local one under "es". The list holds entries such as "OptionsSetup.ScalesDepth", so an
    // unexpected one names the property concerned.
    QCOMPARE(propertiesWithoutDescriptor(ESDataClass::instance()->getSetup(), "es"), QStringList());
    QCOMPARE(propertiesWithoutDescriptor(ESDataClass::instance()->getLocalSetup(), "ls"), QStringList());
}

void TestESDataInfoClass::kinds_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("kind");
    // Each row pairs one setting with the descriptor class the tree must choose for it. Range and
    // HistoryRangeValue need classes of their own, where ScalesDepth gets the plain option list
    // and AlarmShallow the plain value.
    QTest::newRow("range") << "es" << "Range" << "TransducerSetup1" << "EnumWithDifferentUnitsPropertyInfo";
    QTest::newRow("history range value")
        << "ls" << "HistoryRangeValue" << "OtherLocalSettings" << "ValueFromEnumPropertyInfo";
    QTest::newRow("information") << "ls" << "Information1" << "RuntimeScreenSetupA" << "RuntimeEnumPropertyInfo";
    QTest::newRow("alarm") << "es" << "AlarmShallow" << "AlertSetup" << "ValuePropertyInfo";
    QTest::newRow("scales") << "es" << "ScalesDepth" << "OptionsSetup" << "EnumPropertyInfo";
}

void TestESDataInfoClass::kinds()
{
    QFETCH(QString, prefix);
    QFETCH(QString, property);
    QFETCH(QString, group);
    QFETCH(QString, kind);
    SetupPropertyInfo* info = root()->getSetupPropertyInfo(prefix, property, group);
    QVERIFY(info);
    // The class name is compared exactly, because a qobject_cast would also accept a subclass and
    // miss a wrong choice between related kinds.
    QCOMPARE(QString(info->metaObject()->className()), kind);
}

void TestESDataInfoClass::pointerTypesRegistered()
{
    // The lookup goes by name at run time and gives UnknownType for a name that has not been
    // registered by then. The name doubles as the failure message, since the loop would not tell
    // which one was meant.
    for (const char* name :
         {"SerializableClassInfo*", "SetupDataInfo *", "RuntimeDataInfo *", "BottomBarsDataInfo *", "PropertyInfo *",
          "SetupPropertyInfo *", "EnumPropertyInfo *", "ValuePropertyInfo *", "ValueFromEnumPropertyInfo *",
          "RuntimePropertyInfo *", "RuntimeEnumPropertyInfo*", "RuntimePropertyWithAngleInfo *"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
}

// The pair is connected by the tree: a new option is taken as the value.
void TestESDataInfoClass::valueFollowsItsOptionList()
{
    auto* range = root()->getLocalSettingsDataInfo()->getEnumPropertyInfo("HistoryRange", "OtherLocalSettings");
    auto* value = root()->getLocalSettingsDataInfo()->getValuePropertyInfo("HistoryRangeValue", "OtherLocalSettings");
    QVERIFY(range && value);
    // Picks an index that differs from the present one, whatever an earlier run of the setting
    // left: 2 becomes 3, anything else becomes 2. Without a real change the value would not have
    // to follow.
    range->setCurrentIndex(range->getCurrentIndex() == 2 ? 3 : 2);
    // Both sides are compared as numbers, so a different way of writing the same value does not
    // count.
    QCOMPARE(value->getValue().toDouble(), range->getCurrentValueToDisplay().toDouble());
}

void TestESDataInfoClass::prefixes_data()
{
    // One property of each tree is tried under several prefixes. The local one is found under "ls"
    // alone, and only in lower case; the setup one is found under "es" and also with an empty
    // prefix, which therefore means the setup tree.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("found");
    QTest::newRow("ls local") << "ls" << "SelectedConnectorOnRuntimeScreen" << "OtherLocalSettings" << true;
    QTest::newRow("LS local") << "LS" << "SelectedConnectorOnRuntimeScreen" << "OtherLocalSettings" << false;
    QTest::newRow("es local") << "es" << "SelectedConnectorOnRuntimeScreen" << "OtherLocalSettings" << false;
    QTest::newRow("no prefix local") << "" << "SelectedConnectorOnRuntimeScreen" << "OtherLocalSettings" << false;
    QTest::newRow("es setup") << "es" << "AutoFunctions" << "OptionsSetup" << true;
    QTest::newRow("no prefix setup") << "" << "AutoFunctions" << "OptionsSetup" << true;
    QTest::newRow("ls setup") << "ls" << "AutoFunctions" << "OptionsSetup" << false;
    // The group exists here, but objectName has no descriptor, the same rule the walk over all
    // settings applies to index 0.
    QTest::newRow("objectName") << "es" << "objectName" << "OptionsSetup" << false;
    QTest::newRow("unknown group") << "es" << "AutoFunctions" << "NoSuchSetup" << false;
}

void TestESDataInfoClass::prefixes()
{
    QFETCH(QString, prefix);
    QFETCH(QString, property);
    QFETCH(QString, group);
    QFETCH(bool, found);
    QCOMPARE(root()->getSetupPropertyInfo(prefix, property, group) != nullptr, found);
}

void TestESDataInfoClass::systemSwitch_data()
{
    // The name is compared without regard to case, so "ES" selects as "es" does. An empty name
    // selects nothing and leaves the current root in place.
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("selected");
    QTest::newRow("es") << "es" << true;
    QTest::newRow("upper case") << "ES" << true;
    QTest::newRow("another system") << "vp1" << false;
    QTest::newRow("empty") << "" << false;
}

// The constructor selects the only root, so the holder starts from another: a name with "es" selects the
// echosounder's root, any other leaves the root selected.
void TestESDataInfoClass::systemSwitch()
{
    QFETCH(QString, system);
    QFETCH(bool, selected);
    DataInfoSingleton* current = DataInfoSingleton::instance();
    // This root ends with the function, so the holder must not keep pointing to it after the
    // return.
    OtherDataInfo other;
    current->replaceRootForTest(&other);
    current->changeCurrentSystem(system);
    AbstractDataInfoClass* const after = current->getDataInfo();
    // The real root goes back before the comparison, because a failing QCOMPARE returns at once
    // and would leave the holder with a pointer to the destroyed local root for the cases that
    // follow.
    current->replaceRootForTest(root());
    QCOMPARE(after, selected ? static_cast<AbstractDataInfoClass*>(root()) : &other);
}

void TestESDataInfoClass::bottomBarTreeEmpty()
{
    BottomBarsDataInfo* bars = root()->getBottomBarsDataInfo();
    QVERIFY(bars);
    // The tree object exists and carries its name, but it has neither dynamic properties nor child
    // infos.
    QVERIFY(bars->dynamicPropertyNames().isEmpty());
    QVERIFY(!bars->hasChildInfos());
    QCOMPARE(bars->objectName(), QString("ESBottomBars"));
}

void TestESDataInfoClass::runtimeNames()
{
    // The order counts as well as the names: stepping follows it, and the information choices of a
    // page begin with these nine. Cu24V is a runtime value too but is left out of the list.
    QCOMPARE(root()->getRuntimePropertyNames(),
             QStringList({"DepthSurface", "DepthKeel", "DepthTransducer", "SpeedGPS", "SpeedSOGLog", "SpeedSTWLog",
                          "Heading", "ROT", "LOGDepth"}));
}

void TestESDataInfoClass::hiddenRuntimeValues()
{
    RuntimeDataInfo* tree = root()->getRuntimeDataInfo();
    PropertyInfo* supply = root()->getRuntimePropertyInfo("Cu24V");
    QVERIFY(supply);
    // The hidden value is found by name, and in the tree under the group "Other" as well.
    // DepthKeel, which is a listed value, is refused under that group and found only under its
    // real one, ESRuntime.
    QCOMPARE(tree->getRuntimePropertyInfo("Cu24V"), supply);
    QCOMPARE(tree->getPropertyInfo("Cu24V", "Other"), supply);
    QVERIFY(!tree->getPropertyInfo("DepthKeel", "Other"));
    QVERIFY(tree->getPropertyInfo("DepthKeel", "ESRuntime"));
    QVERIFY(!root()->getRuntimePropertyInfo("Range"));

    QSet<PropertyInfo*> stepped;
    PropertyInfo* info = root()->getRuntimePropertyInfo("DepthSurface");
    // Twenty steps go more than twice round the nine listed values, and the set drops repeats. A
    // size of exactly 9 shows that the round closes, leaves no listed value out and never steps on
    // to the hidden one.
    for (int i = 0; i < 20; ++i) {
        stepped.insert(info);
        info = root()->getNextRuntimePropertyInfo(info->getName());
    }
    QCOMPARE(stepped.size(), 9);
    QVERIFY(!stepped.contains(supply));
}

void TestESDataInfoClass::stepping_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("next");
    QTest::newRow("first") << "DepthSurface" << "DepthKeel";
    QTest::newRow("last wraps") << "LOGDepth" << "DepthSurface";
    // A name that is not in the list, hidden or empty, has no successor, so stepping starts again
    // at the first value instead of returning null.
    QTest::newRow("hidden") << "Cu24V" << "DepthSurface";
    QTest::newRow("empty") << "" << "DepthSurface";
}

void TestESDataInfoClass::stepping()
{
    QFETCH(QString, from);
    QFETCH(QString, next);
    PropertyInfo* info = root()->getNextRuntimePropertyInfo(from);
    QVERIFY(info);
    // The pointers are compared, so stepping must hand out the very descriptor that a lookup by
    // name gives.
    QCOMPARE(info, root()->getRuntimePropertyInfo(next));
}

void TestESDataInfoClass::informationOptions()
{
    RuntimeEnumPropertyInfo* information = pageChoice("Information1", "A");
    QVERIFY(information);
    QStringList names;
    // The option names can be read only through the current choice, so each index is selected in
    // turn. This writes to the setting of the page, and the case ends by selecting index 9.
    for (int i = 0; i <= information->getMaxIndex(); ++i) {
        information->setCurrentIndex(i);
        names.append(information->getCurrentValue());
    }
    // The runtime values a page may offer, then the settings of the page's entries, in their order.
    const QStringList values = root()->getRuntimePropertyNames();
    QStringList settings;
    // The class info text holds entries separated by semicolons, and the first comma field of each
    // is the property name.
    for (const QString& entry : DataClassChecks::classInfoText(*runtimeData(), "SetupInformationA").split(';'))
        settings << entry.section(',', 0, 0);
    QCOMPARE(names, values + settings);
    QVERIFY(!names.contains("Cu24V"));

    // The nine runtime values take the indexes 0 to 8, so 9 is the first setting of the page's
    // entries.
    information->setCurrentIndex(9);
    QCOMPARE(information->getCurrentValue(), QString("AlarmShallow"));
    QCOMPARE(information->getCurrentGroup("1"), QString("AlertSetup"));
    QCOMPARE(information->getCurrentDisplayText(), QString("Alarm Shallow"));
    // A runtime value belongs to ESRuntime, whereas a setting brings the group of its own data
    // object. The display text is the descriptor's wording and not the property name.
    information->setCurrentIndex(0);
    QCOMPARE(information->getCurrentGroup("1"), QString("ESRuntime"));
    QCOMPARE(information->getCurrentDisplayText(), QString("DPTH Blw Surface"));
    // Index 22 is the fourteenth setting, as 22 less the nine runtime values is 13, counted from
    // 0.
    information->setCurrentIndex(22);
    QCOMPARE(information->getCurrentValue(), QString("PrintingOnOff"));
    QCOMPARE(information->getCurrentGroup("1"), QString("KX70Setup"));
    information->setCurrentIndex(9);
}

void TestESDataInfoClass::bottomBarOptions()
{
    RuntimeEnumPropertyInfo* rangeBar = pageChoice("BottomBar1", "A");
    QVERIFY(rangeBar);
    // The highest index is 0 when there is a single option, so this bar offers nothing but Range.
    QCOMPARE(rangeBar->getMaxIndex(), 0);
    QCOMPARE(rangeBar->getCurrentValue(), QString("Range"));
    QCOMPARE(rangeBar->getCurrentGroup("1"), QString("TransducerSetup1"));
    QCOMPARE(rangeBar->getCurrentDisplayText(), QString("Range"));

    // A bar without content still has one option, whose value and group are empty. Its highest
    // index is thus 0, as for the one-option bar above, and only the empty value tells them apart.
    RuntimeEnumPropertyInfo* emptyBar = pageChoice("BottomBar1", "D");
    QVERIFY(emptyBar);
    QCOMPARE(emptyBar->getMaxIndex(), 0);
    QCOMPARE(emptyBar->getCurrentValue(), QString());
    QCOMPARE(emptyBar->getCurrentGroup("1"), QString());

    RuntimeEnumPropertyInfo* second = pageChoice("BottomBar2", "A");
    second->setCurrentIndex(3);
    QCOMPARE(second->getCurrentValue(), QString("PicSpeed"));
    // PicSpeed is a setting of the page itself, so its group is the screen setup of page A, while
    // AutoFunctions below comes from the common options.
    QCOMPARE(second->getCurrentGroup("1"), QString("RuntimeScreenSetupA"));
    RuntimeEnumPropertyInfo* third = pageChoice("BottomBar3", "A");
    third->setCurrentIndex(8);
    QCOMPARE(third->getCurrentValue(), QString("AutoFunctions"));
    QCOMPARE(third->getCurrentGroup("1"), QString("OptionsSetup"));
}

void TestESDataInfoClass::alternativeGroups()
{
    RuntimeEnumPropertyInfo* information = pageChoice("Information1", "C");
    QVERIFY(information);
    // The choice is remembered because the setting belongs to the shared data model.
    const int previous = information->getCurrentIndex();
    information->setCurrentValue("Range");
    QCOMPARE(information->getCurrentValue(), QString("Range"));
    // The argument picks between alternative groups of one option: "1" gives TransducerSetup1 and
    // "2" gives TransducerSetup2, while the option itself stays Range.
    QCOMPARE(information->getCurrentGroup("1"), QString("TransducerSetup1"));
    QCOMPARE(information->getCurrentGroup("2"), QString("TransducerSetup2"));
    information->setCurrentIndex(previous);
}

void TestESDataInfoClass::runtimeTexts()
{
    PropertyInfo* depth = root()->getRuntimePropertyInfo("DepthSurface");
    // This holds only while no depth has been received, so no earlier case may send one in.
    QCOMPARE(depth->getText(), QString("-/-"));
    QSignalSpy values(depth, &PropertyInfo::valueChanged);
    QSignalSpy integrity(depth, &PropertyInfo::integrityChanged);
    QSignalSpy texts(depth, &PropertyInfo::textChanged);

    // The value signal carries the rounded number alone and the text signal adds the unit: 12.34
    // gives "12.3" and "12.3 m". Integrity turns true with this first valid value.
    receiveRuntime("DepthSurface=12.34");
    QCOMPARE(depth->getText(), QString("12.3 m"));
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"12.3"}}));
    QCOMPARE(emitted(integrity), (QList<QList<QVariant>>{{true}}));
    QCOMPARE(emitted(texts), (QList<QList<QVariant>>{{"12.3 m"}}));

    values.clear();
    integrity.clear();
    texts.clear();
    // The same value received again is silent: none of the three signals is repeated.
    receiveRuntime("DepthSurface=12.34");
    QCOMPARE(values.count(), 0);
    QCOMPARE(texts.count(), 0);
    QCOMPARE(integrity.count(), 0);

    // An empty value makes the reading invalid but does not clear it. The value signal repeats the
    // last good number "12.3", the text turns to "-/-" and integrity to false, so a user of the
    // value alone has to watch integrity too.
    receiveRuntime("DepthSurface=");
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"12.3"}}));
    QCOMPARE(emitted(texts), (QList<QList<QVariant>>{{"-/-"}}));
    QCOMPARE(emitted(integrity), (QList<QList<QVariant>>{{false}}));
    QCOMPARE(depth->getText(), QString("-/-"));

    PropertyInfo* keel = root()->getRuntimePropertyInfo("DepthKeel");
    // No unit is converted here, so the decimal stays above 100 as well, and 1234.56 is shown as
    // 1234.6.
    receiveRuntime("DepthKeel=1234.56");
    QCOMPARE(keel->getText(), QString("1234.6 m"));

    // Puts a valid depth back, which the sending case below starts from.
    receiveRuntime("DepthSurface=12.34");
    QCOMPARE(depth->getText(), QString("12.3 m"));
}

void TestESDataInfoClass::supplyVoltageCheck()
{
    PropertyInfo* supply = root()->getRuntimePropertyInfo("Cu24V");
    // The check fails until a first value has arrived, so the 24.0 below counts as a change and is
    // announced.
    QVERIFY(!supply->isValueOk());
    QSignalSpy checks(supply, &PropertyInfo::valueOkChanged);
    receiveRuntime("Cu24V=24.0");
    receiveRuntime("Cu24V=20.0");
    // One signal comes for each change of the result, true for 24.0 and false for 20.0. A failed
    // check does not hide the value: the text still shows 20.0 V, unlike the "-/-" of an invalid
    // reading.
    QCOMPARE(emitted(checks), (QList<QList<QVariant>>{{true}, {false}}));
    QCOMPARE(supply->getText(), QString("20.0 V"));
}

void TestESDataInfoClass::sendingARuntimeValue()
{
    auto* depth = qobject_cast<RuntimePropertyInfo*>(root()->getRuntimePropertyInfo("DepthSurface"));
    QVERIFY(depth);
    const double before = runtimeData()->getDepthSurface();
    // The log has to exist before the value is set, as the record goes out within that call.
    RecordLog records;
    QSignalSpy values(depth, &PropertyInfo::valueChanged);
    // Setting a runtime value announces it and sends a record, but the data object keeps what it
    // had. Its value changes only with a received record.
    depth->setValue("0");
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"0"}}));
    QCOMPARE(records.records(), QStringList{"Type_Runtime,SingleProperty,ESRuntime,DepthSurface=0"});
    QCOMPARE(runtimeData()->getDepthSurface(), before);

    // With a shown unit that differs from the metres of the source, the text passes through the
    // conversion and comes out formatted, so "0" is announced as "0.0". In metres it was passed on
    // as written.
    depth->setUnit("ft");
    values.clear();
    depth->setValue("0");
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"0.0"}}));
    depth->setUnit("m");
    // The descriptor still shows the value that was set, not the one in the data object. The unit
    // and a new record bring both together again for the later cases.
    receiveRuntime("DepthSurface=12.34");
    QCOMPARE(depth->getText(), QString("12.3 m"));
}

void TestESDataInfoClass::depthFollowsScale()
{
    ESOptionsSetup* options = PropertyInfo::optionsSetup();
    PropertyInfo* depth = root()->getRuntimePropertyInfo("DepthSurface");
    receiveRuntime("DepthSurface=12.3");
    SetupPropertyInfo* alarm = root()->getSetupPropertyInfo("es", "AlarmShallow", "AlertSetup");
    auto* range = root()->getSetupDataInfo()->getEnumPropertyInfo("Range", "TransducerSetup1");
    EnumPropertyInfo* scale = root()->getSetupDataInfo()->getEnumPropertyInfo("ScalesDepth", "OptionsSetup");
    QVERIFY(alarm && range && scale);
    // The index is fixed first because the expected 650 ft belongs to this option; the alarm is
    // likewise set to a known 10 m.
    range->setCurrentIndex(6);
    alarm->getSourceObject()->setProperty("AlarmShallow", 10.0);
    QCOMPARE(depth->getText(), QString("12.3 m"));

    // Writing the option alone must reach the descriptors. 12.3 m times 3.28084 is 40.35, shown as
    // 40.4 ft, and the 10 m alarm becomes 32.8 ft.
    options->setScalesDepth(1);
    QCOMPARE(depth->getText(), QString("40.4 ft"));
    QCOMPARE(alarm->getText(), QString("32.8 ft"));
    QCOMPARE(range->getText(), QString("650 ft"));
    QCOMPARE(scale->getCurrentIndex(), 1);
    QCOMPARE(scale->getText(), QString("ft "));

    QSignalSpy values(depth, &PropertyInfo::valueChanged);
    // Writing the same scale again must not convert the shown value a second time, which would
    // turn 40.4 into about 132.5.
    options->setScalesDepth(1);
    QCOMPARE(values.count(), 0);
    QCOMPARE(depth->getText(), QString("40.4 ft"));
}

void TestESDataInfoClass::speedScaleBeyondOptions()
{
    PropertyInfo* speed = root()->getRuntimePropertyInfo("SpeedGPS");
    EnumPropertyInfo* scale = root()->getSetupDataInfo()->getEnumPropertyInfo("ScalesSpeed", "OptionsSetup");
    QVERIFY(scale);
    // There is no option for 7, so the scale descriptor falls back to index 0 and the speeds are
    // shown in knots.
    PropertyInfo::optionsSetup()->setScalesSpeed(7);
    QCOMPARE(scale->getCurrentIndex(), 0);
    QCOMPARE(speed->getUnit(), QString("kn"));
    receiveRuntime("SpeedGPS=5.5");
    QCOMPARE(speed->getText(), QString("5.5 kn"));
}

// A unit chosen on another display reaches every depth descriptor; nothing is sent back, then or later.
void TestESDataInfoClass::receivedScaleSettles()
{
    ESOptionsSetup* options = PropertyInfo::optionsSetup();
    RecordLog records;
    // The record passes through the same path as one from another display, unlike the direct
    // setter used in the cases above.
    QVERIFY(options->deserializeSingleProperty(recordFor(options, "ScalesDepth=2")));
    // Only records that mention ScalesDepth are looked at here, since a received scale must not be
    // sent out again.
    QCOMPARE(records.records().filter("ScalesDepth"), QStringList());
    for (const QString& name : {"DepthSurface", "DepthKeel", "DepthTransducer", "LOGDepth"})
        QCOMPARE(root()->getRuntimePropertyInfo(name)->getUnit(), QString("fm"));
    QCOMPARE(root()->getSetupPropertyInfo("es", "AlarmShallow", "AlertSetup")->getUnit(), QString("fm"));
    QCOMPARE(root()->getSetupDataInfo()->getEnumPropertyInfo("ScalesDepth", "OptionsSetup")->getCurrentIndex(), 2);
    QCOMPARE(options->ScalesDepth(), 2);
    // The count is taken before the event loop runs, so that a record sent by a queued call or
    // posted event shows up as a difference afterwards.
    const int settled = records.count();
    QCoreApplication::processEvents();
    QCOMPARE(records.count(), settled);
}

// The class is declared in a cpp file and has Q_OBJECT, so its moc file must be included after it
// or the test does not link.
QTEST_MAIN(TestESDataInfoClass)
#include "tst_esdatainfoclass.moc"
