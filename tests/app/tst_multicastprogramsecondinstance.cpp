#include <QtTest>

#include <QUdpSocket>

#include <csignal>
#include <memory>
#include <unistd.h>

#include "../comms/MulticastFixtures.h"
#include "../core/FileContent.h"
#include "ProgramProcess.h"
#include "ReadOnlyMount.h"
#include "UnitAddress.h"
#include "app/ProgramMain.h"
#include "core/WorkingFolderLock.h"
#include "nmea/NmeaMessage.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
// The program builds its whole main window before the loop runs: minutes on a busy machine under the
// sanitizers.
const int startUpLimitMsecs = 600000;
// A second instance leaves before it builds anything: its wait for the lock and the loading of its libraries.
const int leavingLimitMsecs = 120000;

// The built program started in the folder on "lo"; it ends with the test.
std::unique_ptr<ProgramProcess> startProgram(const QString& folder)
{
    auto process = std::make_unique<ProgramProcess>();
    process->setWorkingDirectory(folder);
    process->start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
    return process;
}

bool processGone(qint64 id)
{
    const QString status = QString("/proc/%1/stat").arg(id);
    return !QFile::exists(status) || contentOf(status).contains(") Z ");
}
}

// A second start of the program in the working folder of a running one leaves at once with a line naming
// the first, which keeps answering; the restart ordered by REBOOT still comes back, its new instance waiting
// for the old one to end. A read-only working folder starts, and the files it cannot take name the volume.
class TestMulticastProgramSecondInstance : public QObject
{
    Q_OBJECT

private:
    QUdpSocket* member = nullptr;
    QUdpSocket sender;
    int line = 0;
    QString folder;
    const QByteArray sfi = "SD0131";
    // The first instance, started by the first function that needs it, so that each passes alone.
    std::unique_ptr<ProgramProcess> first;
    QString readOnlyFolder;
    std::unique_ptr<ProgramProcess> readOnly;
    qint64 restarted = 0;

    void send(const QByteArray& to, const QByteArray& sentence)
    {
        line = line % 999 + 1;
        const QByteArray fields = "s:SD0108,d:" + to + ",n:" + QByteArray::number(line);
        const QByteArray datagram = QByteArray("UdPbC", 6) + "\\" + fields + "*"
            + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\" + sentence;
        sender.writeDatagram(datagram, QHostAddress(group), port);
    }
    // Asks the unit for its error codes until it answers; false once the process given has ended.
    bool answers(const QByteArray& unit, const QProcess* process = nullptr)
    {
        for (const QByteArray& d : drain(member)) {
            if (d.contains("s:" + unit + ",") && d.contains("$PTLVERRORCODE,"))
                return true;
        }
        if (process && process->state() != QProcess::Running)
            return false;
        send(unit, "$PTLVVMPCGTER,0*0E\r\n");
        return false;
    }
    bool answersAgain(const QByteArray& unit, const QProcess* process = nullptr)
    {
        drain(member);
        bool answered = false;
        return QTest::qWaitFor([&] { return (answered = answers(unit, process)) || (process && process->state() != QProcess::Running); },
                               startUpLimitMsecs)
            && answered;
    }

