#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "data/SerializationController.h"

// Building the whole data tree from its settings files (once: the root is built on the first call only),
// and applying one complete junction-box setup record as it arrives from the network.
class BenchDataRoot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buildWholeTreeFromFiles();
    void applyCompleteSetupRecord();

private:
    QTemporaryDir workingFolder;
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
        QElapsedTimer timer;
        timer.start();
        ESDataClass::instance();
        firstCallNanoseconds = timer.nsecsElapsed();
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

QTEST_GUILESS_MAIN(BenchDataRoot)
#include "bench_dataroot.moc"
