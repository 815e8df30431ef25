#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QStorageInfo>
#include <QUdpSocket>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "ProgramProcess.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaParserClass.h"
#include "core/PlatformLayer.h"
#include "data/SetupFileController.h"
#include "nmea/NmeaMessage.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
// The program builds its whole main window before the loop runs: minutes on a busy machine under the
// sanitizers.
const int startUpLimitMsecs = 600000;
// A flood with slow file syncs leaves the unit a backlog to read, answering as it goes: on two processors shared
// with other tests under the sanitizers that took just over two minutes.
const int answerLimitMsecs = 300000;

// "\" + fields + "*" + checksum of the fields + "\"
QByteArray tagBlock(const QByteArray& fields)
{
    return "\\" + fields + "*" + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\";
}

// "UdPbC" NUL tag block sentence CR LF
QByteArray datagram(const QByteArray& fields, const QByteArray& sentence)
{
    return QByteArray("UdPbC", 6) + tagBlock(fields) + sentence + "\r\n";
}

// The resident memory of a process in kilobytes, from /proc; -1 when it cannot be read.
qint64 residentKilobytes(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The sockets bound to `port` as the system's table of UDP sockets shows them: what it dropped for want of
// room on the test's own socket `own` and on the others (the unit's), and what waits unread on the unit's.
// A query the system dropped is one the unit never read.
struct SocketsOnPort
{
    qint64 unitDropped = 0;
    qint64 unitQueuedBytes = 0;
    qint64 testDropped = 0;

    // What the system dropped from `before` to these.
    SocketsOnPort since(const SocketsOnPort& before) const
    {
        SocketsOnPort difference = *this;
        difference.unitDropped -= before.unitDropped;
        difference.testDropped -= before.testDropped;
        return difference;
    }
    qint64 dropped() const { return unitDropped + testDropped; }
    QString text() const
    {
        return QString("dropped by the system: %1 on the unit's sockets, %2 on the test's")
            .arg(unitDropped)
            .arg(testDropped);
    }
};

SocketsOnPort socketsOnPort(quint16 port, const QUdpSocket& own)
{
    char link[64] = {};
    const QByteArray fd = "/proc/self/fd/" + QByteArray::number(qint64(own.socketDescriptor()));
    const ssize_t length = readlink(fd.constData(), link, sizeof(link) - 1);
    // "socket:[inode]"
    const QByteArray ownInode = length > 9 ? QByteArray(link, int(length)).mid(8).chopped(1) : QByteArray();
    SocketsOnPort sockets;
    QFile table("/proc/net/udp");
    if (!table.open(QIODevice::ReadOnly))
        return sockets;
    const QByteArray bound = ":" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ref pointer drops
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 13 || !fields.at(1).endsWith(bound))
            continue;
        if (fields.at(9) == ownInode) {
            sockets.testDropped += fields.at(12).toLongLong();
        } else {
            sockets.unitDropped += fields.at(12).toLongLong();
            sockets.unitQueuedBytes += fields.at(4).split(':').value(1).toLongLong(nullptr, 16);
        }
    }
    return sockets;
}

// One flood datagram written into `out` (at least 128 bytes) without allocating: the first line of group
// size-id from the source "FL" + four digits, line count n, its line end left out. Returns its length.
int floodDatagram(char* out, int size, int id, int source, int n)
{
    std::memcpy(out, "UdPbC\0\\", 7);
    const int fields = std::snprintf(out + 7, 64, "g:1-%d-%d,s:FL%04d,n:%d", size, id, source, n);
    unsigned char checksum = 0;
    for (int i = 7; i < 7 + fields; ++i)
        checksum ^= static_cast<unsigned char>(out[i]);
    const int length = 7 + fields;
    return length + std::snprintf(out + length, 64, "*%02X\\$IIDPT,12.3,0.5*75", checksum);
}

// A flood datagram of chosen group keys written into `out` (at least 128 bytes) without allocating, its line
// end left out: the first line of a two-sentence group from the source SD(i mod 10000), whose group id is
// the source itself for every third i (no group id a unit takes) and i mod 99 + 1 for the others. Returns
// its length.
int chosenKeyDatagram(char* out, int i)
{
    std::memcpy(out, "UdPbC\0\\", 7);
    const int source = i % 10000;
    const int fields = i % 3 == 0
        ? std::snprintf(out + 7, 64, "g:1-2-SD%04d,s:SD%04d,n:%d", source, source, i % 999 + 1)
        : std::snprintf(out + 7, 64, "g:1-2-%d,s:SD%04d,n:%d", i % 99 + 1, source, i % 999 + 1);
    unsigned char checksum = 0;
    for (int c = 7; c < 7 + fields; ++c)
        checksum ^= static_cast<unsigned char>(out[c]);
    const int length = 7 + fields;
    return length + std::snprintf(out + length, 64, "*%02X\\$IIDPT,12.3,0.5*75", checksum);
}

// The error statistics of the answers to the table query (code -> count), read datagram by datagram in the
// order they came: an answer is the sentence of codes 70 to 77, then the one of codes 78 to 84, each sent
// in a datagram of its own. A sentence of code 70 starts the table anew; one of 78 without it (the rest of
// an answer whose start was read before) is passed over. Returns true when `d` completed the table.
bool readErrorTable(const QByteArray& d, QMap<int, int>* table)
{
    bool complete = false;
    for (int start = d.indexOf("$PTLVERRORTABLE,"); start >= 0; start = d.indexOf("$PTLVERRORTABLE,", start + 1)) {
        const QByteArray body = d.mid(start + 16, d.indexOf('*', start) - start - 16);
        const QList<QByteArray> fields = body.split(',');
        const int first = fields.first().toInt();
        if (first == 70)
            table->clear();
        else if (!table->contains(70))
            continue;
        for (int i = 0; i < fields.size() / 2; ++i)
            table->insert(fields.at(i).toInt(), fields.at(i + fields.size() / 2).toInt());
        complete = table->contains(84);
    }
    return complete;
}
// A setup record as its transfer sentences.
QStringList recordSentences(const QString& record)
{
    NmeaParserClass parser;
    return parser.dataToNmeaList(record, "PTLVAVG").getMessages();
}

// A setup record from the junction box's always-known address to this unit, in one datagram: its transfer
// sentences, each behind the TAG block of its line in group `id`; the lines are numbered on from `line`.
QByteArray recordDatagram(const QStringList& sentences, int id, int* line)
{
    QByteArray d("UdPbC", 6);
    for (int i = 0; i < sentences.size(); ++i) {
        *line = *line % 999 + 1;
        d += tagBlock(QString("g:%1-%2-%3,s:TL1111,d:SD0109,n:%4,t:ptlvsetup")
                          .arg(i + 1)
                          .arg(sentences.size())
                          .arg(id)
                          .arg(*line)
                          .toLatin1())
            + sentences.at(i).toLatin1();
    }
    return d;
}

QByteArray recordDatagram(const QString& record, int id, int* line)
{
    return recordDatagram(recordSentences(record), id, line);
}

