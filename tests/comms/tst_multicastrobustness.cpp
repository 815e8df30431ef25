#include <QtTest>

#include <QRandomGenerator>

#include "CommsFixtures.h"
#include "MulticastFixtures.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "core/EthernetInterfaces.h"
#include "logging/CommunicationsLogging.h"

// Damaged and random datagrams through the whole reading path, from a fixed seed. What each datagram must
// give follows from where it was damaged in the good datagram G:
//   offset 0..4 "UdPbC", 5 NUL, 6 "\", 7..26 the fields, 27 "*", 28..29 checksum, 30 "\", 31..50 sentence
// with its address field "$IIDPT" at 31..36 and the first "," at 37.
// A "\" in the sentence hides the datagram's TAG block from the source lookup: the datagram is then taken
// as from a foreign source, and a "\" inside the address field makes that address unknown.
class TestMulticastRobustness : public QObject
{
    Q_OBJECT
private:
    // EmittedBesideLine: emitted, and a second line without TAG block counted.
    enum Outcome { Emitted, Silent, EmittedBesideLine, Checksum = 71, Field = 72, NoTagBlock = 73, TooLong = 75, Header = 79 };

    static QByteArray good() { return sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5F\\$IIDPT,12.3,0.5*75"}); }

    // Bytes that stand, or are put in front of bytes that stand, between "$" and the first ",".
    static bool inAddressField(int offset) { return offset >= 32 && offset <= 37; }

    static Outcome afterCut(int length)
    {
        if (length <= 5)
            return Header;
        if (length == 6)
            return Silent;
        return length <= 30 ? NoTagBlock : Emitted;
    }
    static Outcome afterFlip(int offset, char flipped)
    {
        if (offset <= 5)
            return Header;
        if (offset == 6 || offset == 30)
            return NoTagBlock;
        if (offset <= 26)
            return flipped == '\0' ? NoTagBlock : Checksum;
        if (offset == 27)
            return Checksum;
        if (offset == 28)
            return Checksum;
        if (offset == 29)
            return flipped == 'f' ? Emitted : Checksum;
        return flipped == '\\' && inAddressField(offset) ? Silent : Emitted;
    }
    static Outcome afterInsertion(int offset, char inserted)
    {
        if (offset <= 4)
            return Header;
        if (offset == 5)
            return inserted == '\0' ? Silent : Header;
        if (offset == 6) {
            if (inserted == '\0')
                return Silent;
            return inserted == '\\' ? Checksum : NoTagBlock;
        }
        if (offset <= 30 && inserted == '\0')
            return NoTagBlock;
        if (offset <= 29)
            return Checksum;
        if (offset == 30)
            return inserted == '\\' ? Emitted : Checksum;
        if (offset == 51)
            return inserted == '\0' ? Emitted : EmittedBesideLine;
        return inserted == '\\' && inAddressField(offset) ? Silent : Emitted;
    }

private slots:
    void everyDatagramCountedUnderItsReason()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "multicast tests run only inside a private network namespace");
        CommunicationsLogging logs;
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        EthernetInterfaces interfaces(nullptr, "lo");
        Udp61162450Controller transport(&interfaces);
        socketInterface sockets(&transport);
        transport.setNmeaGroupAddress("239.192.0.4", 60004);
        sockets.init();
        sockets.setReadingEnabled(true);
        QUdpSocket* unit = transport.getNmeaSocket();
        sockets.processPendingDatagrams(unit);
        QUdpSocket sender;
        QSignalSpy received(&sockets, &socketInterface::recievedMessage);
        ErrorLogger* errors = ErrorLogger::instance();
        errors->resetAllCounters();

        QMap<int, int> expected;
        auto counts = [errors] {
            QList<int> all;
            for (int code = 70; code <= 79; ++code)
                all.append(errors->getNmeaOverUdpErrorCount(code));
            return all;
        };
        // Each datagram raises exactly the counter of its reason, or none.
        auto inject = [&](const QByteArray& datagram, Outcome outcome) {
            const int code = outcome == EmittedBesideLine ? int(NoTagBlock) : int(outcome);
            expected[code] += 1;
            QList<int> after = counts();
            if (code >= Checksum) {
                after[code - 70] += 1;
                after[8] += 1;
            }
            const bool emitted = outcome == Emitted || outcome == EmittedBesideLine;
            expected[Emitted] += emitted && outcome != Emitted ? 1 : 0;
            QCOMPARE(sender.writeDatagram(datagram, QHostAddress("239.192.0.4"), 60004), qint64(datagram.size()));
            const int before = received.count();
            sockets.processPendingDatagrams(unit);
            QVERIFY2(received.count() - before == (emitted ? 1 : 0), datagram.toHex().constData());
            QVERIFY2(counts() == after, datagram.toHex().constData());
        };
        // Debug lines of the TAG checks are many; they are not what this test looks at.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

        QRandomGenerator random(61162450);
        for (int i = 0; i < 300; ++i) {
            QByteArray bytes(int(random.bounded(1601)), '\0');
            for (char& byte : bytes)
                byte = char(random.bounded(256));
            if (!bytes.isEmpty() && bytes.at(0) == 'U')
                bytes[0] = 'X';
            inject(bytes, bytes.size() > 1460 ? TooLong : Header);
        }
        const QByteArray g = good();
        for (int length = 0; length < g.size(); ++length)
            inject(g.left(length), afterCut(length));
        for (int offset = 0; offset < g.size(); ++offset) {
            for (int bit = 0; bit < 8; ++bit) {
                QByteArray flipped = g;
                flipped[offset] = char(flipped.at(offset) ^ (1 << bit));
                inject(flipped, afterFlip(offset, flipped.at(offset)));
            }
        }
        for (int offset = 0; offset <= g.size(); ++offset) {
            for (char inserted : {'\\', '*', ',', '\0'})
                inject(QByteArray(g).insert(offset, inserted), afterInsertion(offset, inserted));
        }
        // Well-formed blocks with a bad field, their checksums right.
        for (const char* fields : {"g:1-1-2,s:SD0108,n:0", "g:1-1-2,s:SD0108,n:1000", "g:1-1-2,s:SD0108,n:3x",
                                   "g:1-1-2,s:SD01080,n:3", "g:1-1-2,s:SD010,n:3", "g:1-1-2,n:3",
                                   "g:1-1-2,s:SD0108,d:SD01,n:3"})
            inject(sentenceDatagram({tagLine(fields, "$IIDPT,12.3,0.5*75")}), Field);
        qInstallMessageHandler(nullptr);

        for (int code : {71, 72, 73, 75, 79}) {
            QVERIFY2(errors->getNmeaOverUdpErrorCount(code) == expected.value(code),
                     qPrintable(QString("code %1: %2 counted, %3 injected")
                                    .arg(code).arg(errors->getNmeaOverUdpErrorCount(code)).arg(expected.value(code))));
        }
        QCOMPARE(errors->getNmeaOverUdpTotalErrorCount(),
                 expected.value(71) + expected.value(72) + expected.value(73) + expected.value(75) + expected.value(79));
        QCOMPARE(received.count(), expected.value(Emitted));
        QVERIFY(expected.value(Emitted) > 0 && expected.value(Silent) > 0 && expected.value(Checksum) > 0);
    }
};

QTEST_GUILESS_MAIN(TestMulticastRobustness)
#include "tst_multicastrobustness.moc"
