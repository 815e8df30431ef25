#include <QtTest>

#include <QDirIterator>
#include <QSemaphore>
#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "DataClassChecks.h"
#include "FilesBelow.h"
#include "KeptTemporaryDir.h"
#include "RecordedFileSteps.h"
#include "NamedChild.h"
#include "core/ESStorageDeviceController.h"
#include "core/StorageVolume.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SetupFileController.h"
#include "logging/ESLoggingDeviceController.h"

using DataClassChecks::fileText;

namespace {

// Copies the folder with everything below it, hidden entries too.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = to + "/" + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(copy);
        } else {
            // Not QFile::copy, which syncs each copy.
            QFile source(path);
            QFile destination(copy);
            if (source.open(QIODevice::ReadOnly) && destination.open(QIODevice::WriteOnly))
                destination.write(source.readAll());
        }
    }
}

// The texts of the files in a folder by their names.
QMap<QString, QString> textsIn(const QString& folder)
{
    QMap<QString, QString> texts;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        texts.insert(name, fileText(folder + "/" + name));
    return texts;
}

// Everything in a folder, hidden entries too.
QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Ends a pacing timer's interval as its running out would.
void fire(QTimer* timer)
{
    QVERIFY(timer->isActive());
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

const QString saveRecord = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SetupSave=_";
const QString restoreRecord = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SetupRestore=_";
const QString requestRecord = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,RequestAvailableSetupsList=0";
const QString listRecord = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,AvailableSetupsList=";

// The debug lines written while a handler of this kind is installed, for loops too long for ignoreMessage.
QStringList* collectedLines = nullptr;
void collectLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    collectedLines->append(text);
}

// A volume with a chosen number of bytes available, or none usable.
class ChosenVolume : public StorageVolume
{
public:
    ChosenVolume(qint64 available, bool usable)
        : available(available)
        , usable(usable)
    {
    }
    void setPath(const QString&) override {}
    bool isValidAndReady() const override { return usable; }
    qint64 bytesAvailable() const override { return usable ? available : -1; }
    void refresh() override {}

private:
    qint64 available;
    bool usable;
};

} // namespace

// Stored junction-box setups on a storage device that lives in a temporary folder: saving, listing and
// loading on the commands of the options setup, and the names that are refused.
class TestSetupFileController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup()
    {
        device.keepIfFailed();
        outside.keepIfFailed();
        QThreadPool::globalInstance()->waitForDone();
        CoalescedSetupWriter::instance()->setIntervalMs(0);
        if (storage.getDevicePath(USB) != device.path())
            restartController(device.path());
        controller->setStoreStepHook(nullptr);
    }
    void saveStoresEveryJunctionBoxFile();
    void idleSaveCommandStoresNothing();
    void listOfStoredSetups_data();
    void listOfStoredSetups();
    void manySkippedFoldersAreSaidInOneShortLinePerList_data();
    void manySkippedFoldersAreSaidInOneShortLinePerList();
    void unchangedListIsStillSent();
    void loadKeepsTheExceptIoSettingsAndSendsTheTree();
    void loadOfAMissingSetupSendsTheTreeUnchanged();
    void loadTakesNoCommandFromTheStoredSetup();
    void refusedNames_data();
    void refusedNames();
    void linksOnTheDeviceAreNotFollowed_data();
    void linksOnTheDeviceAreNotFollowed();
    void fileSwappedWhileReadIsNeitherWaitedOnNorFollowed_data();
    void fileSwappedWhileReadIsNeitherWaitedOnNorFollowed();
    void devicePresenceFollowsItsOwnDevice();
    void commandsWithoutTheDeviceAreEachSaid_data();
    void commandsWithoutTheDeviceAreEachSaid();
    void storesPastTheBoundsAreRefused_data();
    void storesPastTheBoundsAreRefused();
    void commandsArrivingWhileOneRunsKeepOnlyTheNewest();
    void waitingStoresThatAreNotMadeAreSaid();
    void listRequestsArriveAtAnyRateAndTheListAtMostOnceAnInterval();
    void linksAtTheDeviceAndStoredSetupsFoldersAreRefused_data();
    void linksAtTheDeviceAndStoredSetupsFoldersAreRefused();
    void storeIsWholeOrAbsentAtEveryStep_data();
    void storeIsWholeOrAbsentAtEveryStep();
    void storeThatCannotWriteAFileLeavesTheOldSetup();
    void storeLastsThroughALossOfPower_data();
    void storeLastsThroughALossOfPower();
    void foldersOfUnfinishedStoresAreRemoved_data();
    void foldersOfUnfinishedStoresAreRemoved();

private:
    static void runCommands();
    // A new controller on the device at `path` (one that has started nothing yet); the device is the test's
    // own temporary folder again when the test function ends.
    void restartController(const QString& path);
    QString savedSetupsPath() const { return device.path() + "/Saved_Setup_Files/"; }
    QString optionsFile() const { return SerializableClass::settingsFolder() + "JB_OptionsSetup.txt"; }

    KeptTemporaryDir device;
    KeptTemporaryDir outside;
    QObject owner;
    SetupFileController* controller = nullptr;
    ESStorageDeviceController storage;
    ESDataClass* root = nullptr;
    ESSetup* setup = nullptr;
    ESOptionsSetup* options = nullptr;
    QStringList sent;
    QList<QStringList> destinations;
};

void TestSetupFileController::initTestCase()
{
    QVERIFY(device.isValid());
    QVERIFY(outside.isValid());
    root = ESDataClass::instance();
    setup = root->getSetup();
    options = setup->getSetupSetup()->OptionsSetup();
    storage.setDevicePath(device.path());
    // Commands are paced by the setup writer's interval; here each may start at once.
    CoalescedSetupWriter::instance()->setIntervalMs(0);
    controller = new SetupFileController(&storage, USB, "/Saved_Setup_Files/", &owner);
    connect(root, &AbstractDataClass::parseData, this, [this](const QString& record, const QString&, const QStringList& sfis) {
        sent << record;
        destinations << sfis;
    });
}

void TestSetupFileController::restartController(const QString& path)
{
    delete controller;
    storage.setDevicePath(path);
    controller = new SetupFileController(&storage, USB, "/Saved_Setup_Files/", &owner);
}

void TestSetupFileController::init()
{
    QDir(savedSetupsPath()).removeRecursively();
    QFile::remove(optionsFile());
    emit storage.esDevicePresenceChanged(USB, true);
    sent.clear();
    destinations.clear();
}

// The commands run from the event loop after the write that raised them, a store's files are written on a
// thread of the pool, and the options file is saved by the setup writer: all of it is done here.
void TestSetupFileController::runCommands()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QThreadPool::globalInstance()->waitForDone();
    }
    QCoreApplication::sendPostedEvents();
    CoalescedSetupWriter::instance()->flush();
}

