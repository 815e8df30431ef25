#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThreadPool>

#include <cstdio>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#include "MessageLines.h"
#include "ThreadCreationFailure.h"
#include "core/ProgramEnding.h"
#include "core/StandardErrorWriter.h"
#include "core/ThreadStart.h"

// A thread the system refuses (the program's pthread_create fails as at the task limit) or the tests' variable
// refuses: the start says so in one line that names the thread and the reason, instead of Qt's line without a
// name, and the owner learns it. The global pool's threads are all made and checked at the start; a pool that
// misses one is not waited for at the ending. Every thread has the same bounded stack, and no thread is started
// in the program's sources but through ThreadStart.
class TestThreadStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void start_data();
    void start();
    void systemKeepsWhatTellsThreadsApart_data();
    void systemKeepsWhatTellsThreadsApart();
    void stacksAreBounded_data();
    void stacksAreBounded();
    void poolKeepsItsThreads();
    void poolMissingAThreadIsNotWaitedFor();
    void standardErrorWriterWithoutItsThread();
    void uncheckedStartsAreFound_data();
    void uncheckedStartsAreFound();
    void everyThreadStartIsChecked();
};

namespace {
// The stack size of the calling thread.
size_t ownStackBytes()
{
    pthread_attr_t attributes;
    size_t bytes = 0;
    if (::pthread_getattr_np(::pthread_self(), &attributes) == 0) {
        ::pthread_attr_getstacksize(&attributes, &bytes);
        ::pthread_attr_destroy(&attributes);
    }
    return bytes;
}

// The thread starts in a source that do not go through ThreadStart, one line each as "<line>: <text>": plain
// threads of the standard library and the C library, Qt's thread made from a function, a thread pool of its own
// (whose threads come and go as jobs come), and the start of a QThread that the file or its header declares; and
// the starts through ThreadStart whose result is dropped. The
// global pool's jobs go to the threads ThreadStart::reservePool made and checked.
QStringList uncheckedStarts(const QString& text, const QString& header)
{
    static const QRegularExpression declared(
        QStringLiteral(R"(\bQThread\s*\*?\s*(\w+)\s*[;=:({]|\b(\w+)\s*=\s*new\s+QThread\b)"));
    QStringList names;
    for (const QString& source : {text, header}) {
        QRegularExpressionMatchIterator found = declared.globalMatch(source);
        while (found.hasNext()) {
            const QRegularExpressionMatch match = found.next();
            names << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
        }
    }
    QStringList starters{QStringLiteral(R"(\bstd::j?thread\b)"), QStringLiteral(R"(\bstd::async\b)"),
                         QStringLiteral(R"(\bpthread_create\b)"), QStringLiteral(R"(\bQThread::create\b)"),
                         QStringLiteral(R"(\bnew\s+QThreadPool\b|\bQThreadPool\s+\w+\s*[;({])"),
                         // A start whose result is dropped, which the compiler only warns of.
                         QStringLiteral(R"(^\s*(\(void\)\s*|static_cast<void>\(\s*)?ThreadStart::(start|reservePool)\s*\()")};
    names.removeDuplicates();
    for (const QString& name : qAsConst(names))
        starters << QStringLiteral(R"(\b%1\s*(\.|->)\s*start\s*\()").arg(QRegularExpression::escape(name));
    const QRegularExpression starter(starters.join(QLatin1Char('|')));
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int at = 0; at < lines.size(); ++at) {
        const QString code = lines.at(at).section(QStringLiteral("//"), 0, 0);
        if (!code.trimmed().startsWith(QLatin1String("#include")) && starter.match(code).hasMatch())
            found << QStringLiteral("%1: %2").arg(at + 1).arg(lines.at(at).trimmed());
    }
    return found;
}
} // namespace

void TestThreadStart::initTestCase()
{
    // Read once, at the first start; whole names only.
    qputenv("ECHO_THREAD_START_FAILS", "Refused worker, ,Printer");
    QVERIFY(ThreadStart::boundStacks());
}

void TestThreadStart::start_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("madeBeforeFailure");
    QTest::addColumn<bool>("quickWork");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("reason");

    const QString system = "Resource temporarily unavailable";
    const QString variable = "refused by the test variable ECHO_THREAD_START_FAILS, not by the system";
    QTest::newRow("made") << "Worker" << -1 << false << true << "";
    QTest::newRow("made, its work done at once") << "Worker" << -1 << true << true << "";
    QTest::newRow("refused by the system") << "Worker" << 0 << false << false << system;
    QTest::newRow("refused by the tests' variable") << "Refused worker" << -1 << false << false << variable;
    QTest::newRow("the variable's name among others") << "Printer" << -1 << false << false << variable;
    QTest::newRow("the variable's name refused before the system") << "Printer" << 0 << false << false << variable;
    QTest::newRow("a name that begins with the variable's") << "Printer of channel 2" << -1 << false << true << "";
    QTest::newRow("a name that begins the variable's") << "Refused" << -1 << false << true << "";
}

