#include <QtTest>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "logging/DiskSpaceChecker.h"

// One disk check over a raw-data folder of 10,000 files, run on the checker's own thread while a timer of
// the GUI thread fires every 10 ms; the longest gap between two ticks shows whether the GUI thread waited.
class BenchDiskCheck : public QObject
{
    Q_OBJECT
private slots:
    void checkOverTenThousandFiles();
};

void BenchDiskCheck::checkOverTenThousandFiles()
{
    KeptTemporaryDir dir;
    const QString raw = dir.path() + "/Raw_Echo_Data";
    for (int folder = 0; folder < 100; ++folder)
        for (int file = 0; file < 100; ++file)
            QVERIFY(LoggingFiles::sparseFile(
                QStringLiteral("%1/ch%2/raw_%3.bin").arg(raw).arg(folder).arg(file), 1000));
    QVERIFY(QDir(dir.path()).mkdir("Logs"));

    QThread thread;
    DiskSpaceChecker* checker =
        new DiskSpaceChecker(dir.path() + "/Logs", true, 20000000, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    checker->setVolume(new FakeStorageVolume(dir.path() + "/Logs", 1000000000));
    checker->setRawDataPath(raw);
    checker->setRawDataReservedBytesMax(40000000);
    checker->moveToThread(&thread);
    connect(&thread, &QThread::finished, checker, &QObject::deleteLater);
    thread.start();

    QTimer gui;
    gui.setInterval(10);
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    connect(&gui, &QTimer::timeout, this, [&] {
        longestGap = qMax(longestGap, sinceTick.restart());
    });
    QSignalSpy done(checker, &DiskSpaceChecker::diskFullSig);
    QBENCHMARK {
        sinceTick.start();
        gui.start();
        QMetaObject::invokeMethod(checker, "checkDisk", Qt::QueuedConnection);
        QVERIFY(done.wait(60000));
        gui.stop();
    }
    qInfo("longest gap between two 10 ms ticks of the GUI thread: %lld ms", longestGap);
    thread.quit();
    thread.wait();
}

QTEST_GUILESS_MAIN(BenchDiskCheck)
#include "bench_diskcheck.moc"