void TestSetupFileController::saveStoresEveryJunctionBoxFile()
{
    setup->getKX70Setup()->setSystemName("First");
    options->setSetupSave("Alpha");
    QVERIFY(!QDir(savedSetupsPath() + "Alpha").exists());
    runCommands();

    const QString stored = savedSetupsPath() + "Alpha/";
    QCOMPARE(QDir(stored).entryList(QDir::Files, QDir::Name),
             QDir(TEST_DATA_DIR "/jb_first_start").entryList(QDir::Files, QDir::Name));
    QCOMPARE(fileText(stored + "JB_KX70Setup.txt"), setup->getKX70Setup()->serialize());
    // The command was set back before the files were written.
    QVERIFY(fileText(stored + "JB_OptionsSetup.txt").contains(",SetupSave=_,"));
    QCOMPARE(options->SetupSave(), QString("_"));
    QCOMPARE(sent, QStringList{saveRecord});
    QCOMPARE(destinations, QList<QStringList>{QStringList()});
    QCOMPARE(fileText(optionsFile()), options->serialize());
    QCOMPARE(QDir(SerializableClass::settingsFolder()).entryList({"JB_*"}, QDir::Files), QStringList{"JB_OptionsSetup.txt"});

    // Saving under the same name again overwrites the stored files.
    setup->getKX70Setup()->setSystemName("Second");
    options->setSetupSave("Alpha");
    runCommands();
    QVERIFY(fileText(stored + "JB_KX70Setup.txt").contains(",SystemName=Second,"));
    QCOMPARE(QDir(stored).entryList(QDir::Files).size(), 33);
}

void TestSetupFileController::idleSaveCommandStoresNothing()
{
    QSignalSpy raised(options, &ESOptionsSetup::SetupSaveChanged);
    options->setSetupSave("_");
    runCommands();
    QCOMPARE(raised.count(), 0);
    QCOMPARE(sent, QStringList());
    QVERIFY(!QDir(savedSetupsPath()).exists());
    QVERIFY(!QFile::exists(optionsFile()));
}

void TestSetupFileController::listOfStoredSetups_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("notListed"); // what the line on the skipped folders says; empty: no line

    QTest::newRow("no stored-setups folder") << QStringList() << QStringList() << true << "?" << QString();
    QTest::newRow("empty stored-setups folder") << QStringList{""} << QStringList() << true << "?" << QString();
    QTest::newRow("two, sorted ignoring case")
        << QStringList{"beta", "Alpha"} << QStringList() << true << "Alpha?beta" << QString();
    QTest::newRow("plain files are not setups")
        << QStringList{"Alpha"} << QStringList{"Gamma", "JB_KX70Setup.txt"} << true << "Alpha" << QString();
    const QStringList unsafe = {"a,b", "a=b", "c;d", "q?r", "x", "a b", "Ålandia", "ABCDEFGHIJKLMNOPQRSTU", "AB\n"};
    QTest::newRow("names that would break the record are skipped")
        << (QStringList{"Alpha", "beta"} + unsafe) << QStringList() << true << "Alpha?beta"
        << R"(9 ("a b", "a,b", "a=b", ...))";
    QTest::newRow("only unsafe names") << QStringList{"a,b"} << QStringList() << true << "?" << R"(1 ("a,b"))";
    QTest::newRow("names escaped and cut")
        << QStringList{QString(40, 'Z'), "AB\n", "C\tD"} << QStringList() << true << "?"
        << R"(3 ("AB\n", "C\tD", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"...))";
    QTest::newRow("device absent") << QStringList{"Alpha", "a,b"} << QStringList() << false << "?" << QString();
}

void TestSetupFileController::listOfStoredSetups()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(bool, present);
    QFETCH(QString, answer);
    QFETCH(QString, notListed);
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(savedSetupsPath() + folder));
    for (const QString& name : files) {
        QFile file(savedSetupsPath() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!present)
        emit storage.esDevicePresenceChanged(USB, false);
    options->setAvailableSetupsList("_");

    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    options->setRequestAvailableSetupsList(1);
    runCommands();
    qInstallMessageHandler(previous);
    collectedLines = nullptr;

    QStringList expectedLines{"request received"};
    if (!notListed.isEmpty())
        expectedLines << "SetupFileController - stored setup folders not listed: " + notListed;
    QCOMPARE(lines, expectedLines);

    QCOMPARE(options->AvailableSetupsList(), answer);
    QCOMPARE(options->RequestAvailableSetupsList(), 0);
    QCOMPARE(sent, QStringList({requestRecord, listRecord + answer}));
    // The options file is saved with the reset, before the answer is written.
    QVERIFY(fileText(optionsFile()).contains(",RequestAvailableSetupsList=0,AvailableSetupsList=_,"));
}

void TestSetupFileController::manySkippedFoldersAreSaidInOneShortLinePerList_data()
{
    QTest::addColumn<QString>("stem");      // each folder's name: the stem and a number
    QTest::addColumn<QString>("notListed"); // what the line says; empty where only its length is checked
    QTest::newRow("plain names") << "bad.name-"
                                 << R"(5000 ("bad.name-0000", "bad.name-0001", "bad.name-0002", ...))";
    QTest::newRow("long names of control characters") << QString(240, QChar(0x1B)) << QString();
    QTest::newRow("long names of letters outside ASCII") << QString(120, QChar(0x00C5)) << QString();
}