// A file system of its own, 64 MB in memory (and as many file nodes as `nodes`, when given), mounted over a
// folder for as long as the object lives.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString& folder, int nodes = 0)
        : folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=64m" + (nodes > 0 ? ",nr_inodes=" + QByteArray::number(nodes) : QByteArray());
        mounted = QDir().mkpath(folder)
            && ::mount("tmpfs", this->folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
        if (!mounted)
            error = std::strerror(errno);
    }
    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2(folder.constData(), MNT_DETACH);
    }
    bool isMounted() const { return mounted; }
    QByteArray errorText() const { return error; }

private:
    QByteArray folder;
    QByteArray error;
    bool mounted = false;
};

// The folder below `folder` that holds the settings file of that name, or empty.
QString folderHolding(const QString& folder, const QString& name)
{
    QDirIterator files(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? QFileInfo(files.next()).path() : QString();
}
} // namespace

// The built program, started as a crew member's unit starts it on a given interface, inside a private network
// namespace: it announces itself once, counts bad received lines and answers the error-code query.
class TestMulticastProgramEndToEnd : public QObject
{
    Q_OBJECT

private:
    ProgramProcess program;
    QUdpSocket member;
    QByteArrayList received;
    QString debugText;
    int announcements = 0;
    // Bytes of the unit's own datagrams read by readAnswersUpToTable.
    qint64 unitBytes = 0;
    // Where the unit keeps its settings files, found once: the flood tests below remove them.
    QString settingsFolder;
    // The unit's own datagrams read by readAnswersUpToTable, those of them carrying a pairing sentence, and its
    // acknowledgements, one for each settings datagram it took in.
    int unitDatagramsRead = 0;
    int unitPairingDatagramsRead = 0;
    int unitAcknowledgementsRead = 0;
    // Set once the program has started and answered a query: see init().
    bool programAnswers = false;

