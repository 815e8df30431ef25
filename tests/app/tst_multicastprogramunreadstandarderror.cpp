#include <QtTest>

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QUdpSocket>

#include "../core/UnreadPipe.h"
#include "ProgramProcess.h"
#include "nmea/NmeaMessage.h"

namespace {
const QString group = QStringLiteral("239.192.0.4");
const quint16 port = 60004;
// The program builds its whole main window before the loop runs: minutes on a busy machine under the
// sanitizers.
const int startUpLimitMsecs = 600000;
const int answerLimitMsecs = 120000;
// Longer than the unit takes: each is refused with a line of its own that names its size.
const int firstTooLongSize = 1461;
}

// The built program with standard error a pipe whose reader stopped reading, left full: the unit goes on
// answering the junction box, and the lines it wrote meanwhile come out when the pipe is read again.
class TestMulticastProgramUnreadStandardError : public QObject
{
    Q_OBJECT

private:
    ProgramProcess program;
    UnreadPipe standardError;
    QUdpSocket member;
    QByteArray debugText;
    int answers = 0;
    int line = 0;

    void readAnswers()
    {
        while (member.hasPendingDatagrams()) {
            const QByteArray d = member.receiveDatagram().data();
            answers += d.count("$PTLVERRORCODE,");
        }
    }
    // The error-code query from the paired unit, each with a line number of its own.
    void ask(QUdpSocket& peer)
    {
        line = line % 999 + 1;
        const QByteArray fields = "s:SD0108,d:SD0109,n:" + QByteArray::number(line);
        const QByteArray query = QByteArray("UdPbC", 6) + "\\" + fields + "*"
            + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\" + "$PTLVVMPCGTER,0*0E\r\n";
        QCOMPARE(peer.writeDatagram(query, QHostAddress(group), port), qint64(query.size()));
    }
    static QByteArray refusal(int size)
    {
        return "UDP datagram size: " + QByteArray::number(size) + " is greater than MAX_UDP_SIZE (1460)!\n";
    }

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        QVERIFY(standardError.isOpen());
        QVERIFY(member.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(member.joinMulticastGroup(QHostAddress(group), QNetworkInterface::interfaceFromName("lo")));
        QVERIFY(QDir().mkpath("unit"));
        program.setWorkingDirectory(QDir("unit").absolutePath());
        program.setStandardErrorFile(standardError.path());
        program.start(ECHO_PROGRAM_FILE, {"spec-net-interface", "lo"});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    }

    void cleanupTestCase()
    {
        program.kill();
        program.waitForFinished();
    }

    // The queries are answered all the while; the lines about the refused datagrams, one for each, come back in
    // the order they were sent once the pipe is read.
    void unitAnswersWhileStandardErrorIsNotRead()
    {
        QTRY_VERIFY_WITH_TIMEOUT((debugText += standardError.readAvailable(), debugText.contains("Main total: ")
                                  || program.state() != QProcess::Running),
                                 startUpLimitMsecs);
        QVERIFY2(program.state() == QProcess::Running, debugText.right(3000).constData());
        QUdpSocket peer;
        // The socket layer's first read discards what queued up before it: asked until an answer comes.
        QTRY_VERIFY_WITH_TIMEOUT((ask(peer), readAnswers(), answers > 0), answerLimitMsecs);
        debugText += standardError.readAvailable();

        // From here on nobody reads; the pipe holds hours of lines already.
        QVERIFY(standardError.fill('f') > 0);
        answers = 0;
        int asked = 0;
        const int refused = 40;
        QUdpSocket sender;
        for (int i = 0; i < refused; ++i) {
            const QByteArray tooLong(firstTooLongSize + i, 'x');
            QCOMPARE(sender.writeDatagram(tooLong, QHostAddress(group), port), qint64(tooLong.size()));
            // Within the lines a second that the unit writes of one kind.
            QTest::qWait(200);
            if (i % 5 == 4) {
                ask(peer);
                ++asked;
            }
            readAnswers();
            QCOMPARE(program.state(), QProcess::Running);
        }
        QTRY_VERIFY2_WITH_TIMEOUT((readAnswers(), answers >= asked),
                                  qPrintable(QString("%1 of %2 queries answered").arg(answers).arg(asked)),
                                  answerLimitMsecs);

        QByteArray text;
        QTRY_VERIFY_WITH_TIMEOUT(
            (text += standardError.readAvailable(), text.contains(refusal(firstTooLongSize + refused - 1))),
            answerLimitMsecs);
        QVERIFY(text.startsWith(QByteArray(63, 'f') + '\n'));
        int at = 0;
        for (int i = 0; i < refused; ++i) {
            const int found = text.indexOf(refusal(firstTooLongSize + i), at);
            QVERIFY2(found >= 0, refusal(firstTooLongSize + i).constData());
            at = found;
        }
        QVERIFY2(!text.contains("THREAD STUCK"), text.constData());
    }
};

QTEST_MAIN(TestMulticastProgramUnreadStandardError)
#include "tst_multicastprogramunreadstandarderror.moc"
