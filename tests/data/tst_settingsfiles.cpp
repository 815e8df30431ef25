#include <QtTest>

#include <QDir>
#include <QFile>

#include "DataClassChecks.h"
#include "DataTestClasses.h"

class TestSettingsFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void constructorCreatesTheFolder();
    void treeWritesOneFilePerLeaf();
    void localKindUsesItsOwnPrefix();
    void readingAppliesKnownConvertibleValues();
    void readingKeepsEveryPropertyAfterABlank();
    void readingWithExclusions();
    void emptyOrMissingFileChangesNothing();
    void roundTripThroughTheFiles();
    void failedWriteKeepsTheOldFile();
    void metadataDefaults();
    void metadataDefaultsWithExclusionsAndHooks();
};

void TestSettingsFiles::init()
{
    QDir("Setup_Files").removeRecursively();
}

void TestSettingsFiles::constructorCreatesTheFolder()
{
    QVERIFY(!QDir("Setup_Files/HDX 200").exists());
    TestUnit unit(nullptr);
    QVERIFY(QDir("Setup_Files/HDX 200").exists());
    QCOMPARE(unit.filePath(), QString("Setup_Files/HDX 200/JB_UnitSetup.txt"));
}

void TestSettingsFiles::treeWritesOneFilePerLeaf()
{
    TestSetupRoot root;
    root.getUnitSetup()->setLocalSFI("SD0108");
    root.saveAllToFiles();
    QStringList files = QDir("Setup_Files/HDX 200").entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({"JB_OptionsSetup.txt", "JB_UnitSetup.txt"}));
    QCOMPARE(DataClassChecks::fileText("Setup_Files/HDX 200/JB_OptionsSetup.txt"), root.getSetupSetup()->getOptionsSetup()->serialize());
    QCOMPARE(DataClassChecks::fileText("Setup_Files/HDX 200/JB_OptionsSetup.txt"), QString("SpeedOfSound=0,TvgAt100Percent=20.00,SetupSave=_"));
    QCOMPARE(DataClassChecks::fileText("Setup_Files/HDX 200/JB_UnitSetup.txt"), QString("Mode=0,Serial=0,LocalSFI=SD0108,Channels="));

    // An inner node writes nothing of its own.
    QDir("Setup_Files/HDX 200").removeRecursively();
    QDir().mkpath("Setup_Files/HDX 200");
    root.getSetupSetup()->saveToFile();
    QVERIFY(QDir("Setup_Files/HDX 200").entryList(QDir::Files).isEmpty());
    root.getSetupSetup()->getOptionsSetup()->saveToFile();
    QCOMPARE(QDir("Setup_Files/HDX 200").entryList(QDir::Files), QStringList({"JB_OptionsSetup.txt"}));
}

void TestSettingsFiles::localKindUsesItsOwnPrefix()
{
    TestLocalRoot root;
    root.getDisplaySetup()->setBrightness(205);
    root.getDisplaySetup()->setName("Bridge");
    root.saveAllToFiles();
    QCOMPARE(QDir("Setup_Files/HDX 200").entryList(QDir::Files), QStringList({"CU_DisplaySetup.txt"}));
    QCOMPARE(DataClassChecks::fileText("Setup_Files/HDX 200/CU_DisplaySetup.txt"), QString("Brightness=205,Name=Bridge"));
}

void TestSettingsFiles::readingAppliesKnownConvertibleValues()
{
    TestOptions options(nullptr);
    options.setTvgAt100Percent(20);
    DataClassChecks::writeFile(options.filePath(), "SpeedOfSound=2,NoSuchName=5,TvgAt100Percent=x");
    options.loadFromFile({});
    QCOMPARE(options.getSpeedOfSound(), 2);
    QCOMPARE(options.getTvgAt100Percent(), 20.0);
    QVERIFY(options.isPropertyValid("TvgAt100Percent"));

    DataClassChecks::writeFile(options.filePath(), "Type_Setup,SetupSave=,Broken,SpeedOfSound=3");
    options.loadFromFile({});
    QCOMPARE(options.getSetupSave(), QString("_"));
    QVERIFY(!options.isPropertyValid("SetupSave"));
    QCOMPARE(options.getSpeedOfSound(), 3);
}

void TestSettingsFiles::readingKeepsEveryPropertyAfterABlank()
{
    TestUnit unit(nullptr);
    DataClassChecks::writeFile(unit.filePath(), "  Mode=2,LocalSFI=Bridge unit,Serial=17\n");
    unit.loadFromFile({});
    QCOMPARE(unit.getMode(), 2);
    QCOMPARE(unit.getLocalSFI(), QString("Bridge unit"));
    QCOMPARE(unit.getSerial(), 17u);
}

