/*
 * Times construction of the ESSetup tree with and without settings files present, and one round of
 * its notify signals. Everything runs inside a temporary working folder.
 */
#include <QtTest>

#include <QDir>

#include "KeptTemporaryDir.h"
#include "data/ESSetup.h"

// Building the whole junction-box setup tree (defaults, files, start-up pass) and re-announcing it.
class BenchESSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void buildFromDefaults();
    void buildFromFiles();
    void emitAllNotifySignals();

private:
    KeptTemporaryDir workingFolder;
};

void BenchESSetup::initTestCase()
{
    QVERIFY(workingFolder.isValid());
    QDir::setCurrent(workingFolder.path());
}

void BenchESSetup::buildFromDefaults()
{
    // The path is relative, so this relies on initTestCase() having changed the folder; otherwise
    // it would delete Setup_Files wherever the program was started.
    QDir("Setup_Files").removeRecursively();
    QBENCHMARK {
        ESSetup root(nullptr, "ESSetup");
    }
}

void BenchESSetup::buildFromFiles()
{
    {
        // The inner scope destroys the writer before timing starts.
        ESSetup writer(nullptr, "ESSetup");
        writer.saveAllToFiles();
    }
    QBENCHMARK {
        ESSetup root(nullptr, "ESSetup");
    }
}

void BenchESSetup::emitAllNotifySignals()
{
    ESSetup root(nullptr, "ESSetup");
    QBENCHMARK {
        root.emitAllNotifySignals();
    }
}

QTEST_GUILESS_MAIN(BenchESSetup)
#include "bench_essetup.moc"
