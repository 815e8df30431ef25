#include <QtTest>

#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

#include "core/OutOfMemory.h"
#include "core/PlatformLayer.h"
#include "core/StandardErrorWriter.h"
#include "core/ThreadStart.h"

// An allocation that fails for good, on the main thread or another, by a Qt container (whose failure throws
// std::bad_alloc that nothing catches) or by operator new: the unit ends with one line naming the thread, the
// lines queued before it handed over (the writer thread refused, so that only the hand-over writes them), and
// its exit code. The program under test is this one again, built without the sanitizers (tests/CMakeLists.txt):
// the address sanitizer's operator new ends the process itself, and its allocator reserves terabytes of address
// space.
class TestOutOfMemory : public QObject
{
    Q_OBJECT
private slots:
    void endsWithItsLine_data();
    void endsWithItsLine();
    void endsWhenTheAddressSpaceIsUsedUp();
    void stalledEndingIsEndedByTheKernel();
};

namespace {
const char* const childArgument = "--fail-allocation";
const char* const stalledArgument = "--stall-ending";
const char* const usedUpArgument = "--use-up-address-space";
constexpr int linesBefore = 8;

QByteArray lineBefore(int number)
{
    return "Line " + QByteArray::number(number) + " before the address space was used up\n";
}

// Longer than the queue's room before: an append of it that needs more room than the queue has fails.
QByteArray lineAfter()
{
    return "Written after the address space was used up: " + QByteArray(4000, 'a') + '\n';
}

// A child that queues lines with its writer thread refused, uses up its address space and writes a line made
// before; then allocates. Never returns.
int runUsedUpChild()
{
    StandardErrorWriter::install();
    OutOfMemory::install();
    for (int i = 1; i <= linesBefore; ++i)
        StandardErrorWriter::write(lineBefore(i));
    const QByteArray after = lineAfter();
    // An address-space limit a little above what the process holds now, then every block the allocator still
    // gives, down to the smallest, kept for good.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 1;
    rlim_t sizeKb = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            sizeKb = line.mid(7).trimmed().split(' ').value(0).toULongLong();
    }
    const rlimit limit = {(sizeKb + 64 * 1024) * 1024, RLIM_INFINITY};
    if (sizeKb == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
        return 1;
    for (std::size_t size = std::size_t(16) << 20; size >= 16; size /= 2) {
        void* volatile kept = nullptr;
        while ((kept = std::malloc(size)) != nullptr) {
        }
    }
    StandardErrorWriter::write(after);
    QByteArray taken(1024 * 1024, 'x');
    StandardErrorWriter::write("Allocated " + QByteArray::number(taken.size()) + '\n');
    StandardErrorWriter::finish();
    return 0;
}

// A child whose ending stalls where it ends the process, as one whose thread ran out holding the lock of the
// queue for standard error stalls when it takes that lock again; never returns.
int runStalledChild()
{
    StandardErrorWriter::install();
    OutOfMemory::install();
    PlatformLayer::setProcessExit([](int) {
        for (;;)
            ::pause();
    });
    QByteArray taken(INT_MAX, 'x');
    StandardErrorWriter::write("Allocated " + QByteArray::number(taken.size()) + '\n');
    return 0;
}

// The child: a failing allocation of the kind on the thread named; never returns.
int runChild(const QString& threadName, const QString& kind)
{
    StandardErrorWriter::install();
    OutOfMemory::install();
    StandardErrorWriter::write("Before the failure\n");
    const auto fail = [kind] {
        if (kind == "Qt container") {
            // With its header more than a container holds: Qt asks the allocator for it all the same, and the
            // allocator returns null, as under an address-space limit.
            QByteArray taken(INT_MAX, 'x');
            StandardErrorWriter::write("Allocated " + QByteArray::number(taken.size()) + '\n');
        } else {
            // More than any address space holds.
            volatile size_t bytes = size_t(1) << 50;
            char* taken = new char[bytes];
            StandardErrorWriter::write("Allocated at " + QByteArray::number(quintptr(taken)) + '\n');
        }
    };
    if (threadName.isEmpty()) {
        fail();
    } else {
        std::unique_ptr<QThread> thread(QThread::create(fail));
        if (ThreadStart::start(thread.get(), threadName, QThread::InheritPriority, "none"))
            thread->wait();
    }
    StandardErrorWriter::write("Not ended\n");
    StandardErrorWriter::finish();
    return 0;
}
} // namespace

