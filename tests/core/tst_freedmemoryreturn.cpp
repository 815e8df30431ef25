#include <QtTest>

#include <malloc.h>

#include <QSemaphore>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/FreedMemoryReturn.h"
#include "core/ThreadStart.h"

// The C library's allocator gives freed memory back: blocks of the size of echogram images and PDF buffers are
// mappings of their own while held and none is left when they are freed, even after a larger block was freed
// before them; the free pages between small blocks still in use leave the heap at a trim. Threads share the
// bounded heaps and take a bounded stack, so that a thread costs little more address space than its stack. The C
// library's allocator is the one tested, so the program is built without the sanitizers.
class TestFreedMemoryReturn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void freedLargeBlocksLeave_data();
    void freedLargeBlocksLeave();
    void trimGivesBackFreePages();
    void threadsShareTheHeaps_data();
    void threadsShareTheHeaps();
};

namespace {
// Resident kilobytes of the main thread's heap.
qint64 heapResidentKb()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    bool inHeap = false;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.isEmpty() && !line.contains(':'))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-'))
            inHeap = fields.last() == "[heap]";
        else if (inHeap && fields.value(0) == "Rss:")
            return fields.value(1).toLongLong();
    }
    return -1;
}

// The kilobytes of address space the process has.
qint64 addressSpaceKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The heaps the C library's allocator keeps, the main one among them.
int heapCount()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* info = open_memstream(&text, &size);
    if (!info)
        return -1;
    malloc_info(0, info);
    std::fclose(info);
    const int count = QByteArray(text, int(size)).count("<heap nr=");
    std::free(text);
    return count;
}
} // namespace

void TestFreedMemoryReturn::initTestCase()
{
    QVERIFY(ThreadStart::boundStacks());
    QVERIFY(FreedMemoryReturn::boundArenas());
    QVERIFY(FreedMemoryReturn::mapLargeBlocks());
}

void TestFreedMemoryReturn::freedLargeBlocksLeave_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("count");
    QTest::newRow("at the threshold") << FreedMemoryReturn::mappedBytes << 10;
    QTest::newRow("PDF buffers") << 300 * 1024 << 10;
    QTest::newRow("echogram images") << 1120 * 1024 << 20;
}

void TestFreedMemoryReturn::freedLargeBlocksLeave()
{
    QFETCH(int, bytes);
    QFETCH(int, count);
    // Left to itself, the C library would take every block below this size from the heap once it is freed.
    const size_t larger = 8 * 1024 * 1024;
    void* block = std::malloc(larger);
    QVERIFY(block);
    std::memset(block, 1, larger);
    std::free(block);

    const struct mallinfo2 before = mallinfo2();
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) {
        blocks.push_back(std::malloc(size_t(bytes)));
        QVERIFY(blocks.back());
        std::memset(blocks.back(), 1, size_t(bytes));
    }
    const struct mallinfo2 held = mallinfo2();
    for (void* taken : blocks)
        std::free(taken);
    const struct mallinfo2 after = mallinfo2();

    QCOMPARE(qint64(held.hblks - before.hblks), qint64(count));
    QCOMPARE(qint64(after.hblks), qint64(before.hblks));
    QCOMPARE(qint64(after.hblkhd), qint64(before.hblkhd));
    // The heap did not take them either.
    QVERIFY2(after.arena - before.arena < size_t(bytes), qPrintable(QString::number(after.arena - before.arena)));
}

void TestFreedMemoryReturn::trimGivesBackFreePages()
{
    // 16 MiB of small blocks, every one freed but the last: the heap cannot shrink from its top, and the free
    // pages below stay resident until the trim.
    const int blockBytes = 200;
    const int count = 16 * 1024 * 1024 / blockBytes;
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) {
        blocks.push_back(std::malloc(blockBytes));
        QVERIFY(blocks.back());
        std::memset(blocks.back(), 1, blockBytes);
    }
    for (int i = 0; i + 1 < count; ++i)
        std::free(blocks.at(size_t(i)));
    const qint64 kept = heapResidentKb();
    QVERIFY(kept > 12 * 1024);

    QVERIFY(FreedMemoryReturn::trim());
    const qint64 trimmed = heapResidentKb();
    std::free(blocks.back());
    QVERIFY2(kept - trimmed > 12 * 1024, qPrintable(QStringLiteral("%1 kB before, %2 kB after").arg(kept).arg(trimmed)));
}

void TestFreedMemoryReturn::threadsShareTheHeaps_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("the unit's threads") << 12;
    QTest::newRow("many") << 40;
}

// Threads that all allocate at once, held until each has: with a heap each (the allocator's own choice, up to
// eight per processor) and the shell's stack, they would reserve 64 MB and 8 MB or more of address space each.
void TestFreedMemoryReturn::threadsShareTheHeaps()
{
    QFETCH(int, threads);
    const qint64 before = addressSpaceKb();
    QSemaphore allocated;
    QSemaphore released;
    std::vector<std::unique_ptr<QThread>> started;
    for (int i = 0; i < threads; ++i) {
        started.emplace_back(QThread::create([&] {
            std::vector<void*> blocks;
            for (int block = 0; block < 100; ++block)
                blocks.push_back(std::malloc(1000));
            allocated.release();
            released.acquire();
            for (void* block : blocks)
                std::free(block);
        }));
        QVERIFY(ThreadStart::start(started.back().get(), QStringLiteral("Allocator %1").arg(i),
                                   QThread::InheritPriority, QStringLiteral("none")));
    }
    QVERIFY(allocated.tryAcquire(threads, 60000));
    const qint64 during = addressSpaceKb();
    const int heaps = heapCount();
    released.release(threads);
    for (const auto& thread : started)
        QVERIFY(thread->wait(60000));

    QVERIFY2(heaps >= 1 && heaps <= FreedMemoryReturn::arenas, qPrintable(QString::number(heaps)));
    // Each thread its stack and a guard page; one shared heap made for them, at most.
    const qint64 expectedKb = threads * (ThreadStart::stackBytes / 1024 + 64) + 64 * 1024;
    QVERIFY2(during - before <= expectedKb,
             qPrintable(QStringLiteral("%1 kB more for %2 threads, at most %3 kB expected")
                            .arg(during - before)
                            .arg(threads)
                            .arg(expectedKb)));
}

QTEST_GUILESS_MAIN(TestFreedMemoryReturn)
#include "tst_freedmemoryreturn.moc"
