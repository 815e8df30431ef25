#include <QtTest>

#include <climits>
#include <csignal>
#include <cstddef>
#include <unistd.h>

#include "core/OutOfMemory.h"
#include "core/PlatformLayer.h"
#include "core/StandardErrorWriter.h"
#include "core/ThreadStart.h"

// An allocation that fails for good, on the main thread or another, by a Qt container (whose failure throws
// std::bad_alloc that nothing catches) or by operator new: the unit ends with one line naming the thread, the
// lines queued before it handed over (the writer thread refused, so that only the hand-over writes them), and
// its exit code. The program under test is this one again.
class TestOutOfMemory : public QObject
{
    Q_OBJECT
private slots:
    void endsWithItsLine_data();
    void endsWithItsLine();
    void stalledEndingIsEndedByTheKernel();
};

namespace {
const char* const childArgument = "--fail-allocation";
const char* const stalledArgument = "--stall-ending";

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
    QTest::newRow("operator new, main thread") << "" << "operator new" << "the main thread";
    QTest::newRow("operator new, another thread") << "Allocator" << "operator new" << "thread \"Allocator\"";
}

void TestOutOfMemory::endsWithItsLine()
{
    QFETCH(QString, threadName);
    QFETCH(QString, kind);
    QFETCH(QString, where);
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's operator new reports a failure itself and ends the process.
    if (kind == "operator new")
        QSKIP("operator new under the address sanitizer ends the process itself");
#endif
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ECHO_THREAD_START_FAILS", "stderr writer");
    // The sanitizer's allocator returns null as the C library's does, instead of ending the process.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:allocator_may_return_null=1");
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
    QStringList lines = text().split('\n', Qt::SkipEmptyParts);
    // The address sanitizer's warning of the null it returned.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith("=="); }),
                lines.end());
    QCOMPARE(lines,
             QStringList({"Thread not started: stderr writer: refused by the test variable ECHO_THREAD_START_FAILS, not "
                          "by the system; its lines are kept until the ending",
                          "Before the failure", last}));
}

// Its line is written; the kernel ends it after the ending's limit, by SIGALRM.
void TestOutOfMemory::stalledEndingIsEndedByTheKernel()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:allocator_may_return_null=1");
    child.setProcessEnvironment(environment);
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
    QCoreApplication application(argc, argv);
    TestOutOfMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outofmemory.moc"
