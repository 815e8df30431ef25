/*
 * Builds one list of hostile datagrams in initTestCase and sends it whole through the static
 * sentence and binary readers and through a BinaryInputBuffer. While processAll feeds the buffer,
 * refusedHeader judges the same bytes independently, and the tests compare its tally with the
 * counters of ErrorLogger and with the calls the recorder took. Both stores are cleared before
 * each test, but the connected SFIs are not. The test without a connected source therefore has to
 * stay ahead of those that connect SD0108; Qt Test runs the slots in the order they are declared.
 */
#include <QtTest>

#include <QRandomGenerator>

#include "CommsFixtures.h"
#include "comms/BinaryDatagramHeader.h"
#include "comms/BinaryImageDescriptor.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/UdpParserClass.h"
#include "logging/CommunicationsLogging.h"

// Damaged, cut and random datagrams through every reader of sentence and binary datagrams and through the
// binary input buffer, from a fixed seed. Nothing may crash or read outside its bytes (the sanitizer build
// watches), and every refused binary header is counted once as error 82.
class TestDatagramRobustness : public QObject
{
    Q_OBJECT
private:
    // Handed to logs in initTestCase and kept here so that the tests can read and clear the
    // recorded calls.
    RecordingInputErrorLogger* recorder = nullptr;
    CommunicationsLogging* logs = nullptr;
    // Filled once and then only read, so both tests that call processAll see identical bytes.
    QList<QByteArray> inputs;

    // Message handler that drops everything; installed around the long loops, where refused input
    // would flood the test log.
    static void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

    // Reads a big-endian unsigned number, for example 00 00 05 8E as 1422. The cast to quint8
    // keeps bytes from 0x80 upwards from being sign-extended. Nothing checks the range here, so
    // callers must first make sure that offset + width lies within the datagram.
    static quint64 field(const QByteArray& bytes, int offset, int width)
    {
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | quint8(bytes.at(offset + i));
        return value;
    }
    // Takes a fixed-width text field up to its first NUL, or the full width when there is none.
    // Latin-1 gives one character per byte, so damaged bytes cannot change the length.
    static QString text(const QByteArray& bytes, int offset, int width)
    {
        const QByteArray raw = bytes.mid(offset, width);
        const int nul = raw.indexOf('\0');
        return QString::fromLatin1(nul < 0 ? raw : raw.left(nul));
    }
    // The receiver's refusal rules, written out from the datagram format with the format's own pattern.
    static bool refusedHeader(const QByteArray& d)
    {
        // The pattern has no anchors, but it needs exactly six characters and the fields tested
        // hold at most six, so a match always covers the whole field.
        static const QRegularExpression sfi("[a-zA-Z]{2,2}[0-9]{4,4}");
        // The fixed header takes 38 bytes; the reads up to offset 35 further down rely on this
        // check.
        if (d.size() < 38)
            return true;
        const QString token = text(d, 0, 5);
        if ((token != "RaUdP" && token != "RrUdP") || field(d, 6, 2) != 2)
            return true;
        if (!sfi.match(text(d, 10, 6)).hasMatch())
            return true;
        const QString destination = text(d, 16, 6);
        // XXXXXX is accepted as a destination although it fails the pattern, which wants four
        // digits at the end. As a source it is refused.
        if (destination != "XXXXXX" && !sfi.match(destination).hasMatch())
            return true;
        // Only a datagram with 1 in this field has an image descriptor at offset 38. For the
        // others the checks end here, and their count field is not judged.
        if (field(d, 28, 4) != 1)
            return false;
        if (d.size() < 42)
            return true;
        const quint64 length = field(d, 38, 4);
        // The order of these conditions matters: a length of at least 15 that fits the datagram
        // proves at least 53 bytes, and only then may byte 50 be read. That byte counts what the
        // descriptor holds beyond its 15 fixed bytes. The sum is made in 64 bits, so a length near
        // 2^32 cannot wrap.
        if (length < 15 || 38 + length > quint64(d.size()) || length < 15 + quint64(quint8(d.at(50))))
            return true;
        // The count cutting the described image gives, within what the images of a source may hold.
        const quint64 imageSize = field(d, 42, 4);
        // A full datagram of 1460 bytes leaves 1422 after the header, and the descriptor takes its
        // share of that in the first one.
        const quint64 firstImageBytes = length < 1422 ? 1422 - length : 0;
        // Rounds up the datagrams needed after the first. With length 23 and an image of 3000
        // bytes, the first carries 1399, the remaining 1601 need two more, and cut is 3.
        const quint64 cut = imageSize <= firstImageBytes ? 1 : 1 + (imageSize - firstImageBytes + 1421) / 1422;
        // A count field of 0 is taken as 1, so it is right for an image that fits one datagram.
        const quint64 count = qMax<quint64>(field(d, 32, 4), 1);
        return count != cut || count * 1460 > quint64(BinaryInputBuffer::bytesHeldPerSource);
    }

