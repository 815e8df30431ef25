#include <QtTest>

#include <QDir>
#include <QElapsedTimer>

#include <sys/resource.h>
#include <time.h>

#include "KeptTemporaryDir.h"
#include "ResidentMemory.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "data/SerializationController.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MultipleES_TransducersBuffer.h"

// Building the whole data tree from its settings files (once: the root is built on the first call only; its
// processor time and page faults are printed beside it, as the start-up's budget counts them),
// applying one complete junction-box setup record as it arrives from the network, and the heap the echo
// buffers of the tree take per column beyond the column's samples (bytes, the figure in "bytes allocated"):
// as built, and once every slot of every buffer holds a ping.
class BenchDataRoot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void buildWholeTreeFromFiles();
    void applyCompleteSetupRecord();
    void echoBufferBytesPerColumn_data();
    void echoBufferBytesPerColumn();

private:
    KeptTemporaryDir workingFolder;
};

void BenchDataRoot::initTestCase()
{
    QVERIFY(workingFolder.isValid());
    QDir::setCurrent(workingFolder.path());
    ESSetup setup(nullptr, "ESSetup");
    setup.saveAllToFiles();
    ESLocalSetup local(nullptr, "ESLocalSetup");
    local.saveAllToFiles();
    QCOMPARE(QDir(SerializableClass::settingsFolder()).entryList(QDir::Files).size(), 44);
}

void BenchDataRoot::buildWholeTreeFromFiles()
{
    // The tree is built by the first call only, so there is one measurement, kept for the repeated runs
    // of this function, in nanoseconds (QBENCHMARK's walltime counts whole milliseconds).
    static qint64 firstCallNanoseconds = -1;
    if (firstCallNanoseconds < 0) {
        auto processorNs = [] {
            timespec now{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
            return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
        };
        auto pageFaults = [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            return qint64(usage.ru_minflt + usage.ru_majflt);
        };
        const qint64 faultsBefore = pageFaults();
        const qint64 processorBefore = processorNs();
        QElapsedTimer timer;
        timer.start();
        ESDataClass::instance();
        firstCallNanoseconds = timer.nsecsElapsed();
        const qint64 processor = processorNs() - processorBefore;
        qInfo("data root built: processor time %.3f ms, page faults %lld", processor / 1e6, pageFaults() - faultsBefore);
    }
    QTest::setBenchmarkResult(qreal(firstCallNanoseconds), QTest::WalltimeNanoseconds);
    QVERIFY(ESDataClass::instance()->getSetup());
}

void BenchDataRoot::applyCompleteSetupRecord()
{
    SerializationController controller;
    const QString record = ESDataClass::instance()->getSetup()->serialize();
    bool applied = false;
    connect(&controller, &SerializationController::finishedDeserializingCompleteSetup, this, [&] { applied = true; });
    QBENCHMARK {
        controller.deserializeData(record);
    }
    QVERIFY(applied);
}

namespace {

const QStringList rangeNames = {"5 min", "10 min", "15 min", "30 min", "1 hr", "12 hr", "24 hr"};

} // namespace

void BenchDataRoot::echoBufferBytesPerColumn_data()
{
    QTest::addColumn<bool>("everySlotWritten");
    QTest::newRow("built") << false;
    QTest::newRow("every slot written") << true;
}

void BenchDataRoot::echoBufferBytesPerColumn()
{
    QFETCH(bool, everySlotWritten);
    // The hub of the data tree exists already: what is made once per process is made.
    QVERIFY(ESDataClass::instance()->getTransducersBuffer());
    const QByteArray samples(500, char(7));
    const qint64 before = heapInUse();
    auto* hub = new MultipleES_TransducersBuffer;
    QList<EchosounderDataBuffer*> buffers;
    for (int channel = 0; channel < 2; ++channel) {
        for (const QString& name : rangeNames) {
            if (EchosounderDataBuffer* buffer = hub->getBuffer(channel, name))
                buffers << buffer;
        }
    }
    QCOMPARE(buffers.size(), 14);
    if (everySlotWritten) {
        for (EchosounderDataBuffer* buffer : qAsConst(buffers)) {
            for (int i = 0; i < buffer->getBufferSize(); ++i) {
                // Each ping with a time of its own, as the junction box sends them.
                QString info = QStringLiteral("05-03-2019,14-%1-%2-125,12.3,10.8,14.1,200,17,16,24.5,310.2,412,3.0,"
                                              "10.0,12.7,150,430,64")
                                   .arg(i / 60, 2, 10, QLatin1Char('0'))
                                   .arg(i % 60, 2, 10, QLatin1Char('0'));
                buffer->addColumn(reinterpret_cast<const unsigned char*>(samples.constData()), info);
            }
            QCOMPARE(buffer->getHeadIndex(), 0);
        }
    }
    qint64 columns = 0;
    qint64 sampleBytes = 0;
    for (EchosounderDataBuffer* buffer : qAsConst(buffers)) {
        columns += buffer->getBufferSize();
        sampleBytes += qint64(buffer->getBufferSize()) * buffer->getSamplesPerColumn();
    }
    const qint64 used = heapInUse() - before;
    delete hub;
    QTest::setBenchmarkResult(qreal(used - sampleBytes) / qreal(columns), QTest::BytesAllocated);
}

QTEST_GUILESS_MAIN(BenchDataRoot)
#include "bench_dataroot.moc"
