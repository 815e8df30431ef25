/*
 * Builds the ESSetup tree and checks its shape, its start-up pass over the setup files and the
 * files it writes. Constructing a root creates the folder Setup_Files/HDX 200 if needed and takes
 * in the files found there, and saveAllToFiles writes them. That folder, relative to the working
 * directory, is shared by the tests, so init clears it and a test that needs stored values must
 * write them before it constructs the root. Start-up treats values in three ways: some are kept
 * from the files, some return to defaults when the stored software version differs, and transient
 * ones are reset at each start.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QMetaMethod>

#include "DataClassChecks.h"
#include "NamedChild.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"

// The junction-box setup root: shape of the tree, its start-up pass and its files.
class TestESSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void treeShapeAndOrder();
    void firstStartFilesMatchTheGoldenTexts();
    void constructorWritesNoFile();
    void firstStartValues();
    void versionHandling_data();
    void versionHandling();
    void sameVersionKeepsFileValuesExceptTransients();
    void transientResetSignals();
    void validityAndNotifications();
    void storedDefaultsAreTheTwentySixVersionDependentValues();

private:
    static void writeSetupFile(const QString& name, const QByteArray& content);
    // Reaches nodes below the top level too, such as TransducerSetup1 under SetupSetup and
    // TransducerSelectSetup. A bare name is enough because no two nodes of the tree share one.
    static QObject* node(ESSetup& root, const char* name) { return namedChild<QObject>(&root, name); }
};

// Places a file as an earlier session could have left it: comma-separated name=value pairs, which
// may cover only some of the node's properties.
void TestESSetup::writeSetupFile(const QString& name, const QByteArray& content)
{
    // init has removed the folder and no root has recreated it yet, so the path has to be made
    // here.
    QDir().mkpath("Setup_Files/HDX 200");
    DataClassChecks::writeFile("Setup_Files/HDX 200/" + name, content);
}

// Qt Test calls this before each test function and each data row, so every run is a first start
// unless it writes files itself.
void TestESSetup::init()
{
    QDir("Setup_Files").removeRecursively();
}

void TestESSetup::treeShapeAndOrder()
{
    ESSetup root(nullptr, "ESSetup");
    QStringList walk;
    // The lambda calls itself through the captured reference, which needs a named std::function
    // type instead of auto. A node is listed before its children with two spaces per level, so
    // TransducerSetup1 at depth 2 gets four.
    std::function<void(QObject*, int)> visit = [&](QObject* object, int depth) {
        for (QObject* child : object->children()) {
            // Other QObjects are passed over together with whatever lies below them.
            if (!qobject_cast<SerializableClass*>(child))
                continue;
            walk << QString(depth * 2, ' ') + child->objectName() + ":" + child->metaObject()->className();
            visit(child, depth + 1);
        }
    };
    visit(&root, 0);
    // Of these 39 nodes six have children of their own. The other 33 are the leaves that
    // validityAndNotifications counts, and the golden folder holds 33 files as well. Siblings
    // appear in the order of QObject::children(), which is the order of their creation.
    const QStringList expected = {
        "AlertSetup:ESAlertSetup",
        "AUXSetup:ESAUXSetup",
        "DiagnosticsSetup:ESDiagnosticsSetup",
        "SetupSetup:ESSetupSetup",
        "  OptionsSetup:ESOptionsSetup",
        "  TransducerSelectSetup:ESTransducerSelectSetup",
        "    TransducerSetup1:EsTransducerSetup",
        "    TransducerSetup2:EsTransducerSetup",
        "CommunicationsSetup:ESCommunicationsSetup",
        "  NmeaPort1Setup:ESPortSetup",
        "  NmeaPort2Setup:ESPortSetup",
        "  NmeaPort3Setup:ESPortSetup",
        "  UdpPortSetup:ESPortSetup",
        "  AdditionalNmeaPort1Setup:ESPortSetup",
        "  AdditionalNmeaPort2Setup:ESPortSetup",
        "  AdditionalNmeaPort3Setup:ESPortSetup",
        "HistorySetup:ESHistorySetup",
        "KX70Setup:ESKX70Setup",
        "OtherSettings:ESOtherSettings",
        "TestScreenSetup:ESTestScreenSetup",
        "AutoFunctionsSetup:ESAutoFunctionsSetup",
        "  Freq24kSetup:ESTransducerAutoFunctionsSetup",
        "  Freq30k33k38kSetup:ESTransducerAutoFunctionsSetup",
        "  Freq50kSetup:ESTransducerAutoFunctionsSetup",
        "  Freq100kSetup:ESTransducerAutoFunctionsSetup",
        "  Freq200k210kSetup:ESTransducerAutoFunctionsSetup",
        "  GainSetup:GainAutoFunctionSetup",
        "ScopeSetup:EchoScopeSetup",
        "NoiseSelfTest:NoiseSelfTestContainer",
        "  NoiseTestResultsCh1FreqLow:NoiseSelfTestResults",
        "  NoiseTestResultsCh2FreqLow:NoiseSelfTestResults",
        "  NoiseTestResultsCh1FreqHigh:NoiseSelfTestResults",
        "  NoiseTestResultsCh2FreqHigh:NoiseSelfTestResults",
        "SnrCalibSetup:SnrCalibrationSetup",
        "CommunicationsLoggingSetup:CommsLoggingSetup",
        "  CommonLoggingSetup:CommsLoggingCommonSetup",
        "  InputLoggingSetup:CommsPortLoggingSetup",
        "  OutputLoggingSetup:CommsPortLoggingSetup",
        "  ErrorLoggingSetup:CommsErrorLoggingSetup",
    };
    QCOMPARE(walk, expected);

    // The fourteen child properties hold the children, in the tree's order.
    const QMetaObject* meta = root.metaObject();
    // Counting from propertyOffset leaves out the inherited objectName.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 14);
    QStringList properties;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        properties << meta->property(i).name();
        QVERIFY(!meta->property(i).isWritable());
        // Property name and object name must agree, which ties each property to one of the 14
        // unindented names in the list above.
        QCOMPARE(root.childByProperty(meta->property(i).name())->objectName(), QString(meta->property(i).name()));
    }
    QCOMPARE(properties, QStringList({"AlertSetup", "AUXSetup", "DiagnosticsSetup", "SetupSetup", "CommunicationsSetup",
                                      "HistorySetup", "KX70Setup", "OtherSettings", "TestScreenSetup",
                                      "AutoFunctionsSetup", "ScopeSetup", "NoiseSelfTest", "SnrCalibSetup",
                                      "CommunicationsLoggingSetup"}));
    // The root describes its children through properties alone and adds no class-info entries of
    // its own.
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), 0);
}

void TestESSetup::firstStartFilesMatchTheGoldenTexts()
{
    ESSetup root(nullptr, "ESSetup");
    root.saveAllToFiles();
    // TEST_DATA_DIR must be defined as a string literal by the build. The expected texts come from
    // there, while the output goes below the working directory.
    const QDir golden(QStringLiteral(TEST_DATA_DIR) + "/jb_first_start");
    const QStringList expectedFiles = golden.entryList(QDir::Files, QDir::Name);
    // A missing or incomplete golden folder stops the test here, instead of looking like a fault
    // in the written files.
    QCOMPARE(expectedFiles.size(), 33);
    // Both listings are sorted by name, so the order in which the file system returns entries does
    // not matter.
    QCOMPARE(QDir("Setup_Files/HDX 200").entryList(QDir::Files, QDir::Name), expectedFiles);
    for (const QString& name : expectedFiles) {
        const QString written = DataClassChecks::fileText("Setup_Files/HDX 200/" + name);
        const QString expected = DataClassChecks::fileText(golden.filePath(name));
        // A failing QCOMPARE does not say which file differs, so the name and both full texts are
        // printed first.
        if (written != expected)
            qWarning().noquote() << name << "\n written: " << written << "\n expected:" << expected;
        QCOMPARE(written, expected);
    }
}

// Since init removed the folder, finding it shows that the constructor creates it, and finding it
// empty shows that writing is left to an explicit save.
void TestESSetup::constructorWritesNoFile()
{
    ESSetup root(nullptr, "ESSetup");
    QVERIFY(QDir("Setup_Files/HDX 200").exists());
    QVERIFY(QDir("Setup_Files/HDX 200").entryList(QDir::Files).isEmpty());
}

// Looks at the tree straight after a start without files, when the values come from the defaults
// and from the start-up resets.
void TestESSetup::firstStartValues()
{
    ESSetup root(nullptr, "ESSetup");
    QObject* diagnostics = FOUND(node(root, "DiagnosticsSetup"));
    QCOMPARE(diagnostics->property("SimulateDepth").toInt(), 0); // metadata default 3, reset at start
    QCOMPARE(diagnostics->property("UseSelfTestResults").toInt(), 1);
    QCOMPARE(diagnostics->property("BottomDetectionWindowWidth").toDouble(), 1.1);
    QCOMPARE(diagnostics->property("BottomDetectionLostBottomLimit").toInt(), 14);
    QCOMPARE(diagnostics->property("BottomDetectionMinNumberOfNonZeroWindows").toInt(), 6);
    QCOMPARE(diagnostics->property("BottomDetectionMaxStartingIndexAtLowRange").toInt(), 2000);
    QObject* testScreen = FOUND(node(root, "TestScreenSetup"));
    QCOMPARE(testScreen->property("BitShift").toInt(), 7);
    QCOMPARE(testScreen->property("PingDelay").toInt(), 1000);
    QCOMPARE(testScreen->property("HoursSinceCounterReset").toDouble(), -1.0);
    QCOMPARE(testScreen->property("CounterResetDateTime").toString(), QString("01-01-2015-00-00"));
    // The running version is filled in even without a file. The matching row of
    // versionHandling_data and the checks in versionHandling repeat this text, so a new version
    // has to be entered in all of them.
    QCOMPARE(FOUND(node(root, "KX70Setup"))->property("SoftwareVersion").toString(), QString("PX-R340_1.0.7.0"));
    QCOMPARE(FOUND(node(root, "TransducerSetup1"))->property("Range").toInt(), 1);
    QCOMPARE(FOUND(node(root, "TransducerSetup2"))->property("Range").toInt(), 1);
    QCOMPARE(FOUND(node(root, "TransducerSetup2"))->property("ApprovedPrimary").toInt(), 1);
}

// 80 and 75 are the values that versionHandling puts into the files, and 65 and 60 are the
// defaults, so a row's numbers tell which side must win.
void TestESSetup::versionHandling_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("tvg");
    QTest::addColumn<int>("powerAt50m");
    QTest::newRow("same version keeps the files") << QByteArray("PX-R340_1.0.7.0") << 80 << 75;
    QTest::newRow("older version restores the defaults") << QByteArray("PX-R340_1.0.6.0") << 65 << 60;
    // The stored version is compared exactly, so a difference in letter case alone restores the
    // defaults.
    QTest::newRow("other letter case counts as another version") << QByteArray("px-r340_1.0.7.0") << 65 << 60;
}

void TestESSetup::versionHandling()
{
    QFETCH(QByteArray, version);
    QFETCH(int, tvg);
    QFETCH(int, powerAt50m);
    // The files must be in place before the root is constructed, because construction is when they
    // are read and the version is compared.
    writeSetupFile("JB_KX70Setup.txt", "SoftwareVersion=" + version);
    writeSetupFile("JB_TransducerSetup1.txt", "Draft=3.5,TvgPercentage=80,Range=6");
    writeSetupFile("JB_Freq24kSetup.txt", "PowerAt50m=75");
    writeSetupFile("JB_DiagnosticsSetup.txt", "BottomDetectionLostBottomLimit=20,UseSelfTestResults=0");

    ESSetup root(nullptr, "ESSetup");
    QObject* transducer = FOUND(node(root, "TransducerSetup1"));
    QCOMPARE(transducer->property("TvgPercentage").toInt(), tvg);
    // Draft does not depend on the version, so 3.5 survives in each row. Range goes from 6 back to
    // 1 in each row, even with the same version, because it is transient.
    QCOMPARE(transducer->property("Draft").toDouble(), 3.5);
    QCOMPARE(transducer->property("Range").toInt(), 1);
    QCOMPARE(FOUND(node(root, "Freq24kSetup"))->property("PowerAt50m").toInt(), powerAt50m);
    // The tvg column tells the rows apart: 80 means that the files were kept, so the limit stays
    // at the file's 20, and otherwise it returns to the default 14.
    QCOMPARE(FOUND(node(root, "DiagnosticsSetup"))->property("BottomDetectionLostBottomLimit").toInt(),
             tvg == 80 ? 20 : 14);
    // This value comes from the same file as the limit above but keeps its 0 after a version
    // change, so defaults are restored per property and not per file.
    QCOMPARE(FOUND(node(root, "DiagnosticsSetup"))->property("UseSelfTestResults").toInt(), 0);
    // Whatever version the file named, the node now holds the running one, and the root no longer
    // reports a change once construction is over.
    QCOMPARE(FOUND(node(root, "KX70Setup"))->property("SoftwareVersion").toString(), QString("PX-R340_1.0.7.0"));
    QVERIFY(!root.isSoftwareVersionChanged());
}

void TestESSetup::sameVersionKeepsFileValuesExceptTransients()
{
    {
        // The writer lives only in this block, so the second root can get these values from
        // nothing but the files.
        ESSetup writer(nullptr, "ESSetup");
        FOUND(node(writer, "DiagnosticsSetup"))->setProperty("SimulateDepth", 2);
        FOUND(node(writer, "OptionsSetup"))->setProperty("SpeedOfSound", 1);
        FOUND(node(writer, "OptionsSetup"))->setProperty("PowerAt100Percent", 30000);
        FOUND(node(writer, "OtherSettings"))->setProperty("TimeReceived", 1);
        FOUND(node(writer, "TransducerSetup2"))->setProperty("Range", 9);
        FOUND(node(writer, "TransducerSetup2"))->setProperty("Draft", 4.25);
        FOUND(node(writer, "AlertSetup"))->setProperty("AlarmShallow", 12.5);
        FOUND(node(writer, "TestScreenSetup"))->setProperty("SensorMute", 0);
        // The files saved here carry the running version, so the next start takes the path that
        // keeps file values.
        writer.saveAllToFiles();
    }
    ESSetup root(nullptr, "ESSetup");
    // Of the eight values written, five come back reset: SimulateDepth from 2 to 0,
    // PowerAt100Percent from 30000 to 40000, TimeReceived from 1 to 0, Range from 9 to 1 and
    // SensorMute from 0 to 1. SpeedOfSound, Draft and AlarmShallow survive.
    QCOMPARE(FOUND(node(root, "DiagnosticsSetup"))->property("SimulateDepth").toInt(), 0);
    QCOMPARE(FOUND(node(root, "OptionsSetup"))->property("SpeedOfSound").toInt(), 1);
    QCOMPARE(FOUND(node(root, "OptionsSetup"))->property("PowerAt100Percent").toInt(), 40000);
    QCOMPARE(FOUND(node(root, "OtherSettings"))->property("TimeReceived").toInt(), 0);
    QCOMPARE(FOUND(node(root, "TransducerSetup2"))->property("Range").toInt(), 1);
    QCOMPARE(FOUND(node(root, "TransducerSetup2"))->property("Draft").toDouble(), 4.25);
    QCOMPARE(FOUND(node(root, "AlertSetup"))->property("AlarmShallow").toDouble(), 12.5);
    QCOMPARE(FOUND(node(root, "TestScreenSetup"))->property("SensorMute").toInt(), 1);
}

// Repeats the reset on a tree that start-up has already reset, to show which properties signal
// even when there is nothing to change.
void TestESSetup::transientResetSignals()
{
    ESSetup root(nullptr, "ESSetup");
    auto* options = qobject_cast<ESOptionsSetup*>(node(root, "OptionsSetup"));
    auto* diagnostics = qobject_cast<ESDiagnosticsSetup*>(node(root, "DiagnosticsSetup"));
    QVERIFY(options && diagnostics);
    QCOMPARE(options->property("RequestAvailableSetupsList").toInt(), 0);
    QCOMPARE(diagnostics->property("SimulateDepth").toInt(), 0);
    QSignalSpy request(options, SIGNAL(RequestAvailableSetupsListChanged(int)));
    QSignalSpy save(options, SIGNAL(SetupSaveChanged(QString)));
    QSignalSpy simulate(diagnostics, SIGNAL(SimulateDepthChanged(int)));
    QSignalSpy power(options, SIGNAL(PowerAt100PercentChanged(int)));
    root.resetTransientValues();
    // RequestAvailableSetupsList and SetupSave are already at rest and stay silent, while
    // SimulateDepth and PowerAt100Percent are announced again.
    QCOMPARE(request.count(), 0);
    QCOMPARE(save.count(), 0);
    QCOMPARE(simulate.count(), 1);
    QCOMPARE(simulate.at(0).at(0).toInt(), 0);
    QCOMPARE(power.count(), 1);

    options->setProperty("SetupSave", "Alpha");
    // Drops anything recorded for the write above, so that only the reset is counted.
    save.clear();
    root.resetTransientValues();
    QCOMPARE(save.count(), 1);
    // The resting value of SetupSave is an underscore, not an empty string.
    QCOMPARE(save.at(0).at(0).toString(), QString("_"));
}

void TestESSetup::validityAndNotifications()
{
    ESSetup root(nullptr, "ESSetup");
    QList<SerializableClass*> leaves;
    for (SerializableClass* object : root.findChildren<SerializableClass*>()) {
        if (object->isLeaf())
            leaves << object;
    }
    QCOMPARE(leaves.size(), 33);

    // Cleared first, so that a property found valid afterwards owes it to initPropertyValidity and
    // not to start-up.
    for (SerializableClass* leaf : leaves)
        leaf->setAllPropertiesValidity(false);
    root.initPropertyValidity(true);
    for (SerializableClass* leaf : leaves) {
        const QMetaObject* meta = leaf->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i)
            QVERIFY2(leaf->isPropertyValid(meta->property(i).name()),
                     qPrintable(leaf->objectName() + "." + meta->property(i).name()));
    }
    // The pass reaches the leaves but does not mark the root's own child property SetupSetup as
    // valid.
    QVERIFY(!root.isPropertyValid("SetupSetup"));

    // Each leaf property with a change signal of a re-emitted type fires exactly once.
    QList<QSharedPointer<QSignalSpy>> spies;
    // Filled in step with spies, so the same index gives the name for a failure message.
    QStringList names;
    for (SerializableClass* leaf : leaves) {
        const QMetaObject* meta = leaf->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const int type = property.userType();
            // Properties without a change signal, or of a type other than these four, get no spy
            // and are not checked.
            if (!property.hasNotifySignal()
                || (type != QMetaType::QString && type != QMetaType::Int && type != QMetaType::UInt && type != QMetaType::Double))
                continue;
            spies << QSharedPointer<QSignalSpy>::create(leaf, property.notifySignal());
            names << leaf->objectName() + "." + property.name();
        }
    }
    // Guards the loop below against passing with little to check if the filter above dropped too
    // many properties.
    QVERIFY(spies.size() > 300);
    // Called on the root alone, so the request has to travel down the tree, for example three
    // levels to TransducerSetup2. One emission each also shows that no leaf is visited twice.
    root.emitAllNotifySignals();
    for (int i = 0; i < spies.size(); ++i) {
        QVERIFY2(spies.at(i)->count() == 1, qPrintable(names.at(i) + " fired " + QString::number(spies.at(i)->count())));
    }
}

void TestESSetup::storedDefaultsAreTheTwentySixVersionDependentValues()
{
    ESSetup root(nullptr, "ESSetup");
    int count = 0;
    // Each node maps to a list of name and value pairs, so the sum counts single values over all
    // nodes.
    for (const ESSetup::StoredValues& values : root.getStoredPropertyValues())
        count += values.size();
    // Making another property depend on the version changes this total, and also the node count
    // below if its node had no stored values before.
    QCOMPARE(count, 26);
    QCOMPARE(root.getStoredPropertyValues().size(), 8);
    const ESSetup::StoredValues diagnostics = root.getStoredPropertyValues().value(node(root, "DiagnosticsSetup"));
    QCOMPARE(diagnostics.size(), 4);
    // The pairs keep a fixed order, with the window width first among the four of this node.
    QCOMPARE(diagnostics.at(0).first, QByteArray("BottomDetectionWindowWidth"));
    QCOMPARE(diagnostics.at(0).second.toDouble(), 1.1);
    // GainSetup sits beside the frequency setups but holds no value that a version change
    // restores.
    QVERIFY(!root.getStoredPropertyValues().contains(node(root, "GainSetup")));
}

// A QCoreApplication is enough for building the tree and delivering its signals, so the test runs
// without a display.
QTEST_GUILESS_MAIN(TestESSetup)
#include "tst_essetup.moc"
