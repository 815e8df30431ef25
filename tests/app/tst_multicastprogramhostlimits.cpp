#include <QtTest>

#include <QUdpSocket>

#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "../comms/CommsFixtures.h"
#include "../comms/MulticastFixtures.h"
#include "../core/UnreadSocket.h"
#include "ProgramProcess.h"
#include "UnitAddress.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
// The program builds its whole main window before the loop runs: minutes on a busy machine under the
// sanitizers.
const int startUpLimitMsecs = 600000;
const int answerLimitMsecs = 120000;
const int endingLimitMsecs = 120000;
// As `ulimit -f 8` gives it: 8 blocks of 512 bytes.
const rlim_t fileSizeLimit = 4096;

// One started unit, with its own address (its display's local SFI, given in its settings), which the queries
// name and its answers carry.
struct Unit
{
    QByteArray sfi;
    std::unique_ptr<ProgramProcess> process;
    int answers = 0;

    QString state() const
    {
        return process->state() == QProcess::Running ? QString("running")
                                                      : QString("ended, exit status %1, code %2")
                                                            .arg(process->exitStatus())
                                                            .arg(process->exitCode());
    }
};
}

// The built program under what its host gives and takes, inside a private network namespace, two units side by
// side: one under a file-size limit of 4 KB with standard error a file, which the unit fills at once, and one
// whose standard error is a Unix socket, non-blocking and full, that nobody reads until the unit has ended.
// Each answers the junction box and ends with 0 at SIGTERM; what the second ends with reaches its socket once it
// is read.
class TestMulticastProgramHostLimits : public QObject
{
    Q_OBJECT

private:
    QUdpSocket* member = nullptr;
    QUdpSocket sender;
    int line = 0;
    Unit limited{"SD0121", std::make_unique<ProgramUnderLimits>(std::vector<std::pair<int, rlim_t>>{
                               {RLIMIT_FSIZE, fileSizeLimit}})};
    UnreadSocket socket;
    Unit onSocket{"SD0122", std::make_unique<SocketChild<ProgramProcess>>(socket)};

    // The error-code query from the paired junction box to the unit.
    void ask(const Unit& unit)
    {
        line = line % 999 + 1;
        sender.writeDatagram(errorCodeQuery(unit.sfi, line), QHostAddress(group), port);
    }
    // Asks the unit until it answers; false as soon as it has ended.
    bool answers(Unit& unit)
    {
        for (const QByteArray& d : drain(member)) {
            for (Unit* each : {&limited, &onSocket}) {
                if (d.contains("s:" + each->sfi + ",") && d.contains("$PTLVERRORCODE,"))
                    ++each->answers;
            }
        }
        if (unit.process->state() != QProcess::Running || unit.answers > 0)
            return unit.answers > 0;
        ask(unit);
        return false;
    }
    // The unit in its own folder, its address in its settings, its standard error as set.
    static void start(Unit& unit, const QProcessEnvironment& environment)
    {
        const QString folder = QDir::current().absoluteFilePath(unit.sfi);
        const QString made = makeUnitFolder(folder, unit.sfi);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        unit.process->setWorkingDirectory(folder);
        unit.process->setProcessEnvironment(environment);
        unit.process->start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
        QVERIFY2(unit.process->waitForStarted(), qPrintable(unit.process->errorString()));
    }
    // Answers, then ends with 0 at SIGTERM.
    void answersAndEnds(Unit& unit)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(answers(unit) || unit.process->state() != QProcess::Running,
                                  qPrintable(unit.state()), startUpLimitMsecs);
        QVERIFY2(unit.answers > 0, qPrintable(unit.state()));
        QCOMPARE(::kill(pid_t(unit.process->processId()), SIGTERM), 0);
        QVERIFY(unit.process->waitForFinished(endingLimitMsecs));
        QCOMPARE(unit.process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(unit.process->exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "must run inside a private network namespace");
        member = groupMember(group, port, this);
        QCOMPARE(member->state(), QAbstractSocket::BoundState);
        QVERIFY(socket.isOpen());
        QVERIFY(socket.fill('f') > 0);
        // The units write their last lines after their ending, which a leak check would hold up.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        limited.process->setStandardErrorFile(QDir::current().absoluteFilePath("limited-standard-error.txt"));
        start(limited, environment);
        start(onSocket, environment);
        socket.closeChildEnd();
    }

    void cleanupTestCase()
    {
        for (Unit* unit : {&limited, &onSocket}) {
            unit->process->kill();
            unit->process->waitForFinished();
        }
    }

    // A write beyond the limit fails instead of ending the unit: it answers and ends as always. Its standard
    // error holds what the limit lets in.
    void livesUnderAFileSizeLimit()
    {
        answersAndEnds(limited);
        const QFileInfo standardError("limited-standard-error.txt");
        QVERIFY2(standardError.size() > 0 && standardError.size() <= qint64(fileSizeLimit),
                 qPrintable(QString::number(standardError.size())));
    }

    // The unit's last lines come out of the socket once it is read, after the unit has gone, written by the
    // writer its ending left behind, which holds them and little else.
    void endingReachesAFullNonBlockingSocket()
    {
        answersAndEnds(onSocket);
        const QMap<QString, qint64> leftBehind = socket.writers();
        QCOMPARE(leftBehind.size(), 1);
        const QString tooLarge = UnreadPipe::largerThan(leftBehind, UnreadPipe::leftBehindLimitKb);
        QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge));
        const QByteArray text = socket.readToTheEnd(endingLimitMsecs);
        QVERIFY(text.startsWith(QByteArray(63, 'f') + '\n'));
        QVERIFY2(text.contains(QByteArray("\nEnding on signal ") + QByteArray::number(SIGTERM) + '\n'),
                 text.right(3000).constData());
        QTRY_VERIFY_WITH_TIMEOUT(UnreadPipe::hasEnded(leftBehind.firstKey()), 30000);
    }
};

QTEST_MAIN(TestMulticastProgramHostLimits)
#include "tst_multicastprogramhostlimits.moc"
