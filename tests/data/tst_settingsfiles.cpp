/*
 * Checks how settings objects write their properties to text files under Setup_Files, read them
 * back and take defaults from their class metadata. Most tests set properties, save or plant a
 * file at filePath(), load it through the same or a second object, and compare getters, file text
 * and expected debug lines. Constructing a data object creates the folder, so a file planted
 * before any object exists needs the folder made by hand. A debug line must be announced with
 * QTest::ignoreMessage before the call that logs it, and one announced but never logged fails the
 * test.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include "DataClassChecks.h"
#include "DataTestClasses.h"
#include "NamedChild.h"
#include "RecordedFileSteps.h"
#include "data/ESSetup.h"
#include "data/EsTransducerSetup.h"

// Qt Test runs the private slots in the order declared, apart from init() and the slot ending in
// _data, which supplies the rows for the test of the same name.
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
    void savedToTheDisk();
    void oversizeFileIsNotRead_data();
    void oversizeFileIsNotRead();
    void objectWithoutFileNameHasNoFile();
    void oversizeFileRefusedAtStartUp();
    void metadataDefaults();
    void metadataDefaultsWithExclusionsAndHooks();
};

void TestSettingsFiles::init()
{
    // The path is relative to the working directory, and the whole tree is deleted before each
    // test function and each data row. Files from the last test stay behind.
    QDir("Setup_Files").removeRecursively();
}

void TestSettingsFiles::constructorCreatesTheFolder()
{
    // Without this check a leftover folder would let the one after construction pass on its own.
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
    // Literal text is compared as well as serialize(), so a format change that alters both alike
    // is still caught. A double is written with two decimals.
    QCOMPARE(DataClassChecks::fileText("Setup_Files/HDX 200/JB_OptionsSetup.txt"), QString("SpeedOfSound=0,TvgAt100Percent=20.00,SetupSave=_"));
    QCOMPARE(DataClassChecks::fileText("Setup_Files/HDX 200/JB_UnitSetup.txt"), QString("Mode=0,Serial=0,LocalSFI=SD0108,Channels="));

    // An inner node writes nothing of its own.
    QDir("Setup_Files/HDX 200").removeRecursively();
    // The constructors that create the folder have already run, so it has to be put back by hand
    // before saving again.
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
    // NoSuchName matches no property and is passed over. "x" is no number, so TvgAt100Percent
    // keeps 20 and still counts as valid.
    DataClassChecks::writeFile(options.filePath(), "SpeedOfSound=2,NoSuchName=5,TvgAt100Percent=x");
    options.loadFromFile({});
    QCOMPARE(options.getSpeedOfSound(), 2);
    QCOMPARE(options.getTvgAt100Percent(), 20.0);
    QVERIFY(options.isPropertyValid("TvgAt100Percent"));

    // Entries without an equals sign are skipped and do not end the read: SpeedOfSound, after
    // Broken, still becomes 3. An empty SetupSave leaves "_" in place but marks the property
    // invalid, unlike the unconvertible value above.
    DataClassChecks::writeFile(options.filePath(), "Type_Setup,SetupSave=,Broken,SpeedOfSound=3");
    options.loadFromFile({});
    QCOMPARE(options.getSetupSave(), QString("_"));
    QVERIFY(!options.isPropertyValid("SetupSave"));
    QCOMPARE(options.getSpeedOfSound(), 3);
}

void TestSettingsFiles::readingKeepsEveryPropertyAfterABlank()
{
    TestUnit unit(nullptr);
    // The blanks before the first name and the line end after the last value must not spoil either
    // entry, while the blank inside "Bridge unit" belongs to the value.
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
    // The map is keyed by object address, so the keys have to come from the tree being loaded; the
    // writer's objects would match nothing here.
    excluded.insert(reader.getSetupSetup(), {});
    reader.loadAllFromFiles(excluded);
    QCOMPARE(options->getSpeedOfSound(), 0);
    QCOMPARE(reader.getUnitSetup()->getMode(), 2);

    // A named property keeps its value, the rest of the file is read.
    excluded.clear();
    excluded.insert(options, {"SetupSave"});
    reader.loadAllFromFiles(excluded);
    QCOMPARE(options->getSpeedOfSound(), 1480);
    // The file holds Saved1, so "_" shows that only this property was held back.
    QCOMPARE(options->getSetupSave(), QString("_"));

    // An empty list on a leaf skips the leaf.
    reader.getUnitSetup()->setMode(0);
    excluded.clear();
    excluded.insert(reader.getUnitSetup(), {});
    reader.loadAllFromFiles(excluded);
    // The unit's file still says Mode=2, so 0 can only mean that it was not read.
    QCOMPARE(reader.getUnitSetup()->getMode(), 0);

    // A list on an inner node has no effect beyond a debug line.
    excluded.clear();
    excluded.insert(reader.getSetupSetup(), {"SpeedOfSound"});
    // Set back to 0 so that 1480 below must come from the file: a name listed for the inner node
    // does not hold back the same property of its child.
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
    // Unlike the missing file above, this one opens but holds no entries, so Mode must again stay
    // at 2.
    DataClassChecks::writeFile(unit.filePath(), "");
    unit.loadFromFile({});
    QCOMPARE(unit.getMode(), 2);
}

void TestSettingsFiles::roundTripThroughTheFiles()
{
    TestSetupRoot writer;
    // Two decimals are written, so 33.333 comes back as 33.33.
    writer.getSetupSetup()->getOptionsSetup()->setTvgAt100Percent(33.333);
    writer.getSetupSetup()->getOptionsSetup()->setSetupSave("Harbour");
    // Beyond 2147483647, the largest signed 32-bit value, so the number survives only if it is
    // handled as unsigned both ways.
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
    // A file name that leaves no room for the save file's temporary name (the name plus 7 characters goes
    // beyond the 255 a folder entry may have): replacing the file fails also for a user whom no permission
    // stops.
    TestUnit unit(nullptr, QString(244, QLatin1Char('U')));
    // 3 for "JB_", 244 for the name and 4 for ".txt" make 251, which fits in 255; 7 more make 258,
    // which does not.
    QCOMPARE(unit.getFileName().size(), 251);
    unit.setMode(1);
    {
        // Written directly because saveToFile() cannot replace a file of this name. The block
        // closes the file before it is read below.
        QFile file(unit.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(unit.serialize().toUtf8()) > 0);
    }
    const QString before = DataClassChecks::fileText(unit.filePath());
    // A unit built without a parent starts its text with Type_Setup, which the unit saved from a
    // tree does not.
    QCOMPARE(before, QString("Type_Setup,Mode=1,Serial=0,LocalSFI=,Channels="));

    unit.setMode(2);
    // Either step may be the one reported, with or without a reason after the path.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Problem (opening file for writing|writing file, its last content kept): "
                                                        + QRegularExpression::escape(unit.filePath()) + "(: .+)?$"));
    unit.saveToFile();
    QCOMPARE(DataClassChecks::fileText(unit.filePath()), before);

    // A file that cannot be replaced (a folder stands in its place): the failure is reported.
    TestUnit blocked(nullptr);
    QDir().mkpath(blocked.filePath());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Problem (opening file for writing|writing file, its last content kept): Setup_Files/HDX 200/JB_UnitSetup.txt(: .+)?$"));
    blocked.saveToFile();
    QVERIFY(QFileInfo(blocked.filePath()).isDir());
}

// A settings file lasts through a loss of power on any file system: written beside, synced, renamed, then
// synced under its new name and its folder.
void TestSettingsFiles::savedToTheDisk()
{
    TestLocalRoot root;
    root.getDisplaySetup()->setName("Bridge");
    // Created after the tree, so that the folder made during construction is not among the steps
    // compared.
    RecordedFileSteps recorded;
    root.saveAllToFiles();
    QCOMPARE(recorded.steps(), RecordedFileSteps::savedToDisk("Setup_Files/HDX 200/CU_DisplaySetup.txt", "Setup_Files/HDX 200"));
    QCOMPARE(DataClassChecks::fileText("Setup_Files/HDX 200/CU_DisplaySetup.txt"), root.getDisplaySetup()->serialize());
}

void TestSettingsFiles::oversizeFileIsNotRead_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    // The limit itself is still allowed: 65536 bytes are read, 65537 are refused.
    QTest::newRow("64 KiB") << 64 * 1024 << true;
    QTest::newRow("64 KiB and one byte") << 64 * 1024 + 1 << false;
    QTest::newRow("1 MiB") << 1024 * 1024 << false;
}

// A settings file beyond 64 KiB (real ones are a few hundred bytes) is refused whole and left as it is.
void TestSettingsFiles::oversizeFileIsNotRead()
{
    QFETCH(int, size);
    QFETCH(bool, read);
    TestUnit unit(nullptr);
    unit.setMode(2);
    QByteArray content = "Mode=1,Padding=";
    // The text before the padding has 15 characters, so the first row adds 65521. Mode=1 stands at
    // the front, so a reader that merely cut the file at the limit would take it and fail the
    // check.
    content.append(QByteArray(size - content.size(), 'x'));
    DataClassChecks::writeFile(unit.filePath(), content);
    if (!read)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Settings file too large, not read: %1 (%2 bytes)")
                                                        .arg(unit.filePath())
                                                        .arg(size)));
    unit.loadFromFile({});
    QCOMPARE(unit.getMode(), read ? 1 : 2);
    QFile file(unit.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// A data object without a file name (the mark object, the runtime values) has no file: nothing is written,
// read or logged.
void TestSettingsFiles::objectWithoutFileNameHasNoFile()
{
    SerializableClass bare(nullptr, "Bare");
    QCOMPARE(bare.getFileName(), QString());
    // A message handler is a plain function pointer, so the lambda cannot capture; a static list
    // is reachable without that, but must be emptied first.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        messages << text;
    });
    bare.saveToFile();
    bare.loadFromFile({});
    bare.saveAllToFiles();
    bare.loadAllFromFiles({});
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the handler installed.
    qInstallMessageHandler(previous);
    QCOMPARE(messages, QStringList());
    // Hidden entries are included so that a leftover temporary file would show too. A missing
    // folder also gives an empty list.
    QCOMPARE(QDir("Setup_Files/HDX 200").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A crafted transducer file of 1 MiB: the junction-box tree starts with the transducer's defaults and the
// file stays as it is until the next save.
void TestSettingsFiles::oversizeFileRefusedAtStartUp()
{
    // The file has to be in place before ESSetup is constructed, since construction is what loads
    // it.
    QDir().mkpath(SerializableClass::settingsFolder());
    const QString path = SerializableClass::settingsFolder() + "JB_TransducerSetup1.txt";
    QByteArray content = "Draft=7.5,Padding=";
    content.append(QByteArray(1024 * 1024 - content.size(), 'x'));
    DataClassChecks::writeFile(path, content);

    QTest::ignoreMessage(QtDebugMsg, "Settings file too large, not read: Setup_Files/HDX 200/JB_TransducerSetup1.txt (1048576 bytes)");
    ESSetup setup(nullptr, "ESSetup");
    auto* transducer = NAMED_CHILD(EsTransducerSetup, &setup, "TransducerSetup1");
    // Draft=7.5 stands at the very start of the file, so 2.0 shows that not even its beginning was
    // used.
    QCOMPARE(transducer->Draft(), 2.0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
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
    // The excluded SpeedOfSound stays at 0; its metadata default is 1500, as the next test shows.
    options.setDefaultValuesFromClassInfo({"SpeedOfSound"});
    QCOMPARE(options.getSpeedOfSound(), 0);
    QCOMPARE(options.getTvgAt100Percent(), 20.0);
    QCOMPARE(options.getSetupSave(), QString("_"));
}

void TestSettingsFiles::metadataDefaultsWithExclusionsAndHooks()
{
    TestSetupRoot root;
    QStringList hooks;
    // The three objects share one list, so it records the order of their hooks across the tree.
    // The unit is given no log and is not expected in it.
    root.hookLog = &hooks;
    root.getSetupSetup()->hookLog = &hooks;
    root.getSetupSetup()->getOptionsSetup()->hookLog = &hooks;

    root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    // Children come before their parent, so a parent's hook runs when the defaults below it are
    // already set.
    QCOMPARE(hooks, QStringList({"OptionsSetup", "SetupSetup", "ESSetup"}));
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSpeedOfSound(), 1500);
    QCOMPARE(root.getUnitSetup()->getSerial(), 99999u);

    hooks.clear();
    root.getSetupSetup()->getOptionsSetup()->setSpeedOfSound(1);
    root.getUnitSetup()->setSerial(1);
    QMap<SerializableClass*, QStringList> excluded;
    excluded.insert(root.getSetupSetup(), {});
    root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
    // Excluding the inner node silences its hook and its child's as well as keeping their values;
    // the unit beside it still gets its default.
    QCOMPARE(hooks, QStringList({"ESSetup"}));
    QCOMPARE(root.getSetupSetup()->getOptionsSetup()->getSpeedOfSound(), 1);
    QCOMPARE(root.getUnitSetup()->getSerial(), 99999u);
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included after it because
// the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
