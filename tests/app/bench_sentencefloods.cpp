#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QNetworkInterface>
#include <QScopedPointer>
#include <QTest>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <pthread.h>
#include <thread>
#include <time.h>
#include <unistd.h>

#include "app/HdxSystem.h"
#include "comms/NmeaParserClass.h"
#include "data/AbstractDataClass.h"
#include "data/DataSingleton.h"
#include "data/SerializableClass.h"
#include "nmea/NmeaMessage.h"
#include "widgets/NetworkSelectWidget.h"

namespace {
const char* const group = "239.192.0.4";
const quint16 port = 60004;
// 1,000 datagrams a second for 10 s, as the attacker of the ship network sent them, and the 3 s after.
const int floodSeconds = 10;
const int perSecond = 1000;
const int afterMsecs = 3000;
// The error-code query of the paired unit, asked this many times spread evenly over a flood.
const int queriesPerFlood = 20;
const QByteArray codeQuery = "PTLVVMPCGTER,0";
const QByteArray tableQuery = "PTLVVMPCGTER,1";

qint64 nanosecondsOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QByteArray tagBlock(const QByteArray& fields)
{
    return "\\" + fields + "*" + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\";
}

// A one-sentence datagram of the paired unit "SD0108", line `line`.
QByteArray datagram(const QByteArray& body, int line)
{
    const QByteArray sentence = "$" + body + "*" + calculateChecksum(QString::fromLatin1(body)).toLatin1();
    return QByteArray("UdPbC", 6) + tagBlock("s:SD0108,d:SD0109,n:" + QByteArray::number(line % 999 + 1))
        + sentence + "\r\n";
}

// A single-property record as its transfer sentences.
QStringList recordSentences(const QString& record)
{
    NmeaParserClass parser;
    return parser.dataToNmeaList(record, "PTLVAVG").getMessages();
}

// A record from the junction box's always-known address "TL1111" to this unit, in one datagram: its transfer
// sentences, each behind the tag block of its line in group `id`, the lines numbered on from `line`. Setup
// records ask for an acknowledgement, runtime records do not, as the junction box sends them.
QByteArray recordDatagram(const QStringList& sentences, bool runtime, int id, int* line)
{
    QByteArray d("UdPbC", 6);
    for (int i = 0; i < sentences.size(); ++i) {
        *line = *line % 999 + 1;
        d += tagBlock(QString("g:%1-%2-%3,s:TL1111,d:SD0109,n:%4,t:%5")
                          .arg(i + 1)
                          .arg(sentences.size())
                          .arg(id)
                          .arg(*line)
                          .arg(runtime ? "ptlvruntime" : "ptlvsetup")
                          .toLatin1())
            + sentences.at(i).toLatin1();
    }
    return d;
}

// The object and property name that "Type_...,SingleProperty,Top,Child,...,Name=" reaches in the program's
// data; null when it reaches none.
SerializableClass* holderOf(const QString& record, QString* name)
{
    QStringList fields = record.split(',');
    AbstractDataClass* data = DataSingleton::instance()->data();
    if (fields.size() < 4 || !data)
        return nullptr;
    SerializableClass* holder = fields.first().startsWith("Type_Runtime") ? data->runtimeData() : data->setupData();
    *name = fields.takeLast().section('=', 0, 0);
    for (int i = 3; holder && i < fields.size(); ++i)
        holder = holder->childByProperty(fields.at(i));
    return holder;
}

QString heldValue(const QString& record)
{
    QString name;
    SerializableClass* holder = holderOf(record, &name);
    return holder ? holder->property(name.toLatin1().constData()).toString() : QString();
}

// The machine's load averages: the flood's backlog, and so what is answered in time, depends on them.
QByteArray loadAverages()
{
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("unknown");
}

// The datagrams the system dropped for want of room on the sockets bound to `port` other than the one of
// socket node `ownInode`: the program's own.
qint64 droppedOnProgramSockets(const QByteArray& ownInode)
{
    QFile table("/proc/net/udp");
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bound = ":" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    qint64 dropped = 0;
    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ref pointer drops
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 13 && fields.at(1).endsWith(bound) && fields.at(9) != ownInode)
            dropped += fields.at(12).toLongLong();
    }
    return dropped;
}

