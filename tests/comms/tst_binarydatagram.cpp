/*
 * Checks the bytes of binary image datagrams in both directions, then which headers a receive
 * buffer takes or refuses. The earlier tests need no buffer: they cover number conversion, the
 * cutting of an image into datagrams, and the reading back of header and descriptor fields. The
 * last two table-driven tests give one datagram to a fresh BinaryInputBuffer and look at the
 * counters of ErrorLogger, the calls the recorder kept and the delivery signal. Counters and
 * recorder outlive a test, so init clears both. "SD0108" is connected once for the whole run,
 * without which no row could expect a delivery.
 */
#include <QtTest>

#include "CommsFixtures.h"
#include "comms/BinaryConversion.h"
#include "comms/BinaryDatagramHeader.h"
#include "comms/BinaryImage.h"
#include "comms/BinaryImageDescriptor.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "logging/CommunicationsLogging.h"

// The layout of binary image datagrams and the checks a receiver applies to their header.
class TestBinaryDatagram : public QObject
{
    Q_OBJECT
private:
    // Keeps the code and text of the input errors passed to it, so that a test can tell an error
    // that was logged from one that was only counted.
    RecordingInputErrorLogger* recorder = nullptr;
    // Constructing it makes it the object CommunicationsLogging::instance() returns, so it has to
    // live until the last test is done.
    CommunicationsLogging* logs = nullptr;

    static QByteArray fromHex(const char* hex) { return QByteArray::fromHex(hex); }

private slots:
    void initTestCase()
    {
        recorder = new RecordingInputErrorLogger;
        logs = new CommunicationsLogging(recorder);
        // Should instance() return another object, the recorder would see nothing, and the tests
        // that expect no calls would pass for the wrong reason.
        QCOMPARE(CommunicationsLogging::instance(), logs);
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
    }
    void cleanupTestCase() { delete logs; }

    void init()
    {
        // The counters belong to a singleton. Without this reset an expected count of 1 would hold
        // only for the first row that raises an error.
        ErrorLogger::instance()->resetAllCounters();
        recorder->calls.clear();
    }

    // Numbers are big-endian. Where value and width differ, bytes are cut or zeros added at the
    // front, so the low-order bytes survive.
    void converters()
    {
        QCOMPARE(byteArrayToInt(fromHex("0102")), 258u);
        // Only the last four of the five bytes count: 09 falls away, and 00 00 01 00 gives 256.
        QCOMPARE(byteArrayToInt(fromHex("0900000100")), 256u);
        QCOMPARE(byteArrayToInt(fromHex("ff")), 255u);
        QCOMPARE(byteArrayToInt(QByteArray()), 0u);
        // The top bit is set, so a result that passed through a signed type would show here.
        QCOMPARE(byteArrayToInt(fromHex("fffffff0")), 0xFFFFFFF0u);
        QCOMPARE(intToByteArray(0x12345678, 2), fromHex("5678"));
        QCOMPARE(intToByteArray(0x12345678, 1), fromHex("78"));
        QCOMPARE(intToByteArray(0x12345678, 4), fromHex("12345678"));
        // Wider than the value's four bytes: two zero bytes go in front.
        QCOMPARE(intToByteArray(0x12345678, 6), fromHex("000012345678"));
        QCOMPARE(reverseByteOrder(fromHex("010203")), fromHex("030201"));
        QCOMPARE(fitToWidth(fromHex("010203"), 2), fromHex("0203"));
        QCOMPARE(fitToWidth(fromHex("01"), 3), fromHex("000001"));
    }