// A device may hold thousands of folders that are not stored setups, with any names the file system takes:
// a list a second says them in one line of well under a kilobyte, the same for each list.
void TestSetupFileController::manySkippedFoldersAreSaidInOneShortLinePerList()
{
    QFETCH(QString, stem);
    QFETCH(QString, notListed);
    const int folders = 5000;
    for (int i = 0; i < folders; ++i)
        QVERIFY(QDir().mkpath(savedSetupsPath() + stem + QString("%1").arg(i, 4, 10, QChar('0'))));
    QVERIFY(QDir().mkpath(savedSetupsPath() + "Alpha"));

    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    for (int list = 0; list < 2; ++list) {
        options->setRequestAvailableSetupsList(1);
        runCommands();
    }
    qInstallMessageHandler(previous);
    collectedLines = nullptr;

    QCOMPARE(options->AvailableSetupsList(), QString("Alpha"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QString("request received"));
    QCOMPARE(lines.mid(2), lines.mid(0, 2));
    const QString line = lines.at(1);
    if (!notListed.isEmpty())
        QCOMPARE(line, "SetupFileController - stored setup folders not listed: " + notListed);
    QVERIFY2(line.startsWith("SetupFileController - stored setup folders not listed: 5000 ("), qPrintable(line));
    QVERIFY2(std::none_of(line.begin(), line.end(), [](QChar c) { return c.category() == QChar::Other_Control; }),
             qPrintable(line));
    // Both lines of a list as the standard error stream takes them, with their line ends.
    const int bytes = (lines.at(0) + '\n' + line + '\n').toLocal8Bit().size();
    QVERIFY2(bytes < 1024, qPrintable(QString::number(bytes)));
}

void TestSetupFileController::unchangedListIsStillSent()
{
    options->setAvailableSetupsList("?");
    QSignalSpy changed(options, &ESOptionsSetup::AvailableSetupsListChanged);
    QTest::ignoreMessage(QtDebugMsg, "request received");
    options->setRequestAvailableSetupsList(1);
    runCommands();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(sent, QStringList({requestRecord, listRecord + "?"}));
}

void TestSetupFileController::loadKeepsTheExceptIoSettingsAndSendsTheTree()
{
    ESKX70Setup* kx70 = setup->getKX70Setup();
    ESOtherSettings* other = setup->getOtherSettings();
    kx70->setLocalSFI("SD0001");
    kx70->setSystemName("Stored");
    kx70->setGroup(2);
    kx70->setPrinter(1);
    options->setSpeedOfSoundValue(1450);
    options->setTransceiverSerialNumber("T1");
    other->setPollingTest(5);
    options->setSetupSave("Alpha");
    runCommands();
    QCOMPARE(QDir(savedSetupsPath() + "Alpha").entryList(QDir::Files).size(), 33);

    kx70->setLocalSFI("SD0002");
    kx70->setSystemName("Current");
    kx70->setGroup(4);
    kx70->setPrinter(3);
    options->setSpeedOfSoundValue(1550);
    options->setTransceiverSerialNumber("T2");
    other->setPollingTest(9);
    sent.clear();
    destinations.clear();

    options->setSetupRestore("Alpha");
    runCommands();

    QCOMPARE(kx70->LocalSFI(), QString("SD0002"));
    QCOMPARE(kx70->SystemName(), QString("Current"));
    QCOMPARE(kx70->Group(), 4);
    QCOMPARE(options->TransceiverSerialNumber(), QString("T2"));
    QCOMPARE(other->PollingTest(), 9);
    QCOMPARE(kx70->Printer(), 1);
    QCOMPARE(options->SpeedOfSoundValue(), 1450);
    QCOMPARE(options->SetupRestore(), QString("_"));
    QCOMPARE(sent, QStringList({restoreRecord, setup->serialize()}));
    QVERIFY(sent.last().startsWith("Type_Setup,"));
    QCOMPARE(destinations, QList<QStringList>({QStringList(), QStringList()}));
}

void TestSetupFileController::loadOfAMissingSetupSendsTheTreeUnchanged()
{
    const QString before = setup->serialize();
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Problem opening file for reading: " + savedSetupsPath() + "Nothing/JB_KX70Setup.txt"));
    options->setSetupRestore("Nothing");
    runCommands();
    QCOMPARE(setup->serialize(), before);
    QCOMPARE(sent, QStringList({restoreRecord, before}));
}

// A stored options file that holds commands (planted, or stored while a command waited) gives its values but
// none of its commands: restoring it once restores once.
void TestSetupFileController::loadTakesNoCommandFromTheStoredSetup()
{
    options->setSpeedOfSoundValue(1450);
    QString text = options->serialize();
    QVERIFY(text.contains(",SetupSave=_,") && text.contains(",SetupRestore=_"));
    text.replace(",SetupSave=_,", ",SetupSave=Beta,")
        .replace(",RequestAvailableSetupsList=0,", ",RequestAvailableSetupsList=1,")
        .replace(",SetupRestore=_", ",SetupRestore=Alpha");
    QVERIFY(QDir().mkpath(savedSetupsPath() + "Alpha"));
    {
        QFile file(savedSetupsPath() + "Alpha/JB_OptionsSetup.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    options->setSpeedOfSoundValue(1550);
    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    options->setSetupRestore("Alpha");
    runCommands();
    runCommands();
    qInstallMessageHandler(previous);
    collectedLines = nullptr;

    QCOMPARE(options->SpeedOfSoundValue(), 1450);
    QCOMPARE(options->SetupRestore(), QString("_"));
    QCOMPARE(options->SetupSave(), QString("_"));
    QCOMPARE(options->RequestAvailableSetupsList(), 0);
    QCOMPARE(sent, QStringList({restoreRecord, setup->serialize()}));
    QCOMPARE(QDir(savedSetupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Alpha"});
    QVERIFY(!lines.contains("request received"));
}

void TestSetupFileController::refusedNames_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reachedFolder"); // where the name would lead

    const QString saved = device.path() + "/Saved_Setup_Files/";
    const QString absolute = outside.path() + "/x";
    struct Row { const char* tag; QString name; QString folder; };
    const QList<Row> rows = {
        {"parent folder", "../x", device.path() + "/x/"},
        {"sub-folder", "a/b", saved + "a/b/"},
        {"current folder", ".", saved},
        {"absolute path", absolute, absolute + "/"},
        {"absolute path under /tmp", "/tmp/x", "/tmp/x/"},
        {"one character", "a", saved + "a/"},
        {"twenty-one characters", "ABCDEFGHIJKLMNOPQRSTU", saved + "ABCDEFGHIJKLMNOPQRSTU/"},
        {"letter outside ASCII", "Ålandia", saved + "Ålandia/"},
        {"space", "ab cd", saved + "ab cd/"},
        {"record separator", "a,b", saved + "a,b/"},
        {"final line end", "AB\n", saved + "AB\n/"},
        {"line end inside", "A\nB", saved + "A\nB/"},
    };
    for (const Row& row : rows) {
        QTest::newRow(qPrintable(QStringLiteral("save, ") + row.tag)) << true << row.name << row.folder;
        QTest::newRow(qPrintable(QStringLiteral("restore, ") + row.tag)) << false << row.name << row.folder;
    }
}

void TestSetupFileController::refusedNames()
{
    QFETCH(bool, save);
    QFETCH(QString, name);
    QFETCH(QString, reachedFolder);
    const QString planted = reachedFolder + "JB_KX70Setup.txt";
    const bool folderExisted = QDir(reachedFolder).exists();
    const bool plantedExisted = QFile::exists(planted);
    // Only the test's own folders get a planted setup; a shared folder such as /tmp/x is only watched.
    const bool ownFolder = reachedFolder.startsWith(device.path()) || reachedFolder.startsWith(outside.path());
    const bool plant = !save && !plantedExisted && ownFolder;
    if (plant) {
        // A setup that a refused name would reach; loading it would rename the system.
        QVERIFY(QDir().mkpath(reachedFolder));
        QFile file(planted);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SystemName=Intruder,Printer=4");
    }
    const QStringList deviceFilesBefore = filesBelow(device.path());
    const QStringList outsideFilesBefore = filesBelow(outside.path());
    const QString systemName = setup->getKX70Setup()->SystemName();

    const char* slot = save ? "saveJbSetups" : "loadJbSetups";
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("SetupFileController::%1 - setup name refused: ").arg(slot) + name));
    if (save)
        options->setSetupSave(name);
    else
        options->setSetupRestore(name);
    runCommands();

    QCOMPARE(sent, QStringList{save ? saveRecord : restoreRecord});
    QCOMPARE(save ? options->SetupSave() : options->SetupRestore(), QString("_"));
    QCOMPARE(fileText(optionsFile()), options->serialize());
    QCOMPARE(filesBelow(device.path()), deviceFilesBefore);
    QCOMPARE(filesBelow(outside.path()), outsideFilesBefore);
    QCOMPARE(QFile::exists(planted), plantedExisted || plant);
    QCOMPARE(setup->getKX70Setup()->SystemName(), systemName);
    if (plant) {
        QFile::remove(planted);
        if (!folderExisted)
            QDir(reachedFolder).removeRecursively();
    }
}

void TestSetupFileController::linksOnTheDeviceAreNotFollowed_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << true;
    QTest::newRow("restore") << false;
}

// A device may hold links that lead out of its stored-setups folder: a stored setup that is a link to a
// folder outside, and a stored setup whose file is a link to a file outside. Neither is listed, written
// through or read; the command is still reset, sent and saved.
void TestSetupFileController::linksOnTheDeviceAreNotFollowed()
{
    QFETCH(bool, save);
    const QString target = outside.path() + "/linked/";
    QVERIFY(QDir().mkpath(target));
    {
        QFile planted(target + "JB_KX70Setup.txt");
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("SystemName=Intruder,Printer=4");
    }
    QVERIFY(QDir().mkpath(savedSetupsPath() + "Good"));
    QVERIFY(QFile::link(target, savedSetupsPath() + "Evil"));
    QVERIFY(QFile::link(target + "JB_KX70Setup.txt", savedSetupsPath() + "Good/JB_KX70Setup.txt"));
    const QStringList outsideBefore = filesBelow(outside.path());
    const QString systemName = setup->getKX70Setup()->SystemName();

    QTest::ignoreMessage(QtDebugMsg, "request received");
    options->setRequestAvailableSetupsList(1);
    runCommands();
    QCOMPARE(options->AvailableSetupsList(), QString("Good"));
    sent.clear();

    const QString slot = save ? "saveJbSetups" : "loadJbSetups";
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SetupFileController::" + slot + " - symbolic link at " + savedSetupsPath()
                                                + "Evil, not " + (save ? "stored" : "restored") + ": Evil"));
    save ? options->setSetupSave("Evil") : options->setSetupRestore("Evil");
    runCommands();
    QCOMPARE(sent, QStringList{save ? saveRecord : restoreRecord});
    QCOMPARE(save ? options->SetupSave() : options->SetupRestore(), QString("_"));
    QCOMPARE(fileText(optionsFile()), options->serialize());

    // A store replaces the stored setup whole, the link in it with the rest; a restore does not read it.
    if (!save)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Settings file is a symbolic link, not read: " + savedSetupsPath()
                                                    + "Good/JB_KX70Setup.txt"));
    save ? options->setSetupSave("Good") : options->setSetupRestore("Good");
    runCommands();
    if (save) {
        QVERIFY(!QFileInfo(savedSetupsPath() + "Good/JB_KX70Setup.txt").isSymLink());
        QCOMPARE(fileText(savedSetupsPath() + "Good/JB_KX70Setup.txt"), setup->getKX70Setup()->serialize());
    }

    QCOMPARE(filesBelow(outside.path()), outsideBefore);
    QCOMPARE(fileText(target + "JB_KX70Setup.txt"), QString("SystemName=Intruder,Printer=4"));
    QCOMPARE(setup->getKX70Setup()->SystemName(), systemName);
    QVERIFY(QDir(target).removeRecursively());
}