bool sameValue(const QString& a, const QString& b)
{
    bool numbers[2] = {false, false};
    const double x = a.toDouble(&numbers[0]);
    const double y = b.toDouble(&numbers[1]);
    return numbers[0] && numbers[1] ? qFuzzyCompare(x + 1, y + 1) : a == b;
}

// One row of the table: what is sent, alternating, and the property it changes.
struct Flood
{
    const char* name;
    // Sentences of the paired unit, sent in turn; none for a row of records.
    QByteArrayList sentences;
    // "Type_...,SingleProperty,...,Name=": the property the row changes. A row of records sends it with the
    // values in turn (an empty value: the one held before the row); every row puts it back afterwards.
    QString record;
    QStringList values;
    // What the property holds once the row's datagrams are all taken in (empty: the last value sent).
    QString lastHeld;
};

const QString transducer1 = "Type_Setup,SingleProperty,ESSetup,SetupSetup,TransducerSelectSetup,TransducerSetup1,";
const QString options = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,";
const QString junctionBox = "Type_Setup,SingleProperty,ESSetup,KX70Setup,";

const QList<Flood>& floods()
{
    static const QList<Flood> table{
        {"depth sentences", {"IIDPT,12.3,0.5"}, QString(), {}, QString()},
        {"Range (TransducerSetup1)", {}, transducer1 + "Range=", {"6", "5"}, QString()},
        {"CombinedGain", {}, transducer1 + "CombinedGain=", {"1", "2"}, QString()},
        {"SensorFrequency", {}, transducer1 + "SensorFrequency=", {"1", "0"}, QString()},
        {"Position (the caption)", {}, transducer1 + "Position=", {"0", "1"}, QString()},
        {"ApprovedPrimary", {}, transducer1 + "ApprovedPrimary=", {"0", "1"}, QString()},
        {"Draft from XDR DRAFT_FWD",
         {"IIXDR,D,3.5,M,DRAFT_FWD", "IIXDR,D,4.5,M,DRAFT_FWD"},
         transducer1 + "Draft=",
         {},
         "4.5"},
        {"Draft from a setup record", {}, transducer1 + "Draft=", {"3.5", "4.5"}, QString()},
        {"ScalesDepth", {}, options + "ScalesDepth=", {"0", "1"}, QString()},
        {"AutoFunctions", {}, options + "AutoFunctions=", {"0", "1"}, QString()},
        {"SystemInNormalOrStandbyMode", {}, junctionBox + "SystemInNormalOrStandbyMode=", {"1", "0"}, QString()},
        {"runtime DepthTransducerCh1", {}, "Type_Runtime,SingleProperty,ESRuntime,DepthTransducerCh1=",
         {"12.3", "13.4"}, QString()},
        {"SNR-calibration Status", {}, "Type_Setup,SingleProperty,ESSetup,SnrCalibSetup,Status=", {"0", "1"},
         QString()},
        {"setup record, same value (Range)", {}, transducer1 + "Range=", {"", ""}, QString()},
        {"SLP, alternating sleep and wake", {"PTLVSLP,SD0108,1", "PTLVSLP,SD0108,0"},
         junctionBox + "SystemInNormalOrStandbyMode=", {}, "0"},
    };
    return table;
}

// Processor seconds, per 10 s of flood.
struct Figures
{
    double guiFlood = 0;
    double guiAfter = 0;
    double processFlood = 0;
    double processAfter = 0;
    int answeredInFlood = 0;
    int answeredByEnd = 0;
    int answeredInAll = 0;
    // Datagrams the system dropped on the program's sockets, from the flood's start until all was taken in.
    qint64 dropped = 0;
    // Seconds from the flood's end until the program had taken in all it was sent.
    double drainedAfter = 0;
    QString check;
    double gui() const { return guiFlood + guiAfter; }
    double process() const { return processFlood + processAfter; }
};

