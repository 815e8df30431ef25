#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

#include "KeptTemporaryDir.h"
#include "core/FolderMaker.h"
#include "core/RegularFile.h"
#include "core/WholeFileSave.h"

// A loss of power at any instant. A file system of its own, on a loop device, takes the unit's kinds of
// replacement one after another while its image is cloned again and again: each clone is what the disk held at
// that instant. Each is then checked as the unit finds its disk after the power came back: repaired by the file
// system's check, mounted, and every file read. Each file must be whole, old content or new; a file said to
// be saved (synced) before the copy began must be there at least as new as that.
// It needs root (a mount namespace of its own, loop devices), the file systems' tools and xfs, whose clones
// are taken at an instant; elsewhere it is skipped, with the reason.
class TestPowerCut : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFileWholeAfterACut_data();
    void everyFileWholeAfterACut();

private:
    QString mountNamespaceProblem;
};

namespace {
constexpr int rounds = 30;
constexpr int keptClones = 16;
constexpr int storedSetupFiles = 3;

// The content of version `version` of a file: its kind and version on the first line, then a filler of a
// length and a letter of that version, over several clusters.
QByteArray content(const QByteArray& kind, int version)
{
    const QByteArray head = kind + ' ' + QByteArray::number(version) + '\n';
    return head + QByteArray(3000 + (version * 977) % 9000, char('a' + version % 26));
}

// The version of a whole file of that kind, or -1.
int versionOf(const QByteArray& kind, const QByteArray& bytes)
{
    const int end = bytes.indexOf('\n');
    const QList<QByteArray> head = bytes.left(end).split(' ');
    if (end < 0 || head.size() != 2 || head.first() != kind)
        return -1;
    bool number = false;
    const int version = head.last().toInt(&number);
    return number && bytes == content(kind, version) ? version : -1;
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

bool run(const QString& program, const QStringList& arguments, int highestGoodExit = 0)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() > highestGoodExit) {
        qWarning().noquote() << program << arguments.join(' ') << "failed:" << process.readAll();
        return false;
    }
    return true;
}

// What the writer said saved, synced, when a copy of the image began.
struct Saved {
    int settings = 0;
    int history = 0;
    int storedSetup = 0;
    int copies = 0;
};

struct Clone {
    QString image;
    Saved saved;
};

// The unit's ways, one round each: a settings file, a communication log, a history download, a stored setup,
// a copy to the device.
class Writer
{
public:
    explicit Writer(const QString& root)
        : root(root)
    {
    }

    bool round(int version)
    {
        if (WholeFileSave::save(root + "/settings.txt", content("settings", version), RegularFile::Links::Refused)
            != WholeFileSave::Outcome::Saved)
            return false;
        saved.settings = version;
        if (WholeFileSave::save(root + "/NMEA_UDP.txt", content("log", version), RegularFile::Links::Refused,
                                nullptr, WholeFileSave::Sync::ByTheSystem)
            != WholeFileSave::Outcome::Saved)
            return false;
        // As the download program writes: no sync.
        QFile download(root + "/History/.download/HDX_History_Ch1");
        if (!download.open(QIODevice::WriteOnly) || download.write(content("history", version)) < 0)
            return false;
        download.close();
        if (!WholeFileSave::putInPlace(download.fileName(), root + "/History/HDX_History_Ch1"))
            return false;
        saved.history = version;
        if (!storeSetup(version))
            return false;
        saved.storedSetup = version;
        if (RegularFile::copy(root + "/settings.txt", root + QString("/Copies/copy_%1.pdf").arg(version))
            != RegularFile::Opening::Opened)
            return false;
        saved.copies = version;
        return true;
    }