    // Most results are dropped, since the calls themselves are the test. A failing QVERIFY marks
    // the test as failed but returns only from this helper, so processAll carries on.
    static void throughSentenceReaders(const QByteArray& datagram)
    {
        const QString block = UdpParserClass::getTagBlock(datagram);
        UdpParserClass::checkSourceTag(block);
        UdpParserClass::checkLineTag(block);
        UdpParserClass::checkDestinationTag(block);
        QVERIFY(UdpParserClass::getSourceSfi(datagram).size() <= 6);
        const QStringList destinations = UdpParserClass::getDestinationSfis(datagram);
        for (const QString& destination : destinations)
            QVERIFY(destination.size() <= 6);
        UdpParserClass::getLineNumber(datagram);
        UdpParserClass::getGroupTag(datagram);
        UdpParserClass::checkTagChecksums(datagram);
        UdpParserClass::isAcknowledgement(datagram);
        UdpParserClass::isProprietary(datagram);
        UdpParserClass::getAcknowledgedTag(datagram);
        UdpParserClass::validateDatagramTags(datagram);
        UdpParserClass::checkDatagramAddressing(datagram, "SD0109", {"SD0108"});
        const QByteArray added = UdpParserClass::addDestination(datagram, "AB0001");
        // The length 6 is given because the prefix ends in a NUL, which a plain literal would
        // lose.
        QVERIFY(added.isEmpty() || added == datagram || added.startsWith(QByteArray("UdPbC\0", 6)));
        // removeDestination edits its argument in place, so each SFI gets a fresh copy. Besides
        // the destinations found, it is given an SFI that may be absent and strings that are no
        // SFI.
        for (const QString& sfi : destinations + QStringList{"SD0109", "d:", ""}) {
            QByteArray copy = datagram;
            UdpParserClass::removeDestination(copy, sfi);
            QVERIFY(copy.size() <= datagram.size());
        }
        // Skips the six bytes before the first line. For shorter datagrams the rest is empty, and
        // checkLine still gets one empty line.
        const QByteArray rest = datagram.mid(6);
        for (const QByteArray& line : rest.split('\n'))
            UdpParserClass::checkLine(line);
    }

    // Calls the static readers and the constructor without asking isAcceptable first, so each has
    // to cope with cut input by itself.
    static void throughBinaryReaders(const QByteArray& datagram)
    {
        const BinaryDatagramHeader header(datagram);
        header.datagramHeader(BinaryDatagramHeader::readSequenceNumber(datagram));
        BinaryDatagramHeader::isAcceptable(datagram);
        BinaryDatagramHeader::readToken(datagram);
        BinaryDatagramHeader::readVersion(datagram);
        BinaryDatagramHeader::readHeaderLength(datagram);
        BinaryDatagramHeader::readDevice(datagram);
        BinaryDatagramHeader::readChannel(datagram);
        // Parses whatever follows the header without any check; the branch below takes the checked
        // way.
        const BinaryImageDescriptor anyBytes(datagram.mid(38));
        anyBytes.getInformation();
        if (BinaryImageDescriptor::fitsDatagram(datagram)) {
            const QByteArray descriptor = BinaryImageDescriptor::descriptorOf(datagram);
            QCOMPARE(quint64(descriptor.size()), quint64(BinaryImageDescriptor::readDescriptorLength(datagram)));
            BinaryImageDescriptor(descriptor).getInformation();
        }
    }