void TestSetupFileController::fileSwappedWhileReadIsNeitherWaitedOnNorFollowed_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << true;
    QTest::newRow("link to a file outside") << false;
}

// Something with write access to the device swaps a FIFO, or a link to a file outside, with a stored setup's
// file over and over while the file is read a few thousand times. No read waits on the FIFO (a read that
// does is let go by a writer after a few seconds without progress, and counted), none takes the values of
// the file outside, and the reads that find the file take its values.
void TestSetupFileController::fileSwappedWhileReadIsNeitherWaitedOnNorFollowed()
{
    QFETCH(bool, fifo);
    const QString folder = savedSetupsPath() + "Good/";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "JB_KX70Setup.txt";
    const QString other = folder + "Swapped";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SystemName=Inside");
    }
    if (fifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(other).constData(), 0644), 0);
    } else {
        QFile planted(outside.path() + "/JB_KX70Setup.txt");
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("SystemName=Intruder");
        planted.close();
        QVERIFY(QFile::link(planted.fileName(), other));
    }
    ESKX70Setup* kx70 = setup->getKX70Setup();
    kx70->setSystemName("Before");

    const QByteArray names[] = {QFile::encodeName(path), QFile::encodeName(other)};
    std::atomic<int> reads{0};
    std::atomic<bool> done{false};
    std::atomic<int> blockedReads{0};
    std::thread swapper([&] {
        int seen = -1;
        QDeadlineTimer stall(5000);
        while (!done) {
            ::renameat2(AT_FDCWD, names[0].constData(), AT_FDCWD, names[1].constData(), RENAME_EXCHANGE);
            if (reads != seen) {
                seen = reads;
                stall.setRemainingTime(5000);
            } else if (stall.hasExpired()) {
                ++blockedReads;
                for (const QByteArray& name : names) {
                    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (writer >= 0)
                        ::close(writer);
                }
                stall.setRemainingTime(5000);
            }
        }
    });

    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    const int total = 3000;
    int insideTaken = 0;
    int outsideTaken = 0;
    for (int i = 0; i < total; ++i) {
        kx70->setSystemName("Before");
        kx70->readFromFile(folder, QStringList());
        insideTaken += kx70->SystemName() == "Inside";
        outsideTaken += kx70->SystemName() == "Intruder";
        ++reads;
    }
    qInstallMessageHandler(previous);
    collectedLines = nullptr;
    done = true;
    swapper.join();

    QCOMPARE(blockedReads.load(), 0);
    QCOMPARE(outsideTaken, 0);
    QVERIFY(insideTaken > 0);
    const QString refusal = (fifo ? "Settings file is not a regular file, not read: " : "Settings file is a symbolic link, not read: ") + path;
    QCOMPARE(lines.count(refusal), total - insideTaken);
}

