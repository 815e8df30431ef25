#include <QtTest>

#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "core/TerminationSignals.h"

namespace {
// What is written to the file descriptor of standard error while it lives.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        if (pipe2(ends, O_NONBLOCK) != 0)
            return;
        saved = ::dup(STDERR_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
    }
    ~StandardErrorCapture()
    {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(ends[0]);
        ::close(ends[1]);
    }
    QByteArray text()
    {
        char buffer[512];
        ssize_t count = 0;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
            captured.append(buffer, int(count));
        return captured;
    }

private:
    int ends[2] = {-1, -1};
    int saved = -1;
    QByteArray captured;
};

// Raises the signal from inside the running event loop and returns the loop's exit code.
int raiseInTheLoop(const QList<int>& signalNumbers)
{
    QTimer::singleShot(0, [signalNumbers] {
        for (const int number : signalNumbers)
            std::raise(number);
    });
    // Ends the loop should the signal not.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(7); });
    return QCoreApplication::exec();
}
}

// SIGTERM, SIGINT and SIGHUP quit the event loop once; further signals cannot cut the ending short.
class TestTerminationSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalQuitsTheLoop_data();
    void signalQuitsTheLoop();
    void furtherSignalsAreIgnoredWhileTheObjectLives();
    void formerActionsComeBack();
    void signalsStayIgnoredAfterTheProgramsObject();
};

void TestTerminationSignals::signalQuitsTheLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP, a closed terminal") << int(SIGHUP);
}

void TestTerminationSignals::signalQuitsTheLoop()
{
    QFETCH(int, signalNumber);
    TerminationSignals termination;
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Ending on signal %1").arg(signalNumber)));
    QCOMPARE(raiseInTheLoop({signalNumber}), 0);
    QCOMPARE(termination.received(), signalNumber);
}

// A second signal while the program ends (as while it waits for the work on the thread pool, when no event
// loop runs) neither ends the process nor the ending over again; each is said on standard error.
void TestTerminationSignals::furtherSignalsAreIgnoredWhileTheObjectLives()
{
    TerminationSignals termination;
    StandardErrorCapture standardError;
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Ending on signal %1").arg(SIGTERM)));
    QCOMPARE(raiseInTheLoop({SIGTERM, SIGHUP}), 0);
    std::raise(SIGTERM);
    std::raise(SIGINT);
    QCOMPARE(termination.received(), int(SIGTERM));
    QCOMPARE(standardError.text(), QByteArray("Already ending: signal 1 ignored\n"
                                              "Already ending: signal 15 ignored\n"
                                              "Already ending: signal 2 ignored\n"));
}

void TestTerminationSignals::formerActionsComeBack()
{
    struct sigaction former = {};
    former.sa_handler = SIG_IGN;
    sigemptyset(&former.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        QCOMPARE(sigaction(number, &former, nullptr), 0);
    {
        TerminationSignals termination;
        struct sigaction during = {};
        QCOMPARE(sigaction(SIGHUP, nullptr, &during), 0);
        QVERIFY(during.sa_handler != SIG_IGN);
    }
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction after = {};
        QCOMPARE(sigaction(number, nullptr, &after), 0);
        QVERIFY2(after.sa_handler == SIG_IGN, qPrintable(QString::number(number)));
    }
    former.sa_handler = SIG_DFL;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        QCOMPARE(sigaction(number, &former, nullptr), 0);
}

// The program's ending goes on after its object (the application and the static objects are destroyed): a
// signal then neither ends the process nor changes its exit code.
void TestTerminationSignals::signalsStayIgnoredAfterTheProgramsObject()
{
    {
        TerminationSignals termination(TerminationSignals::Afterwards::StayIgnored);
    }
    StandardErrorCapture standardError;
    for (const int number : {SIGHUP, SIGTERM, SIGINT})
        std::raise(number);
    QCOMPARE(standardError.text(), QByteArray("Already ending: signal 1 ignored\n"
                                              "Already ending: signal 15 ignored\n"
                                              "Already ending: signal 2 ignored\n"));
    QCOMPARE(TerminationSignals::arrived(), 0);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // An ignored action would be passed on to the programs started later; a handler is not.
        struct sigaction after = {};
        QCOMPARE(sigaction(number, &byDefault, &after), 0);
        QVERIFY2(after.sa_handler != SIG_IGN && after.sa_handler != SIG_DFL, qPrintable(QString::number(number)));
    }
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