    // Returns how many inputs refusedHeader expects to be refused; each true adds 1.
    int processAll(BinaryInputBuffer& buffer)
    {
        int refused = 0;
        const QtMessageHandler previous = qInstallMessageHandler(quiet);
        for (const QByteArray& datagram : qAsConst(inputs)) {
            throughSentenceReaders(datagram);
            throughBinaryReaders(datagram);
            buffer.processDatagram(datagram);
            refused += refusedHeader(datagram);
        }
        // Steps the timeout by hand instead of waiting for a timer, so that unfinished images are
        // dropped and the tests can expect imageCount to be 0.
        for (int tick = 0; tick < 5; ++tick)
            QMetaObject::invokeMethod(&buffer, "imageTimeout");
        qInstallMessageHandler(previous);
        return refused;
    }

    int recordedCalls(int code) const { return recorder->codes().count(code); }

private slots:
    void initTestCase()
    {
        recorder = new RecordingInputErrorLogger;
        logs = new CommunicationsLogging(recorder);
        QRandomGenerator random(20261212);

        // Sizes run from 0 to 1600, so some exceed the 1460 bytes of a full datagram. All draws
        // share one generator: an extra draw here changes every later random input.
        for (int i = 0; i < 400; ++i) {
            QByteArray bytes(int(random.bounded(1601)), '\0');
            for (char& byte : bytes)
                byte = char(random.bounded(256));
            inputs << bytes;
        }
        const QByteArray sentences = sentenceDatagram(
            {tagLine("g:1-3-17,s:SD0108,d:SD0109,d:SD0110,n:120,t:ptlvsetup", "$PTLVAVG,Type_Setup,a=1*00"),
             tagLine("g:2-3-17,s:SD0108,d:SD0109,d:SD0110,n:121,t:ptlvsetup", "$PTLVAVG,b=2*00"),
             tagLine("g:3-3-17,s:SD0108,d:SD0109,d:SD0110,n:122,t:ptlvsetup", "$GPTXT,01,Speed:1 Position:2*00")});
        const QByteArray acknowledgement =
            sentenceDatagram({"\\g:1-1-2,s:SD0108,d:SD0109,n:2,t:ptlvack1-1-3-42*3E\\$PTLVAVG,ackmessage*60"});
        BinaryFields fields;
        fields.token = "RrUdP";
        // The image needs several datagrams; the first carries the descriptor and the second does
        // not, so both header paths get damaged.
        const QList<QByteArray> image = imageDatagrams(patternImage(3000), "info,1,2", fields);
        fields.blockId = 9;
        const QByteArray small = imageDatagrams(patternImage(20), "i", fields).at(0);
        const QList<QByteArray> valid{sentences, acknowledgement, image.at(0), image.at(1), small};

        // Every prefix, from the empty one up to the undamaged datagram itself.
        for (const QByteArray& datagram : valid) {
            for (int length = 0; length <= datagram.size(); ++length)
                inputs << datagram.left(length);
        }
        // Characters with a meaning in the formats: tag block delimiter, checksum mark, field
        // separator and end of text.
        const char inserted[] = {'\\', '*', ',', '\0'};
        for (const QByteArray& datagram : valid) {
            for (int i = 0; i < 300; ++i) {
                QByteArray flipped = datagram;
                const int bit = int(random.bounded(datagram.size() * 8));
                // Bit 83, for example, is bit 3 of byte 10.
                flipped[bit / 8] = char(flipped.at(bit / 8) ^ (1 << (bit % 8)));
                inputs << flipped;
            }
            for (char c : inserted) {
                for (int i = 0; i < 50; ++i)
                    inputs << QByteArray(datagram).insert(int(random.bounded(datagram.size() + 1)), c);
            }
        }
        // The random flips may miss a bit, so the small datagram gets each of its bits flipped
        // once.
        for (int bit = 0; bit < small.size() * 8; ++bit) {
            QByteArray flipped = small;
            flipped[bit / 8] = char(flipped.at(bit / 8) ^ (1 << (bit % 8)));
            inputs << flipped;
        }
    }
    void cleanupTestCase() { delete logs; }

