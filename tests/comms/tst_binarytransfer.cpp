/*
 * Drives a BinaryTransmissionController with datagrams built by the helpers and watches what its
 * input buffer delivers, holds and reports as lost. Each test gets a new controller, while the
 * error counters, the recorder and the connected SFI are shared and reset or set up around it.
 * Time passes only through tick(), which makes expiry exact to the tick. The last tests turn to
 * sending: the source and block id that packed images carry, and the output buffer, which ages its
 * records. Unless a test sets them, the fields are block id 7, source "SD0108" and channel byte 2.
 */
#include <QtTest>

#include <memory>

#include "CommsFixtures.h"
#include "NamedChild.h"
#include "comms/BinaryDatagramHeader.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryOutputBuffer.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "logging/CommunicationsLogging.h"

// Reassembly of received images from the connected junction box ("SD0108") and cutting of images to send.
// The buffer's tick is called by the test.
class TestBinaryTransfer : public QObject
{
    Q_OBJECT
private:
    RecordingInputErrorLogger* recorder = nullptr;
    CommunicationsLogging* logs = nullptr;
    std::unique_ptr<BinaryTransmissionController> controller;
    // Taken from the current test's controller in init; between cleanup and the next init it must
    // not be used.
    BinaryInputBuffer* input = nullptr;
    std::unique_ptr<QSignalSpy> delivered;

    // The order lists indexes into the datagrams, from 0, and may skip or repeat them to play loss
    // and duplicates.
    void receive(const QList<QByteArray>& datagrams, const QList<int>& order)
    {
        for (int index : order)
            controller->processRecievedBinaryDatagram(datagrams.at(index));
    }
    // Calls the slot by name, so a renamed slot shows only at run time, through the QVERIFY. The
    // buffer's real timer needs an event loop, which these tests do not run, so it adds no ticks
    // of its own.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QVERIFY(QMetaObject::invokeMethod(input, "imageTimeout"));
    }
    int binaryErrors(int code) const { return ErrorLogger::instance()->getBinaryOverUdpErrorCount(code); }

    // A Qt message handler is a plain function and cannot carry a list with it, so the target is
    // kept here. It must be set before captureLine is installed and cleared only after the former
    // handler is back, as captureLine does not check it.
    static inline QStringList* capturedLines = nullptr;
    static void captureLine(QtMsgType, const QMessageLogContext&, const QString& text) { capturedLines->append(text); }