    // An image without bytes must still send its descriptor, so it takes one datagram and not
    // none. The expected bytes are written out by hand, which pins the layout independently of the
    // helpers that the other tests compare with.
    void emptyImageIsOneDatagram()
    {
        BinaryTransmissionController controller;
        controller.setNextBlockId(0x01020304);
        QSignalSpy sent(&controller, &BinaryTransmissionController::sendDatagrams);
        controller.packBinaryMessageForSending(QByteArray(), "abc", 2);
        QCOMPARE(sent.count(), 1);
        const QByteArrayList datagrams = sent.at(0).at(0).value<QByteArrayList>();
        QCOMPARE(datagrams.size(), 1);
        // The header is 38 bytes (0x26) and ends with device 01 and channel 02. The descriptor is
        // 42 bytes (0x2A): 13 fixed bytes, of which the last, 0x18, is the MIME type's length of
        // 24, then the type itself, two bytes of information length and "abc". Together that is
        // 80.
        const QByteArray expected = fromHex("52615564500000020026534430313039585858585858000101020304"
                                            "00000001000000010102" "0000002A" "00000000" "0000" "EA75" "18")
                                    + "application/octet-stream" + fromHex("0003") + "abc";
        QCOMPARE(expected.size(), 80);
        QCOMPARE(datagrams.at(0), expected);
        QCOMPARE(sent.at(0).at(1).toBool(), true);

        // The way back: with a count of 1 the first datagram alone completes the image.
        BinaryImage received;
        received.takeFirstDatagram(datagrams.at(0));
        QVERIFY(received.isComplete());
        QCOMPARE(received.joinImage(), QByteArray());
        QCOMPARE(received.descriptor.getImageSize(), 0u);
        QCOMPARE(received.descriptor.getInformation(), QString("abc"));
        QCOMPARE(received.descriptor.getMimeType(), QString("application/octet-stream"));
    }

    // A datagram holds at most 1460 bytes, of which 38 are header, leaving 1422. The first one
    // also carries the descriptor, 42 bytes with the information "abc", so it has room for 1380
    // image bytes.
    void imageCutAtTheDatagramLimit_data()
    {
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<QList<int>>("datagramSizes");
        QTest::newRow("1383 - i") << 1380 << QList<int>{1460};
        // The single byte left over travels behind a header of its own: 38 + 1 = 39.
        QTest::newRow("one byte more") << 1381 << QList<int>{1460, 39};
        QTest::newRow("two full datagrams") << 1380 + 1422 << QList<int>{1460, 1460};
        QTest::newRow("and one byte") << 1380 + 1423 << QList<int>{1460, 1460, 39};
    }
    void imageCutAtTheDatagramLimit()
    {
        QFETCH(int, imageSize);
        QFETCH(QList<int>, datagramSizes);
        const QByteArray image = patternImage(imageSize);
        // The count given here is 0. The image puts in the true one when it cuts the data, as the
        // check of readDatagramCount below shows.
        const BinaryDatagramHeader header(9, 0, "SD0109", 2, 1, "XXXXXX", "RaUdP", 1);
        const BinaryImage sent(header, image, "abc");
        QCOMPARE(sent.datagrams.size(), datagramSizes.size());
        BinaryFields fields;
        fields.source = "SD0109";
        fields.blockId = 9;
        QCOMPARE(sent.datagrams, imageDatagrams(image, "abc", fields));
        for (int i = 0; i < datagramSizes.size(); ++i) {
            QCOMPARE(sent.datagrams.at(i).size(), datagramSizes.at(i));
            // Sequence numbers start at 1, while the list is indexed from 0.
            QCOMPARE(BinaryDatagramHeader::readSequenceNumber(sent.datagrams.at(i)), quint32(i + 1));
            QCOMPARE(BinaryDatagramHeader::readDatagramCount(sent.datagrams.at(i)), quint32(datagramSizes.size()));
        }
        QCOMPARE(sent.joinImage(), image);
    }