void TestThreadStart::start()
{
    QFETCH(QString, name);
    QFETCH(int, madeBeforeFailure);
    QFETCH(bool, quickWork);
    QFETCH(bool, started);
    QFETCH(QString, reason);
    std::unique_ptr<QThread> thread(quickWork ? QThread::create([] {}) : new QThread);
    // Ours, and Qt's ("QThread::start: ..."), which ours replaces.
    MessageLines lines("");
    bool result = false;
    {
        ThreadCreationFailure::Scope failure(madeBeforeFailure);
        result = ThreadStart::start(thread.get(), name, QThread::LowPriority, "its work is done here");
    }
    QCOMPARE(result, started);
    QCOMPARE(thread->objectName(), name);
    QCOMPARE(lines.lines, started ? QStringList()
                                  : QStringList{"Thread not started: " + name + ": " + reason
                                                + "; its work is done here"});
    if (quickWork)
        QVERIFY(thread->wait(60000));
    QCOMPARE(thread->isRunning() || thread->isFinished(), started);
    thread->quit();
    thread->wait();
}

void TestThreadStart::systemKeepsWhatTellsThreadsApart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("systemName");
    QTest::newRow("short") << "Watchdog" << QByteArray("Watchdog");
    QTest::newRow("as long as the system keeps") << "Disk space chec" << QByteArray("Disk space chec");
    QTest::newRow("longer, one of a kind") << "Echogram renderer" << QByteArray("Echogram render");
    QTest::newRow("a channel's") << "Print job of channel 2" << QByteArray("Print job ch. 2");
    QTest::newRow("the other channel's") << "Print job of channel 1" << QByteArray("Print job ch. 1");
    QTest::newRow("a longer number") << "Print job of channel 12" << QByteArray("Print job c. 12");
    QTest::newRow("short words left out") << "Logger of days 365" << QByteArray("Logger days 365");
}

// The system keeps 15 bytes of a thread's name, which the out-of-memory line and the system's tools show: what
// tells threads of one kind apart, a number at the end, is kept.
void TestThreadStart::systemKeepsWhatTellsThreadsApart()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, systemName);
    QCOMPARE(ThreadStart::systemName(name), systemName);
    QByteArray seen;
    std::unique_ptr<QThread> thread(QThread::create([&seen] {
        char kept[16] = {};
        ::pthread_getname_np(::pthread_self(), kept, sizeof kept);
        seen = kept;
    }));
    QVERIFY(ThreadStart::start(thread.get(), name, QThread::InheritPriority, "none"));
    QVERIFY(thread->wait(60000));
    QCOMPARE(seen, systemName);
    QCOMPARE(thread->objectName(), name);
}

// Once reserved, the pool never makes a thread again: jobs that all run at once still run when no thread can
// be made.
void TestThreadStart::poolKeepsItsThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    MessageLines lines("Thread not started");
    QVERIFY(ThreadStart::reservePool());
    QVERIFY(ThreadStart::poolComplete());
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), ThreadStart::poolThreads);
    ThreadCreationFailure::Scope failure(0);
    QSemaphore running;
    QSemaphore released;
    for (int job = 0; job < ThreadStart::poolThreads; ++job) {
        QThreadPool::globalInstance()->start([&] {
            running.release();
            released.acquire();
        });
    }
    const bool allRan = running.tryAcquire(ThreadStart::poolThreads, 60000);
    released.release(ThreadStart::poolThreads);
    QVERIFY(allRan);
    QCOMPARE(lines.lines, QStringList());
}

// The third thread of the pool is refused: its job would never run and the pool would never be done, so the
// ending does not wait for it (the program then leaves without the application's unbounded wait).
void TestThreadStart::poolMissingAThreadIsNotWaitedFor()
{
    // The threads made before go, so that the reservation makes its own.
    QThreadPool::globalInstance()->waitForDone();
    MessageLines lines("");
    {
        ThreadCreationFailure::Scope failure(2);
        QVERIFY(!ThreadStart::reservePool());
    }
    QCOMPARE(lines.lines, QStringList{"Thread not started: Thread pool: Resource temporarily unavailable; the "
                                      "program ends with code 3"});
    QVERIFY(!ThreadStart::poolComplete());
    lines.lines.clear();
    QVERIFY(!ProgramEnding::waitForPool(ProgramEnding::poolWaitMs));
    QCOMPARE(lines.lines, QStringList{"Not waiting for the thread pool: one of its threads never ran"});
}

// The writer of standard error is the first thread of the program: refused, it throws nothing, and its line waits
// in the queue with the others for the ending, which hands them over.
void TestThreadStart::standardErrorWriterWithoutItsThread()
{
    ThreadCreationFailure::Scope failure(0);
    StandardErrorWriter::start();
    QVERIFY(!StandardErrorWriter::flush(0));
}

// A thread started through ThreadStart, a thread of the pool and a plain thread all take the bounded stack,
// however large the stack limit the program was started with.
void TestThreadStart::stacksAreBounded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("started through ThreadStart") << "QThread";
    QTest::newRow("of the global pool") << "pool";
    QTest::newRow("plain") << "std::thread";
}