// Reads everything sent to the group on a thread of its own (its processor time is not the program's) and
// counts the program's answers: error codes and the first sentence of error tables.
class AnswerCounter
{
public:
    AnswerCounter()
        : thread([this] { run(); })
    {
        while (!ready)
            std::this_thread::yield();
    }
    ~AnswerCounter()
    {
        stop = true;
        thread.join();
    }
    bool isListening() const { return listening; }
    int codes() const { return codeAnswers; }
    int tables() const { return tableAnswers; }
    // "inode" of the reading socket's "socket:[inode]".
    QByteArray socketInode() const { return inode; }
    qint64 processorNanoseconds()
    {
        clockid_t clock;
        return pthread_getcpuclockid(thread.native_handle(), &clock) == 0 ? nanosecondsOf(clock) : 0;
    }

private:
    void run()
    {
        QUdpSocket socket;
        listening = socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)
            && socket.joinMulticastGroup(QHostAddress(group), QNetworkInterface::interfaceFromName("lo"));
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
        char link[64] = {};
        const QByteArray fd = "/proc/self/fd/" + QByteArray::number(qint64(socket.socketDescriptor()));
        const ssize_t length = readlink(fd.constData(), link, sizeof(link) - 1);
        inode = length > 9 ? QByteArray(link, int(length)).mid(8).chopped(1) : QByteArray();
        ready = true;
        char buffer[2048];
        while (!stop) {
            if (!socket.waitForReadyRead(50))
                continue;
            while (socket.hasPendingDatagrams()) {
                const qint64 length = socket.readDatagram(buffer, sizeof(buffer));
                const QByteArray d = QByteArray::fromRawData(buffer, int(qMax(qint64(0), length)));
                if (!d.contains("s:SD0109"))
                    continue;
                codeAnswers += d.count("$PTLVERRORCODE,");
                tableAnswers += d.contains("$PTLVERRORTABLE,70,") ? 1 : 0;
            }
        }
    }

    std::atomic<bool> ready{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> listening{false};
    std::atomic<int> codeAnswers{0};
    std::atomic<int> tableAnswers{0};
    QByteArray inode;
    std::thread thread;
};
} // namespace

// The processor time that received values cost the started program (the whole echosounder program in this
// process, its main window shown, on the loopback interface: run it inside a private network namespace from a
// scratch folder, tests/run_in_netns.sh bench_sentencefloods). Each row sends values alternating at 1,000 a
// second for 10 s from a thread of its own, one datagram each, taken in by the program's own sockets: sentences
// of the paired unit or single-property records of the junction box. Reported are the processor seconds of the
// GUI thread and of the whole program (without the benchmark's sending and reading threads) during the flood,
// in the 3 s after it and both together, and the ratio of the together figures to those of depth sentences in
// the same run. The paired unit asks for the error code 20 times spread over each flood, each query right
// after a datagram of the row's last value (the standby rows end in normal operation, in which the display
// answers); counted are the answers read during the flood, by the end of the 3 s after and in all, once the
// program has taken in everything it was sent (and how long after the flood that was: 3 s when all was in
// by the end of the 3 s after), and the datagrams the system dropped on the program's sockets for want of
// room (what a busy program never reads). Then the value the row changed is checked to be the last one sent,
// put back, and the program left to settle (every queued datagram taken in, the GUI thread quiet) before the
// next row.
class BenchSentenceFloods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        answers.reset(new AnswerCounter);
        QVERIFY(answers->isListening());
        QByteArrayList arguments{"program", "spec-net-interface", "lo"};
        QVector<char*> argv;
        for (QByteArray& argument : arguments)
            argv << argument.data();
        system = new HdxSystem;
        system->processCommandLine(argv.size(), argv.data());
        // The first read of the sockets discards what queued up before it: settling asks until answered.
        QVERIFY(settle());
        qInfo("load averages at the start: %s", loadAverages().constData());
    }

    void cleanupTestCase()
    {
        printTable();
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
        answers.reset();
    }

    void processorTimePerTenSeconds_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < floods().size(); ++i)
            QTest::newRow(floods().at(i).name) << i;
    }
    void processorTimePerTenSeconds()
    {
        QFETCH(int, row);
        // The measure comes first, also when a row is run alone.
        if (row != 0 && !measured.contains(0))
            measure(0);
        measure(row);
    }