    // The fields differ from the helper's defaults wherever possible, so that a field read from
    // the wrong offset shows. The static readers take single values straight from the datagram;
    // the object parses the whole header and can write it again.
    void headerFieldsReadBack()
    {
        BinaryFields fields;
        fields.token = "RrUdP";
        fields.blockId = 0xA1B2C3D4;
        fields.sequence = 3;
        fields.count = 4;
        fields.device = 5;
        fields.channel = 0;
        fields.source = "ab1234";
        // Shorter than the six-byte field: the padding must not come back in the text, and the
        // fields behind it must keep their offsets.
        fields.destination = "SD01";
        const QByteArray datagram = binaryHeader(fields) + "payload";
        const BinaryDatagramHeader header(datagram);
        QCOMPARE(header.getToken(), QString("RrUdP"));
        QCOMPARE(header.getBlockId(), 0xA1B2C3D4u);
        QCOMPARE(header.getDatagramCount(), 4u);
        QCOMPARE(header.getSourceSfi(), QString("ab1234"));
        QCOMPARE(header.getDestinationSfi(), QString("SD01"));
        QCOMPARE(header.getMessageType(), 1);
        QCOMPARE(header.getDevice(), 5);
        QCOMPARE(header.getChannel(), 0);
        // The first 28 bytes, up to and including the block id, are the same in all datagrams of
        // an image. The sequence number follows at offset 28, the count at 32, the device at 36
        // and the channel at 37.
        QCOMPARE(header.getCommonBytes(), datagram.left(28));
        QCOMPARE(BinaryDatagramHeader::readVersion(datagram), 2);
        QCOMPARE(BinaryDatagramHeader::readHeaderLength(datagram), 38);
        QCOMPARE(BinaryDatagramHeader::readSequenceNumber(datagram), 3u);
        // The sequence number is an argument and not part of the object, so one header can serve
        // all datagrams of its image.
        QCOMPARE(header.datagramHeader(3), datagram.left(38));

        // Sets the fields one by one to the helper's defaults. A setter that did nothing would
        // leave a difference in the bytes compared at the end.
        BinaryDatagramHeader changed = header;
        changed.setBlockId(7);
        changed.setDestinationSfi("XXXXXX");
        changed.setToken("RaUdP");
        changed.setSourceSfi("SD0108");
        changed.setDatagramCount(1);
        changed.setChannel(2);
        changed.setDevice(1);
        fields = BinaryFields();
        fields.sequence = 1;
        QCOMPARE(changed.datagramHeader(1), binaryHeader(fields));
    }

    void descriptorReadsOnlyWhatItHas()
    {
        // The length has to be given, as the literal holds a null byte. All nine bytes count for
        // the descriptor's length (15 + 24 + 9 = 48), but the information read back ends at the
        // null.
        const QByteArray bytes = binaryDescriptor(501, QByteArray("info\0tail", 9));
        const BinaryImageDescriptor descriptor(bytes);
        QCOMPARE(descriptor.getDescriptorLength(), 48u);
        QCOMPARE(descriptor.getImageSize(), 501u);
        QCOMPARE(descriptor.getInformation(), QString("info"));
        // Cut inside the MIME type: 13 bytes precede it, so 20 bytes leave its first seven
        // characters. The image size lies before the cut and is still read.
        const BinaryImageDescriptor cut(bytes.left(20));
        QCOMPARE(cut.getImageSize(), 501u);
        QCOMPARE(cut.getMimeType(), QString("applica"));
        QCOMPARE(cut.getInformation(), QString());
        const BinaryImageDescriptor nothing{QByteArray()};
        QCOMPARE(nothing.getDescriptorLength(), 0u);
        QCOMPARE(nothing.getInformation(), QString());
    }