void TestSetupFileController::devicePresenceFollowsItsOwnDevice()
{
    emit storage.esDevicePresenceChanged(USB, false);
    options->setSetupSave("Beta");
    runCommands();
    QVERIFY(!QDir(savedSetupsPath()).exists());
    QCOMPARE(sent, QStringList{saveRecord});

    options->setSetupRestore("Beta");
    runCommands();
    QCOMPARE(sent, QStringList({saveRecord, restoreRecord}));

    emit storage.esDevicePresenceChanged(SD, true);
    options->setSetupSave("Gamma");
    runCommands();
    QVERIFY(!QDir(savedSetupsPath()).exists());

    emit storage.esDevicePresenceChanged(USB, true);
    options->setSetupSave("Delta");
    runCommands();
    QCOMPARE(QDir(savedSetupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Delta"});
}

void TestSetupFileController::commandsWithoutTheDeviceAreEachSaid_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("line");
    QTest::newRow("store") << true << "SetupFileController::saveJbSetups - device absent, not stored: ";
    QTest::newRow("restore") << false << "SetupFileController::loadJbSetups - device absent, not restored: ";
}

// With the device gone, each store or restore is refused with a line of its own, however many come, and
// is still reset and sent; once the device is back the command is made again without a word.
void TestSetupFileController::commandsWithoutTheDeviceAreEachSaid()
{
    QFETCH(bool, save);
    QFETCH(QString, line);
    ESKX70Setup* kx70 = setup->getKX70Setup();
    kx70->setPrinter(1);
    options->setSetupSave("Alpha");
    runCommands();
    kx70->setPrinter(3);
    sent.clear();
    emit storage.esDevicePresenceChanged(USB, false);
    const auto command = [this, save](const QString& name) {
        save ? options->setSetupSave(name) : options->setSetupRestore(name);
        runCommands();
    };

    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    command("Alpha");
    command("Beta");
    command("Alpha");
    const int printerWithoutTheDevice = kx70->Printer();
    emit storage.esDevicePresenceChanged(USB, true);
    command(save ? "Gamma" : "Alpha");
    qInstallMessageHandler(previous);
    collectedLines = nullptr;

    QCOMPARE(lines, QStringList({line + "Alpha", line + "Beta", line + "Alpha"}));
    const QString record = save ? saveRecord : restoreRecord;
    QCOMPARE(sent.mid(0, 4), QStringList({record, record, record, record}));
    QCOMPARE(QDir(savedSetupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             save ? QStringList({"Alpha", "Gamma"}) : QStringList{"Alpha"});
    QCOMPARE(printerWithoutTheDevice, 3);
    QCOMPARE(kx70->Printer(), save ? 3 : 1);
}

void TestSetupFileController::storesPastTheBoundsAreRefused_data()
{
    QTest::addColumn<int>("others");         // stored setups there before
    QTest::addColumn<int>("badlyNamed");     // folders there before whose names the list never shows
    QTest::addColumn<bool>("overwrite");     // the name is one of the stored setups
    QTest::addColumn<qint64>("beyondFloor"); // bytes available beyond the floor and the store's own bytes
    QTest::addColumn<bool>("usable");        // the volume can be measured
    QTest::addColumn<qint64>("nodesBeyond"); // file nodes free beyond the floor and the store's own; or not counted
    QTest::addColumn<QString>("refusal");    // empty when stored

    const int most = SetupFileController::maxStoredSetups;
    const QString full = QString("%1 stored setups already").arg(most);
    const QString bytes = "%1 bytes available on the device, %2 kept free";
    const QString nodes = "%3 file nodes free on the device, %4 kept free";
    const qint64 uncounted = std::numeric_limits<qint64>::min();
    QTest::newRow("one below the most") << most - 1 << 0 << false << qint64(0) << true << uncounted << QString();
    QTest::newRow("the most, a new name") << most << 0 << false << qint64(0) << true << uncounted << full;
    QTest::newRow("the most, over one of them") << most << 0 << true << qint64(0) << true << uncounted << QString();
    QTest::newRow("one below the most, as many badly named besides")
        << most - 1 << most << false << qint64(0) << true << uncounted << QString();
    QTest::newRow("none, the most badly named") << 0 << most << false << qint64(0) << true << uncounted << QString();
    QTest::newRow("one byte short of the floor") << 0 << 0 << false << qint64(-1) << true << uncounted << bytes;
    QTest::newRow("over one of them, one byte short") << 1 << 0 << true << qint64(-1) << true << uncounted << bytes;
    QTest::newRow("volume not usable") << 0 << 0 << false << qint64(0) << false << uncounted
                                       << "-1 bytes available on the device, %2 kept free";
    QTest::newRow("file nodes just enough") << 0 << 0 << false << qint64(0) << true << qint64(0) << QString();
    QTest::newRow("one file node short") << 0 << 0 << false << qint64(0) << true << qint64(-1) << nodes;
    QTest::newRow("over one of them, one file node short") << 1 << 0 << true << qint64(0) << true << qint64(-1) << nodes;
    QTest::newRow("no file node free") << 0 << 0 << false << qint64(0) << true << -(SetupFileController::minimumFreeFileNodes + 33 + 2) << nodes;
}

// A store past any bound is answered as one on an absent device, with one line for a run of refusals; a
// store within them afterwards is made, and the next refusal is reported again. Only the stored setups the
// list shows count toward the most.
void TestSetupFileController::storesPastTheBoundsAreRefused()
{
    QFETCH(int, others);
    QFETCH(int, badlyNamed);
    QFETCH(bool, overwrite);
    QFETCH(qint64, beyondFloor);
    QFETCH(bool, usable);
    QFETCH(qint64, nodesBeyond);
    QFETCH(QString, refusal);
    // The bytes and files of one store: the texts of the files it writes.
    options->setSetupSave("Measure");
    runCommands();
    qint64 storeBytes = 0;
    const QFileInfoList measured = QDir(savedSetupsPath() + "Measure").entryInfoList(QDir::Files);
    for (const QFileInfo& file : measured)
        storeBytes += file.size();
    QVERIFY(storeBytes > 0);
    QVERIFY(QDir(savedSetupsPath() + "Measure").removeRecursively());
    for (int i = 0; i < others; ++i)
        QVERIFY(QDir().mkpath(savedSetupsPath() + QString("Other%1").arg(i)));
    for (int i = 0; i < badlyNamed; ++i)
        QVERIFY(QDir().mkpath(savedSetupsPath() + QString("bad.name-%1").arg(i)));
    const QString name = overwrite ? "Other0" : "Fresh";
    const qint64 available = ESLoggingDeviceController::minimumFreeBytes + storeBytes + beyondFloor;
    // A node for each file, one for the folder and one for the temporary file each is written through.
    const qint64 freeNodes = nodesBeyond == std::numeric_limits<qint64>::min()
        ? -1
        : SetupFileController::minimumFreeFileNodes + measured.size() + 2 + nodesBeyond;
    const auto setRoom = [this](qint64 bytes, bool measurable, qint64 nodes) {
        controller->setVolume(new ChosenVolume(bytes, measurable));
        controller->setFileNodeCount([nodes](const QString&) { return nodes; });
    };
    setRoom(available, usable, freeNodes);
    const QString line = "SetupFileController::saveJbSetups - "
        + QString(refusal)
              .replace("%1", QString::number(available))
              .replace("%2", QString::number(ESLoggingDeviceController::minimumFreeBytes))
              .replace("%3", QString::number(freeNodes))
              .replace("%4", QString::number(SetupFileController::minimumFreeFileNodes))
        + ", not stored: ";
    sent.clear();

    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    for (int time = 0; time < 2; ++time) {
        options->setSetupSave(name);
        runCommands();
    }
    qInstallMessageHandler(previous);
    collectedLines = nullptr;

    QCOMPARE(sent, QStringList({saveRecord, saveRecord}));
    QCOMPARE(options->SetupSave(), QString("_"));
    QCOMPARE(fileText(optionsFile()), options->serialize());
    const QStringList stored = QDir(savedSetupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (refusal.isEmpty()) {
        QCOMPARE(lines, QStringList());
        QCOMPARE(QDir(savedSetupsPath() + name).entryList(QDir::Files).size(), 33);
    } else {
        QCOMPARE(lines, QStringList{line + name});
        QCOMPARE(stored.size(), others + badlyNamed);
        QCOMPARE(QDir(savedSetupsPath() + name).entryList(QDir::Files), QStringList());

        setRoom(available + storeBytes + 1, true, -1);
        QDir(savedSetupsPath() + "Other1").removeRecursively();
        options->setSetupSave("Within");
        runCommands();
        QCOMPARE(QDir(savedSetupsPath() + "Within").entryList(QDir::Files).size(), 33);
        setRoom(available, usable, freeNodes);
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line + "Later"));
        options->setSetupSave("Later");
        runCommands();
        QVERIFY(!QDir(savedSetupsPath() + "Later").exists());
    }
    QCOMPARE(entriesIn(savedSetupsPath()).filter(QRegularExpression("^\\.")), QStringList());
    setRoom(std::numeric_limits<qint64>::max() / 2, true, -1);
}

// Commands that arrive while a store runs wait for it: a later one of the same kind replaces an earlier one,
// and each waiting kind runs once, in the order of arrival, the next when the pacing interval after the start
// of the one before has ended. Every command is still answered at once.
void TestSetupFileController::commandsArrivingWhileOneRunsKeepOnlyTheNewest()
{
    CoalescedSetupWriter::instance()->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
    // A controller that has started nothing yet: its first command starts at once.
    restartController(device.path());
    QTimer* pace = NAMED_CHILD(QTimer, controller, "setupCommandTimer");
    options->setSpeedOfSoundValue(1450);
    options->setSetupSave("One");
    options->setSetupSave("Two");
    options->setSetupRestore("Absent");
    options->setSetupSave("Three");
    options->setSetupRestore("One");
    QTest::ignoreMessage(QtDebugMsg, "SetupFileController::saveJbSetups - waiting store replaced by one of Three, not stored: Two");
    QCoreApplication::sendPostedEvents();
    // A store takes the setup as it is when it starts.
    options->setSpeedOfSoundValue(1550);
    QCOMPARE(sent, QStringList({saveRecord, saveRecord, restoreRecord, saveRecord, restoreRecord}));
    QCOMPARE(options->SetupSave(), QString("_"));
    QCOMPARE(options->SetupRestore(), QString("_"));
    runCommands();
    QVERIFY(fileText(savedSetupsPath() + "One/JB_OptionsSetup.txt").contains("SpeedOfSoundValue=1450,"));
    // The store is written; the next waits for the interval's end.
    QVERIFY(!QFileInfo::exists(savedSetupsPath() + "Three"));

    fire(pace);
    runCommands();
    QVERIFY(fileText(savedSetupsPath() + "Three/JB_OptionsSetup.txt").contains("SpeedOfSoundValue=1550,"));
    QCOMPARE(sent.size(), 5);

    fire(pace);
    runCommands();
    QCOMPARE(sent.size(), 6);
    QCOMPARE(options->SpeedOfSoundValue(), 1450);
    QCOMPARE(sent.last(), setup->serialize());
    QCOMPARE(QDir(savedSetupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"One", "Three"}));
    fire(pace);
    runCommands();
    QCOMPARE(sent.mid(6), QStringList());
    QVERIFY(!pace->isActive());
}

