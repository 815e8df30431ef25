#include <QtTest>

#include <QDateTime>
#include <QUdpSocket>

#include <algorithm>
#include <memory>
#include <unistd.h>

#include "../comms/CommsFixtures.h"
#include "../comms/MulticastFixtures.h"
#include "ProgramProcess.h"
#include "UnitAddress.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
const QString binaryGroup = QStringLiteral("239.192.0.24");
const quint16 binaryPort = 60024;
// The program builds its whole main window before the loop runs: minutes on a busy machine under the
// sanitizers.
const int startUpLimitMsecs = 600000;
const int answerLimitMsecs = 120000;
// A unit that ends because of how it was started does so within seconds.
const int livesMsecs = 20000;

// The built program started as a launcher or start script that closed some of the standard descriptors
// starts it (`<&- >&- 2>&-`).
class ProgramWithoutDescriptors : public ProgramProcess
{
public:
    explicit ProgramWithoutDescriptors(const QList<int>& closed)
        : closed(closed)
    {
    }

protected:
    void setupChildProcess() override
    {
        ProgramProcess::setupChildProcess();
        for (const int descriptor : closed)
            ::close(descriptor);
    }

private:
    const QList<int> closed;
};

// One started unit: the descriptors it was started without, and its own address (its display's local SFI,
// given in its settings), which the queries name and its answers carry.
struct Unit
{
    QString name;
    QList<int> closed;
    QByteArray sfi;
    std::unique_ptr<ProgramWithoutDescriptors> process;
    int answers = 0;

    bool running() const { return process->state() == QProcess::Running; }
    QString state() const
    {
        return running() ? name + ": running"
                         : QString("%1: ended, exit status %2, code %3")
                               .arg(name)
                               .arg(process->exitStatus())
                               .arg(process->exitCode());
    }
    // Where its descriptor points, as /proc shows it.
    QString descriptor(int number) const
    {
        const QByteArray link = QString("/proc/%1/fd/%2").arg(process->processId()).arg(number).toLocal8Bit();
        char target[4096];
        const ssize_t length = ::readlink(link.constData(), target, sizeof target);
        return QString::fromLocal8Bit(target, int(qMax<ssize_t>(length, 0)));
    }
};

QByteArray record(int channel)
{
    return QDateTime::currentDateTimeUtc().toString("dd-MM-yyyy,hh-mm-ss-zzz").toLatin1() + ","
        + QByteArray::number(10 + channel) + ".5,10.8,14.1,500,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
}
}

// The built program started without some of its standard descriptors: it reopens them on "/dev/null" before
// anything else takes them, so that the lines for standard error go nowhere instead of into a pipe of its
// own (where they read as a termination signal) or into the main thread's wake-up descriptor. The cases run
// side by side, each unit with an address of its own, inside a private network namespace.
class TestMulticastProgramStandardDescriptors : public QObject
{
    Q_OBJECT

private:
    QList<Unit*> units;
    QUdpSocket* member = nullptr;
    QUdpSocket sender;
    quint32 blockId = 0;
    int line = 0;

    // The error-code query from the paired junction box to the unit.
    void ask(const Unit& unit)
    {
        line = line % 999 + 1;
        sender.writeDatagram(errorCodeQuery(unit.sfi, line), QHostAddress(group), port);
    }
    void readAnswers()
    {
        for (const QByteArray& d : drain(member)) {
            for (Unit* unit : units) {
                if (d.contains("s:" + unit->sfi + ",") && d.contains("$PTLVERRORCODE,"))
                    ++unit->answers;
            }
        }
    }
    // Asks every unit until each has answered; false as soon as one has ended.
    bool allAnswer()
    {
        readAnswers();
        bool all = true;
        for (Unit* unit : units) {
            if (!unit->running())
                return false;
            if (unit->answers == 0) {
                ask(*unit);
                all = false;
            }
        }
        return all;
    }
    bool anyEnded() const
    {
        return std::any_of(units.begin(), units.end(), [](const Unit* unit) { return !unit->running(); });
    }
    QString states() const
    {
        QStringList all;
        for (const Unit* unit : units)
            all << unit->state();
        return all.join("; ");
    }
    // An echogram column on both channels from the paired junction box.
    void ping()
    {
        for (quint8 channel = 1; channel <= 2; ++channel) {
            BinaryFields fields;
            fields.channel = channel;
            fields.blockId = ++blockId;
            const QByteArray info = "HDX200_C" + QByteArray::number(channel) + "Ech_" + record(channel);
            for (const QByteArray& d : imageDatagrams(patternImage(500), info, fields))
                sender.writeDatagram(d, QHostAddress(binaryGroup), binaryPort);
        }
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
        for (Unit* unit : units) {
            unit->process->kill();
            unit->process->waitForFinished();
            delete unit;
        }
    }

    // Each lives on through pings, answers its queries, and its standard error is "/dev/null".
    void startedWithoutStandardDescriptors()
    {
        units << new Unit{"0, 1 and 2 closed", {0, 1, 2}, "SD0111", nullptr}
              << new Unit{"2 closed", {2}, "SD0112", nullptr}
              << new Unit{"1 and 2 closed", {1, 2}, "SD0113", nullptr};
        for (Unit* unit : units) {
            const QString folder = QDir::current().absoluteFilePath(unit->sfi);
            const QString made = makeUnitFolder(folder, unit->sfi);
            QVERIFY2(made.isEmpty(), qPrintable(made));
            unit->process = std::make_unique<ProgramWithoutDescriptors>(unit->closed);
            unit->process->setWorkingDirectory(folder);
            unit->process->start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
            QVERIFY2(unit->process->waitForStarted(), qPrintable(unit->process->errorString()));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(allAnswer() || anyEnded(), qPrintable(states()), startUpLimitMsecs);
        QVERIFY2(!anyEnded(), qPrintable(states()));

        QTimer pings;
        connect(&pings, &QTimer::timeout, this, &TestMulticastProgramStandardDescriptors::ping);
        pings.start(500);
        // Waits the whole time unless a unit ends.
        QVERIFY2(!QTest::qWaitFor([this] { return anyEnded(); }, livesMsecs), qPrintable(states()));
        pings.stop();

        for (Unit* unit : units)
            unit->answers = 0;
        QTRY_VERIFY2_WITH_TIMEOUT(allAnswer() || anyEnded(), qPrintable(states()), answerLimitMsecs);
        QVERIFY2(!anyEnded(), qPrintable(states()));
        for (const Unit* unit : units) {
            for (const int descriptor : unit->closed)
                QVERIFY2(unit->descriptor(descriptor) == "/dev/null",
                         qPrintable(QString("%1: descriptor %2 is %3")
                                        .arg(unit->name)
                                        .arg(descriptor)
                                        .arg(unit->descriptor(descriptor))));
        }
    }
};

QTEST_MAIN(TestMulticastProgramStandardDescriptors)
#include "tst_multicastprogramstandarddescriptors.moc"
