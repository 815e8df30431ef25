#include <QtTest>

#include <QDir>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QUdpSocket>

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
};

QTEST_MAIN(TestMulticastProgramEndToEnd)
#include "tst_multicastprogramendtoend.moc"
