#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QUdpSocket>

#include <cstdio>
#include <cstring>

#include "comms/NmeaInputBuffer.h"
#include "nmea/NmeaMessage.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
// The program builds its whole main window before the loop runs: minutes on a busy machine under the
// sanitizers.
const int startUpLimitMsecs = 600000;
const int answerLimitMsecs = 120000;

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

// The error statistics of one answer to the table query: code -> count. Complete once code 84 is in.
void readErrorTable(const QByteArray& d, QMap<int, int>* counts)
{
    for (int start = d.indexOf("$PTLVERRORTABLE,"); start >= 0; start = d.indexOf("$PTLVERRORTABLE,", start + 1)) {
        const QByteArray body = d.mid(start + 16, d.indexOf('*', start) - start - 16);
        const QList<QByteArray> fields = body.split(',');
        for (int i = 0; i < fields.size() / 2; ++i)
            counts->insert(fields.at(i).toInt(), fields.at(i + fields.size() / 2).toInt());
    }
}
} // namespace

// The built program, started as a crew member's unit starts it on a given interface, inside a private network
// namespace: it announces itself once, counts bad received lines and answers the error-code query.
class TestMulticastProgramEndToEnd : public QObject
{
    Q_OBJECT

private:
    QProcess program;
    QUdpSocket member;
    QByteArrayList received;
    QString debugText;
    int announcements = 0;

    void collect()
    {
        while (member.hasPendingDatagrams()) {
            received << member.receiveDatagram().data();
            announcements += received.last().contains("$PTLVDEVSTART,") ? 1 : 0;
        }
        debugText += QString::fromLocal8Bit(program.readAllStandardError());
    }
    int receivedContaining(const QByteArray& text) const
    {
        int count = 0;
        for (const QByteArray& d : received)
            count += d.contains(text) ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        QVERIFY(member.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(member.joinMulticastGroup(QHostAddress(group), QNetworkInterface::interfaceFromName("lo")));
        QVERIFY(QDir().mkpath("unit"));
        program.setWorkingDirectory(QDir("unit").absolutePath());
        // The program is ended by kill() and never runs the leak check: it records allocations with the fast
        // unwinder, as the whole-stack one would leave it too slow for the flood of datagrams below.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS")
                                               .replace("fast_unwind_on_malloc=0", "fast_unwind_on_malloc=1"));
        program.setProcessEnvironment(environment);
        program.start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    }

    void cleanupTestCase()
    {
        program.kill();
        program.waitForFinished();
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
        QTRY_VERIFY_WITH_TIMEOUT((collect(), receivedContaining("$PTLVERRORTABLE,") > 0), answerLimitMsecs);
        QMap<int, int> counts;
        for (const QByteArray& d : qAsConst(received)) {
            const int start = d.indexOf("$PTLVERRORTABLE,");
            if (start < 0)
                continue;
            const QByteArray body = d.mid(start + 16, d.indexOf('*', start) - start - 16);
            const QList<QByteArray> fields = body.split(',');
            for (int i = 0; i < fields.size() / 2; ++i)
                counts[fields.at(i).toInt()] = fields.at(i + fields.size() / 2).toInt();
        }
        QCOMPARE(counts.value(76), 1);
        QCOMPARE(counts.value(74), 1);
        QCOMPARE(program.state(), QProcess::Running);
        QCOMPARE(announcements, 1);
    }

    // 2,000 datagrams a second for 20 s from 200 sources, each the first of a group that never completes,
    // while the error code and the error table are asked for every second: every query is answered within
    // 1 s (with a margin under the sanitizers), and the table shows the groups dropped incomplete (77) keeping the groups held within their
    // bound. Each flood line lacks its line end, so the unit counts every flood datagram it takes in as a
    // datagram without sentence (76): 76 - 77 is the number of groups held. The loop allocates nothing per
    // flood datagram: this process may record the whole stack of every allocation, which is slow.
    void floodOfIncompleteGroupsLeavesTheQueriesAnswered()
    {
        const int perSecond = 2000;
        const int seconds = 20;
        const int sources = 200;
        const int bound = NmeaInputBuffer::maxHeldDatagrams;
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers' build runs the program several times slower, and the machine may run other tests
        // beside it: the program's own limit of 1 s is checked with that margin. A unit that drops the
        // queries under the flood leaves them unanswered whatever the limit.
        const qint64 answerWithinMs = 3000;
#else
        const qint64 answerWithinMs = 1000;
#endif
        const QHostAddress groupAddress(group);
        QUdpSocket peer;
        member.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
        // Counters to zero: the reset query answers with the table as it stood, then clears it.
        collect();
        received.clear();
        const QByteArray reset = datagram("s:SD0108,d:SD0109,n:6", "$PTLVVMPCGTER,9*07");
        QCOMPARE(peer.writeDatagram(reset, groupAddress, port), qint64(reset.size()));
        const auto tableAnswered = [this] {
            collect();
            QMap<int, int> counts;
            for (const QByteArray& d : qAsConst(received))
                readErrorTable(d, &counts);
            return counts.contains(84);
        };
        QTRY_VERIFY_WITH_TIMEOUT(tableAnswered(), answerLimitMsecs);
        received.clear();
        const qint64 residentBefore = residentKilobytes(program.processId());

        QList<qint64> asked;
        asked.reserve(seconds + 1);
        int codeAnswers = 0;
        int tables = 0;
        QMap<int, int> table;
        QList<QMap<int, int>> tablesAnswered;
        qint64 slowest = 0;
        int sent = 0;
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
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            debugText += QString::fromLocal8Bit(program.readAllStandardError());
            while (member.hasPendingDatagrams()) {
                const qint64 length = member.readDatagram(buffer, sizeof(buffer));
                const QByteArray d = QByteArray::fromRawData(buffer, int(qMax(qint64(0), length)));
                if (!d.contains("$PTLVERROR"))
                    continue;
                const bool code = d.contains("$PTLVERRORCODE,");
                readErrorTable(d, &table);
                const bool tableDone = table.contains(84);
                if (tableDone) {
                    tablesAnswered.append(table);
                    table.clear();
                }
                if (code || tableDone) {
                    const int answer = code ? codeAnswers++ : tables++;
                    QVERIFY2(answer < asked.size(), "an answer without a query");
                    const qint64 took = clock.elapsed() - asked.at(answer);
                    slowest = qMax(slowest, took);
                    QVERIFY2(took <= answerWithinMs,
                             qPrintable(QString("query %1 answered after %2 ms").arg(answer).arg(took)));
                }
            }
            const int unanswered = qMin(codeAnswers, tables);
            if (unanswered < asked.size())
                QVERIFY2(clock.elapsed() - asked.at(unanswered) <= answerWithinMs,
                         qPrintable(QString("query %1 not answered within %2 ms").arg(unanswered).arg(answerWithinMs)));
            QCOMPARE(program.state(), QProcess::Running);
        }
        const qint64 residentAfter = residentKilobytes(program.processId());
        const QMap<int, int> last = tablesAnswered.last();
        qInfo("flood: %d datagrams sent, %d taken in (76), %d groups dropped incomplete (77), %d held at the end; "
              "slowest answer %lld ms; resident memory %lld kB before, %lld kB after",
              sent, last.value(76), last.value(77), last.value(76) - last.value(77), slowest, residentBefore,
              residentAfter);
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
};

QTEST_MAIN(TestMulticastProgramEndToEnd)
#include "tst_multicastprogramendtoend.moc"