// A store whose command was answered but which is never made is said: one replaced while it waited by a store
// of another name, and one still waiting when the controller ends. A later store of the same name replaces a
// waiting one without a word: the name is still stored.
void TestSetupFileController::waitingStoresThatAreNotMadeAreSaid()
{
    CoalescedSetupWriter::instance()->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
    restartController(device.path());
    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    for (const char* name : {"First", "Second", "Third", "Third"}) {
        options->setSetupSave(name);
        QCoreApplication::sendPostedEvents();
    }
    options->setSetupRestore("First");
    QCoreApplication::sendPostedEvents();
    QThreadPool::globalInstance()->waitForDone();
    delete controller;
    controller = nullptr;
    qInstallMessageHandler(previous);
    collectedLines = nullptr;

    QCOMPARE(lines, QStringList({"SetupFileController::saveJbSetups - waiting store replaced by one of Third, not stored: Second",
                                 "SetupFileController::saveJbSetups - store waiting at the end dropped, not stored: Third"}));
    QCOMPARE(QDir(savedSetupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"First"});
    restartController(device.path());
}

// Requests at any rate are each reset and sent back at once; the list is sent for the first at once and then
// at most once an interval, when it ends, as the stored setups are then; an interval without a request
// sends nothing.
void TestSetupFileController::listRequestsArriveAtAnyRateAndTheListAtMostOnceAnInterval()
{
    CoalescedSetupWriter::instance()->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
    restartController(device.path());
    QTimer* pace = NAMED_CHILD(QTimer, controller, "setupListTimer");
    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    const auto ask = [this] {
        options->setRequestAvailableSetupsList(1);
        QCoreApplication::sendPostedEvents();
    };
    ask();
    QCOMPARE(sent, QStringList({requestRecord, listRecord + "?"}));
    QVERIFY(QDir().mkpath(savedSetupsPath() + "Alpha"));
    for (int i = 0; i < 1000; ++i)
        ask();
    QCOMPARE(sent.size(), 1002);
    QCOMPARE(sent.mid(2), QVector<QString>(1000, requestRecord).toList());
    QVERIFY(QDir().mkpath(savedSetupsPath() + "Beta"));

    fire(pace);
    QCOMPARE(sent.mid(1002), QStringList{listRecord + "Alpha?Beta"});
    QCOMPARE(options->AvailableSetupsList(), QString("Alpha?Beta"));
    // The list went out: a new interval runs, and ends without sending when nothing was asked in it.
    fire(pace);
    QCOMPARE(sent.size(), 1003);
    QVERIFY(!pace->isActive());
    ask();
    QCOMPARE(sent.mid(1003), QStringList({requestRecord, listRecord + "Alpha?Beta"}));
    qInstallMessageHandler(previous);
    collectedLines = nullptr;
    QCOMPARE(lines, QVector<QString>(1002, "request received").toList());
}

