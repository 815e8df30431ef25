#include <QtTest>

#include <QDirIterator>
#include <QSignalSpy>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "DataClassChecks.h"
#include "KeptTemporaryDir.h"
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

// Every file below the folder, relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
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
    }
    void saveStoresEveryJunctionBoxFile();
    void idleSaveCommandStoresNothing();
    void listOfStoredSetups_data();
    void listOfStoredSetups();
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
    void storesPastTheBoundsAreRefused_data();
    void storesPastTheBoundsAreRefused();
    void commandsArrivingWhileOneRunsKeepOnlyTheNewest();

private:
    static void runCommands();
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
    QTest::addColumn<QStringList>("skipped");

    QTest::newRow("no stored-setups folder") << QStringList() << QStringList() << true << "?" << QStringList();
    QTest::newRow("empty stored-setups folder") << QStringList{""} << QStringList() << true << "?" << QStringList();
    QTest::newRow("two, sorted ignoring case")
        << QStringList{"beta", "Alpha"} << QStringList() << true << "Alpha?beta" << QStringList();
    QTest::newRow("plain files are not setups")
        << QStringList{"Alpha"} << QStringList{"Gamma", "JB_KX70Setup.txt"} << true << "Alpha" << QStringList();
    const QStringList unsafe = {"a,b", "a=b", "c;d", "q?r", "x", "a b", "Ålandia", "ABCDEFGHIJKLMNOPQRSTU", "AB\n"};
    QTest::newRow("names that would break the record are skipped")
        << (QStringList{"Alpha", "beta"} + unsafe) << QStringList() << true << "Alpha?beta" << unsafe;
    QTest::newRow("only unsafe names") << QStringList{"a,b"} << QStringList() << true << "?" << QStringList{"a,b"};
    QTest::newRow("device absent") << QStringList{"Alpha"} << QStringList() << false << "?" << QStringList();
}

void TestSetupFileController::listOfStoredSetups()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(bool, present);
    QFETCH(QString, answer);
    QFETCH(QStringList, skipped);
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(savedSetupsPath() + folder));
    for (const QString& name : files) {
        QFile file(savedSetupsPath() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!present)
        emit storage.esDevicePresenceChanged(USB, false);
    options->setAvailableSetupsList("_");

    QTest::ignoreMessage(QtDebugMsg, "request received");
    for (const QString& name : skipped)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("SetupFileController - stored setup folder not listed: " + name));
    options->setRequestAvailableSetupsList(1);
    runCommands();

    QCOMPARE(options->AvailableSetupsList(), answer);
    QCOMPARE(options->RequestAvailableSetupsList(), 0);
    QCOMPARE(sent, QStringList({requestRecord, listRecord + answer}));
    // The options file is saved with the reset, before the answer is written.
    QVERIFY(fileText(optionsFile()).contains(",RequestAvailableSetupsList=0,AvailableSetupsList=_,"));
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
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SetupFileController::" + slot + " - stored setup outside " + savedSetupsPath()
                                                + " refused: Evil"));
    save ? options->setSetupSave("Evil") : options->setSetupRestore("Evil");
    runCommands();
    QCOMPARE(sent, QStringList{save ? saveRecord : restoreRecord});
    QCOMPARE(save ? options->SetupSave() : options->SetupRestore(), QString("_"));
    QCOMPARE(fileText(optionsFile()), options->serialize());

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Settings file is a symbolic link, not %1: ").arg(save ? "written" : "read")
                                                + savedSetupsPath() + "Good/JB_KX70Setup.txt"));
    save ? options->setSetupSave("Good") : options->setSetupRestore("Good");
    runCommands();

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

void TestSetupFileController::storesPastTheBoundsAreRefused_data()
{
    QTest::addColumn<int>("others");         // stored setups there before
    QTest::addColumn<bool>("overwrite");     // the name is one of them
    QTest::addColumn<qint64>("beyondFloor"); // bytes available beyond the floor and the store's own bytes
    QTest::addColumn<bool>("usable");        // the volume can be measured
    QTest::addColumn<QString>("refusal");    // empty when stored

    const int most = SetupFileController::maxStoredSetups;
    const QString full = QString("%1 stored setups already").arg(most);
    QTest::newRow("one below the most") << most - 1 << false << qint64(0) << true << QString();
    QTest::newRow("the most, a new name") << most << false << qint64(0) << true << full;
    QTest::newRow("the most, over one of them") << most << true << qint64(0) << true << QString();
    QTest::newRow("one byte short of the floor") << 0 << false << qint64(-1) << true << "%1 bytes available on the device, %2 kept free";
    QTest::newRow("over one of them, one byte short") << 1 << true << qint64(-1) << true << "%1 bytes available on the device, %2 kept free";
    QTest::newRow("volume not usable") << 0 << false << qint64(0) << false << "-1 bytes available on the device, %2 kept free";
}

