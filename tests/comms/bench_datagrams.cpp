#include <QtTest>

#include <QElapsedTimer>
#include <cstring>

#include "CommsFixtures.h"
#include "comms/BinaryDatagramHeader.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/UdpParserClass.h"

// What a receiver spends per datagram: the checks of a 3-line sentence datagram, and the header decoding
// and joining of a 4-datagram binary image of 1460-byte datagrams. Rates are printed as datagrams/s.
class BenchDatagrams : public QObject
{
    Q_OBJECT
private:
    static void report(const char* what, qint64 datagrams, qint64 nanoseconds)
    {
        qInfo("%s: %.0f datagrams/s", what, double(datagrams) * 1e9 / double(nanoseconds));
    }

private slots:
    void sentenceDatagramChecks()
    {
        const QByteArray datagram = sentenceDatagram(
            {tagLine("g:1-3-17,s:SD0108,d:SD0109,n:120,t:ptlvsetup", "$PTLVAVG,Type_Setup,Range=3,Gain=5*00"),
             tagLine("g:2-3-17,s:SD0108,d:SD0109,n:121,t:ptlvsetup", "$PTLVAVG,Offset=1.5,Draft=2.0*00"),
             tagLine("g:3-3-17,s:SD0108,d:SD0109,n:122,t:ptlvsetup", "$PTLVAVG,Unit=m*00")});
        const int rounds = 300000;
        int good = 0;
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < rounds; ++round) {
            const char* data = datagram.constData() + 6;
            const char* end = datagram.constData() + datagram.size();
            while (data < end) {
                const char* lineEnd = static_cast<const char*>(std::memchr(data, '\n', size_t(end - data)));
                const int length = int((lineEnd ? lineEnd : end) - data);
                if (length > 1)
                    good += UdpParserClass::checkLine(QByteArray::fromRawData(data, length - 1)) == UdpParserClass::LineGood;
                data += length + 1;
            }
            good += !UdpParserClass::getGroupTag(datagram).isEmpty();
            good += !UdpParserClass::getSourceSfi(datagram).isEmpty();
            good += UdpParserClass::getDestinationSfis(datagram).size();
            good += UdpParserClass::checkTagChecksums(datagram);
        }
        const qint64 elapsed = clock.nsecsElapsed();
        QCOMPARE(good, rounds * 7);
        report("sentence datagram checks", rounds, elapsed);
    }

    void binaryImageDecodingAndJoining()
    {
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        BinaryInputBuffer buffer(1000, nullptr);
        int images = 0;
        connect(&buffer, &BinaryInputBuffer::useBinaryMessage, this, [&images] { ++images; });
        QList<QList<QByteArray>> blocks;
        BinaryFields fields;
        for (quint32 id = 0; id < 64; ++id) {
            fields.blockId = id;
            blocks << imageDatagrams(patternImage(1383 - 6 + 3 * 1422), "123456", fields);
        }
        QCOMPARE(blocks.first().size(), 4);
        QCOMPARE(blocks.first().last().size(), 1460);
        const int rounds = 2000;
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < rounds; ++round) {
            for (const QList<QByteArray>& datagrams : qAsConst(blocks)) {
                for (const QByteArray& datagram : datagrams)
                    buffer.processDatagram(datagram);
            }
            QMetaObject::invokeMethod(&buffer, "imageTimeout");
        }
        const qint64 elapsed = clock.nsecsElapsed();
        QCOMPARE(images, rounds * 64);
        report("binary image decoding and joining", qint64(rounds) * 64 * 4, elapsed);
    }
};

QTEST_MAIN(BenchDatagrams)
#include "bench_datagrams.moc"