void TestSetupFileController::linksAtTheDeviceAndStoredSetupsFoldersAreRefused_data()
{
    QTest::addColumn<QString>("devicePath");   // below the test's device folder
    QTest::addColumn<QString>("link");         // below the test's device folder
    QTest::addColumn<QString>("linkTarget");   // below the test's outside folder
    QTest::newRow("device folder") << "/Product" << "/Product" << "/Elsewhere";
    QTest::newRow("stored-setups folder") << "" << "/Saved_Setup_Files" << "/Elsewhere/Saved_Setup_Files";
    QTest::newRow("stored-setups folder, leading nowhere") << "" << "/Saved_Setup_Files" << "/Missing/Saved_Setup_Files";
}

// A link at the device's folder or at the stored-setups folder leads wherever the device's maker chose: no
// store writes through it, no restore reads through it and no list shows what is behind it, each with one
// line; every command is still reset and sent.
void TestSetupFileController::linksAtTheDeviceAndStoredSetupsFoldersAreRefused()
{
    QFETCH(QString, devicePath);
    QFETCH(QString, link);
    QFETCH(QString, linkTarget);
    // A folder outside with notes of its own and a setup a restore would take.
    const QString elsewhere = outside.path() + "/Elsewhere/Saved_Setup_Files/";
    QVERIFY(QDir().mkpath(elsewhere + "Planted"));
    {
        QFile notes(elsewhere + "notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("the owner's own");
        QFile planted(elsewhere + "Planted/JB_KX70Setup.txt");
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("SystemName=Intruder,Printer=4");
    }
    QVERIFY(QFile::link(outside.path() + linkTarget, device.path() + link));
    restartController(device.path() + devicePath);
    const QString linkPath = device.path() + link;
    const QStringList outsideBefore = filesBelow(outside.path());
    const QString systemName = setup->getKX70Setup()->SystemName();

    QTest::ignoreMessage(QtDebugMsg, qPrintable("SetupFileController::saveJbSetups - symbolic link at " + linkPath + ", not stored: Alpha"));
    options->setSetupSave("Alpha");
    runCommands();
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SetupFileController::loadJbSetups - symbolic link at " + linkPath + ", not restored: Planted"));
    options->setSetupRestore("Planted");
    runCommands();
    QTest::ignoreMessage(QtDebugMsg, "request received");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SetupFileController - symbolic link at " + linkPath + ", stored setups not listed"));
    options->setRequestAvailableSetupsList(1);
    runCommands();

    QCOMPARE(sent, QStringList({saveRecord, restoreRecord, requestRecord, listRecord + "?"}));
    QCOMPARE(options->AvailableSetupsList(), QString("?"));
    QCOMPARE(filesBelow(outside.path()), outsideBefore);
    QVERIFY(!QFileInfo::exists(outside.path() + "/Missing"));
    QCOMPARE(setup->getKX70Setup()->SystemName(), systemName);
    QVERIFY(QFileInfo(linkPath).isSymLink());
    QVERIFY(QFile::remove(linkPath));
    QVERIFY(QDir(outside.path() + "/Elsewhere").removeRecursively());
}

void TestSetupFileController::storeIsWholeOrAbsentAtEveryStep_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("a new name") << false;
    QTest::newRow("replacing a stored setup") << true;
}

// What a store leaves at each of its steps, as the device would hold it had the unit stopped there, and what
// the next start makes of it: the stored setup of the name is the old one whole, the new one whole, or none,
// and nothing else is left. While the store is held, the list shows the old one, or nothing.
void TestSetupFileController::storeIsWholeOrAbsentAtEveryStep()
{
    QFETCH(bool, replacing);
    ESKX70Setup* kx70 = setup->getKX70Setup();
    QMap<QString, QString> oldTexts;
    if (replacing) {
        kx70->setSystemName("Old");
        options->setSetupSave("Alpha");
        runCommands();
        oldTexts = textsIn(savedSetupsPath() + "Alpha");
        QCOMPARE(oldTexts.size(), 33);
    }
    kx70->setSystemName("New");

    int step = 0;
    QSemaphore reached;
    QSemaphore go;
    controller->setStoreStepHook([&](const QString&) {
        copyFolder(savedSetupsPath(), outside.path() + QString("/Step%1/Saved_Setup_Files").arg(step));
        if (step++ == 10) {
            reached.release();
            go.acquire();
        }
    });
    options->setSetupSave("Alpha");
    QCoreApplication::sendPostedEvents();
    // Held while its eleventh file is written: the list is as before.
    QVERIFY(reached.tryAcquire(1, 60000));
    QTest::ignoreMessage(QtDebugMsg, "request received");
    options->setRequestAvailableSetupsList(1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(options->AvailableSetupsList(), QString(replacing ? "Alpha" : "?"));
    go.release();
    runCommands();
    controller->setStoreStepHook(nullptr);

    const QMap<QString, QString> newTexts = textsIn(savedSetupsPath() + "Alpha");
    QCOMPARE(newTexts.size(), 33);
    QVERIFY(newTexts.value("JB_KX70Setup.txt").contains(",SystemName=New,"));
    QCOMPARE(entriesIn(savedSetupsPath()), QStringList{"Alpha"});
    // A file each, then moving the old one aside, the new one in and deleting the old one.
    QCOMPARE(step, 33 + (replacing ? 3 : 1));

    ESStorageDeviceController stepStorage;
    int oldOnes = 0;
    int newOnes = 0;
    for (int at = 0; at < step; ++at) {
        const QString stepDevice = outside.path() + QString("/Step%1").arg(at);
        stepStorage.setDevicePath(stepDevice);
        delete new SetupFileController(&stepStorage, USB, "/Saved_Setup_Files/", nullptr);
        QThreadPool::globalInstance()->waitForDone();
        const QString folder = stepDevice + "/Saved_Setup_Files/";
        const QStringList left = entriesIn(folder);
        const QMap<QString, QString> texts = textsIn(folder + "Alpha");
        if (left.isEmpty()) {
            QVERIFY2(!replacing, qPrintable(QString::number(at)));
        } else {
            QCOMPARE(left, QStringList{"Alpha"});
            QVERIFY2(texts == oldTexts || texts == newTexts, qPrintable(QString::number(at)));
            oldOnes += texts == oldTexts ? 1 : 0;
            newOnes += texts == newTexts ? 1 : 0;
        }
        QVERIFY(QDir(stepDevice).removeRecursively());
    }
    // Until the new one takes the name, the old one stays; after, the new one.
    QCOMPARE(oldOnes, replacing ? step - 1 : 0);
    QCOMPARE(newOnes, replacing ? 1 : 0);
}

// A file that cannot be written (here a folder stands where it goes, as a file system out of room or of file
// nodes fails a write) ends the store with one line: the stored setup of the name stays as it was, and
// nothing of the new one is left.
void TestSetupFileController::storeLastsThroughALossOfPower_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("a new stored setup") << false;
    QTest::newRow("a stored setup replaced") << true;
}