    // As stored setups are stored: the files into a folder of their own, which then takes the setup's name.
    bool storeSetup(int version)
    {
        const QString written = root + "/Setups/.unfinished-S1";
        if (!FolderMaker::make(written).isEmpty())
            return false;
        for (int file = 0; file < storedSetupFiles; ++file) {
            if (WholeFileSave::save(written + QString("/JB_%1.txt").arg(file), content("setup", version),
                                    RegularFile::Links::Refused)
                != WholeFileSave::Outcome::Saved)
                return false;
        }
        WholeFileSave::syncFolder(written);
        const QString target = root + "/Setups/S1";
        const QString aside = root + "/Setups/.replaced-S1";
        if (QFileInfo::exists(target) && !WholeFileSave::move(target, aside, false))
            return false;
        if (!WholeFileSave::move(written, target, false))
            return false;
        return QDir(aside).removeRecursively();
    }

    const QString root;
    // Read by the thread that copies the image.
    struct {
        std::atomic<int> settings{0};
        std::atomic<int> history{0};
        std::atomic<int> storedSetup{0};
        std::atomic<int> copies{0};
    } saved;
};
} // namespace

void TestPowerCut::initTestCase()
{
    // Mounts made here vanish with the process, and nobody else sees them.
    if (::geteuid() != 0)
        mountNamespaceProblem = "not root: no loop devices, no mounts";
    else if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        mountNamespaceProblem = QString("no mount namespace of its own: ") + std::strerror(errno);
}

void TestPowerCut::everyFileWholeAfterACut_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("make");  // the program and its arguments before the image
    QTest::addColumn<QStringList>("check"); // the same, before the copy's image
    QTest::addColumn<int>("checkRepaired"); // the highest exit status of a check that repaired

    QTest::newRow("ext4 (the internal storage)") << "ext4" << QStringList({"mkfs.ext4", "-q"})
                                                  << QStringList({"e2fsck", "-fy"}) << 1;
    QTest::newRow("vfat (a stick, a card)") << "vfat" << QStringList({"mkfs.vfat"}) << QStringList({"fsck.vfat", "-a"})
                                            << 1;
}