void TestOutOfMemory::endsWithItsLine_data()
{
    QTest::addColumn<QString>("threadName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("where");

    QTest::newRow("Qt container, main thread") << "" << "Qt container" << "the main thread";
    QTest::newRow("Qt container, another thread") << "Allocator" << "Qt container" << "thread \"Allocator\"";
    QTest::newRow("Qt container, a long thread name")
        << "Echogram renderer" << "Qt container" << "thread \"Echogram render\"";
    QTest::newRow("Qt container, a channel's thread")
        << "Print job of channel 2" << "Qt container" << "thread \"Print job ch. 2\"";
    QTest::newRow("operator new, main thread") << "" << "operator new" << "the main thread";
    QTest::newRow("operator new, another thread") << "Allocator" << "operator new" << "thread \"Allocator\"";
}

void TestOutOfMemory::endsWithItsLine()
{
    QFETCH(QString, threadName);
    QFETCH(QString, kind);
    QFETCH(QString, where);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ECHO_THREAD_START_FAILS", "stderr writer");
    child.setProcessEnvironment(environment);
    // A file for each row: the writer that a child hands its lines to may write after the child has gone.
    const QString errorFile = QDir::current().filePath(QString("standard-error-%1-%2").arg(kind, threadName));
    child.setStandardErrorFile(errorFile);
    child.start(QCoreApplication::applicationFilePath(), {childArgument, threadName, kind});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const bool ended = child.waitForFinished(120000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY(ended);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), OutOfMemory::exitCode);
    const QString last = "Out of memory on " + where + "; the program ends with code 4";
    const auto text = [&errorFile] {
        QFile error(errorFile);
        return error.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(error.readAll()) : QString();
    };
    // The last line comes last, when the writer has written all of them.
    QTRY_VERIFY2_WITH_TIMEOUT(text().endsWith(last + '\n'), qPrintable(text()), 60000);
    QCOMPARE(text().split('\n', Qt::SkipEmptyParts),
             QStringList({"Thread not started: stderr writer: refused by the test variable ECHO_THREAD_START_FAILS, not "
                          "by the system; its lines are kept until the ending",
                          "Before the failure", last}));
}

// A process whose address space is used up while lines wait in the queue for standard error (the writer thread
// refused): the line written then is queued without an allocation, and the ending after the next allocation
// has the queue's lock, the lines and its own line, instead of waiting for that lock until the kernel ends it.
void TestOutOfMemory::endsWhenTheAddressSpaceIsUsedUp()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ECHO_THREAD_START_FAILS", "stderr writer");
    child.setProcessEnvironment(environment);
    const QString errorFile = QDir::current().filePath("standard-error-used-up");
    child.setStandardErrorFile(errorFile);
    child.start(QCoreApplication::applicationFilePath(), {usedUpArgument});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const bool ended = child.waitForFinished(int(OutOfMemory::endingLimitSeconds) * 1000 + 120000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY(ended);
    const auto text = [&errorFile] {
        QFile error(errorFile);
        return error.open(QIODevice::ReadOnly) ? error.readAll() : QByteArray();
    };
    QVERIFY2(child.exitStatus() == QProcess::NormalExit,
             qPrintable(QString("ended by signal %1: %2").arg(child.exitCode()).arg(QString::fromLocal8Bit(text()))));
    QCOMPARE(child.exitCode(), OutOfMemory::exitCode);
    const QByteArray last = "Out of memory on the main thread; the program ends with code 4\n";
    QTRY_VERIFY2_WITH_TIMEOUT(text().endsWith(last), text().constData(), 60000);
    QByteArray expected = "Thread not started: stderr writer: refused by the test variable ECHO_THREAD_START_FAILS, "
                          "not by the system; its lines are kept until the ending\n";
    for (int i = 1; i <= linesBefore; ++i)
        expected += lineBefore(i);
    QCOMPARE(text(), expected + lineAfter() + last);
}

// Its line is written; the kernel ends it after the ending's limit, by SIGALRM.
void TestOutOfMemory::stalledEndingIsEndedByTheKernel()
{
    QProcess child;
    child.setStandardErrorFile(QDir::current().filePath("standard-error-stalled"));
    child.start(QCoreApplication::applicationFilePath(), {stalledArgument});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const bool ended = child.waitForFinished(int(OutOfMemory::endingLimitSeconds) * 1000 + 120000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY(ended);
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), int(SIGALRM));
    QFile error(QDir::current().filePath("standard-error-stalled"));
    QVERIFY(error.open(QIODevice::ReadOnly));
    const QByteArray text = error.readAll();
    QVERIFY2(text.split('\n').contains("Out of memory on the main thread; the program ends with code 4"), text.constData());
}

int main(int argc, char** argv)
{
    // The writer of what a child hands over at its ending.
    StandardErrorWriter::writeHandedOverIfAsked(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == childArgument)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc > 1 && QByteArray(argv[1]) == stalledArgument)
        return runStalledChild();
    if (argc > 1 && QByteArray(argv[1]) == usedUpArgument)
        return runUsedUpChild();
    QCoreApplication application(argc, argv);
    TestOutOfMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outofmemory.moc"
