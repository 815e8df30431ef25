/*
 * Checks the data root of the program, a single object built on the first call of its instance
 * function. initTestCase writes two settings files, builds the root and records the debug lines of
 * that build; the tests then examine that one object and, for the reading order, the recorded
 * lines. The root and the lines are shared by all tests, so a test that changes either has to put
 * it back. The same holds for the holder of the active data class, which one test binds to another
 * object for a while.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QMetaType>

#include "data/DataSingleton.h"
#include "data/ESBottomBars.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ES_Alerts.h"
#include "data/MarkClass.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/MultipleES_TransducersBuffer.h"

namespace {

// Filled while the root is built and read later to find the order in which files were tried.
QStringList debugLines;

// A message handler is a plain function without a context argument, so the lines go to a variable
// at namespace scope. Only debug messages are kept.
void collectDebugLines(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        debugLines << message;
}

// A data class of another system, which this program has not.
class OtherDataClass : public AbstractDataClass
{
public:
    // The stub is needed only for its address, as something other than the root that the holder
    // can be bound to.
    void createDataObjects() override {}
    SerializableClass* setupData() override { return nullptr; }
    SerializableClass* runtimeData() override { return nullptr; }
    SerializableClass* localSetupData() override { return nullptr; }
};

} // namespace

// The data root built once from files: its members, the order in which the two setup trees read their
// files, the runtime values at start, the type registrations, the holder of the active data class and
// the settings a load from a storage device keeps.
class TestESDataRoot : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase first and the other slots in the order declared here.
    void initTestCase();
    void oneRootForEveryCall();
    void membersAndOwnership();
    void junctionBoxFilesAreReadBeforeDisplayFiles();
    void runtimeValuesStartInvalid();
    void dataTypesAreRegisteredAsPointers();
    void dataSingletonBindsTheRoot_data();
    void dataSingletonBindsTheRoot();
    void exceptIoExclusionsOfTheJunctionBox();

private:
    static void writeSettingsFile(const QString& name, const QByteArray& content);
    // Points to the instance that the data class keeps itself, so the test does not delete it.
    ESDataClass* root = nullptr;
};

// The path is relative, so the test needs a writable working directory. A failed QVERIFY returns
// only from this helper, not from its caller. The file is closed, and so flushed, when the
// function ends.
void TestESDataRoot::writeSettingsFile(const QString& name, const QByteArray& content)
{
    QDir().mkpath("Setup_Files/HDX 200");
    QFile file("Setup_Files/HDX 200/" + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestESDataRoot::initTestCase()
{
    // Both files must exist before the first call of instance, because the trees read their files
    // while they are built.
    writeSettingsFile("JB_KX70Setup.txt", "SystemName=FromJbFile,Group=5");
    writeSettingsFile("CU_DisplaySetup.txt", "SystemName=FromCuFile,Group=6");
    // Has to be asked before the root exists: it shows that building the root, and nothing
    // earlier, registers the type.
    QVERIFY(QMetaType::type("ESCommunicationInformation*") == QMetaType::UnknownType);
    // Installed around the build alone, so the recorded lines come from there, and the previous
    // handler is back before any test runs.
    QtMessageHandler previous = qInstallMessageHandler(collectDebugLines);
    root = ESDataClass::instance();
    qInstallMessageHandler(previous);
}

void TestESDataRoot::oneRootForEveryCall()
{
    QVERIFY(root);
    ESSetup* setup = root->getSetup();
    // A second build would read the settings files again and report the missing ones.
    const QStringList firstBuildLines = debugLines;
    // Emptied so that only the second call could add lines. The lines of the first build are put
    // back at the end, since the test of the reading order needs them.
    debugLines.clear();
    QtMessageHandler previous = qInstallMessageHandler(collectDebugLines);
    ESDataClass* again = ESDataClass::instance();
    qInstallMessageHandler(previous);
    QCOMPARE(again, root);
    QCOMPARE(root->getSetup(), setup);
    QCOMPARE(debugLines, QStringList());
    debugLines = firstBuildLines;
}

void TestESDataRoot::membersAndOwnership()
{
    QCOMPARE(root->getSetup()->objectName(), QString("ESSetup"));
    QCOMPARE(root->getRuntime()->objectName(), QString("ESRuntime"));
    QCOMPARE(root->getLocalSetup()->objectName(), QString("ESLocalSetup"));
    QCOMPARE(root->getBottomBars()->objectName(), QString("ESBottomBars"));
    QCOMPARE(root->alerts->objectName(), QString("ESAlerts"));
    QCOMPARE(root->getMarkObject()->objectName(), QString("MarkObject"));
    QCOMPARE(root->communicationInformation->objectName(), QString("ComminicationInformation"));
    QVERIFY(root->getTransducersBuffer());
    QVERIFY(root->getColorPalettes());

    // The casts are there because QCOMPARE wants the same type on both sides.
    QCOMPARE(root->setupData(), static_cast<SerializableClass*>(root->getSetup()));
    QCOMPARE(root->runtimeData(), static_cast<SerializableClass*>(root->getRuntime()));
    QCOMPARE(root->localSetupData(), static_cast<SerializableClass*>(root->getLocalSetup()));

    // The alert table and the communication information go with the root; the others have no parent.
    QCOMPARE(root->alerts->parent(), root);
    QCOMPARE(root->communicationInformation->parent(), root);
    // The list type is spelled out because the pointers are of different classes and no common
    // type would be deduced. Having no parent, these objects are not deleted through the QObject
    // tree of the root.
    for (QObject* unparented : std::initializer_list<QObject*>{root->getSetup(), root->getRuntime(), root->getLocalSetup(),
                                                               root->getBottomBars(), root->getMarkObject(),
                                                               root->getTransducersBuffer()})
        QVERIFY2(!unparented->parent(), qPrintable(unparented->objectName()));
    QVERIFY(!root->parent());
}

void TestESDataRoot::junctionBoxFilesAreReadBeforeDisplayFiles()
{
    // Names and groups differ between the two files, so a tree that read the other's file would
    // show it here.
    QCOMPARE(root->getSetup()->getKX70Setup()->SystemName(), QString("FromJbFile"));
    QCOMPARE(root->getSetup()->getKX70Setup()->Group(), 5);
    QCOMPARE(root->getLocalSetup()->getDisplaySetup()->getSystemName(), QString("FromCuFile"));
    QCOMPARE(root->getLocalSetup()->getDisplaySetup()->getGroup(), 6);

    // Every other leaf reported its missing file while the tree was built.
    const QString missing = "Problem opening file for reading: Setup_Files/HDX 200/";
    // lastJb is overwritten by each match and firstCu is set once, so together they mark the end
    // of one group and the start of the other.
    int lastJb = -1;
    int firstCu = -1;
    int jbCount = 0;
    int cuCount = 0;
    for (int i = 0; i < debugLines.size(); ++i) {
        if (debugLines.at(i).startsWith(missing + "JB_")) {
            lastJb = i;
            ++jbCount;
        } else if (debugLines.at(i).startsWith(missing + "CU_")) {
            if (firstCu < 0)
                firstCu = i;
            ++cuCount;
        }
    }
    // With the one file of each kind written above, this makes 33 junction box leaves and 11
    // display leaves. A new leaf changes these numbers, and so does any other settings file left
    // in the folder. The counts also ensure that both positions were found before they are
    // compared.
    QCOMPARE(jbCount, 32);
    QCOMPARE(cuCount, 10);
    QVERIFY2(lastJb < firstCu, qPrintable(debugLines.join('\n')));
    QVERIFY(!debugLines.contains(missing + "JB_KX70Setup.txt"));
    QVERIFY(!debugLines.contains(missing + "CU_DisplaySetup.txt"));
}

void TestESDataRoot::runtimeValuesStartInvalid()
{
    ESRuntime* runtime = root->getRuntime();
    const QMetaObject* meta = runtime->metaObject();
    // Guards the loop below, which would pass without checking anything if the class had no
    // properties.
    QVERIFY(meta->propertyCount() > 20);
    // Starts at 1 to leave out objectName, which has no validity flags of its own.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QString name = meta->property(i).name();
        // The two flags start out opposite: the value is not valid yet, while its received state
        // is.
        QVERIFY2(!runtime->isPropertyValid(name), qPrintable(name));
        QVERIFY2(runtime->isPropertyReceivedValid(name), qPrintable(name));
    }
    QVERIFY(root->getRuntime()->serialize().startsWith("Type_Runtime,DepthSurface==T,DepthKeel==T,"));
}

void TestESDataRoot::dataTypesAreRegisteredAsPointers()
{
    // The names are looked up as text, which registers nothing, so a type is found only if
    // something registered it before.
    const char* const names[] = {
        "SerializableClass*", "RuntimeSerializableClass*", "LocalSerializableClass*", "SetupSerializableClass*",
        "DU_R210_Setup*", "ESAlertSetup*", "ESAUXSetup*", "ESCommunicationsSetup*", "ESHistorySetup*",
        "ESDiagnosticsSetup*", "ESKX70Setup*", "ESSetup *", "ESSetupSetup*", "ESOtherSettings*", "ESRuntime*",
        "ESTransducerSelectSetup*", "ESAutoFunctionsSetup*", "ESTransducerAutoFunctionsSetup*", "GainAutoFunctionSetup*",
        "EchoScopeSetup*", "SnrCalibrationSetup*", "NoiseSelfTestResults*", "NoiseSelfTestContainer*", "ESLocalSetup*",
        "ESRuntimeScreenSetup*", "ESOtherLocalSettings*", "LocalDimmingSetup*", "LocalDimmingSetupContainer*",
        "RemoteDimmingSetup*", "SerializableAlertInfo*", "ES_Alerts*", "MarkClass*", "ESCommunicationInformation*",
        "CommsLoggingSetup*", "CommsPortLoggingSetup*", "CommsErrorLoggingSetup*", "CommsLoggingCommonSetup*"};
    // Normalising removes the space in "ESSetup *", so that entry is looked up as "ESSetup*".
    for (const char* name : names)
        QVERIFY2(QMetaType::type(QMetaObject::normalizedType(name)) != QMetaType::UnknownType, name);
    // By value a data object is not registered: its copy would be refused.
    for (const char* name : {"ESSetup", "ESCommunicationInformation", "MarkClass", "ES_Alerts", "DU_R210_Setup"})
        QVERIFY2(QMetaType::type(name) == QMetaType::UnknownType, name);
    QCOMPARE(QMetaType::type("ESSetup *"), qMetaTypeId<ESSetup*>());
}

void TestESDataRoot::dataSingletonBindsTheRoot_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("bound");
    // The letters may stand anywhere in the name and in either case: "HDX-ES" binds the root,
    // while "log", "vp2" and an empty name do not.
    QTest::newRow("es") << "es" << true;
    QTest::newRow("upper case within a name") << "HDX-ES" << true;
    QTest::newRow("mixed case") << "eS" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("without es") << "log" << false;
    QTest::newRow("another system") << "vp2" << false;
}

// The constructor binds the only data class, so the holder starts from another binding: a name with "es"
// binds the root, any other leaves that binding.
void TestESDataRoot::dataSingletonBindsTheRoot()
{
    QFETCH(QString, system);
    QFETCH(bool, bound);
    DataSingleton* holder = DataSingleton::instance();
    QCOMPARE(DataSingleton::instance(), holder);
    // Each row relies on the root being bound at its start, which is why the previous row restores
    // it.
    QCOMPARE(holder->data(), static_cast<AbstractDataClass*>(root));
    OtherDataClass other;
    holder->replaceBindingForTest(&other);
    holder->selectDataClass(system);
    // The result is kept first and compared last. QCOMPARE leaves the function when it fails, and
    // the holder would then still point to other, which is destroyed at the end of the function.
    AbstractDataClass* const after = holder->data();
    holder->replaceBindingForTest(root);
    // The cast gives both branches a common type; pointers to two different derived classes have
    // none.
    QCOMPARE(after, bound ? static_cast<AbstractDataClass*>(root) : &other);
}

void TestESDataRoot::exceptIoExclusionsOfTheJunctionBox()
{
    QMap<QString, QStringList> byName;
    // The map is keyed by object pointers, which differ from run to run, so it is turned into one
    // keyed by object name before it is compared.
    const ESDataClass::ExclusionMap map = root->getJbRestoreExclusionsExceptIO();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        QVERIFY(it.key());
        // Each key has to be part of the junction box setup tree, not of the runtime or local one.
        QVERIFY2(it.key()->topLevelAncestor() == root->getSetup(), qPrintable(it.key()->objectName()));
        byName.insert(it.key()->objectName(), it.value());
    }
    // The comparison is exact: a missing object, an extra one or a changed order within a list
    // fails it. An object with an empty list is still an entry and must be present.
    const QMap<QString, QStringList> expected = {
        {"TransducerSetup2", {"ApprovedPrimary"}},
        {"NoiseTestResultsCh1FreqLow", {}},
        {"NoiseTestResultsCh2FreqLow", {}},
        {"NoiseTestResultsCh1FreqHigh", {}},
        {"NoiseTestResultsCh2FreqHigh", {}},
        {"SnrCalibSetup", {"Ch1LowSavedRes", "Ch1HighSavedRes", "Ch2LowSavedRes", "Ch2HighSavedRes"}},
        {"KX70Setup", {"SoftwareVersion", "KX70SerialNumber", "IP", "MacAddress", "LocalSFI", "SystemName", "Group"}},
        {"OptionsSetup", {"TransceiverSerialNumber", "TranscieverHardwareVersion", "TranscieverFirmwareVersion",
                          "TranscieverCommunicationProtocolVersion"}},
        {"OtherSettings", {}},
    };
    QCOMPARE(byName, expected);
}

QTEST_GUILESS_MAIN(TestESDataRoot)
#include "tst_dataroot.moc"