    void init()
    {
        ErrorLogger::instance()->resetAllCounters();
        recorder->calls.clear();
    }

    // Without a connected source, refused headers are the only thing counted, and no image is held
    // or delivered.
    void nothingConnected()
    {
        BinaryInputBuffer buffer(1000, nullptr);
        QSignalSpy delivered(&buffer, &BinaryInputBuffer::useBinaryMessage);
        const int refused = processAll(buffer);
        // Guards the comparisons below against passing on a list that hardly refuses anything.
        QVERIFY(refused > 100);
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpErrorCount(82), refused);
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), refused);
        QCOMPARE(recordedCalls(82), refused);
        QCOMPARE(recorder->calls.size(), refused);
        QCOMPARE(delivered.count(), 0);
        QCOMPARE(buffer.imageCount(), 0);
    }

    // The same inputs with their source connected: images are now delivered, and damaged ones may
    // add error 80. The recorder receives codes 80 and 82 and nothing else.
    void junctionBoxConnected()
    {
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        BinaryInputBuffer buffer(1000, nullptr);
        QSignalSpy delivered(&buffer, &BinaryInputBuffer::useBinaryMessage);
        const int refused = processAll(buffer);
        ErrorLogger* errors = ErrorLogger::instance();
        QCOMPARE(errors->getBinaryOverUdpErrorCount(82), refused);
        QCOMPARE(recordedCalls(82), refused);
        QCOMPARE(recordedCalls(80), errors->getBinaryOverUdpErrorCount(80));
        QCOMPARE(recorder->calls.size(), refused + errors->getBinaryOverUdpErrorCount(80));
        QCOMPARE(errors->getBinaryOverUdpErrorCount(83), 0);
        QVERIFY(delivered.count() > 0);
        for (const QList<QVariant>& image : qAsConst(delivered))
            QVERIFY(image.at(2).toInt() >= -1 && image.at(2).toInt() < 255);
        QCOMPARE(buffer.imageCount(), 0);
    }

    // Makes a known number of each fault: three of code 80, two of 81 and four of 82, which gives
    // 9 for the sum code 84.
    void injectedFaultsCountedUnderTheirCodes()
    {
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        BinaryInputBuffer buffer(1000, nullptr);
        const QtMessageHandler previous = qInstallMessageHandler(quiet);
        BinaryFields fields;
        for (quint32 id = 1; id <= 3; ++id) {
            fields.blockId = id;
            buffer.processDatagram(imageDatagrams(patternImage(100), "x", fields, 99).at(0));
        }
        for (quint32 id = 11; id <= 12; ++id) {
            fields.blockId = id;
            // Only the first datagram is passed on, so both images stay incomplete until the ticks
            // below drop them as error 81.
            buffer.processDatagram(imageDatagrams(patternImage(2000), "x", fields).at(0));
        }
        // Set last because fields is reused; every header built from here on is refused, as the
        // version must be 2.
        fields.version = 1;
        for (int i = 0; i < 4; ++i)
            buffer.processDatagram(binaryHeader(fields));
        for (int tick = 0; tick < 5; ++tick)
            QMetaObject::invokeMethod(&buffer, "imageTimeout");
        qInstallMessageHandler(previous);
        ErrorLogger* errors = ErrorLogger::instance();
        QCOMPARE(errors->getBinaryOverUdpErrorCount(80), 3);
        QCOMPARE(errors->getBinaryOverUdpErrorCount(81), 2);
        QCOMPARE(errors->getBinaryOverUdpErrorCount(82), 4);
        QCOMPARE(errors->getBinaryOverUdpErrorCount(84), 9);
        // Code 81 is counted but does not reach the recorder, so the two dropped images are absent
        // here.
        QCOMPARE(recorder->codes(), (QList<int>{80, 80, 80, 82, 82, 82, 82}));
    }
};

QTEST_MAIN(TestDatagramRobustness)
#include "tst_datagramrobustness.moc"
