#include <QtTest>

#include <QUdpSocket>

#include <csignal>
#include <unistd.h>

#include "../comms/MulticastFixtures.h"
#include "../core/FileContent.h"
#include "../core/UnreadPipe.h"
#include "ProgramProcess.h"
#include "UnitAddress.h"
#include "core/WorkingFolderLock.h"
#include "nmea/NmeaMessage.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
const QByteArray sfi = "SD0131";
// The program builds its whole main window before the loop runs: minutes on a busy machine under the
// sanitizers.
const int startUpLimitMsecs = 600000;
constexpr int restarts = 5;

bool processGone(qint64 id)
{
    const QString status = QString("/proc/%1/stat").arg(id);
    return !QFile::exists(status) || contentOf(status).contains(") Z ");
}

// How long processes on their way out may hold the pipe after a restart.
const int writersSettleMsecs = 30000;

// The processes other than `instance` that hold the pipe, each as its number, state and command line.
QStringList earlierWriters(const UnreadPipe& pipe, qint64 instance)
{
    QStringList found;
    for (const QString& process : pipe.writers().keys()) {
        if (process == QString::number(instance))
            continue;
        const QByteArray stat = contentOf("/proc/" + process + "/stat");
        const int stateAt = stat.lastIndexOf(") ") + 2;
        const QByteArray state = stateAt >= 2 ? stat.mid(stateAt, 1) : QByteArray("?");
        QByteArray commandLine = contentOf("/proc/" + process + "/cmdline");
        commandLine.replace('\0', ' ');
        found << process + " (" + state + ") " + QString::fromLocal8Bit(commandLine.trimmed());
    }
    return found;
}

// The lines of the text that mark an instance's start ("M"), its restart ("R") and its ending on SIGTERM ("E"),
// in their order.
QByteArray marks(const QByteArray& text)
{
    QByteArray found;
    for (const QByteArray& line : text.split('\n')) {
        if (line.contains("Main total: "))
            found += 'M';
        else if (line.contains("Restart command: "))
            found += 'R';
        else if (line.contains("Ending on signal 15"))
            found += 'E';
    }
    return found;
}
} // namespace

// The built program restarted again and again by REBOOT while its standard error is a pipe that nobody reads, as
// a launcher that pipes it and forgets: beside the running instance at most one process is left to write the
// last lines of the earlier instances, and once the pipe is read every instance's lines come out, whole and in
// the order of the instances.
class TestMulticastProgramRestartsUnread : public QObject
{
    Q_OBJECT

private:
    QUdpSocket* member = nullptr;
    QUdpSocket sender;
    int line = 0;

    void send(const QByteArray& sentence)
    {
        line = line % 999 + 1;
        const QByteArray fields = "s:SD0108,d:" + sfi + ",n:" + QByteArray::number(line);
        const QByteArray datagram = QByteArray("UdPbC", 6) + "\\" + fields + "*"
            + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\" + sentence;
        sender.writeDatagram(datagram, QHostAddress(group), port);
    }
    // Asks the unit for its error codes until it answers.
    bool answersAgain()
    {
        drain(member);
        return QTest::qWaitFor(
            [&] {
                for (const QByteArray& d : drain(member)) {
                    if (d.contains("s:" + sfi + ",") && d.contains("$PTLVERRORCODE,"))
                        return true;
                }
                send("$PTLVVMPCGTER,0*0E\r\n");
                return false;
            },
            startUpLimitMsecs);
    }

private slots:
    void restartsLeaveOneWriter()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "must run inside a private network namespace");
        member = groupMember(group, port, this);
        QCOMPARE(member->state(), QAbstractSocket::BoundState);
        const QString folder = QDir::current().absoluteFilePath("unit");
        const QString prepared = makeUnitFolder(folder, sfi);
        QVERIFY2(prepared.isEmpty(), qPrintable(prepared));
        UnreadPipe standardError;
        QVERIFY(standardError.isOpen());

        ProgramProcess first;
        // The restarts end without destructors, and the leak check of the last instance would write its report
        // to the pipe nobody reads: the programs run without it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        first.setProcessEnvironment(environment);
        first.setWorkingDirectory(folder);
        first.setStandardErrorFile(standardError.path());
        first.start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
        QVERIFY2(first.waitForStarted(), qPrintable(first.errorString()));
        QByteArray text;
        QTRY_VERIFY_WITH_TIMEOUT((text += standardError.readAvailable(), text.contains("Main total: ")
                                  || first.state() != QProcess::Running),
                                 startUpLimitMsecs);
        QVERIFY2(first.state() == QProcess::Running, text.right(3000).constData());
        QVERIFY(answersAgain());
        // From here on nobody reads.
        text += standardError.readAvailable();
        QVERIFY(standardError.fill('f') > 0);

        qint64 instance = first.processId();
        for (int restart = 1; restart <= restarts; ++restart) {
            send("$PTLVREBOOT,SD0108,C*42\r\n");
            QTRY_VERIFY_WITH_TIMEOUT(processGone(instance), startUpLimitMsecs);
            QVERIFY2(answersAgain(), qPrintable(QString("no answer after restart %1").arg(restart)));
            WorkingFolderLock probe(folder);
            QCOMPARE(probe.take(0), WorkingFolderLock::Outcome::HeldByAnother);
            const qint64 next = probe.holder();
            QVERIFY2(next > 0 && next != instance, qPrintable(QString::number(next)));
            instance = next;
            QVERIFY2(standardError.writers().contains(QString::number(instance)),
                     qPrintable(QStringList(standardError.writers().keys()).join(", ")));
            // A process on its way out may still hold the pipe for a moment on a busy machine; a writer left
            // behind for each restart holds it for good.
            QTRY_VERIFY2_WITH_TIMEOUT(earlierWriters(standardError, instance).size() <= 1,
                                      qPrintable(QString("after restart %1, writers of the earlier instances: %2")
                                                     .arg(restart)
                                                     .arg(earlierWriters(standardError, instance).join("; "))),
                                      writersSettleMsecs);
        }
        // The last instance's ending hands its lines over as well: read once it has gone, everything comes from
        // the one writer, in the order of the instances.
        QCOMPARE(::kill(pid_t(instance), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(instance), startUpLimitMsecs);
        text += standardError.readToTheEnd(startUpLimitMsecs);
        QVERIFY2(standardError.writers().isEmpty(), qPrintable(QStringList(standardError.writers().keys()).join(", ")));
        QCOMPARE(marks(text), "M" + QByteArray("RM").repeated(restarts) + "E");
        QVERIFY2(!text.contains(" lines dropped") && !text.contains(" lines lost"), text.right(3000).constData());
    }
};

QTEST_MAIN(TestMulticastProgramRestartsUnread)
#include "tst_multicastprogramrestartsunread.moc"