private slots:
    void initTestCase()
    {
        recorder = new RecordingInputErrorLogger;
        logs = new CommunicationsLogging(recorder);
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
    }
    void cleanupTestCase() { delete logs; }

    void init()
    {
        ErrorLogger::instance()->resetAllCounters();
        recorder->calls.clear();
        // A new controller starts without images in progress and without remembered block ids, so
        // the tests can all use block id 7.
        controller = std::make_unique<BinaryTransmissionController>();
        input = controller->getBinaryInputBuffer();
        delivered = std::make_unique<QSignalSpy>(input, &BinaryInputBuffer::useBinaryMessage);
    }
    void cleanup()
    {
        // The spy goes before the buffer it listens to.
        delivered.reset();
        controller.reset();
    }

    // The other tests tick by hand, so this is the one place that ties ticks to seconds: an image
    // dropped at its fifth tick is given up after about five.
    void buffersTickEverySecond()
    {
        // The casts give both pointers one type, which the braced list needs. Each buffer has to
        // name its timer "imageTimer".
        for (QObject* buffer : {static_cast<QObject*>(input), static_cast<QObject*>(controller->getBinaryOutputBuffer())}) {
            auto* timer = NAMED_CHILD(QTimer, buffer, "imageTimer");
            QVERIFY(timer->isActive());
            QVERIFY(!timer->isSingleShot());
            QCOMPARE(timer->interval(), 1000);
        }
    }

    // The delivered channel is the channel byte less one, so byte 0 comes out as -1 and is
    // delivered all the same.
    void wholeImageDeliveredOnce_data()
    {
        QTest::addColumn<int>("channelByte");
        QTest::addColumn<int>("channel");
        QTest::newRow("channel byte 2") << 2 << 1;
        QTest::newRow("channel byte 1") << 1 << 0;
        QTest::newRow("channel byte 0") << 0 << -1;
    }
    void wholeImageDeliveredOnce()
    {
        QFETCH(int, channelByte);
        BinaryFields fields;
        fields.channel = quint8(channelByte);
        const QByteArray image = patternImage(5000);
        const QList<QByteArray> datagrams = imageDatagrams(image, "ping info", fields);
        // "ping info" makes a descriptor of 48 bytes, leaving 1374 image bytes in the first
        // datagram. The other 3626 need three more.
        QCOMPARE(datagrams.size(), 4);
        receive(datagrams, {0, 1, 2, 3});
        QCOMPARE(delivered->count(), 1);
        QCOMPARE(delivered->at(0).at(0).toByteArray(), image);
        QCOMPARE(delivered->at(0).at(1).toString(), QString("ping info"));
        QTEST(delivered->at(0).at(2).toInt(), "channel");
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), 0);
        // A complete image keeps its record until the next tick, which removes it without counting
        // a loss.
        tick();
        QCOMPARE(input->imageCount(), 0);
    }

    void datagramsTakenInOrderOnly()
    {
        const QList<QByteArray> datagrams = imageDatagrams(patternImage(3000), "x", BinaryFields());
        QCOMPARE(datagrams.size(), 3);
        // The third datagram comes while the second is awaited and is dropped, not kept for later.
        // The second place must stay empty, as getDatagram counts from 0.
        receive(datagrams, {0, 2});
        QCOMPARE(input->getDatagram(7, 1), QByteArray());
        receive(datagrams, {1});
        // All three datagrams have arrived by now, but the third came too early and has to be sent
        // again.
        QCOMPARE(delivered->count(), 0);
        receive(datagrams, {2});
        QCOMPARE(delivered->count(), 1);
        QCOMPARE(delivered->at(0).at(0).toByteArray(), patternImage(3000));
        // Still readable after the delivery, because no tick has removed the record yet.
        QCOMPARE(input->getDatagram(7, 2), datagrams.at(2));
    }

    void incompleteImageDroppedAtItsFifthTick()
    {
        const QList<QByteArray> datagrams = imageDatagrams(patternImage(3000), "x", BinaryFields());
        receive(datagrams, {0, 1});
        // Four ticks leave the image in place and the error count at 0; the next one drops it.
        tick(4);
        QVERIFY(input->containsImage(7));
        QCOMPARE(binaryErrors(81), 0);
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 81");
        QTest::ignoreMessage(QtDebugMsg, "Missing datagram error!");
        tick();
        QVERIFY(!input->containsImage(7));
        QCOMPARE(binaryErrors(81), 1);
        // A lost image is counted but not passed to the input error log, unlike a wrong header or
        // a wrong size.
        QVERIFY(recorder->calls.isEmpty());
        QCOMPARE(delivered->count(), 0);
    }

    void lostFirstDatagramExpiresOnce()
    {
        const QList<QByteArray> datagrams = imageDatagrams(patternImage(3000), "x", BinaryFields());
        // Any datagram of an unknown image opens a record, not only the first. The place of the
        // first stays empty, so the image cannot complete.
        receive(datagrams, {1, 2});
        QCOMPARE(input->imageCount(), 1);
        QCOMPARE(input->getDatagram(7, 0), QByteArray());
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 81");
        QTest::ignoreMessage(QtDebugMsg, "Missing datagram error!");
        // Two datagrams arrived, yet the loss is counted once, as it belongs to the image.
        tick(5);
        QCOMPARE(binaryErrors(81), 1);
        QCOMPARE(input->imageCount(), 0);
    }

    // A datagram of an image already delivered, before or after the tick, delivers nothing and leaves no
    // record, however many other images were delivered meanwhile (two channels of echogram, raw and
    // filtered data come to some 64 images a second); five ticks after the delivery the block id is
    // forgotten and taken as a new image, and so it is once the ids remembered reach their bound.
    void repeatOfADeliveredImageIsNotDeliveredAgain_data()
    {
        QTest::addColumn<int>("ticksBetween");
        QTest::addColumn<int>("imagesBetween");
        QTest::addColumn<int>("deliveries");
        QTest::newRow("before the tick") << 0 << 0 << 1;
        QTest::newRow("after the tick") << 1 << 0 << 1;
        QTest::newRow("four ticks later") << 4 << 0 << 1;
        QTest::newRow("five ticks later") << 5 << 0 << 2;
        QTest::newRow("four ticks and 300 images later") << 4 << 300 << 1;
        QTest::newRow("as many images later as ids are remembered")
            << 4 << BinaryInputBuffer::finishedBlocksRemembered << 2;
    }
    void repeatOfADeliveredImageIsNotDeliveredAgain()
    {
        QFETCH(int, ticksBetween);
        QFETCH(int, imagesBetween);
        const QList<QByteArray> datagrams = imageDatagrams(patternImage(2000), "x", BinaryFields());
        QCOMPARE(datagrams.size(), 2);
        // The last index is the repeat that comes before any tick.
        receive(datagrams, {0, 1, 1});
        QCOMPARE(delivered->count(), 1);
        BinaryFields other;
        // Spreads the other images evenly over the ticks: 300 images over four ticks are 75 before
        // each. With no ticks the loop body never runs, so there is no division by zero. All of
        // them are sent by the last tick, since the bound then equals imagesBetween.
        for (int sent = 0, t = 1; t <= ticksBetween; ++t) {
            for (; sent < imagesBetween * t / ticksBetween; ++sent) {
                // Ids from 1000 on stay clear of the 7 under test.
                other.blockId = quint32(1000 + sent);
                receive(imageDatagrams(patternImage(100), "other", other), {0});
            }
            tick();
        }
        // The other images are single datagrams and each is delivered, which also fills the memory
        // of finished block ids.
        QCOMPARE(delivered->count(), 1 + imagesBetween);
        // A late repeat of the last datagram, then the whole image once more.
        receive(datagrams, {1, 0, 1});
        // The information tells the image under test from the others, and a second delivery must
        // match the first in every argument.
        int deliveries = 0;
        for (const QList<QVariant>& image : qAsConst(*delivered)) {
            if (image.at(1).toString() == "x") {
                QCOMPARE(image, delivered->first());
                ++deliveries;
            }
        }
        QTEST(deliveries, "deliveries");
        // Had a repeat left a record behind, these ticks would drop it and count a loss, so the
        // zero below covers that case too.
        tick(5);
        QCOMPARE(input->imageCount(), 0);
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), 0);
    }

    // Images whose datagrams come interleaved, four in progress on each of two channels: all complete.
    void interleavedImagesAllComplete()
    {
        // Four images on each channel is just what the buffer holds per source and channel; a
        // fifth would push out the oldest.
        QList<QList<QByteArray>> images;
        for (int i = 0; i < 8; ++i) {
            BinaryFields fields;
            fields.blockId = quint32(20 + i);
            fields.channel = quint8(1 + i % 2);
            images << imageDatagrams(patternImage(3000 + i), QByteArray::number(i), fields);
            QCOMPARE(images.last().size(), 3);
        }
        // The outer loop runs over the datagrams, so all eight images are open before any gets its
        // second one. They complete in the order of their numbers, which the checks below rely on.
        for (int datagram = 0; datagram < 3; ++datagram) {
            for (const QList<QByteArray>& image : qAsConst(images))
                controller->processRecievedBinaryDatagram(image.at(datagram));
        }
        QCOMPARE(delivered->count(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(delivered->at(i).at(0).toByteArray(), patternImage(3000 + i));
            QCOMPARE(delivered->at(i).at(1).toString(), QString::number(i));
            QCOMPARE(delivered->at(i).at(2).toInt(), i % 2);
        }
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), 0);
    }

    // A flood of first datagrams, each of a new four-datagram image: the buffer holds at most four images
    // in progress per source and channel and sixteen in all, and drops the oldest as lost (error 81) for
    // each one beyond. An image in progress on a channel the flood leaves alone still completes.
    void floodOfNewImagesHoldsAFewInProgress_data()
    {
        // The figures follow from 201 images, the earlier one and 200 of the flood. On one channel
        // 4 stay and 197 are lost. On another channel the earlier one stays beside 4 of the flood,
        // and 196 are lost. With a channel each the total of 16 decides, and 185 are lost.
        QTest::addColumn<int>("floodChannel"); // -1: channel byte i of the i-th flood datagram
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("earlierDelivered");
        QTest::newRow("same channel") << 2 << 4 << 197 << 0;
        QTest::newRow("other channel") << 1 << 5 << 196 << 1;
        QTest::newRow("a channel byte each") << -1 << 16 << 185 << 0;
    }
    void floodOfNewImagesHoldsAFewInProgress()
    {
        QFETCH(int, floodChannel);
        QFETCH(int, lost);
        const QList<QByteArray> earlier = imageDatagrams(patternImage(3000), "earlier", BinaryFields());
        receive(earlier, {0});
        QStringList debugLines;
        // Two lines are printed for each loss, hundreds in all, so they are collected and counted
        // instead of being announced one by one.
        capturedLines = &debugLines;
        const QtMessageHandler previous = qInstallMessageHandler(captureLine);
        BinaryFields flood;
        int mostHeld = 0;
        for (int i = 0; i < 200; ++i) {
            flood.blockId = quint32(1000 + i);
            flood.channel = quint8(floodChannel < 0 ? i : floodChannel);
            // Only the first of four datagrams is sent, so no image of the flood can complete and
            // free its place.
            controller->processRecievedBinaryDatagram(imageDatagrams(patternImage(5000), "flood", flood).first());
            // Measured after each datagram, as the bound has to hold throughout the flood and not
            // only at its end.
            mostHeld = qMax(mostHeld, input->imageCount());
        }
        qInstallMessageHandler(previous);
        capturedLines = nullptr;
        QTEST(mostHeld, "held");
        QTEST(input->imageCount(), "held");
        // Block 1199 is the last of the flood: it is the oldest image that goes, not the newcomer.
        QVERIFY(input->containsImage(1199));
        QCOMPARE(binaryErrors(81), lost);
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), lost);
        QCOMPARE(debugLines.size(), 2 * lost);
        QCOMPARE(debugLines.filter(QRegularExpression("^Binary over udp error type: 81$")).size(), lost);
        QCOMPARE(debugLines.filter(QRegularExpression("^Missing datagram error!$")).size(), lost);
        QVERIFY(recorder->calls.isEmpty());
        QCOMPARE(delivered->count(), 0);

        // The rest of the earlier image: when it was dropped, its second datagram opens a new record, for which
        // the oldest in progress makes room.
        QFETCH(int, earlierDelivered);
        if (!earlierDelivered) {
            QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 81");
            QTest::ignoreMessage(QtDebugMsg, "Missing datagram error!");
        }
        receive(earlier, {1, 2});
        QCOMPARE(delivered->count(), earlierDelivered);
        // A dropped earlier image costs one more loss, that of the image pushed out by its
        // returning second datagram. If it was still held, it completes and nothing is added.
        QCOMPARE(binaryErrors(81), lost + 1 - earlierDelivered);
        if (earlierDelivered)
            QCOMPARE(delivered->at(0).at(0).toByteArray(), patternImage(3000));
    }

    // Images of 300 datagrams, on channels of their own: the connected source holds two of them at once. A
    // third makes room by removing the complete image, else by dropping the oldest in progress as lost. The
    // images held still complete.
    void bytesHeldPerSourceAreBounded_data()
    {
        QTest::addColumn<bool>("firstComplete");
        QTest::addColumn<int>("lost");
        QTest::addColumn<QList<int>>("held");
        QTest::newRow("first image in progress") << false << 1 << QList<int>{2, 3};
        QTest::newRow("first image complete") << true << 0 << QList<int>{2, 3};
    }
    void bytesHeldPerSourceAreBounded()
    {
        QFETCH(bool, firstComplete);
        QFETCH(QList<int>, held);
        // The largest image of 300 datagrams, less a byte per image number to tell the images apart.
        const int largest = 1422 - binaryDescriptor(0, "big").size() + 299 * 1422;
        // Block id and channel byte are both the image's number. The separate channels keep the
        // limit of four images per channel out of play, so only the bytes held can force a drop.
        QList<QList<QByteArray>> images;
        for (int i = 1; i <= 3; ++i) {
            BinaryFields fields;
            fields.blockId = quint32(i);
            fields.channel = quint8(i);
            images << imageDatagrams(patternImage(largest - i), "big", fields);
            QCOMPARE(images.last().size(), 300);
        }
        QStringList debugLines;
        capturedLines = &debugLines;
        const QtMessageHandler previous = qInstallMessageHandler(captureLine);
        // Either all 300 datagrams or just the first, so that the first image is complete or in
        // progress when the third arrives.
        for (const QByteArray& datagram : firstComplete ? images.at(0) : images.at(0).mid(0, 1))
            controller->processRecievedBinaryDatagram(datagram);
        controller->processRecievedBinaryDatagram(images.at(1).at(0));
        // With the first image in progress only three datagrams have come, and still one image
        // must go. The buffer therefore counts the datagrams an image announces, not those
        // received.
        controller->processRecievedBinaryDatagram(images.at(2).at(0));
        qInstallMessageHandler(previous);
        capturedLines = nullptr;
        QTEST(binaryErrors(81), "lost");
        QTEST(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), "lost");
        QCOMPARE(debugLines.filter("Missing datagram error!").size(), binaryErrors(81));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(input->containsImage(quint32(i)), held.contains(i));
        QCOMPARE(delivered->count(), firstComplete ? 1 : 0);

        // Drops the delivery of the first image, if there was one, so that the indexes below match
        // the list of images held.
        delivered->clear();
        for (int i : held) {
            for (const QByteArray& datagram : images.at(i - 1).mid(1))
                controller->processRecievedBinaryDatagram(datagram);
        }
        // The images are finished one after the other, so the deliveries follow the order of the
        // list.
        QCOMPARE(delivered->count(), held.size());
        for (int i = 0; i < held.size(); ++i)
            QCOMPARE(delivered->at(i).at(0).toByteArray(), patternImage(largest - held.at(i)));
        // Total and losses agree, so making room raised no error of another kind.
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpTotalErrorCount(), binaryErrors(81));
    }

    // Delivery follows completion and not the start: the second image begins later but gets its
    // last datagram first.
    void twoBlocksFillSideBySide()
    {
        BinaryFields other;
        other.blockId = 8;
        other.channel = 1;
        const QList<QByteArray> first = imageDatagrams(patternImage(3000), "first", BinaryFields());
        // The shift by three bytes sets this image's data apart from the first one's, so a
        // datagram filed under the wrong block shows in the comparison.
        const QList<QByteArray> second = imageDatagrams(patternImage(2900).mid(3), "second", other);
        controller->processRecievedBinaryDatagram(first.at(0));
        controller->processRecievedBinaryDatagram(second.at(0));
        controller->processRecievedBinaryDatagram(first.at(1));
        controller->processRecievedBinaryDatagram(second.at(1));
        QCOMPARE(input->imageCount(), 2);
        controller->processRecievedBinaryDatagram(second.at(2));
        controller->processRecievedBinaryDatagram(first.at(2));
        QCOMPARE(delivered->count(), 2);
        QCOMPARE(delivered->at(0).at(1).toString(), QString("second"));
        QCOMPARE(delivered->at(0).at(0).toByteArray(), patternImage(2900).mid(3));
        QCOMPARE(delivered->at(0).at(2).toInt(), 0);
        QCOMPARE(delivered->at(1).at(1).toString(), QString("first"));
        QCOMPARE(delivered->at(1).at(0).toByteArray(), patternImage(3000));
    }

    void sizeMismatchReportedNotDelivered()
    {
        // The descriptor announces 501 bytes and 500 follow. Both sizes need one datagram, so the
        // count is right and the header check lets it through; the fault appears only when the
        // image is joined.
        const QList<QByteArray> datagrams = imageDatagrams(patternImage(500), "x", BinaryFields(), 501);
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 80");
        QTest::ignoreMessage(QtDebugMsg, "Wrong size of binary image: 500 != 501");
        receive(datagrams, {0});
        QCOMPARE(binaryErrors(80), 1);
        QCOMPARE(recorder->calls.size(), 1);
        QCOMPARE(recorder->calls.at(0).code, 80);
        // The logged text is the datagram's token, as for header errors.
        QCOMPARE(recorder->calls.at(0).text, QString("RaUdP"));
        QCOMPARE(delivered->count(), 0);
        // A repeat of the refused image is not reported again.
        receive(datagrams, {0});
        // The refused image counts as finished, so its repeat neither opens a new record nor
        // raises the error again.
        QCOMPARE(binaryErrors(80), 1);
        QCOMPARE(recorder->calls.size(), 1);
        // One tick is enough, as for a delivered image; an image in progress would stay until its
        // fifth.
        tick();
        QCOMPARE(input->imageCount(), 0);
    }

    // These datagrams are well formed but not meant for this receiver, so they are dropped without
    // an error. SFIs are compared with their case, which is why "sd0108" is a stranger here.
    void otherSourcesAndTypesLeaveNoTrace_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("messageType");
        QTest::newRow("SD0107") << QByteArray("SD0107") << 1;
        QTest::newRow("sd0108") << QByteArray("sd0108") << 1;
        QTest::newRow("message type 2") << QByteArray("SD0108") << 2;
    }
    void otherSourcesAndTypesLeaveNoTrace()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, messageType);
        BinaryFields fields;
        fields.source = source;
        fields.messageType = quint16(messageType);
        // This token asks for an acknowledgement, so the empty signal spy shows that the datagrams
        // were dropped before that step.
        fields.token = "RrUdP";
        QSignalSpy acks(input, &BinaryInputBuffer::emitBinaryAckSignal);
        receive(imageDatagrams(patternImage(2000), "x", fields), {0, 1});
        // Five ticks would turn a record left by mistake into a counted loss.
        tick(5);
        QCOMPARE(delivered->count(), 0);
        QCOMPARE(acks.count(), 0);
        QCOMPARE(input->imageCount(), 0);
        QCOMPARE(ErrorLogger::instance()->getUdpTotalErrorCount(), 0);
        QVERIFY(recorder->calls.isEmpty());
    }

    // The signal carries the whole datagram, and asking for an acknowledgement does not hold up
    // the delivery.
    void acknowledgedTokenAsksForAnAcknowledgement()
    {
        BinaryFields fields;
        fields.token = "RrUdP";
        const QList<QByteArray> datagrams = imageDatagrams(patternImage(100), "x", fields);
        QSignalSpy acks(input, &BinaryInputBuffer::emitBinaryAckSignal);
        QTest::ignoreMessage(QtDebugMsg, "BinaryTransmissionController::formAckedHeader not implemented properly!");
        receive(datagrams, {0});
        QCOMPARE(acks.count(), 1);
        QCOMPARE(acks.at(0).at(0).toByteArray(), datagrams.at(0));
        QCOMPARE(delivered->count(), 1);
        QCOMPARE(delivered->at(0).at(0).toByteArray(), patternImage(100));
    }

    void zeroDatagramCountCountsAsOne()
    {
        BinaryFields fields;
        QByteArray datagram = imageDatagrams(patternImage(100), "x", fields).at(0);
        // The count lies at offset 32, behind the 28 common bytes and the four of the sequence
        // number.
        datagram.replace(32, 4, bigEndian(0, 4));
        receive({datagram}, {0});
        QCOMPARE(delivered->count(), 1);
    }

    // The source written into the header is this unit's own SFI, "SD0109", and not that of the
    // connected box "SD0108".
    void packedImageCarriesThePairedSfi()
    {
        const QByteArray image = patternImage(3000);
        controller->setNextBlockId(0x11223344);
        QSignalSpy sent(controller.get(), &BinaryTransmissionController::sendDatagrams);
        controller->packBinaryMessageForSending(image, "abc", 2);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(1).toBool(), true);
        BinaryFields fields;
        fields.source = ListOfSfisOnNetwork::instance()->getPairedSfi().toLatin1();
        QCOMPARE(fields.source, QByteArray("SD0109"));
        fields.blockId = 0x11223344;
        QCOMPARE(sent.at(0).at(0).value<QByteArrayList>(), QByteArrayList(imageDatagrams(image, "abc", fields)));
        // The id set is the one used, and packing an image moves it on by one.
        QCOMPARE(controller->getNextBlockId(), 0x11223345u);
    }

    void blockIdWrapsAfterTheLargest()
    {
        // The largest value of 32 bits; adding one gives 0, which is a valid block id like any
        // other.
        controller->setNextBlockId(4294967295u);
        QSignalSpy sent(controller.get(), &BinaryTransmissionController::sendDatagrams);
        // Without a channel argument the channel byte is 0.
        controller->packBinaryMessageForSending("a", "i");
        controller->packBinaryMessageForSending("b", "i");
        QCOMPARE(sent.count(), 2);
        const QByteArray first = sent.at(0).at(0).value<QByteArrayList>().at(0);
        const QByteArray second = sent.at(1).at(0).value<QByteArrayList>().at(0);
        QCOMPARE(BinaryDatagramHeader::readBlockId(first), 4294967295u);
        QCOMPARE(BinaryDatagramHeader::readBlockId(second), 0u);
        QCOMPARE(BinaryDatagramHeader::readChannel(first), 0);
    }

    void outputBufferOnlyAgesItsRecords()
    {
        BinaryOutputBuffer* output = controller->getBinaryOutputBuffer();
        QSignalSpy resent(output, &BinaryOutputBuffer::resendSegments);
        BinaryImage waiting(BinaryDatagramHeader(1, 0, "SD0109", 1, 1, "XXXXXX", "RaUdP", 1), "abc", "i");
        BinaryImage acknowledged(BinaryDatagramHeader(2, 0, "SD0109", 1, 1, "XXXXXX", "RaUdP", 1), "abc", "i");
        // One flag for each datagram, and this image has one. With all flags set it has nothing
        // left to wait for.
        acknowledged.acknowledged = {true};
        output->addImage(waiting);
        output->addImage(acknowledged);
        QVERIFY(output->getImage(1));
        QVERIFY(!output->getImage(3));
        QCOMPARE(output->imageCount(), 2);
        // The slot is named imageTimedOut here, while that of the input buffer is imageTimeout.
        // This tick removes the acknowledged image and ages the other.
        QVERIFY(QMetaObject::invokeMethod(output, "imageTimedOut"));
        QCOMPARE(output->imageCount(), 1);
        QCOMPARE(output->getImage(1)->ticks, 1);
        // Twenty more ticks show that an unacknowledged image neither expires nor asks for
        // resending; it stays until removeImage is called for it.
        for (int i = 0; i < 20; ++i)
            QVERIFY(QMetaObject::invokeMethod(output, "imageTimedOut"));
        QCOMPARE(output->imageCount(), 1);
        QCOMPARE(resent.count(), 0);
        output->removeImage(1);
        QCOMPARE(output->imageCount(), 0);
    }
};

// The class is declared in a source file and not in a header, so the code moc generates for it has
// to be included below.
QTEST_MAIN(TestBinaryTransfer)
#include "tst_binarytransfer.moc"
