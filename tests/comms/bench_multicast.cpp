/*
 * Measures how many datagrams get from a real socket to the end of the receiving chain at rising
 * send rates. initTestCase builds one chain that both tests share: the socket reader emits a
 * signal per kind of datagram, and queued connections carry it to the sentence or the binary
 * controller. Because they are queued, nothing is counted until this thread processes events. Each
 * round sets its counter to zero, sends a prepared list and compares what arrived with what was
 * sent.
 */
#include <QtTest>

#include <atomic>

#include "CommsFixtures.h"
#include "MulticastFixtures.h"
#include "PacedSender.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "core/EthernetInterfaces.h"
#include "logging/CommunicationsLogging.h"

// The whole receiving road on real multicast, wired as the application core wires it: a paced sender thread
// writes one-line datagrams of the connected "SD0108" to the unit's group, and the datagrams that reach
// parse are counted; then binary images through to useBinaryMessage. Run inside a private network
// namespace: tests/run_in_netns.sh bench_multicast
class BenchMulticast : public QObject
{
    Q_OBJECT
private:
    // Null until initTestCase gets to them, so the deletes in cleanupTestCase do no harm if it
    // stops early.
    EthernetInterfaces* interfaces = nullptr;
    Udp61162450Controller* transport = nullptr;
    socketInterface* sockets = nullptr;
    CommunicationsLogging* logs = nullptr;
    // Receive buffer size in bytes as reported for the sentence socket; it decides whether the
    // loss at 10,000 datagrams/s is judged.
    int granted = 0;

private slots:
    void initTestCase()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "run inside a private network namespace: tests/run_in_netns.sh");
        // Lets everything but debug messages through, as printing those would slow the receiving
        // thread that is being measured.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtInfoMsg || type >= QtWarningMsg)
                fprintf(stderr, "%s\n", qPrintable(text));
        });
        logs = new CommunicationsLogging;
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        interfaces = new EthernetInterfaces(nullptr, "lo");
        transport = new Udp61162450Controller(interfaces);
        sockets = new socketInterface(transport);
        connect(sockets, &socketInterface::recievedMessage, transport->getNmeaOverUdpController(),
                &NmeaOverUdpController::processReceivedDatagram, Qt::QueuedConnection);
        connect(sockets, &socketInterface::recievedBinaryMessage, transport->getBinaryTransmissionController(),
                &BinaryTransmissionController::processRecievedBinaryDatagram, Qt::QueuedConnection);
        transport->setNmeaGroupAddress("239.192.0.4", 60004);
        sockets->init();
        sockets->setReadingEnabled(true);
        // The first read after the start discards what has queued up. Done here, it cannot take
        // datagrams from the first round, which would then count as lost.
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        granted = reportReceiveBuffer(transport->getNmeaSocket());
    }
    void cleanupTestCase()
    {
        // Reverse order of creation: the reader was given the transport, and the transport the
        // interfaces.
        delete sockets;
        delete transport;
        delete interfaces;
        delete logs;
    }

    void sentenceDatagramsToParse()
    {
        std::atomic<int> parsed{0};
        connect(transport->getNmeaOverUdpController()->getInputBuffer(), &NmeaInputBuffer::parse, this,
                [&parsed] { ++parsed; });
        const QByteArrayList datagrams = sentenceDatagrams(100000);
        double best = 0;
        int lostAtTenThousand = -1;
        // A rate of 0 means unpaced, as fast as the sender can write.
        for (double rate : {10000.0, 20000.0, 50000.0, 100000.0, 200000.0, 0.0}) {
            parsed = 0;
            double seconds = 0;
            const int arrived = paced(datagrams, rate, "239.192.0.4", 60004, parsed, datagrams.size(), &seconds);
            const int lost = datagrams.size() - arrived;
            qInfo("paced at %s datagrams/s: %d of %d reached parse, %d lost, %.0f datagrams/s through",
                  rate > 0 ? qPrintable(QString::number(rate, 'f', 0)) : "unpaced", arrived, datagrams.size(), lost,
                  arrived / seconds);
            if (rate == 10000.0)
                lostAtTenThousand = lost;
            // The unpaced round never counts, since 0 is not above the starting value. A higher
            // rate without loss wins even if a lower one lost some; 0 is printed when each paced
            // round had losses.
            if (lost == 0 && rate > best)
                best = rate;
        }
        qInfo("highest paced rate with no loss: %.0f datagrams/s", best);
        // QSKIP leaves the function, so it has to come after the rounds and their report.
        if (granted < 2 * 1024 * 1024)
            QSKIP("receive buffer below 2 MB: the loss at 10,000 datagrams/s is reported above, not judged");
        QCOMPARE(lostAtTenThousand, 0);
    }

    void binaryImagesToUseBinaryMessage()
    {
        std::atomic<int> images{0};
        connect(transport->getBinaryTransmissionController()->getBinaryInputBuffer(),
                &BinaryInputBuffer::useBinaryMessage, this, [&images] { ++images; });
        const QByteArray image = patternImage(8000);
        int perImage = 0;
        int round = 0;
        for (double rate : {20000.0, 50000.0, 0.0}) {
            // Block ids of their own in each round: the unit takes an id seen within its last 5 ticks for a
            // repeat of that image.
            QByteArrayList datagrams;
            BinaryFields fields;
            for (int i = 0; i < 2000; ++i) {
                // Round 0 uses the ids 1 to 2000, round 1 2001 to 4000, round 2 4001 to 6000.
                fields.blockId = quint32(round * 2000 + i + 1);
                // 8000 bytes and the descriptor make six datagrams of up to 1422 bytes of content,
                // so a round sends 12,000.
                const QList<QByteArray> parts = imageDatagrams(image, "info", fields);
                perImage = parts.size();
                datagrams += parts;
            }
            ++round;
            images = 0;
            double seconds = 0;
            // Waits for 2000 images, not for datagrams: one lost datagram costs its whole image.
            const int arrived = paced(datagrams, rate, "239.192.0.24", 60024, images, 2000, &seconds);
            // The rate through counts the datagrams of delivered images; those of incomplete ones
            // are left out.
            qInfo("binary, paced at %s datagrams/s: %d of 2000 images (%d datagrams each), %.0f datagrams/s through",
                  rate > 0 ? qPrintable(QString::number(rate, 'f', 0)) : "unpaced", arrived, perImage,
                  arrived * perImage / seconds);
        }
    }
};

// Provides the QCoreApplication whose event processing the queued connections need, without a
// display.
QTEST_GUILESS_MAIN(BenchMulticast)
#include "bench_multicast.moc"