    QString startFirst()
    {
        if (first && first->state() == QProcess::Running)
            return QString();
        folder = QDir::current().absoluteFilePath("unit");
        const QString prepared = makeUnitFolder(folder, sfi);
        if (!prepared.isEmpty())
            return prepared;
        first = startProgram(folder);
        if (!first->waitForStarted())
            return first->errorString();
        if (!answersAgain(sfi, first.get()))
            return QString("no answer; exit code %1\n").arg(first->exitCode())
                + QString::fromLocal8Bit(first->readAllStandardError().right(3000));
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "must run inside a private network namespace");
        member = groupMember(group, port, this);
        QCOMPARE(member->state(), QAbstractSocket::BoundState);
    }

    void cleanupTestCase()
    {
        for (std::unique_ptr<ProgramProcess>* process : {&first, &readOnly}) {
            if (*process && (*process)->state() == QProcess::Running) {
                (*process)->kill();
                (*process)->waitForFinished();
            }
        }
        if (restarted > 0 && !processGone(restarted)) {
            ::kill(pid_t(restarted), SIGKILL);
            QTRY_VERIFY_WITH_TIMEOUT(processGone(restarted), 60000);
        }
        // The folder goes with the test: its read-only mount first.
        if (!readOnlyFolder.isEmpty())
            unmountReadOnly(readOnlyFolder);
    }

    void secondStartLeavesWhileTheFirstAnswers()
    {
        const QString started = startFirst();
        QVERIFY2(started.isEmpty(), qPrintable(started));

        const std::unique_ptr<ProgramProcess> second = startProgram(folder);
        QVERIFY2(second->waitForFinished(leavingLimitMsecs), "the second instance still runs");
        const QString text = QString::fromLocal8Bit(second->readAllStandardError());
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), secondInstanceExitCode);
        const QString expected = QString("Not started: another instance of the program runs in the working folder "
                                         "%1 (process %2), still after %3 ms\n")
                                     .arg(folder)
                                     .arg(first->processId())
                                     .arg(WorkingFolderLock::waitMs);
        QCOMPARE(text, expected);

        QVERIFY2(first->state() == QProcess::Running, qPrintable(QString::number(first->exitCode())));
        QVERIFY(answersAgain(sfi, first.get()));
    }

    // The paired junction box orders a reboot: the unit restarts itself, and the new instance takes the folder.
    void rebootAfterItComesBack()
    {
        const QString started = startFirst();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const qint64 old = first->processId();

        send(sfi, "$PTLVREBOOT,SD0108,C*42\r\n");
        QVERIFY(first->waitForFinished(startUpLimitMsecs));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        QVERIFY(answersAgain(sfi));

        WorkingFolderLock probe(folder);
        QCOMPARE(probe.take(0), WorkingFolderLock::Outcome::HeldByAnother);
        restarted = probe.holder();
        QVERIFY2(restarted > 0 && restarted != old, qPrintable(QString::number(restarted)));
        QCOMPARE(::kill(pid_t(restarted), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(restarted), startUpLimitMsecs);
    }

    // The whole working folder on a read-only volume: the unit starts and answers, and a file it cannot make
    // names the volume, not a missing folder.
    void readOnlyWorkingFolder()
    {
        const QByteArray unit = "SD0132";
        readOnlyFolder = QDir::current().absoluteFilePath("read-only");
        const QString prepared = makeUnitFolder(readOnlyFolder, unit);
        QVERIFY2(prepared.isEmpty(), qPrintable(prepared));
        const QString mounted = mountReadOnly(readOnlyFolder);
        QVERIFY2(mounted.isEmpty(), qPrintable(mounted));
        QVERIFY(!QFile(readOnlyFolder + "/probe").open(QIODevice::WriteOnly));

        readOnly = startProgram(readOnlyFolder);
        QVERIFY2(readOnly->waitForStarted(), qPrintable(readOnly->errorString()));
        QVERIFY(answersAgain(unit, readOnly.get()));
        QString text;
        const QString numberLine = "Print job number not stored: Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch1: ";
        QTRY_VERIFY2_WITH_TIMEOUT((text += QString::fromLocal8Bit(readOnly->readAllStandardError())).contains(numberLine)
                                      || readOnly->state() != QProcess::Running,
                                  qPrintable(text.right(3000)), startUpLimitMsecs);
        QVERIFY2(text.contains(numberLine + "Read-only file system\n"),
                 qPrintable(QString("state %1, exit code %2\n").arg(readOnly->state()).arg(readOnly->exitCode())
                            + text.right(3000)));
        QVERIFY2(!text.contains("Working folder not locked"), qPrintable(text.right(3000)));
        QVERIFY2(!text.contains("Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch2: No such file"), qPrintable(text.right(3000)));
        readOnly->kill();
        readOnly->waitForFinished();
    }
};

QTEST_MAIN(TestMulticastProgramSecondInstance)
#include "tst_multicastprogramsecondinstance.moc"