private:
    void measure(int row)
    {
        const Flood& flood = floods().at(row);
        const QString before = flood.record.isEmpty() ? QString() : heldValue(flood.record);
        QStringList values;
        for (const QString& value : flood.values)
            values << (value.isEmpty() ? before : value);
        const QString lastHeld = !flood.lastHeld.isEmpty() ? flood.lastHeld : values.value(values.size() - 1);

        Figures figures;
        const int answersBefore = answers->codes();
        const qint64 droppedBefore = droppedOnProgramSockets(answers->socketInode());
        runFlood(flood, values, &figures);
        if (!drain())
            figures.check = "not all taken in after two minutes; ";
        figures.drainedAfter = double(sinceFloodEnd.elapsed()) / 1000;
        figures.answeredInAll = answers->codes() - answersBefore;
        figures.dropped = droppedOnProgramSockets(answers->socketInode()) - droppedBefore;
        if (!flood.record.isEmpty()) {
            const QString held = heldValue(flood.record);
            figures.check += sameValue(held, lastHeld) ? QString("last value held")
                                                       : QString("holds %1, not the last value %2").arg(held, lastHeld);
            if (!sameValue(held, before))
                putBack(flood.record + before);
        }
        if (!settle())
            figures.check += "; did not settle within two minutes";
        measured.insert(row, figures);
        const Figures& depth = measured.value(0);
        qInfo("%s: GUI thread %.2f + %.2f = %.2f s, program %.2f + %.2f = %.2f s per 10 s (flood + 3 s after); "
              "%.1fx / %.1fx depth sentences; error-code queries answered %d of %d in the flood, %d by 3 s after, "
              "%d in all; all taken in by %.1f s after the flood, %lld datagrams dropped by the system; %s",
              flood.name, figures.guiFlood, figures.guiAfter, figures.gui(), figures.processFlood, figures.processAfter,
              figures.process(), figures.gui() / depth.gui(), figures.process() / depth.process(),
              figures.answeredInFlood, queriesPerFlood, figures.answeredByEnd, figures.answeredInAll,
              figures.drainedAfter, figures.dropped, qPrintable(figures.check));
    }

    // Sends the row's datagrams in turn, 1,000 a second for 10 s, and the error-code query spread over them,
    // while this thread runs the event loop; then runs it for 3 s more.
    void runFlood(const Flood& flood, const QStringList& values, Figures* figures)
    {
        QList<QStringList> sentencesOfValues;
        for (const QString& value : values)
            sentencesOfValues << recordSentences(flood.record + value);
        const bool runtime = flood.record.startsWith("Type_Runtime");
        QByteArrayList datagrams;
        int line = 0;
        const int total = perSecond * floodSeconds;
        const int queryEvery = total / queriesPerFlood;
        for (int i = 0; i < total; ++i) {
            if (!flood.sentences.isEmpty())
                datagrams << datagram(flood.sentences.at(i % flood.sentences.size()), i);
            else
                datagrams << recordDatagram(sentencesOfValues.at(i % sentencesOfValues.size()), runtime, i % 99 + 1,
                                            &line);
        }

        const int answersBefore = answers->codes();
        std::atomic<bool> done{false};
        std::atomic<qint64> senderNanoseconds{0};
        std::atomic<int> answersInFlood{0};
        const qint64 guiStart = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID);
        const qint64 processStart = nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
        const qint64 readerStart = answers->processorNanoseconds();
        std::thread sender([&] {
            const qint64 start = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID);
            QUdpSocket socket;
            const QHostAddress address(group);
            const auto begin = std::chrono::steady_clock::now();
            for (int i = 0; i < datagrams.size(); ++i) {
                std::this_thread::sleep_until(begin + std::chrono::microseconds(i * 1000000LL / perSecond));
                socket.writeDatagram(datagrams.at(i), address, port);
                if (i % queryEvery == queryEvery / 2 + 1)
                    socket.writeDatagram(datagram(codeQuery, i), address, port);
            }
            answersInFlood = answers->codes() - answersBefore;
            senderNanoseconds = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID) - start;
            done = true;
        });
        while (!done)
            QTest::qWait(10);
        sender.join();
        sinceFloodEnd.start();
        const qint64 guiFlood = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID);
        const qint64 processFlood = nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
        const qint64 readerFlood = answers->processorNanoseconds();
        QTest::qWait(afterMsecs);
        const qint64 guiEnd = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID);
        const qint64 processEnd = nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
        const qint64 readerEnd = answers->processorNanoseconds();

        const double perTenSeconds = 10.0 / floodSeconds / 1e9;
        figures->guiFlood = double(guiFlood - guiStart) * perTenSeconds;
        figures->guiAfter = double(guiEnd - guiFlood) * perTenSeconds;
        figures->processFlood =
            double(processFlood - processStart - senderNanoseconds - (readerFlood - readerStart)) * perTenSeconds;
        figures->processAfter = double(processEnd - processFlood - (readerEnd - readerFlood)) * perTenSeconds;
        figures->answeredInFlood = answersInFlood;
        figures->answeredByEnd = answers->codes() - answersBefore;
    }

    // The junction box sends the value held before the row.
    void putBack(const QString& record)
    {
        QUdpSocket socket;
        int line = 0;
        socket.writeDatagram(recordDatagram(recordSentences(record), record.startsWith("Type_Runtime"), 1, &line),
                             QHostAddress(group), port);
    }

    // Waits until the program has taken in everything sent to it and its GUI thread is quiet (under 10 % of a
    // processor in two quarter seconds running). False after two minutes.
    bool settle()
    {
        if (!drain())
            return false;
        QElapsedTimer clock;
        clock.start();
        for (int quiet = 0; quiet < 2;) {
            const qint64 start = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID);
            QTest::qWait(250);
            quiet = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID) - start < 25000000 ? quiet + 1 : 0;
            if (clock.elapsed() > 120000)
                return false;
        }
        return true;
    }

    // Waits until the program has taken in everything sent to it: the error table asked last is answered (asked
    // again every 2 s: the first read of the sockets discards what queued up before it, and a query the system
    // dropped for want of room is never answered). False after two minutes.
    bool drain()
    {
        QUdpSocket socket;
        const int tablesBefore = answers->tables();
        QElapsedTimer clock;
        clock.start();
        qint64 asked = -2000;
        while (answers->tables() == tablesBefore) {
            if (clock.elapsed() - asked >= 2000) {
                socket.writeDatagram(datagram(tableQuery, 1), QHostAddress(group), port);
                asked = clock.elapsed();
            }
            if (clock.elapsed() > 120000)
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    void printTable() const
    {
        if (measured.isEmpty())
            return;
        const Figures depth = measured.value(0);
        qInfo("Processor seconds per 10 s of values alternating at 1,000 a second (after: the 3 s after the flood); "
              "load averages at the end: %s",
              loadAverages().constData());
        qInfo("| received value | GUI flood | GUI after | GUI both | program flood | program after | program both "
              "| GUI / depth | program / depth | queries answered of %d: in flood / by 3 s after / in all "
              "| all taken in by (s after) | dropped by the system |",
              queriesPerFlood);
        qInfo("|---|---|---|---|---|---|---|---|---|---|---|---|");
        for (auto row = measured.constBegin(); row != measured.constEnd(); ++row) {
            const Figures& f = row.value();
            qInfo("| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.1f | %.1f | %d / %d / %d | %.1f | %lld |",
                  floods().at(row.key()).name, f.guiFlood, f.guiAfter, f.gui(), f.processFlood, f.processAfter,
                  f.process(), f.gui() / depth.gui(), f.process() / depth.process(), f.answeredInFlood,
                  f.answeredByEnd, f.answeredInAll, f.drainedAfter, f.dropped);
        }
    }

    HdxSystem* system = nullptr;
    QScopedPointer<AnswerCounter> answers;
    QMap<int, Figures> measured;
    QElapsedTimer sinceFloodEnd;
};

QTEST_MAIN(BenchSentenceFloods)
#include "bench_sentencefloods.moc"
