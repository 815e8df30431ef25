/*
 * Feeds prepared datagrams straight into the parser functions and the image buffer, with no socket
 * between, and times how fast they are taken. Datagrams are patched in place inside the timed
 * loops at fixed header offsets, both big-endian: bytes 24 to 27 hold the block id, bytes 28 to 31
 * the sequence number. The buffer's timer slot is called by hand, so a simulated second is a
 * number of datagrams and not time on the clock. The SFI list and the error counters are
 * singletons shared by the test functions, so the floods reset the counters before they start.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QFile>
#include <cstring>

#include "CommsFixtures.h"
#include "ResidentMemory.h"
#include "comms/BinaryDatagramHeader.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/UdpParserClass.h"

// What a receiver spends per datagram: the checks of a 3-line sentence datagram, the header decoding
// and joining of a 4-datagram binary image of 1460-byte datagrams, a flood of first datagrams that
// each open a new image, and a flood of the datagrams of one image. Rates are printed as datagrams/s.
class BenchDatagrams : public QObject
{
    Q_OBJECT
private:
    // Installed while a flood runs, so that writing out log messages does not enter the measured
    // time.
    static void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
    static void report(const char* what, qint64 datagrams, qint64 nanoseconds)
    {
        // Nanoseconds to seconds: 300,000 datagrams in 1,500,000,000 ns print as 200000
        // datagrams/s.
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
            // The first line starts behind the six bytes that open the datagram.
            const char* data = datagram.constData() + 6;
            const char* end = datagram.constData() + datagram.size();
            while (data < end) {
                const char* lineEnd = static_cast<const char*>(std::memchr(data, '\n', size_t(end - data)));
                const int length = int((lineEnd ? lineEnd : end) - data);
                // The length leaves out the '\n', and one more byte is taken off for the '\r' that
                // ends a CR LF line; a line of length 1 has no text and is passed over.
                // fromRawData copies no bytes, so the view is valid only while the datagram lives.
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
        // Seven per round: three good lines and four from the calls on the whole datagram. A check
        // that gave up early would fail here instead of passing for a faster one.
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
            // The size fills four datagrams to the last byte: 1460 bytes less a 38-byte header
            // leave 1422, and the descriptor with its six-character text takes 45 of the first, so
            // 1377 + 3 * 1422 = 5643 image bytes.
            blocks << imageDatagrams(patternImage(1383 - 6 + 3 * 1422), "123456", fields);
        }
        // Every round sends new images, as a sender numbers them: a block id once delivered is not taken again.
        auto renumber = [&blocks](quint32 round) {
            for (int id = 0; id < blocks.size(); ++id) {
                // Round 3, index 5 gives id 3 * 64 + 5 = 197, written as 00 00 00 C5 into the four
                // datagrams of that image; they must agree on the id to be joined.
                const QByteArray bytes = bigEndian(round * 64 + quint32(id), 4);
                for (QByteArray& datagram : blocks[id])
                    std::memcpy(datagram.data() + 24, bytes.constData(), 4);
            }
        };
        // Guards the factor 4 in the reported rate: another cut would make the figure wrong
        // without any other sign.
        QCOMPARE(blocks.first().size(), 4);
        QCOMPARE(blocks.first().last().size(), 1460);
        const int rounds = 2000;
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < rounds; ++round) {
            renumber(quint32(round));
            for (const QList<QByteArray>& datagrams : qAsConst(blocks)) {
                for (const QByteArray& datagram : datagrams)
                    buffer.processDatagram(datagram);
            }
            // No event loop runs in here, so a timer could not fire; the slot is invoked by name
            // and, on the same thread, runs before the next round starts.
            QMetaObject::invokeMethod(&buffer, "imageTimeout");
        }
        const qint64 elapsed = clock.nsecsElapsed();
        QCOMPARE(images, rounds * 64);
        report("binary image decoding and joining", qint64(rounds) * 64 * 4, elapsed);
    }

    // 12,000 first datagrams a second, each of a new 4-datagram image that never completes, for five
    // seconds of ticks: what one datagram costs and how many image records the buffer holds.
    void floodOfNewBlockIds()
    {
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        ErrorLogger::instance()->resetAllCounters();
        BinaryInputBuffer buffer(1000, nullptr);
        BinaryFields fields;
        // 5000 bytes and the descriptor need four datagrams, so a first datagram alone leaves its
        // image incomplete.
        const QList<QByteArray> image = imageDatagrams(patternImage(5000), "123456", fields);
        QCOMPARE(image.size(), 4);
        const QByteArray first = image.first();
        const int perSecond = 12000;
        const int seconds = 5;
        int mostHeld = 0;
        quint32 blockId = 1000;
        const qint64 residentBefore = residentKb();
        const QtMessageHandler previous = qInstallMessageHandler(quiet);
        QElapsedTimer clock;
        clock.start();
        for (int second = 0; second < seconds; ++second) {
            for (int i = 0; i < perSecond; ++i) {
                // The copy shares its bytes with `first` until data() detaches it, so the template
                // stays unchanged and the buffer gets a datagram with storage of its own. That
                // copy of 1460 bytes is part of the time per datagram.
                QByteArray datagram = first;
                const QByteArray id = bigEndian(++blockId, 4);
                std::memcpy(datagram.data() + 24, id.constData(), 4);
                buffer.processDatagram(datagram);
                // Looked at after each datagram and not once a second, because the count may drop
                // again before the tick.
                mostHeld = qMax(mostHeld, buffer.imageCount());
            }
            QMetaObject::invokeMethod(&buffer, "imageTimeout");
        }
        const qint64 elapsed = clock.nsecsElapsed();
        const qint64 residentGrowth = residentKb() - residentBefore;
        // Put back before the result is printed, since `quiet` would swallow it as well.
        qInstallMessageHandler(previous);
        qInfo("flood of first datagrams with new block ids: %.2f us per datagram, at most %d image records held, "
              "%d images reported lost (81), resident memory grew by %lld kB",
              double(elapsed) / 1000.0 / double(perSecond * seconds), mostHeld,
              ErrorLogger::instance()->getBinaryOverUdpErrorCount(81), residentGrowth);
    }

    // One image flooded at 10,000 datagrams a second for five ticks: its first datagram, then sequence
    // numbers 2, 3, ... in order, each of 1460 bytes. What the process holds at most while the flood lasts.
    void oneImageFlooded_data()
    {
        QTest::addColumn<quint64>("imageSize");
        QTest::addColumn<quint64>("datagramCount");
        // The header's count contradicts the descriptor here: 5000 bytes fit into four datagrams.
        QTest::newRow("count 2^32-1 in the header of a 5000-byte image") << quint64(5000) << quint64(0xFFFFFFFF);
        // The count that the cutting gives for the descriptor's lengths.
        const quint64 firstBytes = 1422 - binaryDescriptor(0, "flood").size();
        // One datagram for the first part, then the rest divided by 1422 and rounded up, which the
        // added 1421 does. For 1,000,000 bytes that is 1 + 703 = 704, so the 50,000 datagrams of
        // the flood run far past the end of that image; the count for 4 GB is above three million
        // and is not reached.
        QTest::newRow("true count of a 4 GB image")
            << quint64(0xFFFFFFFF) << 1 + (quint64(0xFFFFFFFF) - firstBytes + 1421) / 1422;
        QTest::newRow("true count of a 1,000,000-byte image")
            << quint64(1000000) << 1 + (quint64(1000000) - firstBytes + 1421) / 1422;
    }
    void oneImageFlooded()
    {
        QFETCH(quint64, imageSize);
        QFETCH(quint64, datagramCount);
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        ErrorLogger::instance()->resetAllCounters();
        BinaryInputBuffer buffer(1000, nullptr);
        int images = 0;
        connect(&buffer, &BinaryInputBuffer::useBinaryMessage, this, [&images] { ++images; });
        BinaryFields fields;
        fields.blockId = 4242;
        fields.count = quint32(datagramCount);
        const QByteArray descriptor = binaryDescriptor(imageSize, "flood");
        // The descriptor travels in the first datagram alone and takes its room from the image
        // bytes, so this datagram and the later ones both come to 1460.
        const QByteArray first = binaryHeader(fields) + descriptor + patternImage(1422 - descriptor.size());
        fields.sequence = 2;
        QByteArray later = binaryHeader(fields) + patternImage(1422);
        QCOMPARE(first.size(), 1460);
        QCOMPARE(later.size(), 1460);
        const int perSecond = 10000;
        const int seconds = 5;
        const QtMessageHandler previous = qInstallMessageHandler(quiet);
        const qint64 residentBefore = residentKb();
        qint64 mostResident = residentBefore;
        quint32 sequence = 1;
        QElapsedTimer clock;
        clock.start();
        for (int second = 0; second < seconds; ++second) {
            // The sequence number runs on across the seconds, from 1 to 50,000; the `continue` for
            // the first datagram still passes through the increment.
            for (int i = 0; i < perSecond; ++i, ++sequence) {
                if (sequence == 1) {
                    buffer.processDatagram(first);
                    continue;
                }
                const QByteArray number = bigEndian(sequence, 4);
                // One array serves for the whole flood. Should the buffer still share its bytes,
                // data() detaches before the write, so a datagram already handed over is not
                // altered.
                std::memcpy(later.data() + 28, number.constData(), 4);
                buffer.processDatagram(later);
            }
            // Read before the tick, so that memory the tick may release still counts towards the
            // peak.
            mostResident = qMax(mostResident, residentKb());
            QMetaObject::invokeMethod(&buffer, "imageTimeout");
        }
        const qint64 elapsed = clock.nsecsElapsed();
        qInstallMessageHandler(previous);
        // The figures are printed and not judged: apart from the datagram sizes checked above,
        // this test has no pass or fail limit.
        qInfo("one image flooded (%s): %.2f us per datagram, resident memory grew by %lld kB at most, "
              "%d images delivered, binary errors 80: %d, 81: %d, 82: %d",
              QTest::currentDataTag(), double(elapsed) / 1000.0 / double(perSecond * seconds),
              mostResident - residentBefore, images, ErrorLogger::instance()->getBinaryOverUdpErrorCount(80),
              ErrorLogger::instance()->getBinaryOverUdpErrorCount(81),
              ErrorLogger::instance()->getBinaryOverUdpErrorCount(82));
    }
};

// The .moc include below has to stay, because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(BenchDatagrams)
#include "bench_datagrams.moc"
