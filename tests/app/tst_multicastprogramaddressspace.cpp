#include <QtTest>

#include <QUdpSocket>

#include <csignal>
#include <sys/resource.h>

#include "../comms/MulticastFixtures.h"
#include "ProgramProcess.h"
#include "UnitAddress.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
const QByteArray sfi = "SD0131";
const int startUpLimitMsecs = 600000;
const int endingLimitMsecs = 120000;
// As `ulimit -v 400000` and `ulimit -s 262144` give them, in kilobytes.
const rlim_t addressSpaceKb = 400000;
const rlim_t stackKb = 262144;

// The line of /proc/<pid>/status that begins with the field, as "VmSize: 123456 kB".
QString statusLine(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return QString::fromLatin1(line.simplified());
    }
    return QString();
}
} // namespace

// The built program, inside a private network namespace, under an address-space limit of 400 MB with the
// shell's stack limit at 256 MB: its threads share two heaps and take a bounded stack each, so it starts, answers
// the junction box and ends with 0 at SIGTERM. Its address space then is written out, the figure the
// architecture page gives. The address sanitizer reserves terabytes of address space: the test and the program are
// built without it in every build (tests/CMakeLists.txt).
class TestMulticastProgramAddressSpace : public QObject
{
    Q_OBJECT

private slots:
    void answersAndEndsUnderTheLimits()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "must run inside a private network namespace");
        QUdpSocket* member = groupMember(group, port, this);
        QCOMPARE(member->state(), QAbstractSocket::BoundState);
        QUdpSocket sender;
        const QString folder = QDir::current().absoluteFilePath(QString::fromLatin1(sfi));
        const QString made = makeUnitFolder(folder, sfi);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        ProgramUnderLimits unit({{RLIMIT_AS, addressSpaceKb * 1024}, {RLIMIT_STACK, stackKb * 1024}});
        unit.setWorkingDirectory(folder);
        unit.setStandardErrorFile(QDir::current().absoluteFilePath("standard-error.txt"));
        unit.start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
        QVERIFY2(unit.waitForStarted(), qPrintable(unit.errorString()));

        int line = 0;
        bool answered = false;
        const auto answers = [&] {
            for (const QByteArray& d : drain(member))
                answered = answered || (d.contains("s:" + sfi + ",") && d.contains("$PTLVERRORCODE,"));
            if (!answered && unit.state() == QProcess::Running) {
                line = line % 999 + 1;
                sender.writeDatagram(errorCodeQuery(sfi, line), QHostAddress(group), port);
            }
            return answered || unit.state() != QProcess::Running;
        };
        QTRY_VERIFY_WITH_TIMEOUT(answers(), startUpLimitMsecs);
        QVERIFY2(answered, qPrintable(QStringLiteral("ended, exit status %1, code %2")
                                          .arg(unit.exitStatus())
                                          .arg(unit.exitCode())));
        qInfo().noquote() << statusLine(unit.processId(), "VmSize") << statusLine(unit.processId(), "VmPeak")
                          << statusLine(unit.processId(), "VmRSS") << statusLine(unit.processId(), "Threads");

        QCOMPARE(::kill(pid_t(unit.processId()), SIGTERM), 0);
        QVERIFY(unit.waitForFinished(endingLimitMsecs));
        QCOMPARE(unit.exitStatus(), QProcess::NormalExit);
        QCOMPARE(unit.exitCode(), 0);
    }
};

QTEST_MAIN(TestMulticastProgramAddressSpace)
#include "tst_multicastprogramaddressspace.moc"
