#include <QtTest>

#include "FirstMessagesOnThreads.h"

// Sentence classes that nobody has built yet, built by six threads at the same instant: each class reads
// its metadata once whichever thread comes first, and every thread gets complete messages.
class TestFirstMessagesOnThreads : public QObject
{
    Q_OBJECT
private slots:
    void threadsBuildTheirFirstMessagesTogether();
};

// A race between the threads shows in some processes only, so the case runs in many fresh processes:
// at most 20 of them, and no new one after a minute.
void TestFirstMessagesOnThreads::threadsBuildTheirFirstMessagesTogether()
{
    const int threadCount = 6;
    QElapsedTimer spent;
    spent.start();
    int rounds = 0;
    for (; rounds < 20 && spent.elapsed() < 60000; ++rounds) {
        const FirstMessagesOutcome outcome = firstMessagesInFreshProcess(threadCount);
        QVERIFY2(outcome.exitStatus == QProcess::NormalExit && outcome.exitCode == 0 && outcome.nanoseconds >= 0,
                 qPrintable(QString("process %1: exit status %2, code %3, output:\n%4")
                                .arg(rounds + 1)
                                .arg(outcome.exitStatus)
                                .arg(outcome.exitCode)
                                .arg(outcome.errorOutput.left(6000))));
    }
    qInfo("%d processes", rounds);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], firstMessagesArgument) == 0)
        return firstMessagesProcess(QString::fromLatin1(argv[2]));
    TestFirstMessagesOnThreads test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firstmessagesonthreads.moc"
