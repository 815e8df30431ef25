/*
 * Packs the same pattern image before and after a display connects and compares the datagram lists
 * the controller emits. The spy keeps the emissions in order, so index 0 is the send without a
 * display and indexes 1 and 2 are the pair sent after it. The identity and the list of SFIs are
 * shared instances, so initTestCase has to install the identity before the test function reads
 * them.
 */
#include <QtTest>

#include "CommsFixtures.h"
#include "comms/BinaryDatagramHeader.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "core/SystemInformation.h"

// A one-channel junction box with the internal link layout sends each image twice once a display is
// connected: to the internal interface with the paired SFI and to the other with its own SFI.
class TestBinaryTransferHdx100 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        auto* identity = new SystemInformation("JB", "JB", "WINDOWS", "HDX100", "SD", "161");
        identity->localLinkMode = true;
        QVERIFY(SystemInformation::installForTesting(identity));
    }

    void secondCopyOnceADisplayIsConnected()
    {
        ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
        QCOMPARE(sfis->getPairedSfi(), QString("TL9998"));
        QCOMPARE(sfis->getLocalSfi(), QString("SD0108"));
        BinaryTransmissionController controller;
        // Starting at 41 makes the numbering visible: the first send takes 41, the second takes 42
        // for both of its copies, and 43 is left for the next image.
        controller.setNextBlockId(41);
        QSignalSpy sent(&controller, &BinaryTransmissionController::sendDatagrams);

        controller.packBinaryMessageForSending(patternImage(2000), "i", 1);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(1).toBool(), true);

        sfis->connectSfi("SD0109");
        QVERIFY(sfis->isDisplayConnected());
        controller.packBinaryMessageForSending(patternImage(2000), "i", 1);
        QCOMPARE(sent.count(), 3);
        const QByteArrayList internal = sent.at(1).at(0).value<QByteArrayList>();
        const QByteArrayList external = sent.at(2).at(0).value<QByteArrayList>();
        QCOMPARE(sent.at(1).at(1).toBool(), true);
        QCOMPARE(sent.at(2).at(1).toBool(), false);
        QCOMPARE(internal.size(), 2);
        QCOMPARE(external.size(), 2);
        BinaryFields fields;
        // Both copies are expected to carry the same block id, so one set of fields serves both
        // comparisons and only the source SFI is changed between them.
        fields.blockId = 42;
        fields.channel = 1;
        fields.source = "TL9998";
        QCOMPARE(internal, QByteArrayList(imageDatagrams(patternImage(2000), "i", fields)));
        fields.source = "SD0108";
        QCOMPARE(external, QByteArrayList(imageDatagrams(patternImage(2000), "i", fields)));
        QCOMPARE(controller.getNextBlockId(), 43u);
    }
};

QTEST_MAIN(TestBinaryTransferHdx100)
#include "tst_binarytransferhdx100.moc"