    void collect()
    {
        while (member.hasPendingDatagrams()) {
            received << member.receiveDatagram().data();
            announcements += received.last().contains("$PTLVDEVSTART,") ? 1 : 0;
        }
        debugText += QString::fromLocal8Bit(program.readAllStandardError());
    }
    // Reads the group in the order the datagrams came, up to the end of the next complete error table (into
    // `table`), adding the unit's error-code answers on the way to `codeAnswers`; true once a table is in.
    // Only the unit's own datagrams count: the group also brings back everything the test sends. Reads
    // without allocating, as the flood tests need.
    bool readAnswersUpToTable(QMap<int, int>* table, int* codeAnswers)
    {
        debugText += QString::fromLocal8Bit(program.readAllStandardError());
        char buffer[2048];
        while (member.hasPendingDatagrams()) {
            const qint64 length = member.readDatagram(buffer, sizeof(buffer));
            const QByteArray d = QByteArray::fromRawData(buffer, int(qMax(qint64(0), length)));
            if (!d.contains("s:SD0109,"))
                continue;
            unitBytes += d.size();
            ++unitDatagramsRead;
            unitPairingDatagramsRead += d.contains("$PTLVPAIR,") ? 1 : 0;
            unitAcknowledgementsRead += d.contains(",t:ptlvack") ? 1 : 0;
            *codeAnswers += d.count("$PTLVERRORCODE,");
            if (readErrorTable(d, table))
                return true;
        }
        return false;
    }
    // Sends the query (the reset or the table query, both answered with a table) from the paired unit as line
    // `line`, and reads the answers up to that table; fails when none comes or the program ended.
    void askForTable(QUdpSocket& peer, int line, const QByteArray& query, QMap<int, int>* table, int* codeAnswers)
    {
        const QByteArray d = datagram("s:SD0108,d:SD0109,n:" + QByteArray::number(line), query);
        QCOMPARE(peer.writeDatagram(d, QHostAddress(group), port), qint64(d.size()));
        // The macro evaluates its condition once more after it held: the reading is kept out of that.
        bool tableIn = false;
        QTRY_VERIFY_WITH_TIMEOUT(tableIn = tableIn || readAnswersUpToTable(table, codeAnswers)
                                     || program.state() != QProcess::Running,
                                 answerLimitMsecs);
        QCOMPARE(program.state(), QProcess::Running);
    }
    // Counters to zero. The unit answers in the order it is asked: after the answer to the reset, every
    // answer read is one to the queries that follow, whatever earlier queries were still being answered.
    void resetErrorCounters(QUdpSocket& peer, int line)
    {
        collect();
        received.clear();
        QMap<int, int> table;
        int codeAnswers = 0;
        askForTable(peer, line, "$PTLVVMPCGTER,9*07", &table, &codeAnswers);
    }
    // Sends `total` datagrams, `perSecond` a second, each by `send` (given its number), and the error-code
    // query after every `queryEvery` of them (counted in `asked`); between rounds, a short pause (not a spin:
    // the unit needs the processors more than the sender), `between`, and reading the answers, among which
    // no error table may be.
    void floodWithQueries(QUdpSocket& peer, int total, int perSecond, int queryEvery, int* line, int* asked,
                          const std::function<void(int)>& send, const std::function<void()>& between,
                          QMap<int, int>* table, int* codeAnswers)
    {
        QElapsedTimer clock;
        clock.start();
        for (int sent = 0; sent < total;) {
            for (const int due = int(qMin(qint64(total), clock.elapsed() * perSecond / 1000)); sent < due; ++sent) {
                send(sent);
                if ((sent + 1) % queryEvery == 0) {
                    *line = *line % 999 + 1;
                    const QByteArray d =
                        datagram("s:SD0108,d:SD0109,n:" + QByteArray::number(*line), "$PTLVVMPCGTER,0*0E");
                    QCOMPARE(peer.writeDatagram(d, QHostAddress(group), port), qint64(d.size()));
                    ++*asked;
                }
            }
            QTest::qWait(5);
            between();
            QVERIFY2(!readAnswersUpToTable(table, codeAnswers), "an error table that was not asked for");
            QCOMPARE(program.state(), QProcess::Running);
        }
    }
    // The table is asked last, once the unit has read all that waits on its socket, so that the question is not
    // dropped for want of room; once its answer is in, so is every answer to a query before it. The answers are
    // read meanwhile, so that the test's own socket keeps room for them. No thread may have been reported stuck.
    // Of the `asked` queries, each the unit read has its answer, once: what the system dropped since `before`
    // (the query on the unit's socket, or the answer on the test's) goes to `dropped`, and only that many
    // answers may be missing.
    void askTableLast(QUdpSocket& peer, int* line, int asked, const SocketsOnPort& before, QMap<int, int>* table,
                      int* codeAnswers, SocketsOnPort* dropped)
    {
        bool tableUnasked = false;
        QTRY_VERIFY_WITH_TIMEOUT((tableUnasked = readAnswersUpToTable(table, codeAnswers) || tableUnasked,
                                  socketsOnPort(port, member).unitQueuedBytes == 0),
                                 answerLimitMsecs);
        QVERIFY2(!tableUnasked, "an error table that was not asked for");
        *line = *line % 999 + 1;
        askForTable(peer, *line, "$PTLVVMPCGTER,1*0F", table, codeAnswers);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!debugText.contains("THREAD STUCK"), qPrintable(debugText.right(2000)));
        *dropped = socketsOnPort(port, member).since(before);
        QVERIFY2(*codeAnswers <= asked && *codeAnswers + dropped->dropped() >= asked,
                 qPrintable(QString("%1 answers to %2 queries; %3")
                                .arg(*codeAnswers)
                                .arg(asked)
                                .arg(dropped->text())));
    }
    static QString slowSyncFlag() { return QDir::current().absoluteFilePath("slow-syncs"); }
    int receivedContaining(const QByteArray& text) const
    {
        int count = 0;
        for (const QByteArray& d : received)
            count += d.contains(text) ? 1 : 0;
        return count;
    }
    // Waits for the start and for an answer to the error-code query, repeated until one comes: what a function
    // run alone needs before anything it sends is read.
    void waitUntilAnswering(QUdpSocket& peer)
    {
        QTRY_VERIFY_WITH_TIMEOUT((collect(), debugText.contains("Main total: ")), startUpLimitMsecs);
        const QByteArray query = datagram("s:SD0108,d:SD0109,n:1", "$PTLVVMPCGTER,0*0E");
        QTRY_VERIFY_WITH_TIMEOUT((peer.writeDatagram(query, QHostAddress(group), port), collect(),
                                  receivedContaining("$PTLVERRORCODE,") > 0),
                                 answerLimitMsecs);
    }
    // One single-property record of the options setup from the junction box's always-known address, in group
    // `id`, its lines numbered on from `line`.
    void sendOptionsRecord(QUdpSocket& peer, const QString& property, int id, int* line)
    {
        const QByteArray d =
            recordDatagram("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup," + property, id, line);
        QCOMPARE(peer.writeDatagram(d, QHostAddress(group), port), qint64(d.size()));
    }
    // The options file of the stored setup in `folder`, empty while there is none.
    static QByteArray storedOptions(const QString& folder)
    {
        QFile file(folder + "/JB_OptionsSetup.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The program keeps its stored setups in the logs' folder, which the test runner names: the test's own.
    static QString storedSetupsFolder() { return PlatformLayer::logsFolder() + "/Saved_Setup_Files"; }

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        QVERIFY(member.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(member.joinMulticastGroup(QHostAddress(group), QNetworkInterface::interfaceFromName("lo")));
        // Room for what the unit sends while a flood keeps this process busy.
        member.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
        QVERIFY(QDir().mkpath("unit"));
        program.setWorkingDirectory(QDir("unit").absolutePath());
        // A mount namespace of the test's own, which the program shares: a test may mount a small file system
        // where the program keeps its stored setups, seen by nothing outside.
        QVERIFY2(::unshare(CLONE_NEWNS) == 0, std::strerror(errno));
        QVERIFY2(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, std::strerror(errno));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Its file syncs are made slower while the flag file exists (slow flash), by the milliseconds the file
        // holds; the preloaded library comes before the sanitizer's in the list of libraries.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        environment.insert("LD_PRELOAD", ECHO_SLOW_SYNC_LIBRARY);
        environment.insert("ECHO_SLOW_SYNC_FLAG", slowSyncFlag());
        program.setProcessEnvironment(environment);
        program.start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    }

    void cleanupTestCase()
    {
        program.kill();
        program.waitForFinished();
    }

    // Each function talks to a program that has started and reads what it is sent, whichever functions ran
    // before it: the start-up has ended and the error-code query is answered (the socket layer's first read
    // discards what queued up before it, so the query is repeated until the answer comes). Waited for once.
    void init()
    {
        if (programAnswers)
            return;
        QTRY_VERIFY_WITH_TIMEOUT((collect(), debugText.contains("Main total: ") || program.state() != QProcess::Running),
                                 startUpLimitMsecs);
        QVERIFY2(program.state() == QProcess::Running, qPrintable(debugText.right(3000)));
        QUdpSocket peer;
        const QByteArray query = datagram("s:SD0108,d:SD0109,n:1", "$PTLVVMPCGTER,0*0E");
        QTRY_VERIFY_WITH_TIMEOUT((peer.writeDatagram(query, QHostAddress(group), port), collect(),
                                  receivedContaining("$PTLVERRORCODE,") > 0 || program.state() != QProcess::Running),
                                 answerLimitMsecs);
        QVERIFY2(program.state() == QProcess::Running, qPrintable(debugText.right(3000)));
        programAnswers = true;
    }

    void startsOnTheGivenInterfaceAndAnnouncesItself()
    {
        QTRY_VERIFY_WITH_TIMEOUT((collect(), debugText.contains("Main total: ")), startUpLimitMsecs);
        QVERIFY2(debugText.contains("ARG: 0 " + QString(ECHO_PROGRAM_FILE) + "\n"), qPrintable(debugText));
        QVERIFY(debugText.contains("ARG: 1 spec-net-interface\n"));
        QVERIFY(debugText.contains("ARG: 2 lo\n"));
        QVERIFY(!debugText.contains("ARG: 3"));
        QTRY_VERIFY_WITH_TIMEOUT((collect(), receivedContaining("$PTLVDEVSTART,") > 0), answerLimitMsecs);
        QCOMPARE(receivedContaining("$PTLVDEVSTART,SD0109*3A\r\n"), 1);
        QCOMPARE(announcements, 1);
        QVERIFY(QDir("unit/Watchdog_Info").exists());
        QVERIFY(QDir("unit/Setup_Files/HDX 200").exists());
        QCOMPARE(program.state(), QProcess::Running);
    }

    // The socket layer's first read discards what queued up before it: the error-code query is repeated until
    // the program answers, so that what follows is read.
    void answersTheErrorCodeQuery()
    {
        QUdpSocket peer;
        const QByteArray query = datagram("s:SD0108,d:SD0109,n:1", "$PTLVVMPCGTER,0*0E");
        // An answer of its own, not one to the queries of init().
        collect();
        received.clear();
        QTRY_VERIFY_WITH_TIMEOUT((peer.writeDatagram(query, QHostAddress(group), port), collect(),
                                  receivedContaining("$PTLVERRORCODE,") > 0),
                                 answerLimitMsecs);
    }

    // A wrong checksum and a line longer than 82 characters are counted as errors; the query of the last
    // error code is answered with the code of the long line, and the program goes on.
    void badLinesAreCountedAndTheLastCodeIsAnswered()
    {
        QUdpSocket peer;
        const QByteArray longLine = "$SDTXT," + QByteArray(71, 'A') + "*22";
        QCOMPARE(longLine.size() + 2, 83);
        collect();
        received.clear();
        for (const QByteArray& d : {datagram("s:SD0108,n:2", "$SDDPT,12.3,0.5,100*7E"),
                                    datagram("s:SD0108,n:3", longLine),
                                    datagram("s:SD0108,d:SD0109,n:4", "$PTLVVMPCGTER,0*0E")})
            QCOMPARE(peer.writeDatagram(d, QHostAddress(group), port), qint64(d.size()));
        // Answers to the repeated queries before may still arrive; they carry an earlier code.
        QTRY_VERIFY_WITH_TIMEOUT((collect(), receivedContaining("$PTLVERRORCODE,74,") > 0), answerLimitMsecs);
        QCOMPARE(receivedContaining("$PTLVERRORCODE,74,"), 1);
        QCOMPARE(receivedContaining("$PTLVERRORCODE,74,1*79\r\n"), 1);

        // The error table: codes, then their counts in the same order, eight codes a sentence.
        const QByteArray tableQuery = datagram("s:SD0108,d:SD0109,n:5", "$PTLVVMPCGTER,1*0F");
        QCOMPARE(peer.writeDatagram(tableQuery, QHostAddress(group), port), qint64(tableQuery.size()));
        // Its whole answer, so that no part of it is left to be taken for a later one.
        QMap<int, int> counts;
        const auto tableIn = [this, &counts] {
            collect();
            bool complete = false;
            for (const QByteArray& d : qAsConst(received))
                complete = readErrorTable(d, &counts) || complete;
            return complete;
        };
        QTRY_VERIFY_WITH_TIMEOUT(tableIn(), answerLimitMsecs);
        QCOMPARE(counts.value(76), 1);
        QCOMPARE(counts.value(74), 1);
        QCOMPARE(program.state(), QProcess::Running);
        QCOMPARE(announcements, 1);
    }

    // 2,000 datagrams a second for 20 s from 200 sources, each the first of a group that never completes,
    // while the error code and the error table are asked for every second: every query the unit could read is
    // answered (in order, within a generous limit only: how fast is for a benchmark to measure, not for a
    // test on a shared machine), and the table shows the groups dropped incomplete (77) keeping the groups
    // held within their bound. Each flood line lacks its line end, so the unit counts every flood datagram it takes in as a
    // datagram without sentence (76): 76 - 77 is the number of groups held. The loop allocates nothing per
    // flood datagram.
    void floodOfIncompleteGroupsLeavesTheQueriesAnswered()
    {
        const int perSecond = 2000;
        const int seconds = 20;
        const int sources = 200;
        const int bound = NmeaInputBuffer::maxHeldDatagrams;
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        // Counters to zero: the reset query answers with the table as it stood, then clears it.
        collect();
        received.clear();
        const QByteArray reset = datagram("s:SD0108,d:SD0109,n:6", "$PTLVVMPCGTER,9*07");
        QCOMPARE(peer.writeDatagram(reset, groupAddress, port), qint64(reset.size()));
        const auto tableAnswered = [this] {
            collect();
            QMap<int, int> counts;
            bool complete = false;
            for (const QByteArray& d : qAsConst(received))
                complete = readErrorTable(d, &counts) || complete;
            return complete;
        };
        QTRY_VERIFY_WITH_TIMEOUT(tableAnswered(), answerLimitMsecs);
        received.clear();
        const SocketsOnPort before = socketsOnPort(port, member);
        const qint64 residentBefore = residentKilobytes(program.processId());

        QList<qint64> asked;
        asked.reserve(seconds + 1);
        int codeAnswers = 0;
        int tables = 0;
        QMap<int, int> table;
        QList<QMap<int, int>> tablesAnswered;
        qint64 slowest = 0;
        int sent = 0;
        qint64 lastAnswerAt = 0;
        int line = 6;
        char buffer[2048];
        QElapsedTimer clock;
        clock.start();
        while (tables < seconds + 1 || codeAnswers < seconds + 1) {
            const qint64 now = clock.elapsed();
            for (const int due = qMin(qint64(perSecond) * seconds, now * perSecond / 1000); sent < due; ++sent) {
                const int perSource = sent / sources;
                const int length =
                    floodDatagram(buffer, 2 + perSource / 99, perSource % 99 + 1, sent % sources, sent % 999 + 1);
                peer.writeDatagram(buffer, length, groupAddress, port);
            }
            // A query a second while the flood runs, and one after it.
            if (asked.size() <= seconds && now >= asked.size() * 1000) {
                for (const QByteArray& query : {QByteArray("$PTLVVMPCGTER,0*0E"), QByteArray("$PTLVVMPCGTER,1*0F")}) {
                    line = line % 999 + 1;
                    const QByteArray d = datagram("s:SD0108,d:SD0109,n:" + QByteArray::number(line), query);
                    QCOMPARE(peer.writeDatagram(d, groupAddress, port), qint64(d.size()));
                }
                asked.append(now);
            }
            // A short pause, not a spin: the unit needs the processors more than the sender.
            QTest::qWait(5);
            debugText += QString::fromLocal8Bit(program.readAllStandardError());
            while (member.hasPendingDatagrams()) {
                const qint64 length = member.readDatagram(buffer, sizeof(buffer));
                const QByteArray d = QByteArray::fromRawData(buffer, int(qMax(qint64(0), length)));
                if (!d.contains("$PTLVERROR"))
                    continue;
                const bool code = d.contains("$PTLVERRORCODE,");
                const bool tableDone = readErrorTable(d, &table);
                if (tableDone) {
                    tablesAnswered.append(table);
                    table.clear();
                }
                if (code || tableDone) {
                    const int answer = code ? codeAnswers++ : tables++;
                    QVERIFY2(answer < asked.size(), "an answer without a query");
                    slowest = qMax(slowest, clock.elapsed() - asked.at(answer));
                    lastAnswerAt = clock.elapsed();
                }
            }
            const int unanswered = qMin(codeAnswers, tables);
            // A machine too busy for the unit to keep up with the flood overflows the unit's socket, and a
            // query the system dropped is never answered: once all is asked, the socket read empty and
            // nothing answered for 5 s, each missing answer must be matched by a dropped datagram (below).
            if (unanswered < asked.size() && asked.size() == seconds + 1 && clock.elapsed() - lastAnswerAt > 5000) {
                const SocketsOnPort sockets = socketsOnPort(port, member);
                if (sockets.since(before).dropped() > 0 && sockets.unitQueuedBytes == 0)
                    break;
            }
            if (unanswered < asked.size())
                QVERIFY2(clock.elapsed() - asked.at(unanswered) <= answerLimitMsecs,
                         qPrintable(QString("query %1 not answered within %2 ms; %3")
                                        .arg(unanswered)
                                        .arg(answerLimitMsecs)
                                        .arg(socketsOnPort(port, member).text())));
            QCOMPARE(program.state(), QProcess::Running);
        }
        const int missing = 2 * asked.size() - codeAnswers - tables;
        const SocketsOnPort sockets = socketsOnPort(port, member).since(before);
        QVERIFY2(missing <= sockets.dropped(),
                 qPrintable(QString("%1 queries not answered; %2").arg(missing).arg(sockets.text())));
        if (missing > 0)
            qWarning("%d queries dropped by the system before the unit read them; %s", missing,
                     qPrintable(sockets.text()));
        QVERIFY(!tablesAnswered.isEmpty());
        const qint64 residentAfter = residentKilobytes(program.processId());
        const QMap<int, int> last = tablesAnswered.last();
        qInfo("flood: %d datagrams sent, %d taken in (76), %d groups dropped incomplete (77), %d held at the end; "
              "slowest answer %lld ms; resident memory %lld kB before, %lld kB after; %s",
              sent, last.value(76), last.value(77), last.value(76) - last.value(77), slowest, residentBefore,
              residentAfter, qPrintable(socketsOnPort(port, member).text()));
        for (const QMap<int, int>& counts : qAsConst(tablesAnswered))
            QVERIFY2(counts.value(76) - counts.value(77) <= bound, "more incomplete groups held than the bound");
        QVERIFY2(last.value(76) > bound, "too few flood datagrams taken in to reach the bound");
        QVERIFY(last.value(77) >= last.value(76) - bound);
        QCOMPARE(last.value(78), last.value(76) + last.value(77));
#if !defined(__SANITIZE_ADDRESS__)
        // Under the sanitizers freed memory stays resident; elsewhere the flood costs less than 20 MB.
        QVERIFY2(residentAfter - residentBefore < 20 * 1024, "resident memory grew by 20 MB or more");
#endif
    }

    // 20,000 datagrams of group keys a peer may choose, 1,000 a second, from the 10,000 sources SD(i mod
    // 10000): every third names its group by its source, which is no group id (1..99); the others are first
    // lines of two-sentence groups that never complete. The error code is asked after every thousand. Of what
    // the unit read (a machine too busy for it to keep up drops datagrams on its socket), every query is
    // answered exactly once (within a generous limit only), every datagram naming its group by its source is
    // refused (72), every other one is taken in (76, its line lacking its line end) but those of the unit's
    // own SFI, which it drops unseen, and the groups beyond the bound are dropped (77); no thread is reported
    // stuck.
    void floodOfChosenGroupKeysLeavesTheQueriesAnswered()
    {
        const int total = 20000;
        const int perSecond = 1000;
        const int queryEvery = 1000;
        const int bound = NmeaInputBuffer::maxHeldDatagrams;
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        int refusedSent = 0;
        int takenInSent = 0;
        for (int i = 0; i < total; ++i) {
            refusedSent += i % 3 == 0 ? 1 : 0;
            takenInSent += i % 3 != 0 && i % 10000 != 109 ? 1 : 0;
        }
        int line = 100;
        resetErrorCounters(peer, line);
        if (QTest::currentTestFailed())
            return;
        const SocketsOnPort before = socketsOnPort(port, member);
        int codeAnswers = 0;
        QMap<int, int> table;

        int asked = 0;
        char buffer[128];
        QElapsedTimer clock;
        clock.start();
        floodWithQueries(
            peer, total, perSecond, queryEvery, &line, &asked,
            [&](int sent) { peer.writeDatagram(buffer, chosenKeyDatagram(buffer, sent), groupAddress, port); },
            [] {}, &table, &codeAnswers);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(asked, total / queryEvery);

        SocketsOnPort dropped;
        askTableLast(peer, &line, asked, before, &table, &codeAnswers, &dropped);
        if (QTest::currentTestFailed())
            return;
        qInfo("chosen keys: %d datagrams sent in %lld ms, %d refused (72), %d taken in (76), %d groups dropped "
              "incomplete (77); %s",
              total, clock.elapsed(), table.value(72), table.value(76), table.value(77), qPrintable(dropped.text()));
        // Each datagram the unit read is counted; those the system dropped on its sockets it never saw.
        const std::pair<int, int> countedSent[] = {{72, refusedSent}, {76, takenInSent}};
        for (const auto& [code, sent] : countedSent)
            QVERIFY2(table.value(code) <= sent && table.value(code) + dropped.unitDropped >= sent,
                     qPrintable(QString("%1 counted (%2) of %3 sent; %4")
                                    .arg(table.value(code))
                                    .arg(code)
                                    .arg(sent)
                                    .arg(dropped.text())));
        // The groups still held from before the reset may be dropped as well.
        QVERIFY2(table.value(77) >= table.value(76) - bound, "more incomplete groups held than the bound");
        QVERIFY(table.value(77) <= table.value(76) + bound);
        for (const int code : {70, 71, 73, 74, 75, 79})
            QCOMPARE(table.value(code), 0);
        QCOMPARE(table.value(78), table.value(72) + table.value(76) + table.value(77));
    }

    // 1,000 SCF or XDR datagrams a second for 5 s, the same value or alternating ones, while the error code
    // is asked after every 200: every query the unit read is answered exactly once (within a generous limit
    // only) and the settings file the sentences write is written about once a second at most. The file is
    // removed whenever the test finds it, so each time it is found again is one save or more; a save per
    // datagram would be found at nearly every look. At the end the file holds the last value.
    void floodOfSettingsSentencesLeavesTheQueriesAnswered_data()
    {
        QTest::addColumn<QByteArrayList>("sentences");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("lastValue");
        // Whether a write held back is due after the flood: alternating values are.
        QTest::addColumn<bool>("heldBack");
        // Sentence bodies; an XDR names the location of the first transducer in place of "LOCATION".
        QTest::newRow("SCF, the same name") << QByteArrayList{"PTLVSCF,Bridge2,,,,,,,"} << "CU_DisplaySetup.txt"
                                            << QByteArray("SystemName=Bridge2") << false;
        QTest::newRow("SCF, alternating names")
            << QByteArrayList{"PTLVSCF,Bridge3,,,,,,,", "PTLVSCF,Bridge4,,,,,,,"} << "CU_DisplaySetup.txt"
            << QByteArray("SystemName=Bridge4") << true;
        QTest::newRow("XDR, the same draft") << QByteArrayList{"IIXDR,D,2.5,M,LOCATION"}
                                             << "JB_TransducerSetup1.txt" << QByteArray("Draft=2.5") << false;
        QTest::newRow("XDR, alternating drafts")
            << QByteArrayList{"IIXDR,D,3.5,M,LOCATION", "IIXDR,D,4.5,M,LOCATION"} << "JB_TransducerSetup1.txt"
            << QByteArray("Draft=4.5") << true;
    }
    void floodOfSettingsSentencesLeavesTheQueriesAnswered()
    {
        QFETCH(QByteArrayList, sentences);
        QFETCH(QString, file);
        QFETCH(QByteArray, lastValue);
        QFETCH(bool, heldBack);
        const int total = 5000;
        const int perSecond = 1000;
        const int queryEvery = 200;
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        if (settingsFolder.isEmpty())
            settingsFolder = folderHolding("unit", "CU_DisplaySetup.txt");
        QVERIFY(!settingsFolder.isEmpty());
        const QString path = settingsFolder + "/" + file;
        // A transducer setup the unit never wrote holds its defaults: the first transducer forward.
        QFile current(path);
        const QByteArray held = current.open(QIODevice::ReadOnly) ? current.readAll() : QByteArray();
        const int at = held.indexOf("Position=");
        const int position = at < 0 ? 0 : held.mid(at + 9, 1).toInt();
        QVERIFY2(position < 4, "the first transducer is not connected");
        const QByteArray location = QByteArrayList{"FWD", "AFT", "PRT", "STR"}.at(position);
        for (QByteArray& body : sentences) {
            body.replace("LOCATION", location);
            body = "$" + body + "*" + calculateChecksum(QString::fromLatin1(body)).toLatin1();
        }
        int line = 300;
        resetErrorCounters(peer, line);
        if (QTest::currentTestFailed())
            return;
        const SocketsOnPort before = socketsOnPort(port, member);
        int codeAnswers = 0;
        QMap<int, int> table;
        QFile::remove(path);

        int asked = 0;
        int found = 0;
        QByteArray lastFound;
        const auto takeFile = [&] {
            QFile written(path);
            if (!written.open(QIODevice::ReadOnly))
                return false;
            lastFound = written.readAll();
            written.close();
            return QFile::remove(path);
        };
        QElapsedTimer clock;
        clock.start();
        // From the paired unit, to this unit: SCF is taken only when addressed to it.
        floodWithQueries(
            peer, total, perSecond, queryEvery, &line, &asked,
            [&](int sent) {
                peer.writeDatagram(datagram("s:SD0108,d:SD0109,n:" + QByteArray::number(sent % 999 + 1),
                                            sentences.at(sent % sentences.size())),
                                   groupAddress, port);
            },
            [&] { found += takeFile() ? 1 : 0; }, &table, &codeAnswers);
        if (QTest::currentTestFailed())
            return;
        SocketsOnPort dropped;
        askTableLast(peer, &line, asked, before, &table, &codeAnswers, &dropped);
        if (QTest::currentTestFailed())
            return;
        // The last value held back is written when its second ends; the file holds the last value.
        if (heldBack) {
            // A write within the flood's last second may come first. The macro evaluates its condition once
            // more after it held: the taking is kept out of that.
            bool taken = false;
            QTRY_VERIFY_WITH_TIMEOUT(taken = taken || (takeFile() && ++found && lastFound.contains(lastValue)),
                                     answerLimitMsecs);
        } else {
            found += takeFile() ? 1 : 0;
        }
        QVERIFY2(lastFound.contains(lastValue), lastFound.constData());
        qInfo("%s: %d datagrams in %lld ms, settings file found written %d times, %d of %d queries answered",
              QTest::currentDataTag(), total, clock.elapsed(), found, codeAnswers, asked);
        // Written at most about once a second: one at the start, one a second after, and one at the end.
        QVERIFY2(found <= clock.elapsed() / 1000 + 2, qPrintable(QString::number(found)));
    }

    // Stored-setup commands from the junction box's address while the error code is asked after every
    // `queryEvery`, the stored setups on a 64 MB file system of their own, the file syncs slowed as on slow
    // flash or so much that one store outlasts the watchdog's wait: every query the unit read is answered
    // exactly once (within a generous limit only) and no thread is reported stuck. Stores start at most about
    // once a second and stop short of the bound on stored setups, leaving most of the file system free;
    // restores send the whole setup tree at most about once a second, a few bytes out for each byte in.
    void floodOfStoredSetupCommandsLeavesTheQueriesAnswered_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QStringList>("names"); // one after the other; empty: a new name each time
        QTest::addColumn<int>("perSecond");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("queryEvery");
        QTest::addColumn<int>("slowerSyncMsecs"); // 0: syncs as fast as the disk's
        QTest::newRow("SetupSave, two names alternating, 2 a second, syncs 30 ms slower")
            << "SetupSave" << QStringList{"AA", "BB"} << 2 << 40 << 2 << 30;
        // One store then takes longer than the watchdog waits for a thread.
        QTest::newRow("SetupSave, two names alternating, 2 a second, syncs 500 ms slower")
            << "SetupSave" << QStringList{"AA", "BB"} << 2 << 40 << 2 << 500;
        QTest::newRow("SetupSave, new names, 100 a second") << "SetupSave" << QStringList() << 100 << 2000 << 100 << 0;
        QTest::newRow("SetupRestore, 100 a second") << "SetupRestore" << QStringList{"RS"} << 100 << 1000 << 100 << 0;
    }
    void floodOfStoredSetupCommandsLeavesTheQueriesAnswered()
    {
        QFETCH(QString, property);
        QFETCH(QStringList, names);
        QFETCH(int, perSecond);
        QFETCH(int, total);
        QFETCH(int, queryEvery);
        QFETCH(int, slowerSyncMsecs);
        const QString record = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup," + property + "=";
        const QString stored = storedSetupsFolder();
        const SmallFileSystem storage(stored);
        QVERIFY2(storage.isMounted(), storage.errorText().constData());
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        int line = 500;
        if (property == "SetupRestore") {
            // A stored setup to restore.
            const QByteArray d = recordDatagram("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SetupSave="
                                                    + names.first(),
                                                1, &line);
            QCOMPARE(peer.writeDatagram(d, groupAddress, port), qint64(d.size()));
            QTRY_COMPARE_WITH_TIMEOUT(QDir(stored + "/" + names.first()).entryList(QDir::Files).size(), 33,
                                      answerLimitMsecs);
        }
        QByteArrayList datagrams;
        int flood = line;
        for (int i = 0; i < total; ++i) {
            const QString name = names.isEmpty() ? QString("N%1").arg(i, 5, 10, QLatin1Char('0')) : names.at(i % names.size());
            datagrams << recordDatagram(record + name, i % 99 + 1, &flood);
        }
        resetErrorCounters(peer, line);
        if (QTest::currentTestFailed())
            return;
        const SocketsOnPort before = socketsOnPort(port, member);
        if (slowerSyncMsecs > 0) {
            QFile flag(slowSyncFlag());
            QVERIFY(flag.open(QIODevice::WriteOnly));
            flag.write(QByteArray::number(slowerSyncMsecs));
        }
        int codeAnswers = 0;
        QMap<int, int> table;
        int asked = 0;
        qint64 bytesIn = 0;
        unitBytes = 0;
        line = flood;
        QElapsedTimer clock;
        clock.start();
        floodWithQueries(
            peer, total, perSecond, queryEvery, &line, &asked,
            [&](int sent) { bytesIn += peer.writeDatagram(datagrams.at(sent), groupAddress, port); }, [] {}, &table,
            &codeAnswers);
        const qint64 floodMsecs = clock.elapsed();
        QFile::remove(slowSyncFlag());
        if (QTest::currentTestFailed())
            return;
        SocketsOnPort dropped;
        askTableLast(peer, &line, asked, before, &table, &codeAnswers, &dropped);
        if (QTest::currentTestFailed())
            return;
        const QStringList setups = QDir(stored).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const QStorageInfo volume(stored);
        qInfo("%s: %d records (%lld bytes) in %lld ms, %d of %d queries answered, %lld bytes sent by the unit, "
              "%d stored setups, %lld of %lld bytes free",
              QTest::currentDataTag(), total, bytesIn, floodMsecs, codeAnswers, asked, unitBytes, int(setups.size()),
              volume.bytesAvailable(), volume.bytesTotal());
        QVERIFY2(volume.bytesAvailable() > volume.bytesTotal() / 2, "stored setups took half the file system");
        QVERIFY(setups.size() <= SetupFileController::maxStoredSetups);
        // Stored at most about once a second: one at the start and one a second after.
        QVERIFY2(setups.size() <= floodMsecs / 1000 + 2, qPrintable(setups.join(' ')));
        if (property == "SetupRestore")
            QVERIFY2(unitBytes <= 5 * bytesIn, qPrintable(QString("%1 bytes out for %2 in").arg(unitBytes).arg(bytesIn)));
    }

    // 1,000 datagrams a second for 10 s from the paired unit, each of which starts the pairing: SCF alternating
    // the paired unit, or the paired unit's DEVSTART, while the error code is asked after every 500. Every
    // query the unit read is answered exactly once, and the pairing sentences do not follow the flood: the
    // series start at once and then at most once a second ("U" and "P", beside the series' own repetitions),
    // not twice a datagram. The flood leaves SD0108 paired.
    void floodOfPairingChangesSendsLittle_data()
    {
        QTest::addColumn<QByteArrayList>("sentences");
        QTest::newRow("SCF alternating the paired unit")
            << QByteArrayList{"PTLVSCF,,,,,,,0110,", "PTLVSCF,,,,,,,0108,"};
        QTest::newRow("DEVSTART of the paired unit") << QByteArrayList{"PTLVDEVSTART,SD0108"};
    }
    void floodOfPairingChangesSendsLittle()
    {
        QFETCH(QByteArrayList, sentences);
        const int seconds = 10;
        const int perSecond = 1000;
        const int queryEvery = 500;
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        for (QByteArray& body : sentences)
            body = "$" + body + "*" + calculateChecksum(QString::fromLatin1(body)).toLatin1();
        int line = 500;
        resetErrorCounters(peer, line);
        if (QTest::currentTestFailed())
            return;
        const SocketsOnPort before = socketsOnPort(port, member);
        int codeAnswers = 0;
        QMap<int, int> table;
        unitDatagramsRead = 0;
        unitPairingDatagramsRead = 0;

        int asked = 0;
        QElapsedTimer clock;
        clock.start();
        floodWithQueries(
            peer, seconds * perSecond, perSecond, queryEvery, &line, &asked,
            [&](int sent) {
                peer.writeDatagram(datagram("s:SD0108,d:SD0109,n:" + QByteArray::number(sent % 999 + 1),
                                            sentences.at(sent % sentences.size())),
                                   groupAddress, port);
            },
            [] {}, &table, &codeAnswers);
        if (QTest::currentTestFailed())
            return;
        const qint64 floodMsecs = clock.elapsed();
        const int pairing = unitPairingDatagramsRead;
        const int unitDatagrams = unitDatagramsRead;
        SocketsOnPort dropped;
        askTableLast(peer, &line, asked, before, &table, &codeAnswers, &dropped);
        if (QTest::currentTestFailed())
            return;
        qInfo("%s: %d datagrams in %lld ms; the unit sent %d datagrams meanwhile, %d of them pairing sentences, "
              "%d answers",
              QTest::currentDataTag(), seconds * perSecond, floodMsecs, unitDatagrams, pairing, codeAnswers);
        // A start a second sends two; the series' repetitions may add two more, and the timers drift.
        QVERIFY2(pairing <= 5 * (floodMsecs / 1000 + 2), qPrintable(QString::number(pairing)));
    }

    // One setup record from the always-known address, which any host on the network can name, with the
    // largest int as the shallow-water switching range (13 options): the unit keeps the value as it came (a
    // setup stored after it holds it), answers on, and no thread is reported stuck. The range is put back after.
    void shallowWaterRangeOfTheLargestIntLeavesTheUnitAnswering()
    {
        const QString stored = storedSetupsFolder();
        const SmallFileSystem storage(stored);
        QVERIFY2(storage.isMounted(), storage.errorText().constData());
        QUdpSocket peer;
        waitUntilAnswering(peer);
        if (QTest::currentTestFailed())
            return;
        int line = 700;
        resetErrorCounters(peer, line);
        if (QTest::currentTestFailed())
            return;

        sendOptionsRecord(peer, "SwitchToShallowWaterTransAtRange=2147483647", 1, &line);
        sendOptionsRecord(peer, "SetupSave=LARGEST", 2, &line);
        QTRY_VERIFY_WITH_TIMEOUT(storedOptions(stored + "/LARGEST").contains("SwitchToShallowWaterTransAtRange=2147483647")
                                     || program.state() != QProcess::Running,
                                 answerLimitMsecs);
        collect();
        QVERIFY2(program.state() == QProcess::Running, qPrintable(debugText.right(2000)));
        QMap<int, int> table;
        int codeAnswers = 0;
        SocketsOnPort dropped;
        askTableLast(peer, &line, 0, socketsOnPort(port, member), &table, &codeAnswers, &dropped);
        sendOptionsRecord(peer, "SwitchToShallowWaterTransAtRange=5", 3, &line);
    }

    // A stored setup whose options file holds the largest int as the shallow-water switching range, restored:
    // the tree takes the value as it is (a setup stored after the restore holds it), the unit answers on, and
    // no thread is reported stuck. The range is put back after.
    void restoredShallowWaterRangeOfTheLargestIntLeavesTheUnitAnswering()
    {
        const QString stored = storedSetupsFolder();
        const SmallFileSystem storage(stored);
        QVERIFY2(storage.isMounted(), storage.errorText().constData());
        QUdpSocket peer;
        waitUntilAnswering(peer);
        if (QTest::currentTestFailed())
            return;
        int line = 800;
        sendOptionsRecord(peer, "SwitchToShallowWaterTransAtRange=5", 4, &line);
        sendOptionsRecord(peer, "SetupSave=EDITED", 5, &line);
        QTRY_VERIFY_WITH_TIMEOUT(storedOptions(stored + "/EDITED").contains("SwitchToShallowWaterTransAtRange=5"),
                                 answerLimitMsecs);
        // Every file of the store is written before the options file is changed behind it.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(stored + "/EDITED").entryList({"JB_*.txt"}, QDir::Files).size(), 33,
                                  answerLimitMsecs);
        QByteArray options = storedOptions(stored + "/EDITED");
        options.replace("SwitchToShallowWaterTransAtRange=5", "SwitchToShallowWaterTransAtRange=2147483647");
        QFile edited(stored + "/EDITED/JB_OptionsSetup.txt");
        QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(edited.write(options), qint64(options.size()));
        edited.close();
        resetErrorCounters(peer, line);
        if (QTest::currentTestFailed())
            return;

        sendOptionsRecord(peer, "SetupRestore=EDITED", 6, &line);
        sendOptionsRecord(peer, "SetupSave=RESTORED", 7, &line);
        QTRY_VERIFY_WITH_TIMEOUT(storedOptions(stored + "/RESTORED").contains("SwitchToShallowWaterTransAtRange=2147483647")
                                     || program.state() != QProcess::Running,
                                 answerLimitMsecs);
        collect();
        QVERIFY2(program.state() == QProcess::Running, qPrintable(debugText.right(2000)));
        QMap<int, int> table;
        int codeAnswers = 0;
        SocketsOnPort dropped;
        askTableLast(peer, &line, 0, socketsOnPort(port, member), &table, &codeAnswers, &dropped);
        sendOptionsRecord(peer, "SwitchToShallowWaterTransAtRange=5", 8, &line);
    }

    // 1,000 requests for the list of stored setups a second for 20 s from the junction box's address, with 100
    // stored setups of 20-character names (a list of about 2.1 kB) on a file system of their own, while the
    // error code is asked after every 500. What the system dropped before the unit could read it (a machine too
    // busy for the unit to keep up) is counted from its table of sockets; of what the unit read, each request is
    // acknowledged and each query answered, once, and the unit sends at most about twice the bytes it took in
    // (each request is acknowledged and set back one for one, the list goes out at most about once a second).
    void floodOfSetupListRequestsSendsAtMostTwiceWhatItReceives()
    {
        const int seconds = 20;
        const int perSecond = 1000;
        const int queryEvery = 500;
        const QString stored = storedSetupsFolder();
        const SmallFileSystem storage(stored);
        QVERIFY2(storage.isMounted(), storage.errorText().constData());
        for (int i = 0; i < SetupFileController::maxStoredSetups; ++i)
            QVERIFY(QDir().mkpath(stored + QString("/StoredSetupNumber%1").arg(i, 3, 10, QLatin1Char('0'))));
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        int line = 500;
        // The record's sentences are made once: a parser for each of 20,000 datagrams takes minutes under the
        // sanitizers.
        const QStringList sentences =
            recordSentences("Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,RequestAvailableSetupsList=1");
        QByteArrayList datagrams;
        int flood = line;
        int smallestRequest = std::numeric_limits<int>::max();
        for (int i = 0; i < seconds * perSecond; ++i) {
            datagrams << recordDatagram(sentences, i % 99 + 1, &flood);
            smallestRequest = qMin(smallestRequest, int(datagrams.last().size()));
        }
        resetErrorCounters(peer, line);
        if (QTest::currentTestFailed())
            return;
        line = flood;
        int codeAnswers = 0;
        QMap<int, int> table;
        int asked = 0;
        qint64 bytesIn = 0;
        unitBytes = 0;
        unitAcknowledgementsRead = 0;
        const SocketsOnPort before = socketsOnPort(port, member);
        QElapsedTimer clock;
        clock.start();
        floodWithQueries(
            peer, seconds * perSecond, perSecond, queryEvery, &line, &asked,
            [&](int sent) { bytesIn += peer.writeDatagram(datagrams.at(sent), groupAddress, port); },
            [] {}, &table, &codeAnswers);
        const qint64 floodMsecs = clock.elapsed();
        if (QTest::currentTestFailed())
            return;
        SocketsOnPort since;
        askTableLast(peer, &line, asked, before, &table, &codeAnswers, &since);
        if (QTest::currentTestFailed())
            return;
        const qint64 dropped = since.dropped();
        const int requests = seconds * perSecond;
        const int acknowledged = unitAcknowledgementsRead;
        qInfo("%d requests (%lld bytes) in %lld ms, %d acknowledged, %d of %d queries answered, %lld bytes sent by "
              "the unit; %lld datagrams dropped by the system",
              requests, bytesIn, floodMsecs, acknowledged, codeAnswers, asked, unitBytes, dropped);
        QVERIFY2(acknowledged <= requests,
                 qPrintable(QString("%1 acknowledgements for %2 requests").arg(acknowledged).arg(requests)));
        // Every datagram sent was read by the unit, and then answered or acknowledged, or dropped by the system
        // on the unit's socket or, the unit's answer, on the test's.
        QVERIFY2(acknowledged + codeAnswers + dropped >= requests + asked,
                 qPrintable(QString("%1 of %2 requests acknowledged, %3 of %4 queries answered, %5 datagrams dropped")
                                .arg(acknowledged).arg(requests).arg(codeAnswers).arg(asked).arg(dropped)));
        const qint64 takenIn = qint64(acknowledged) * smallestRequest;
        QVERIFY2(acknowledged > 0 && unitBytes <= 2 * takenIn,
                 qPrintable(QString("%1 bytes out for at least %2 taken in").arg(unitBytes).arg(takenIn)));
    }

    // A store on a volume with bytes to spare but few file nodes free (as on a stick formatted with few) is
    // refused with one line and leaves nothing on it; the same store on a volume with room is made whole.
    void storeOnAVolumeShortOfFileNodesIsRefused()
    {
        const QString stored = storedSetupsFolder();
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        int line = 600;
        const QString save = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SetupSave=";
        const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        {
            // With room: made, and a refusal before it, if any, no longer keeps the next one unsaid.
            const SmallFileSystem storage(stored);
            QVERIFY2(storage.isMounted(), storage.errorText().constData());
            const QByteArray d = recordDatagram(save + "WithRoom", 1, &line);
            QCOMPARE(peer.writeDatagram(d, groupAddress, port), qint64(d.size()));
            QTRY_COMPARE_WITH_TIMEOUT(QDir(stored).entryList(everything), QStringList{"WithRoom"}, answerLimitMsecs);
            QCOMPARE(QDir(stored + "/WithRoom").entryList(QDir::Files).size(), 33);
        }
        const int nodes = int(SetupFileController::minimumFreeFileNodes);
        const SmallFileSystem storage(stored, nodes);
        QVERIFY2(storage.isMounted(), storage.errorText().constData());
        collect();
        const int before = debugText.size();
        const QByteArray d = recordDatagram(save + "NoRoom", 2, &line);
        QCOMPARE(peer.writeDatagram(d, groupAddress, port), qint64(d.size()));
        // The folder itself takes one node.
        const QString refusal = QString("SetupFileController::saveJbSetups - %1 file nodes free on the device, %2 kept free, "
                                        "not stored: NoRoom\n")
                                    .arg(nodes - 1)
                                    .arg(nodes);
        QTRY_VERIFY2_WITH_TIMEOUT((collect(), debugText.indexOf(refusal, before) >= 0), qPrintable(debugText.mid(before).right(2000)),
                                  answerLimitMsecs);
        QCOMPARE(QDir(stored).entryList(everything), QStringList());
        QCOMPARE(program.state(), QProcess::Running);
    }
};

QTEST_MAIN(TestMulticastProgramEndToEnd)
#include "tst_multicastprogramendtoend.moc"