void TestThreadStart::stacksAreBounded()
{
    QFETCH(QString, kind);
    std::atomic<size_t> bytes{0};
    if (kind == "QThread") {
        std::unique_ptr<QThread> thread(QThread::create([&] { bytes = ownStackBytes(); }));
        QVERIFY(ThreadStart::start(thread.get(), "Stack probe", QThread::InheritPriority, "none"));
        QVERIFY(thread->wait(60000));
    } else if (kind == "pool") {
        QThreadPool::globalInstance()->start([&] { bytes = ownStackBytes(); });
        QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    } else {
        std::thread([&] { bytes = ownStackBytes(); }).join();
    }
    QCOMPARE(bytes.load(), size_t(ThreadStart::stackBytes));
}

void TestThreadStart::uncheckedStartsAreFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("checked") << "void A::open()\n{\n    if (ThreadStart::start(worker, \"W\", p, \"c\"))\n        go();\n}"
                             << "    QThread* worker = nullptr;" << QStringList();
    QTest::newRow("a member started") << "void A::open()\n{\n    worker->start();\n}"
                                      << "    QThread* worker = nullptr;" << QStringList{"3: worker->start();"};
    QTest::newRow("a local made and started")
        << "auto* helper = new QThread(this);\nhelper->start(QThread::LowPriority);" << ""
        << QStringList{"2: helper->start(QThread::LowPriority);"};
    QTest::newRow("an object started") << "    QThread renderer;\n    renderer.start();" << ""
                                       << QStringList{"2: renderer.start();"};
    QTest::newRow("plain threads and a pool of its own")
        << "std::thread(run).detach();\npthread_create(&t, nullptr, run, nullptr);\nQThread::create(run)->start();\n"
           "QThreadPool pool;\nauto f = std::async(run);\nauto* own = new QThreadPool(this);"
        << "" << QStringList{"1: std::thread(run).detach();", "2: pthread_create(&t, nullptr, run, nullptr);",
                             "3: QThread::create(run)->start();", "4: QThreadPool pool;", "5: auto f = std::async(run);",
                             "6: auto* own = new QThreadPool(this);"};
    QTest::newRow("a result dropped")
        << "    ThreadStart::start(worker, \"W\", p, \"c\");\n(void)ThreadStart::reservePool();\n"
           "const bool made = ThreadStart::start(worker, \"W\", p, \"c\");\nif (!ThreadStart::reservePool())"
        << "    QThread* worker = nullptr;"
        << QStringList{"1: ThreadStart::start(worker, \"W\", p, \"c\");", "2: (void)ThreadStart::reservePool();"};
    QTest::newRow("jobs of the global pool, timers, a comment")
        << "#include <QThreadPool>\nQtConcurrent::run(QThreadPool::globalInstance(), job);\ntimer->start(100);\n"
           "// worker->start() is wrong\nQThreadPool* pool = QThreadPool::globalInstance();"
        << "QThread* worker;" << QStringList();
}

void TestThreadStart::uncheckedStartsAreFound()
{
    QFETCH(QString, source);
    QFETCH(QString, header);
    QFETCH(QStringList, found);
    QCOMPARE(uncheckedStarts(source, header), found);
}

// In the program's sources only core/ThreadStart.cpp starts a thread; and the files of the writer of standard
// error its own plain thread, whose refusal it writes by the same rule (ThreadStart::notStartedLine), as nothing else may write
// before it runs.
void TestThreadStart::everyThreadStartIsChecked()
{
    const QDir root(QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../..")));
    QVERIFY(root.exists(QStringLiteral("core/ThreadStart.cpp")));
    QStringList found;
    int files = 0;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        if (path.startsWith(QLatin1String("tests/")) || path.startsWith(QLatin1String("build"))
            || path.startsWith(QLatin1Char('.')) || path == QLatin1String("core/ThreadStart.cpp")
            || (path.startsWith(QLatin1String("core/StandardErrorWriter")) && path.endsWith(QLatin1String(".cpp"))))
            continue;
        QFile file(it.filePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QFile header(it.filePath().section(QLatin1Char('.'), 0, -2) + QStringLiteral(".h"));
        const QString headerText = path.endsWith(QLatin1String(".cpp")) && header.open(QIODevice::ReadOnly)
                                       ? QString::fromUtf8(header.readAll())
                                       : QString();
        for (const QString& start : uncheckedStarts(QString::fromUtf8(file.readAll()), headerText))
            found << path + QLatin1Char(':') + start;
        ++files;
    }
    QVERIFY(files > 100);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TestThreadStart test;
    const int result = QTest::qExec(&test, argc, argv);
    // A pool that misses a thread is never done, and the application would wait for it without bound: the
    // program leaves as the unit does then.
    if (!ThreadStart::poolComplete()) {
        std::fflush(nullptr);
        StandardErrorWriter::finish();
        ::_exit(result);
    }
    return result;
}

#include "tst_threadstart.moc"