// A store past either bound is answered as one on an absent device, with one line for a run of refusals; a
// store within them afterwards is made, and the next refusal is reported again.
void TestSetupFileController::storesPastTheBoundsAreRefused()
{
    QFETCH(int, others);
    QFETCH(bool, overwrite);
    QFETCH(qint64, beyondFloor);
    QFETCH(bool, usable);
    QFETCH(QString, refusal);
    // The bytes of one store: the texts of the files it writes.
    options->setSetupSave("Measure");
    runCommands();
    qint64 storeBytes = 0;
    for (const QFileInfo& file : QDir(savedSetupsPath() + "Measure").entryInfoList(QDir::Files))
        storeBytes += file.size();
    QVERIFY(storeBytes > 0);
    QVERIFY(QDir(savedSetupsPath() + "Measure").removeRecursively());
    for (int i = 0; i < others; ++i)
        QVERIFY(QDir().mkpath(savedSetupsPath() + QString("Other%1").arg(i)));
    const QString name = overwrite ? "Other0" : "Fresh";
    const qint64 available = ESLoggingDeviceController::minimumFreeBytes + storeBytes + beyondFloor;
    controller->setVolume(new ChosenVolume(available, usable));
    const QString line = "SetupFileController::saveJbSetups - "
        + QString(refusal).replace("%1", QString::number(available)).replace("%2", QString::number(ESLoggingDeviceController::minimumFreeBytes))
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
        QCOMPARE(stored.size(), others);
        QCOMPARE(QDir(savedSetupsPath() + name).entryList(QDir::Files), QStringList());

        controller->setVolume(new ChosenVolume(available + storeBytes + 1, true));
        QDir(savedSetupsPath() + "Other1").removeRecursively();
        options->setSetupSave("Within");
        runCommands();
        QCOMPARE(QDir(savedSetupsPath() + "Within").entryList(QDir::Files).size(), 33);
        controller->setVolume(new ChosenVolume(available, usable));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line + "Later"));
        options->setSetupSave("Later");
        runCommands();
        QVERIFY(!QDir(savedSetupsPath() + "Later").exists());
    }
    controller->setVolume(new ChosenVolume(std::numeric_limits<qint64>::max() / 2, true));
}

// Commands that arrive while a store runs wait for it: a later one of the same kind replaces an earlier one,
// and each waiting kind runs once, in the order of arrival, the next at most one interval of the setup writer
// after the start of the one before. Every command is still answered at once.
void TestSetupFileController::commandsArrivingWhileOneRunsKeepOnlyTheNewest()
{
    CoalescedSetupWriter::instance()->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
    // A controller that has started nothing yet: its first command starts at once.
    delete controller;
    controller = new SetupFileController(&storage, USB, "/Saved_Setup_Files/", &owner);
    options->setSpeedOfSoundValue(1450);
    options->setSetupSave("One");
    options->setSetupSave("Two");
    options->setSetupRestore("Absent");
    options->setSetupSave("Three");
    options->setSetupRestore("One");
    QCoreApplication::sendPostedEvents();
    // A store takes the setup as it is when it starts.
    options->setSpeedOfSoundValue(1550);
    QCOMPARE(sent, QStringList({saveRecord, saveRecord, restoreRecord, saveRecord, restoreRecord}));
    QCOMPARE(options->SetupSave(), QString("_"));
    QCOMPARE(options->SetupRestore(), QString("_"));
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(fileText(savedSetupsPath() + "One/JB_OptionsSetup.txt").contains("SpeedOfSoundValue=1450,"));

    QTRY_VERIFY_WITH_TIMEOUT(sent.size() == 6, 60000);
    QVERIFY(fileText(savedSetupsPath() + "Three/JB_OptionsSetup.txt").contains("SpeedOfSoundValue=1550,"));
    QCOMPARE(options->SpeedOfSoundValue(), 1450);
    QCOMPARE(sent.last(), setup->serialize());
    QCOMPARE(QDir(savedSetupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"One", "Three"}));
    CoalescedSetupWriter::instance()->setIntervalMs(0);
    runCommands();
    QCOMPARE(sent.mid(6), QStringList());
}

QTEST_GUILESS_MAIN(TestSetupFileController)
#include "tst_setupfilecontroller.moc"
