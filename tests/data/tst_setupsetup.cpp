/*
 * Exercises a tree of setup nodes rooted in SetupSetup: metadata, default values, saving and
 * loading, change signals, and a request that resets itself. Tests that need the tree build their
 * own root, fill it through applyDefaults() where defaults matter, and reach the leaves by getter
 * or by object name. The settings folder on disk outlives a test, so init() removes it before the
 * next one. Expected metadata and default texts come from files under TEST_DATA_DIR, which have to
 * change together with the classes.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QMetaClassInfo>
#include <QMetaProperty>

#include "EventualWait.h"
#include "NamedChild.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"

#include "DataClassChecks.h"
#include "SignalLog.h"

// QtTest runs the private slots as tests. A slot ending in _data fills the table of the slot it is
// named after, which then runs once for each row.
class TestEsSetupSetupNode : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and, for tests with a table, before every row.
    void init();

    void metadataMatchesTheProperties_data();
    void metadataMatchesTheProperties();
    void groupingNodesHoldTheirChildren_data();
    void groupingNodesHoldTheirChildren();

    void defaultsOfAStandaloneSetupSetup_data();
    void defaultsOfAStandaloneSetupSetup();
    void transducerSetup1TextAtDefaults();
    void savingWritesOneFilePerLeaf();
    void savedValuesAreReadBack();

    void transducerSelectHookWritesChannel2Only();
    void transducerSelectHookOverridesExcludedValues();

    void setterRules_data();
    void setterRules();
    void requestDefaultAutoSensorSettingsResetsItself_data();
    void requestDefaultAutoSensorSettingsResetsItself();
    void receivedRequestResetsItself();

private:
    // The map names, for each node, the properties that keep their present value. Its keys are
    // pointers, so they must come from the same tree as root; with the default empty map nothing
    // is held back.
    static void applyDefaults(SerializableClass* root,
                              const QMap<SerializableClass*, QStringList>& excluded = QMap<SerializableClass*, QStringList>())
    {
        root->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
    }
};

void TestEsSetupSetupNode::init()
{
    // Files saved by one test would otherwise still be there when the next one saves, loads or
    // compares the folder.
    QDir(SerializableClass::settingsFolder()).removeRecursively();
}

void TestEsSetupSetupNode::metadataMatchesTheProperties_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("ESOptionsSetup") << "ESOptionsSetup";
    QTest::newRow("EsTransducerSetup") << "EsTransducerSetup";
}

// A property for each line of the hand-written metadata_<class>.txt, where a new setting's entry goes.
void TestEsSetupSetupNode::metadataMatchesTheProperties()
{
    QFETCH(QString, className);
    // The class is looked up by name in this list only, so a class added as a row must be added
    // here too, or the check of meta below ends the row.
    const QMetaObject* meta = DataClassChecks::metaObjectNamed(
        className, {&ESOptionsSetup::staticMetaObject, &EsTransducerSetup::staticMetaObject});
    QVERIFY(meta);
    const QString golden = DataClassChecks::fileText(QStringLiteral(TEST_DATA_DIR "/metadata_") + className + ".txt");
    // propertyCount() includes inherited properties; the one subtracted is objectName, which comes
    // from QObject. Empty parts are skipped, so a newline at the end of the file adds nothing:
    // three lines match a propertyCount() of 4.
    QCOMPARE(meta->propertyCount() - 1, int(golden.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()));
    // The check hands back a text instead of a bool, so a failed comparison prints what was found.
    QCOMPARE(DataClassChecks::classMetadataFault(meta), QString());
}

void TestEsSetupSetupNode::groupingNodesHoldTheirChildren_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("ESSetupSetup") << "SetupSetup" << QStringList{"OptionsSetup", "TransducerSelectSetup"};
    QTest::newRow("ESTransducerSelectSetup") << "TransducerSelectSetup" << QStringList{"TransducerSetup1", "TransducerSetup2"};
}

// A grouping node has no metadata; each property is a read-only pointer to the child of the same name.
void TestEsSetupSetupNode::groupingNodesHoldTheirChildren()
{
    QFETCH(QString, node);
    QFETCH(QStringList, children);
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    // The root is not among its own children, so it is matched by name first. The cast gives both
    // branches of the conditional the same pointer type.
    QObject* object =
        FOUND(node == root.objectName() ? static_cast<QObject*>(&root) : namedChild<QObject>(&root, node));
    QCOMPARE(DataClassChecks::groupingNodeFault(object, children), QString());
}

void TestEsSetupSetupNode::defaultsOfAStandaloneSetupSetup_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::addColumn<QString>("property");
    // The variant fixes the type as well as the value: QVariant(6) holds an int, QVariant(20.0) a
    // double and QVariant("Unknown") a QString.
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("deep-water switch") << "OptionsSetup" << "SwitchToDeepWaterTransAtRange" << QVariant(6);
    QTest::newRow("shallow-water switch") << "OptionsSetup" << "SwitchToShallowWaterTransAtRange" << QVariant(5);
    QTest::newRow("switch by depth") << "OptionsSetup" << "SwitchChannelBasedOnDepth" << QVariant(1);
    QTest::newRow("power at 100 %") << "OptionsSetup" << "PowerAt100Percent" << QVariant(40000);
    // Must be written 20.0: QVariant(20) would hold an int and fail the comparison of types.
    QTest::newRow("TVG at 100 %") << "OptionsSetup" << "TvgAt100Percent" << QVariant(20.0);
    QTest::newRow("hardware version") << "OptionsSetup" << "TranscieverHardwareVersion" << QVariant("Unknown");
    QTest::newRow("setup save") << "OptionsSetup" << "SetupSave" << QVariant("_");
    QTest::newRow("1 position") << "TransducerSetup1" << "Position" << QVariant(0);
    QTest::newRow("1 part number") << "TransducerSetup1" << "PartNumber" << QVariant(3);
    QTest::newRow("1 blanking") << "TransducerSetup1" << "BlankingDistanceInCm" << QVariant(150);
    QTest::newRow("1 approved primary") << "TransducerSetup1" << "ApprovedPrimary" << QVariant(0);
    // Channel 2 differs from channel 1 in all four of these properties. They are the ones the hook
    // of TransducerSelectSetup writes, so a change to the hook has to be repeated here.
    QTest::newRow("2 position") << "TransducerSetup2" << "Position" << QVariant(1);
    QTest::newRow("2 part number") << "TransducerSetup2" << "PartNumber" << QVariant(0);
    QTest::newRow("2 blanking") << "TransducerSetup2" << "BlankingDistanceInCm" << QVariant(100);
    QTest::newRow("2 approved primary") << "TransducerSetup2" << "ApprovedPrimary" << QVariant(1);
}

void TestEsSetupSetupNode::defaultsOfAStandaloneSetupSetup()
{
    QFETCH(QString, leaf);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    applyDefaults(&root);
    QObject* object = NAMED_CHILD(QObject, &root, leaf);
    // A misspelt property name yields an invalid variant, which then fails on its type.
    const QVariant value = object->property(qPrintable(property));
    // The types are compared on their own because QVariant converts between numbers when it
    // compares: an int 6 equals a double 6.0, so the next line alone would miss a property that
    // changed its type.
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
}

void TestEsSetupSetupNode::transducerSetup1TextAtDefaults()
{
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    applyDefaults(&root);
    // Compares the whole record, so the order of the properties and the number format count as
    // well as the values. Adding a property to the transducer setup or changing a default means
    // updating this file.
    QCOMPARE(root.TransducerSelectSetup()->TransducerSetup1()->serialize(), DataClassChecks::fileText(QStringLiteral(TEST_DATA_DIR "/defaults/JB_TransducerSetup1.txt")));
}

void TestEsSetupSetupNode::savingWritesOneFilePerLeaf()
{
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    applyDefaults(&root);
    root.saveAllToFiles();

    // Only the three leaves get a file, named after the object. The grouping nodes SetupSetup and
    // TransducerSelectSetup hold no values of their own and must leave none behind.
    const QStringList expected{"JB_OptionsSetup.txt", "JB_TransducerSetup1.txt", "JB_TransducerSetup2.txt"};
    QCOMPARE(DataClassChecks::settingsFilesFault(expected, QStringLiteral(TEST_DATA_DIR "/defaults")), QString());
}

void TestEsSetupSetupNode::savedValuesAreReadBack()
{
    {
        // The inner block destroys this first tree before the second is built, so the changed
        // values can reach the second one only through the files.
        ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
        applyDefaults(&root);
        EsTransducerSetup* channel2 = root.TransducerSelectSetup()->TransducerSetup2();
        // 3.25 and 7.5 have exact binary forms, so the way through text and back can be compared
        // without a tolerance.
        channel2->setDraft(3.25);
        channel2->setRange(27);
        channel2->setTvgValue(7.5);
        root.OptionsSetup()->setTranscieverFirmwareVersion(QStringLiteral("FW_2.1"));
        root.OptionsSetup()->setTvgAt100Percent(35);
        root.saveAllToFiles();
    }
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    // Defaults go in before the load, because applying them afterwards would overwrite what was
    // read.
    applyDefaults(&root);
    root.loadAllFromFiles(QMap<SerializableClass*, QStringList>());
    EsTransducerSetup* channel2 = root.TransducerSelectSetup()->TransducerSetup2();
    QCOMPARE(channel2->Draft(), 3.25);
    QCOMPARE(channel2->Range(), 27);
    QCOMPARE(channel2->TvgValue(), 7.5);
    // Never changed above, so channel 2 must still show its own default of 1 after the load.
    QCOMPARE(channel2->Position(), 1);
    QCOMPARE(root.OptionsSetup()->TranscieverFirmwareVersion(), QStringLiteral("FW_2.1"));
    QCOMPARE(root.OptionsSetup()->TvgAt100Percent(), 35.0);
    // Channel 1 keeps its default 6 although channel 2 was saved with 27: the two objects of the
    // same kind do not read each other's file.
    QCOMPARE(root.TransducerSelectSetup()->TransducerSetup1()->Range(), 6);
}

// The hook writes channel 2's four values in its order, each announced, and leaves channel 1 alone.
void TestEsSetupSetupNode::transducerSelectHookWritesChannel2Only()
{
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    applyDefaults(&root);
    // Attached only after the defaults are in, so the log holds just what the direct call of the
    // hook announces.
    SignalLog recorder;
    recorder.compareStored = true;
    recorder.watch(root.TransducerSelectSetup()->TransducerSetup1());
    recorder.watch(root.TransducerSelectSetup()->TransducerSetup2());
    // The four properties already hold these values from applyDefaults(). That they still appear
    // in the log shows that their setters announce a write of an equal value too.
    root.TransducerSelectSetup()->setClassDefaults();
    const QStringList expected{"TransducerSetup2.Position=1", "TransducerSetup2.PartNumber=0",
                               "TransducerSetup2.BlankingDistanceInCm=100", "TransducerSetup2.ApprovedPrimary=1"};
    QCOMPARE(recorder.entries, expected);
}

// Properties kept by an exclusion list are still written by the hook; the other kept ones stay.
void TestEsSetupSetupNode::transducerSelectHookOverridesExcludedValues()
{
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    EsTransducerSetup* channel2 = root.TransducerSelectSetup()->TransducerSetup2();
    // All three values differ from what the defaults would give, so each one shows afterwards
    // whether it was kept or overwritten.
    channel2->setApprovedPrimary(0);
    channel2->setPosition(3);
    channel2->setDraft(7.5);
    QMap<SerializableClass*, QStringList> excluded;
    excluded.insert(channel2, QStringList{"ApprovedPrimary", "Position", "Draft"});
    // The exclusion list holds back the metadata defaults only. The hook runs after them and does
    // not consult the list, so what it writes wins.
    applyDefaults(&root, excluded);
    // Traced: ApprovedPrimary goes from 0 to 1 and Position from 3 to 1 through the hook, while
    // Draft stays 7.5 because the list names it and the hook does not touch it.
    QCOMPARE(channel2->ApprovedPrimary(), 1);
    QCOMPARE(channel2->Position(), 1);
    QCOMPARE(channel2->Draft(), 7.5);
    QCOMPARE(channel2->PartNumber(), 0);
    // The hook does not write channel 1, so the metadata default 0 remains there.
    QCOMPARE(root.TransducerSelectSetup()->TransducerSetup1()->ApprovedPrimary(), 0);
}

void TestEsSetupSetupNode::setterRules_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::addColumn<QString>("property");
    // The value in "before" is written unobserved, then "written" is written under a spy;
    // "announced" lists the values the signal must carry for that second write.
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariantList>("announced");
    const QVariantList none;
    // SetupSave, RequestAvailableSetupsList, AvailableSetupsList and SetupRestore stay silent when
    // the value is equal and announce only a change.
    QTest::newRow("SetupSave equal") << "OptionsSetup" << "SetupSave" << QVariant("_") << QVariant("_") << none;
    QTest::newRow("SetupSave changed") << "OptionsSetup" << "SetupSave" << QVariant("_") << QVariant("Harbour1")
                                       << QVariantList{"Harbour1"};
    QTest::newRow("RequestAvailableSetupsList equal") << "OptionsSetup" << "RequestAvailableSetupsList" << QVariant(0)
                                                      << QVariant(0) << none;
    QTest::newRow("RequestAvailableSetupsList changed") << "OptionsSetup" << "RequestAvailableSetupsList" << QVariant(0)
                                                        << QVariant(1) << QVariantList{1};
    QTest::newRow("AvailableSetupsList equal") << "OptionsSetup" << "AvailableSetupsList" << QVariant("A?B")
                                               << QVariant("A?B") << none;
    QTest::newRow("SetupRestore equal") << "OptionsSetup" << "SetupRestore" << QVariant("_") << QVariant("_") << none;
    QTest::newRow("SetupRestore changed") << "OptionsSetup" << "SetupRestore" << QVariant("_") << QVariant("Bay")
                                          << QVariantList{"Bay"};
    // From here on the setters announce every write, equal or not. Code connected to these signals
    // therefore cannot take a signal as proof of a change.
    QTest::newRow("AutoFunctions equal") << "OptionsSetup" << "AutoFunctions" << QVariant(0) << QVariant(0)
                                         << QVariantList{0};
    QTest::newRow("TvgAt100Percent equal") << "OptionsSetup" << "TvgAt100Percent" << QVariant(20.0) << QVariant(20.0)
                                           << QVariantList{20.0};
    QTest::newRow("TransceiverSerialNumber equal") << "OptionsSetup" << "TransceiverSerialNumber" << QVariant("Unknown")
                                                   << QVariant("Unknown") << QVariantList{"Unknown"};
    QTest::newRow("Range equal") << "TransducerSetup1" << "Range" << QVariant(1) << QVariant(1) << QVariantList{1};
    QTest::newRow("CombinedGain equal") << "TransducerSetup2" << "CombinedGain" << QVariant(3) << QVariant(3)
                                        << QVariantList{3};
    QTest::newRow("Draft equal") << "TransducerSetup1" << "Draft" << QVariant(2.5) << QVariant(2.5) << QVariantList{2.5};
    // The setter neither clamps nor refuses: 40 is stored and announced as it came, so readers of
    // Range must cope with values beyond the list.
    QTest::newRow("Range outside the list is kept") << "TransducerSetup1" << "Range" << QVariant(1) << QVariant(40)
                                                    << QVariantList{40};
}

void TestEsSetupSetupNode::setterRules()
{
    QFETCH(QString, leaf);
    QFETCH(QString, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, written);
    QFETCH(QVariantList, announced);
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    QObject* object = NAMED_CHILD(QObject, &root, leaf);
    // An unknown name gives index -1 and an invalid property, whose write() returns false and so
    // fails the check below.
    const QMetaProperty metaProperty = object->metaObject()->property(object->metaObject()->indexOfProperty(qPrintable(property)));
    QVERIFY(metaProperty.write(object, before));

    // Created after the first write, so that setting up the start value is not counted.
    QSignalSpy spy(object, metaProperty.notifySignal());
    // The result tells only that the property took the type; it is true as well when the setter
    // ignores an equal value.
    QVERIFY(metaProperty.write(object, written));
    QVariantList emitted;
    for (const QList<QVariant>& arguments : qAsConst(spy)) {
        // The signal has to carry the new value as its single argument, since the comparison below
        // reads nothing else.
        QCOMPARE(arguments.size(), 1);
        emitted << arguments.first();
    }
    QCOMPARE(emitted, announced);
    QCOMPARE(metaProperty.read(object), written);
}

void TestEsSetupSetupNode::requestDefaultAutoSensorSettingsResetsItself_data()
{
    QTest::addColumn<QVariantList>("writes");
    // "atOnce" holds the values announced before the event loop runs, "afterEventLoop" the whole
    // list once the deferred resets have come through.
    QTest::addColumn<QVariantList>("atOnce");
    QTest::addColumn<QVariantList>("afterEventLoop");
    QTest::addColumn<int>("finalValue");
    QTest::newRow("one request") << QVariantList{1} << QVariantList{1} << QVariantList{1, 0} << 0;
    // Each write of 1 brings its own reset; they are not merged. The second reset writes 0 over 0
    // and is announced all the same.
    QTest::newRow("two requests, two resets") << QVariantList{1, 1} << QVariantList{1, 1} << QVariantList{1, 1, 0, 0} << 0;
    QTest::newRow("other value is not reset") << QVariantList{2} << QVariantList{2} << QVariantList{2} << 2;
    QTest::newRow("ignore is not reset") << QVariantList{0} << QVariantList{0} << QVariantList{0} << 0;
    // A reset once due is not withdrawn: 1 asks for it, 2 replaces the value, and the reset then
    // overwrites the 2 with 0. A value written right after a request is therefore lost.
    QTest::newRow("request overwritten before the loop") << QVariantList{1, 2} << QVariantList{1, 2}
                                                         << QVariantList{1, 2, 0} << 0;
}

void TestEsSetupSetupNode::requestDefaultAutoSensorSettingsResetsItself()
{
    QFETCH(QVariantList, writes);
    QFETCH(QVariantList, atOnce);
    QFETCH(QVariantList, afterEventLoop);
    QFETCH(int, finalValue);
    ESOptionsSetup options(nullptr, QStringLiteral("OptionsSetup"));
    QSignalSpy spy(&options, &ESOptionsSetup::RequestDefaultAutoSensorSettingsChanged);
    // Reads the spy anew at every call, so the second call also returns what has arrived since the
    // first.
    auto emitted = [&spy] {
        QVariantList values;
        for (const QList<QVariant>& arguments : qAsConst(spy))
            values << arguments.first();
        return values;
    };

    for (const QVariant& value : qAsConst(writes))
        options.setRequestDefaultAutoSensorSettings(value.toInt());
    QCOMPARE(emitted(), atOnce);
    // The reset must not happen inside the setter: until the event loop runs, the last written
    // value can still be read.
    QCOMPARE(options.RequestDefaultAutoSensorSettings(), writes.last().toInt());

    // The first pass delivers the resets; the second would deliver anything they had caused in
    // turn. Since a write of 0 asks for no reset, the list must not grow any further.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(emitted(), afterEventLoop);
    QCOMPARE(options.RequestDefaultAutoSensorSettings(), finalValue);
}

void TestEsSetupSetupNode::receivedRequestResetsItself()
{
    ESSetupSetup root(nullptr, QStringLiteral("SetupSetup"));
    QSignalSpy spy(root.OptionsSetup(), &ESOptionsSetup::RequestDefaultAutoSensorSettingsChanged);
    // The names after SingleProperty lead from the root to the leaf, followed by the property and
    // its value. The root hands the value down to OptionsSetup, where it behaves like a local
    // write of 1.
    QVERIFY(root.deserializeSingleProperty(
        QStringLiteral("Type_Setup,SingleProperty,SetupSetup,OptionsSetup,RequestDefaultAutoSensorSettings=1")));
    // The 1 is announced before the call returns, the 0 only once the event loop runs.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0), QVariant(1));
    // Keeps the event loop running until the reset arrives, up to the time limit, instead of
    // relying on a fixed number of passes.
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, eventualWaitMs);
    QCOMPARE(spy.at(1).at(0), QVariant(0));
    QCOMPARE(root.OptionsSetup()->RequestDefaultAutoSensorSettings(), 0);
}

// Creates a QCoreApplication without a GUI, which the deferred resets need for their event loop.
QTEST_GUILESS_MAIN(TestEsSetupSetupNode)
#include "tst_setupsetup.moc"