// Every file of a store is saved to the disk whole in the folder made for it, which is synced; each folder
// moved is synced under its new name, with the folder it moved in. On vfat a folder moved but not synced is
// lost with everything in it.
void TestSetupFileController::storeLastsThroughALossOfPower()
{
    QFETCH(bool, replacing);
    if (replacing) {
        options->setSetupSave("Alpha");
        runCommands();
    }
    RecordedFileSteps recorded(false, device.path());
    options->setSetupSave("Alpha");
    runCommands();

    const QStringList steps = recorded.steps();
    const QString made = "Saved_Setup_Files/.unfinished-Alpha";
    // The folders' steps, one line for a run of the same.
    QStringList folders;
    for (const QString& step : steps.filter(QRegularExpression("^(move|sync|sync folder) Saved_Setup_Files(/[^/]+)?( |$)"))) {
        if (folders.isEmpty() || folders.last() != step)
            folders << step;
    }
    QStringList expected;
    if (!replacing)
        expected << "sync folder Saved_Setup_Files";
    expected += QStringList({"sync folder " + made, "sync folder Saved_Setup_Files", "sync folder " + made});
    if (replacing)
        expected += QStringList({"move Saved_Setup_Files/Alpha Saved_Setup_Files/.replaced-Alpha",
                                 "sync Saved_Setup_Files/.replaced-Alpha", "sync folder Saved_Setup_Files"});
    expected += QStringList({"move " + made + " Saved_Setup_Files/Alpha", "sync Saved_Setup_Files/Alpha",
                             "sync folder Saved_Setup_Files"});
    QCOMPARE(folders, expected);
    // Each file of the store saved to the disk.
    const QStringList files = steps.filter(QRegularExpression("^\\S+ " + QRegularExpression::escape(made) + "/"));
    const QStringList names = QDir(savedSetupsPath() + "Alpha").entryList(QDir::Files);
    QCOMPARE(names.size(), 33);
    for (const QString& name : names) {
        const QStringList one = RecordedFileSteps::savedToDisk(made + '/' + name, made).mid(0, 5);
        QCOMPARE(files.filter(QRegularExpression(" " + QRegularExpression::escape(made + '/' + name) + "~?( |$)")), one);
    }
    QCOMPARE(files.size(), 33 * 5);
}

void TestSetupFileController::storeThatCannotWriteAFileLeavesTheOldSetup()
{
    setup->getKX70Setup()->setSystemName("Old");
    options->setSetupSave("Alpha");
    runCommands();
    const QMap<QString, QString> oldTexts = textsIn(savedSetupsPath() + "Alpha");
    setup->getKX70Setup()->setSystemName("New");
    int step = 0;
    QString blocked;
    controller->setStoreStepHook([&](const QString& path) {
        if (step++ == 20) {
            blocked = QFileInfo(path).fileName();
            QDir().mkpath(path);
        }
    });
    QStringList lines;
    collectedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectLine);
    options->setSetupSave("Alpha");
    runCommands();
    options->setSetupSave("Beta");
    runCommands();
    qInstallMessageHandler(previous);
    collectedLines = nullptr;

    QVERIFY(!blocked.isEmpty());
    QCOMPARE(lines, QStringList("SetupFileController::saveJbSetups - " + blocked
                                + " not written (Is a directory), not stored: Alpha"));
    QCOMPARE(textsIn(savedSetupsPath() + "Alpha"), oldTexts);
    QCOMPARE(textsIn(savedSetupsPath() + "Beta").size(), 33);
    QCOMPARE(entriesIn(savedSetupsPath()), QStringList({"Alpha", "Beta"}));
}

void TestSetupFileController::foldersOfUnfinishedStoresAreRemoved_data()
{
    QTest::addColumn<bool>("atStart"); // or by the next store
    QTest::newRow("at the start") << true;
    QTest::newRow("by the next store") << false;
}

// Folders a store left when the unit stopped during it: one written to is removed; a stored setup it had
// moved aside is removed when the new one had taken its name, and takes its name back when not. They never
// count as stored setups, the one taking its name back does.
void TestSetupFileController::foldersOfUnfinishedStoresAreRemoved()
{
    QFETCH(bool, atStart);
    const int most = SetupFileController::maxStoredSetups;
    QStringList expected = {"Gamma"};
    for (int i = 0; i < most - 2; ++i) {
        expected << QString("Other%1").arg(i);
        QVERIFY(QDir().mkpath(savedSetupsPath() + expected.last()));
    }
    const auto plant = [this](const QString& folder, const QByteArray& text) {
        QVERIFY(QDir().mkpath(savedSetupsPath() + folder));
        QFile file(savedSetupsPath() + folder + "/JB_KX70Setup.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    plant(".unfinished-Beta", "SystemName=Half");
    plant(".unfinished-Other0", "SystemName=Half");
    plant(".replaced-Other1", "SystemName=Older");
    plant(".replaced-Gamma", "SystemName=Kept");
    QVERIFY(QFile::link(outside.path(), savedSetupsPath() + ".unfinished-Link"));
    const QStringList outsideBefore = filesBelow(outside.path());
    expected.sort();

    if (atStart) {
        restartController(device.path());
        runCommands();
        QCOMPARE(entriesIn(savedSetupsPath()), expected);
    }
    options->setSetupSave("Beta");
    runCommands();
    expected << "Beta";
    expected.sort();
    QCOMPARE(entriesIn(savedSetupsPath()), expected);
    QCOMPARE(fileText(savedSetupsPath() + "Gamma/JB_KX70Setup.txt"), QString("SystemName=Kept"));
    QVERIFY(fileText(savedSetupsPath() + "Beta/JB_KX70Setup.txt").contains(",SystemName="));
    QCOMPARE(filesBelow(outside.path()), outsideBefore);
    // The most are stored now, the one that took its name back among them.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("SetupFileController::saveJbSetups - %1 stored setups already, not stored: Delta").arg(most)));
    options->setSetupSave("Delta");
    runCommands();
    QVERIFY(!QFileInfo::exists(savedSetupsPath() + "Delta"));
}

QTEST_GUILESS_MAIN(TestSetupFileController)
#include "tst_setupfilecontroller.moc"