void TestPowerCut::everyFileWholeAfterACut()
{
    QFETCH(QString, type);
    QFETCH(QStringList, make);
    QFETCH(QStringList, check);
    QFETCH(int, checkRepaired);

    if (!mountNamespaceProblem.isEmpty())
        QSKIP(qPrintable(mountNamespaceProblem));
    for (const QString& needed : {make.first(), check.first(), QString("losetup"), QString("mount"), QString("umount")}) {
        if (tool(needed).isEmpty())
            QSKIP(qPrintable("no " + needed + " here"));
    }
    if (tool("mkfs.xfs").isEmpty())
        QSKIP("no mkfs.xfs here: the image is copied at an instant by cloning it on xfs");
    const QByteArray kernelTypes = read("/proc/filesystems");
    for (const QString& needed : {type, QString("xfs")}) {
        if (!kernelTypes.contains('\t' + needed.toLatin1() + '\n'))
            QSKIP(qPrintable("no " + needed + " in this kernel"));
    }
    if (!run(tool("losetup"), {"-f"}))
        QSKIP("no free loop device");

    // The image lies on xfs, where a clone is taken at one instant: no write of the loop device falls into it
    // half. A copy read while the writes go on could hold a block from before a write and one from after it.
    KeptTemporaryDir work;
    QVERIFY(work.isValid());
    const QString store = work.filePath("store");
    const QString mounted = work.filePath("mounted");
    QVERIFY(QDir().mkpath(store) && QDir().mkpath(mounted));
    {
        QFile file(work.filePath("store.xfs"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(320 * 1024 * 1024));
    }
    QVERIFY(run(tool("mkfs.xfs"), {"-q", "-m", "reflink=1", work.filePath("store.xfs")}));
    QVERIFY(run(tool("mount"), {"-t", "xfs", "-o", "loop", work.filePath("store.xfs"), store}));
    struct Unmount {
        QString path;
        ~Unmount() { run(tool("umount"), {path}); }
    } unmountStore{store};
    const QString image = store + "/image";
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(32 * 1024 * 1024));
    }
    QVERIFY(run(tool(make.first()), make.mid(1) << image));
    QVERIFY(run(tool("mount"), {"-t", type, "-o", "loop", image, mounted}));

    Writer writer(mounted);
    for (const char* folder : {"/History/.download", "/Setups", "/Copies"})
        QVERIFY(FolderMaker::make(mounted + folder).isEmpty());
    QVERIFY(writer.round(0));
    ::sync();

    // The clones of the image, at the instants the writer happens to be at; a few kept at random.
    bool written = false;
    std::atomic<bool> writing{true};
    std::thread thread([&] {
        bool all = true;
        for (int version = 1; version <= rounds && all; ++version)
            all = writer.round(version);
        written = all;
        writing = false;
    });
    QList<Clone> clones;
    int made = 0;
    const int source = ::open(QFile::encodeName(image).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(source >= 0);
    bool cloned = true;
    while (writing && cloned) {
        Clone clone;
        clone.saved = {writer.saved.settings, writer.saved.history, writer.saved.storedSetup, writer.saved.copies};
        const int kept = made < keptClones ? made : QRandomGenerator::global()->bounded(made + 1);
        ++made;
        if (kept >= keptClones)
            continue;
        clone.image = store + QString("/clone%1").arg(kept);
        ::unlink(QFile::encodeName(clone.image).constData());
        const int target = ::open(QFile::encodeName(clone.image).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        cloned = target >= 0 && ::ioctl(target, FICLONE, source) == 0;
        if (target >= 0)
            ::close(target);
        if (kept < clones.size())
            clones[kept] = clone;
        else
            clones.append(clone);
    }
    ::close(source);
    thread.join();
    QVERIFY(run(tool("umount"), {mounted}));
    QVERIFY2(cloned, "the image was not cloned");
    QVERIFY2(written, "a save failed on the file system made for the test");
    QVERIFY(!clones.isEmpty());

    const QString looked = work.filePath("looked");
    QVERIFY(QDir().mkpath(looked));
    for (const Clone& clone : qAsConst(clones)) {
        QVERIFY(run(tool(check.first()), check.mid(1) << clone.image, checkRepaired));
        QVERIFY(run(tool("mount"), {"-t", type, "-o", "loop,ro", clone.image, looked}));
        const auto whole = [&](const QString& name, const QByteArray& kind, int atLeast) {
            const QByteArray found = read(looked + '/' + name);
            const int version = versionOf(kind, found);
            if (version >= atLeast)
                return QString();
            return QString("%1 in %2 (saved %3 before the copy): %4 bytes, begins \"%5\"")
                .arg(name, clone.image)
                .arg(atLeast)
                .arg(found.size())
                .arg(QString::fromLatin1(found.left(20)));
        };
        QStringList lost = {whole("settings.txt", "settings", clone.saved.settings),
                            whole("NMEA_UDP.txt", "log", 0),
                            whole("History/HDX_History_Ch1", "history", clone.saved.history)};
        // A store cut between its two moves leaves the setup aside; the unit takes it back at its start.
        const QString setup = QFileInfo::exists(looked + "/Setups/S1") ? "Setups/S1" : "Setups/.replaced-S1";
        for (int file = 0; file < storedSetupFiles; ++file)
            lost << whole(QString("%1/JB_%2.txt").arg(setup).arg(file), "setup", clone.saved.storedSetup);
        for (int version = 0; version <= clone.saved.copies; ++version)
            lost << whole(QString("Copies/copy_%1.pdf").arg(version), "settings", 0);
        // A copy not yet said done is whole or not there.
        for (const QString& name : QDir(looked + "/Copies").entryList({"copy_*.pdf"})) {
            if (name.mid(5).section('.', 0, 0).toInt() > clone.saved.copies)
                lost << whole("Copies/" + name, "settings", 0);
        }
        lost.removeAll(QString());
        QVERIFY(run(tool("umount"), {looked}));
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join("\n")));
    }
}

QTEST_GUILESS_MAIN(TestPowerCut)
#include "tst_powercut.moc"