void TestSettingsFiles::readingWithExclusions()
{
    TestSetupRoot writer;
    writer.getSetupSetup()->getOptionsSetup()->setSpeedOfSound(1480);
    writer.getSetupSetup()->getOptionsSetup()->setSetupSave("Saved1");
    writer.getUnitSetup()->setMode(2);
    writer.saveAllToFiles();

    TestSetupRoot reader;
    TestOptions* options = reader.getSetupSetup()->getOptionsSetup();

    // An empty list on an inner node leaves its whole subtree alone.
    QMap<SerializableClass*, QStringList> excluded;
    excluded.insert(reader.getSetupSetup(), {});
    reader.loadAllFromFiles(excluded);
    QCOMPARE(options->getSpeedOfSound(), 0);
    QCOMPARE(reader.getUnitSetup()->getMode(), 2);

    // A named property keeps its value, the rest of the file is read.
    excluded.clear();
    excluded.insert(options, {"SetupSave"});
    reader.loadAllFromFiles(excluded);
    QCOMPARE(options->getSpeedOfSound(), 1480);
    QCOMPARE(options->getSetupSave(), QString("_"));

    // An empty list on a leaf skips the leaf.
    reader.getUnitSetup()->setMode(0);
    excluded.clear();
    excluded.insert(reader.getUnitSetup(), {});
    reader.loadAllFromFiles(excluded);
    QCOMPARE(reader.getUnitSetup()->getMode(), 0);

    // A list on an inner node has no effect beyond a debug line.
    excluded.clear();
    excluded.insert(reader.getSetupSetup(), {"SpeedOfSound"});
    options->setSpeedOfSound(0);
    QTest::ignoreMessage(QtDebugMsg,
                         "WRONG PARAMETERS GIVEN TO ***SerializableClass::readAllChildrenFromFiles***, Check implementation of this function!");
    reader.loadAllFromFiles(excluded);
    QCOMPARE(options->getSpeedOfSound(), 1480);
}

void TestSettingsFiles::emptyOrMissingFileChangesNothing()
{
    TestUnit unit(nullptr);
    unit.setMode(2);
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading: Setup_Files/HDX 200/JB_UnitSetup.txt");
    unit.loadFromFile({});
    QCOMPARE(unit.getMode(), 2);
    DataClassChecks::writeFile(unit.filePath(), "");
    unit.loadFromFile({});
    QCOMPARE(unit.getMode(), 2);
}

void TestSettingsFiles::roundTripThroughTheFiles()
{
    TestSetupRoot writer;
    writer.getSetupSetup()->getOptionsSetup()->setTvgAt100Percent(33.333);
    writer.getSetupSetup()->getOptionsSetup()->setSetupSave("Harbour");
    writer.getUnitSetup()->setSerial(3000000000u);
    writer.getUnitSetup()->setChannels({2, 1});
    writer.saveAllToFiles();
    TestSetupRoot reader;
    reader.loadAllFromFiles({});
    QCOMPARE(reader.getSetupSetup()->getOptionsSetup()->getTvgAt100Percent(), 33.33);
    QCOMPARE(reader.getSetupSetup()->getOptionsSetup()->getSetupSave(), QString("Harbour"));
    QCOMPARE(reader.getUnitSetup()->getSerial(), 3000000000u);
    QCOMPARE(reader.getUnitSetup()->getChannels(), QList<int>({2, 1}));
}

void TestSettingsFiles::failedWriteKeepsTheOldFile()
{
    TestUnit unit(nullptr);
    unit.setMode(1);
    unit.saveToFile();
    const QString before = DataClassChecks::fileText(unit.filePath());

    // A folder that cannot take the temporary file: the old file stays whole.
    QFile::setPermissions("Setup_Files/HDX 200", QFile::ReadOwner | QFile::ExeOwner);
    const bool writable = QFileInfo("Setup_Files/HDX 200").isWritable();
    unit.setMode(2);
    if (!writable)
        QTest::ignoreMessage(QtDebugMsg, "Problem opening file for writing: Setup_Files/HDX 200/JB_UnitSetup.txt");
    unit.saveToFile();
    QFile::setPermissions("Setup_Files/HDX 200", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!writable)
        QCOMPARE(DataClassChecks::fileText(unit.filePath()), before);

    // A file that cannot be replaced (a folder stands in its place): the failure is reported.
    QFile::remove(unit.filePath());
    QDir().mkpath(unit.filePath());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Problem (opening file for writing|committing file): Setup_Files/HDX 200/JB_UnitSetup.txt$"));
    unit.saveToFile();
    QVERIFY(QFileInfo(unit.filePath()).isDir());
}

void TestSettingsFiles::metadataDefaults()
{
    TestUnit unit(nullptr);
    unit.setMode(2);
    unit.setLocalSFI("x");
    unit.setDefaultValuesFromClassInfo({});
    QCOMPARE(unit.getMode(), 0);          // an enum without a default
    QCOMPARE(unit.getSerial(), 99999u);   // its own default
    QCOMPARE(unit.getLocalSFI(), QString("-/-")); // a non-numeric value without a default
    QCOMPARE(unit.getChannels(), QList<int>()); // no entry for it

    TestOptions options(nullptr);
    options.setSetupSave("abc");
    options.setDefaultValuesFromClassInfo({"SpeedOfSound"});
    QCOMPARE(options.getSpeedOfSound(), 0);
    QCOMPARE(options.getTvgAt100Percent(), 20.0);
    QCOMPARE(options.getSetupSave(), QString("_"));
}

void TestSettingsFiles::metadataDefaultsWithExclusionsAndHooks()
{
    TestSetupRoot root;
    QStringList hooks;
    root.hookLog = &hooks;
    root.getSetupSetup()->hookLog = &hooks;
    root.getSetupSetup()->getOptionsSetup()->hookLog = &hooks;

    root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    QCOMPARE(hooks, QStringList({"OptionsSetup", "SetupSetup", "ESSetup"}));
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSpeedOfSound(), 1500);
    QCOMPARE(root.getUnitSetup()->getSerial(), 99999u);

    hooks.clear();
    root.getSetupSetup()->getOptionsSetup()->setSpeedOfSound(1);
    root.getUnitSetup()->setSerial(1);
    QMap<SerializableClass*, QStringList> excluded;
    excluded.insert(root.getSetupSetup(), {});
    root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
    QCOMPARE(hooks, QStringList({"ESSetup"}));
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSpeedOfSound(), 1);
    QCOMPARE(root.getUnitSetup()->getSerial(), 99999u);
}

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