    // The form is two letters and four digits, in either case. A destination may also be the
    // broadcast form XXXXXX, which a source may not.
    void sfiForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("source");
        QTest::addColumn<bool>("destination");
        QTest::newRow("SD0108") << "SD0108" << true << true;
        QTest::newRow("sd0108") << "sd0108" << true << true;
        QTest::newRow("XXXXXX") << "XXXXXX" << false << true;
        // Case matters for the broadcast form, unlike for an ordinary SFI.
        QTest::newRow("xxxxxx") << "xxxxxx" << false << false;
        QTest::newRow("SD01") << "SD01" << false << false;
        QTest::newRow("S10108") << "S10108" << false << false;
        // The form is searched for within the text, so a match does not prove that the text is an
        // SFI and nothing else.
        QTest::newRow("inside a longer text") << "--SD0108--" << true << true;
    }
    void sfiForms()
    {
        QFETCH(QString, text);
        QTEST(BinaryDatagramHeader::isValidSfi(text), "source");
        QTEST(BinaryDatagramHeader::isValidDestinationSfi(text), "destination");
    }

    // Each row spoils one thing in an otherwise good datagram. The logged text is the token as the
    // datagram carries it, hence RAUDP in that row only.
    void headerAndLengthChecks_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("loggedText");
        const QByteArray descriptor = binaryDescriptor(0, "abc");
        auto first = [&](const BinaryFields& fields) { return binaryHeader(fields) + descriptor; };
        BinaryFields f;
        f.version = 3;
        QTest::newRow("version 3") << first(f) << "RaUdP";
        f = BinaryFields();
        f.token = "RAUDP";
        QTest::newRow("token RAUDP") << first(f) << "RAUDP";
        f = BinaryFields();
        f.destination = "xxxxxx";
        QTest::newRow("destination xxxxxx") << first(f) << "RaUdP";
        f = BinaryFields();
        f.destination = "SD01";
        QTest::newRow("destination SD01") << first(f) << "RaUdP";
        f = BinaryFields();
        f.source = "S10108";
        QTest::newRow("source S10108") << first(f) << "RaUdP";
        // One byte short of a header.
        QTest::newRow("37 bytes") << first(BinaryFields()).left(37) << "RaUdP";
        // Header complete, but only 12 bytes of descriptor, fewer than its fixed fields take.
        QTest::newRow("first datagram of 50 bytes") << first(BinaryFields()).left(50) << "RaUdP";
        QByteArray shortDescriptor = first(BinaryFields());
        // The descriptor begins at offset 38 with its own length in four bytes. The fixed fields
        // alone need 15.
        shortDescriptor.replace(38, 4, bigEndian(10, 4));
        QTest::newRow("descriptor length 10") << shortDescriptor << "RaUdP";
        QByteArray belowMime = first(BinaryFields());
        // The MIME type has 24 characters, so the least possible length is 39; 38 is one below.
        belowMime.replace(38, 4, bigEndian(15 + 23, 4));
        QTest::newRow("descriptor length below 15 + m") << belowMime << "RaUdP";
        QByteArray past = first(BinaryFields());
        // The datagram holds 42 bytes of descriptor, and 43 points one byte beyond them.
        past.replace(38, 4, bigEndian(43, 4));
        QTest::newRow("descriptor past the end") << past << "RaUdP";
        QByteArray huge = first(BinaryFields());
        // Added to the 38 header bytes in 32 bits this would wrap round to 22 and seem to fit.
        huge.replace(38, 4, bigEndian(0xFFFFFFF0, 4));
        QTest::newRow("descriptor length 0xFFFFFFF0") << huge << "RaUdP";

        // The datagram count must be the one that cutting the described image gives.
        const int firstImageBytes = 1422 - descriptor.size();
        // Builds a full first datagram, so that the announced size and count are the only things
        // that can be wrong. The count that fits is 1 for up to 1380 image bytes and one more for
        // each further 1422 or part of them.
        auto announcing = [&](quint64 imageSize, quint32 count) {
            BinaryFields fields;
            fields.count = count;
            return binaryHeader(fields) + binaryDescriptor(imageSize, "abc") + patternImage(firstImageBytes);
        };
        QTest::newRow("count 2 for one datagram") << announcing(firstImageBytes, 2) << "RaUdP";
        QTest::newRow("count 1 for two datagrams") << announcing(firstImageBytes + 1, 1) << "RaUdP";
        // Zero passes for an image of one datagram, as acceptedHeaders checks, but not for a
        // longer one.
        QTest::newRow("count 0 for two datagrams") << announcing(firstImageBytes + 1, 0) << "RaUdP";
        QTest::newRow("count 2^32-1 for one datagram") << announcing(100, 0xFFFFFFFF) << "RaUdP";
        QTest::newRow("count 4 for three datagrams") << announcing(firstImageBytes + 2 * 1422, 4) << "RaUdP";
        // A true count, but of more datagrams than the images of a source may hold.
        QTest::newRow("true count of a 4 GB image")
            << announcing(0xFFFFFFFF, quint32(1 + (0xFFFFFFFFull - firstImageBytes + 1421) / 1422)) << "RaUdP";
        // The bound counts full datagrams of 1460 bytes, header included. The same figure without
        // the extra datagram is accepted in acceptedHeaders_data.
        const quint32 most = quint32(BinaryInputBuffer::bytesHeldPerSource / 1460);
        QTest::newRow("true count, one datagram more than a source holds")
            << announcing(firstImageBytes + most * 1422ull, most + 1) << "RaUdP";
    }
    void headerAndLengthChecks()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, loggedText);
        BinaryInputBuffer buffer(1000, nullptr);
        QSignalSpy delivered(&buffer, &BinaryInputBuffer::useBinaryMessage);
        // These have to come before the call that prints. They also check: an ignored message that
        // never appears fails the test.
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 82");
        QTest::ignoreMessage(QtDebugMsg, "Wrong HEADER of binary datagram: ");
        buffer.processDatagram(datagram);
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpErrorCount(82), 1);
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), 1);
        QCOMPARE(recorder->calls.size(), 1);
        QCOMPARE(recorder->calls.at(0).code, 82);
        QCOMPARE(recorder->calls.at(0).text, loggedText);
        // A refused datagram must not open a record, which would later expire and be counted a
        // second time as a lost image.
        QCOMPARE(buffer.imageCount(), 0);
        QCOMPARE(delivered.count(), 0);
    }

    // All rows pass the header checks; the deliveries tell whether the datagram also completed an
    // image from a connected source.
    void acceptedHeaders_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("deliveries");
        const QByteArray descriptor = binaryDescriptor(0, "abc");
        QTest::newRow("destination XXXXXX") << binaryHeader(BinaryFields()) + descriptor << 1;
        BinaryFields f;
        f.destination = "SD0109";
        QTest::newRow("destination SD0109") << binaryHeader(f) + descriptor << 1;
        f = BinaryFields();
        f.source = "sd0108";
        // The form is valid, so no error is raised, but only "SD0108" in capitals is connected.
        // The datagram is dropped in silence.
        QTest::newRow("source sd0108, not connected") << binaryHeader(f) + descriptor << 0;
        f = BinaryFields();
        // The token takes five of its six bytes; what stands in the sixth is not checked.
        f.afterToken = 0x41;
        QTest::newRow("RaUdP then 0x41") << binaryHeader(f) + descriptor << 1;
        f = BinaryFields();
        f.sequence = 2;
        f.count = 2;
        // Only a first datagram needs a descriptor. This one opens an image whose beginning has
        // not come, so nothing is delivered.
        QTest::newRow("later datagram of 38 bytes") << binaryHeader(f) << 0;
        const int firstImageBytes = 1422 - descriptor.size();
        f = BinaryFields();
        f.count = 0;
        QTest::newRow("count 0 for one datagram")
            << binaryHeader(f) + binaryDescriptor(firstImageBytes, "abc") + patternImage(firstImageBytes) << 1;
        const quint32 most = quint32(BinaryInputBuffer::bytesHeldPerSource / 1460);
        // The fields still hold the count 0 of the row before, which is replaced here. Only the
        // first of many datagrams arrives, hence no delivery.
        f.count = most;
        QTest::newRow("true count of the largest image a source holds")
            << binaryHeader(f) + binaryDescriptor(firstImageBytes + (most - 1) * 1422ull, "abc")
                   + patternImage(firstImageBytes)
            << 0;
    }
    void acceptedHeaders()
    {
        QFETCH(QByteArray, datagram);
        BinaryInputBuffer buffer(1000, nullptr);
        QSignalSpy delivered(&buffer, &BinaryInputBuffer::useBinaryMessage);
        buffer.processDatagram(datagram);
        // Asks the check directly as well, since a datagram dropped for its source looks the same
        // from outside as one that was ignored.
        QVERIFY(BinaryDatagramHeader::isAcceptable(datagram));
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), 0);
        QVERIFY(recorder->calls.isEmpty());
        QTEST(delivered.count(), "deliveries");
    }
};

QTEST_MAIN(TestBinaryDatagram)
#include "tst_binarydatagram.moc"
