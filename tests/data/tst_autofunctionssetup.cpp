/*
 * Checks a small settings tree, one grouping node with five frequency nodes and a gain node, from
 * its metadata down to the files it saves. Most tests build their own parentless root on the stack
 * and run a defaults pass over it, which first writes the metadata defaults and then lets the
 * root's setClassDefaults hook overwrite some of them. The later tests take that pass apart: the
 * hook alone, a second pass, and single property writes. The settings folder on disk is the only
 * state the tests share, and it is removed before each of them.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QMetaClassInfo>
#include <QMetaProperty>

#include "NamedChild.h"
#include "data/ESAutoFunctionsSetup.h"
#include "data/ESTransducerAutoFunctionsSetup.h"
#include "data/GainAutoFunctionSetup.h"

#include "DataClassChecks.h"
#include "SignalLog.h"

class TestAutoFunctionsSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void metadataMatchesTheProperties_data();
    void metadataMatchesTheProperties();
    void groupingNodeHoldsItsChildren();

    void frequencyDefaultsAfterTheHook_data();
    void frequencyDefaultsAfterTheHook();
    void gainDefaults();
    void savingWritesOneFilePerLeaf();

    void hookWritesInItsOrder();
    void restoringDefaultsWritesTheHookValuesAgain();
    void everySetterAnnouncesAnUnchangedValue_data();
    void everySetterAnnouncesAnUnchangedValue();

private:
    // The map is empty, so no object or property is singled out and the pass reaches the whole
    // tree. The root's hook runs as part of it, which is why the expected values below are the
    // ones after the hook.
    static void applyDefaults(SerializableClass* root)
    {
        root->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(QMap<SerializableClass*, QStringList>());
    }
};

void TestAutoFunctionsSetup::init()
{
    // QtTest calls init before each test function and again before each data row, so files saved
    // by one test cannot reach the next. QDir also reports success when the folder does not exist.
    QDir(SerializableClass::settingsFolder()).removeRecursively();
}

void TestAutoFunctionsSetup::metadataMatchesTheProperties_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("fields");
    QTest::newRow("ESTransducerAutoFunctionsSetup") << "ESTransducerAutoFunctionsSetup" << 11;
    QTest::newRow("GainAutoFunctionSetup") << "GainAutoFunctionSetup" << 5;
}

void TestAutoFunctionsSetup::metadataMatchesTheProperties()
{
    QFETCH(QString, className);
    QFETCH(int, fields);
    const QMetaObject* meta = DataClassChecks::metaObjectNamed(
        className, {&ESTransducerAutoFunctionsSetup::staticMetaObject, &GainAutoFunctionSetup::staticMetaObject});
    QVERIFY(meta);
    // propertyCount includes the inherited objectName of QObject, hence the minus one: 12
    // properties give 11 fields. A property added to either class needs a new count in the data
    // rows.
    QCOMPARE(meta->propertyCount() - 1, fields);
    // The check returns a description of the first problem, or an empty string, so a failing
    // comparison prints what is wrong.
    QCOMPARE(DataClassChecks::classMetadataFault(meta), QString());
}

// No metadata; each property is a read-only pointer to the child of the same name, in creation order.
void TestAutoFunctionsSetup::groupingNodeHoldsItsChildren()
{
    // The order is part of the check: moving a child in the constructor or a property in the class
    // breaks it.
    const QStringList children{"Freq24kSetup", "Freq30k33k38kSetup", "Freq50kSetup",
                               "Freq100kSetup", "Freq200k210kSetup", "GainSetup"};
    ESAutoFunctionsSetup node(nullptr, QStringLiteral("AutoFunctionsSetup"));
    QCOMPARE(DataClassChecks::groupingNodeFault(&node, children), QString());
    QVERIFY(qobject_cast<GainAutoFunctionSetup*>(node.GainSetup()));
}

void TestAutoFunctionsSetup::frequencyDefaultsAfterTheHook_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("pulseWidthAtLessThan20m");
    QTest::addColumn<int>("pulseWidth2");
    QTest::addColumn<int>("powerAtLessThan20m");
    QTest::addColumn<int>("powerAt20m");
    QTest::addColumn<int>("powerAt50m");
    QTest::addColumn<int>("powerAtMoreThan50m");
    // The powers come from the hook in every row, and so do the 300 here and in the next row and
    // the 6000 and 8000 further down. The remaining 200 and 3000 are metadata defaults that the
    // hook leaves alone.
    QTest::newRow("24 kHz") << "Freq24kSetup" << 300 << 3000 << 30 << 30 << 60 << 60;
    QTest::newRow("30, 33, 38 kHz") << "Freq30k33k38kSetup" << 300 << 3000 << 30 << 30 << 60 << 60;
    QTest::newRow("50 kHz") << "Freq50kSetup" << 200 << 3000 << 50 << 50 << 100 << 100;
    QTest::newRow("100 kHz") << "Freq100kSetup" << 200 << 6000 << 50 << 50 << 100 << 100;
    QTest::newRow("200, 210 kHz") << "Freq200k210kSetup" << 200 << 8000 << 50 << 50 << 100 << 100;
}

void TestAutoFunctionsSetup::frequencyDefaultsAfterTheHook()
{
    QFETCH(QString, node);
    QFETCH(int, pulseWidthAtLessThan20m);
    QFETCH(int, pulseWidth2);
    QFETCH(int, powerAtLessThan20m);
    QFETCH(int, powerAt20m);
    QFETCH(int, powerAt50m);
    QFETCH(int, powerAtMoreThan50m);
    ESAutoFunctionsSetup root(nullptr, QStringLiteral("AutoFunctionsSetup"));
    applyDefaults(&root);
    auto* setup = NAMED_CHILD(ESTransducerAutoFunctionsSetup, &root, node);
    QCOMPARE(setup->PulseWidthAtLessThan20m(), pulseWidthAtLessThan20m);
    QCOMPARE(setup->PulseWidth2(), pulseWidth2);
    QCOMPARE(setup->PowerAtLessThan20m(), powerAtLessThan20m);
    QCOMPARE(setup->PowerAt20m(), powerAt20m);
    QCOMPARE(setup->PowerAt50m(), powerAt50m);
    QCOMPARE(setup->PowerAtMoreThan50m(), powerAtMoreThan50m);
    // From here on the values are the same for all five nodes, because the hook writes none of
    // these properties.
    QCOMPARE(setup->Depth1(), 10.0);
    QCOMPARE(setup->Depth2(), 1000.0);
    QCOMPARE(setup->DepthResolution(), 20.0);
    QCOMPARE(setup->PulseWidth1(), 300);
    QCOMPARE(setup->PulseWidthResolution(), 100);
}

void TestAutoFunctionsSetup::gainDefaults()
{
    ESAutoFunctionsSetup root(nullptr, QStringLiteral("AutoFunctionsSetup"));
    applyDefaults(&root);
    GainAutoFunctionSetup* gain = root.GainSetup();
    // The hook does not touch the gain node, so these are plain metadata defaults.
    QCOMPARE(gain->SignalBasedAutoGain(), 0);
    QCOMPARE(gain->SignalMaxLowerLimitPercentage(), 2);
    QCOMPARE(gain->SignalMaxUpperLimitPercentage(), 30);
    QCOMPARE(gain->MaxGainAtLessThan50m(), 6);
    QCOMPARE(gain->MaxGainAt50m(), 8);
}

// One file per leaf with the default text written by hand; none for the grouping node.
void TestAutoFunctionsSetup::savingWritesOneFilePerLeaf()
{
    ESAutoFunctionsSetup root(nullptr, QStringLiteral("AutoFunctionsSetup"));
    applyDefaults(&root);
    root.saveAllToFiles();

    const QStringList expected{"JB_Freq100kSetup.txt", "JB_Freq200k210kSetup.txt", "JB_Freq24kSetup.txt",
                               "JB_Freq30k33k38kSetup.txt", "JB_Freq50kSetup.txt", "JB_GainSetup.txt"};
    // TEST_DATA_DIR has to be a string literal supplied by the build, since it is joined with
    // "/defaults" at compile time.
    QCOMPARE(DataClassChecks::settingsFilesFault(expected, QStringLiteral(TEST_DATA_DIR "/defaults")), QString());
}

void TestAutoFunctionsSetup::hookWritesInItsOrder()
{
    ESAutoFunctionsSetup root(nullptr, QStringLiteral("AutoFunctionsSetup"));
    SignalLog recorder;
    recorder.compareStored = true;
    // One recorder watches all six children, so its entries keep the order of writes across nodes
    // and not just within one.
    for (QObject* child : root.children())
        recorder.watch(child);
    // Calling the hook directly leaves out the metadata pass, so only the hook's own writes are
    // recorded: four powers on each of five nodes and then four pulse widths, 24 entries.
    root.setClassDefaults();

    QStringList expected;
    for (const char* node : {"Freq50kSetup", "Freq100kSetup", "Freq200k210kSetup"}) {
        const QString prefix = QLatin1String(node) + QLatin1Char('.');
        expected << prefix + "PowerAtLessThan20m=50" << prefix + "PowerAt20m=50" << prefix + "PowerAt50m=100"
                 << prefix + "PowerAtMoreThan50m=100";
    }
    for (const char* node : {"Freq24kSetup", "Freq30k33k38kSetup"}) {
        const QString prefix = QLatin1String(node) + QLatin1Char('.');
        expected << prefix + "PowerAtLessThan20m=30" << prefix + "PowerAt20m=30" << prefix + "PowerAt50m=60"
                 << prefix + "PowerAtMoreThan50m=60";
    }
    // The pulse widths follow after all the powers. An extra write, a missing one or a changed
    // order fails the comparison, and so would a write to the gain node.
    expected << "Freq100kSetup.PulseWidth2=6000" << "Freq200k210kSetup.PulseWidth2=8000"
             << "Freq24kSetup.PulseWidthAtLessThan20m=300" << "Freq30k33k38kSetup.PulseWidthAtLessThan20m=300";
    QCOMPARE(recorder.entries, expected);
}

// A second defaults pass (a restore) puts the metadata value back and then the hook's, each announced.
void TestAutoFunctionsSetup::restoringDefaultsWritesTheHookValuesAgain()
{
    ESAutoFunctionsSetup root(nullptr, QStringLiteral("AutoFunctionsSetup"));
    applyDefaults(&root);
    root.Freq24kSetup()->setPowerAt50m(75);
    root.GainSetup()->setMaxGainAt50m(11);
    // The spies are created after the two changes above, so those signals are not counted.
    QSignalSpy power(root.Freq24kSetup(), &ESTransducerAutoFunctionsSetup::PowerAt50mChanged);
    QSignalSpy gain(root.GainSetup(), &GainAutoFunctionSetup::MaxGainAt50mChanged);
    applyDefaults(&root);
    // PowerAt50m goes from 75 to the metadata's 90 and then to the hook's 60. Listeners therefore
    // see an intermediate value during a restore.
    QCOMPARE(power.size(), 2);
    QCOMPARE(power.at(0).at(0), QVariant(90));
    QCOMPARE(power.at(1).at(0), QVariant(60));
    QCOMPARE(root.Freq24kSetup()->PowerAt50m(), 60);
    // The hook has no value for the gain node, so 11 goes back to 8 in a single write.
    QCOMPARE(gain.size(), 1);
    QCOMPARE(gain.at(0).at(0), QVariant(8));
}

void TestAutoFunctionsSetup::everySetterAnnouncesAnUnchangedValue_data()
{
    // Each value must be what the node holds after the defaults pass, hook included: the power row
    // uses the hook's 60. The test checks this before it writes, otherwise it would prove nothing
    // about unchanged values.
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("pulse width") << "Freq50kSetup" << "PulseWidth1" << QVariant(300);
    QTest::newRow("depth") << "Freq100kSetup" << "Depth2" << QVariant(1000.0);
    QTest::newRow("power") << "Freq24kSetup" << "PowerAtMoreThan50m" << QVariant(60);
    QTest::newRow("signal-based gain") << "GainSetup" << "SignalBasedAutoGain" << QVariant(0);
    QTest::newRow("maximum gain") << "GainSetup" << "MaxGainAtLessThan50m" << QVariant(6);
}

void TestAutoFunctionsSetup::everySetterAnnouncesAnUnchangedValue()
{
    QFETCH(QString, node);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    ESAutoFunctionsSetup root(nullptr, QStringLiteral("AutoFunctionsSetup"));
    applyDefaults(&root);
    QObject* object = NAMED_CHILD(QObject, &root, node);
    QCOMPARE(object->property(qPrintable(property)), value);
    const QMetaProperty metaProperty = object->metaObject()->property(object->metaObject()->indexOfProperty(qPrintable(property)));
    // The signal is taken from the property's own NOTIFY entry, so a row needs only the property
    // name.
    QSignalSpy spy(object, metaProperty.notifySignal());
    // write goes through the property's setter and returns false if there is none or the value
    // cannot be converted.
    QVERIFY(metaProperty.write(object, value));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0), value);
}

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include has to
// follow because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestAutoFunctionsSetup)
#include "tst_autofunctionssetup.moc"
