#include <QtTest>

#include <atomic>

#include "MulticastFixtures.h"
#include "PacedSender.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaController.h"
#include "comms/NmeaDatagram.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/NmeaParserClass.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "core/EthernetInterfaces.h"
#include "logging/CommunicationsLogging.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"

// Counts the depth messages that reach it, in place of the unit's depth handler.
class CountingDepthHandler : public NmeaHandler
{
public:
    CountingDepthHandler()
        : NmeaHandler(nullptr, "DPT", false, nullptr)
    {
        NmeaHandlerContainer::instance()->registerHandler("SD", "DPT", this);
    }
    void handleReceivedMessage(NmeaMessage*) override { ++handled; }
    std::atomic<int> handled{0};
};

// Received sentences from socket to handler: paced one-line depth datagrams of the connected "SD0108"
// through the socket, the datagram and group buffers, the routing and the received-group handling; and
// the cut and join of a transfer text. Run inside a private network namespace:
// tests/run_in_netns.sh bench_routing
class BenchRouting : public QObject
{
    Q_OBJECT
private slots:
    void datagramsToTheDepthHandler()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "run inside a private network namespace: tests/run_in_netns.sh");
        CommunicationsLogging logs;
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        EthernetInterfaces interfaces(nullptr, "lo");
        Udp61162450Controller transport(&interfaces);
        socketInterface sockets(&transport);
        NmeaController routing;
        CountingDepthHandler depth;
        connect(&sockets, &socketInterface::recievedMessage, transport.getNmeaOverUdpController(),
                &NmeaOverUdpController::processReceivedDatagram, Qt::QueuedConnection);
        connect(transport.getNmeaOverUdpController()->getInputBuffer(), &NmeaInputBuffer::parse, &routing,
                &NmeaController::handleReceivedNmeaList, Qt::UniqueConnection);
        transport.setNmeaGroupAddress("239.192.0.4", 60004);
        sockets.init();
        sockets.setReadingEnabled(true);
        // The first read after the start discards what queued up before it: done here, before the rounds.
        sockets.processPendingDatagrams(transport.getNmeaSocket());
        const int granted = reportReceiveBuffer(transport.getNmeaSocket());

        const QByteArrayList datagrams = sentenceDatagrams(100000);
        int lostAtTenThousand = -1;
        for (double rate : {10000.0, 20000.0, 50000.0}) {
            depth.handled = 0;
            double seconds = 0;
            const int arrived =
                paced(datagrams, rate, "239.192.0.4", 60004, depth.handled, datagrams.size(), &seconds);
            const int lost = datagrams.size() - arrived;
            qInfo("paced at %.0f datagrams/s: %d of %d handled, %d lost, %.0f datagrams/s through", rate, arrived,
                  datagrams.size(), lost, arrived / seconds);
            if (rate == 10000.0)
                lostAtTenThousand = lost;
        }
        // Every rate is reported before the verdict on the lowest one.
        if (granted < 2 * 1024 * 1024)
            QSKIP("receive buffer below 2 MB: the loss at 10,000 datagrams/s is reported above, not judged");
        QCOMPARE(lostAtTenThousand, 0);
    }

    // One datagram that completes its one-sentence group at once, taken in while the buffer holds that many
    // incomplete groups (100 per source, two sentences each, never completed).
    void intakeWithIncompleteGroupsHeld_data()
    {
        QTest::addColumn<int>("held");
        QTest::newRow("0 held") << 0;
        QTest::newRow("1,000 held") << 1000;
        QTest::newRow("10,000 held") << 10000;
    }
    void intakeWithIncompleteGroupsHeld()
    {
        QFETCH(int, held);
        NmeaInputBuffer buffer(1000);
        for (int i = 0; i < held; ++i) {
            const QString fields = QString("g:1-%1-%2,s:AB%3,n:%4")
                                       .arg(2 + i % 2)
                                       .arg(i / 2 % 50 + 1)
                                       .arg(i / 100, 4, 10, QChar('0'))
                                       .arg(i % 999 + 1);
            buffer.addDatagram(NmeaDatagram(sentenceDatagram({tagLine(fields, "$IIDPT,12.3,0.5*75")}), QStringList()));
        }
        QCOMPARE(buffer.groupCount(), held);
        QList<NmeaDatagram> complete;
        for (const QByteArray& datagram : sentenceDatagrams(99))
            complete.append(NmeaDatagram(datagram, QStringList()));
        int delivered = 0;
        connect(&buffer, &NmeaInputBuffer::parse, this, [&delivered] { ++delivered; });
        int next = 0;
        QBENCHMARK {
            buffer.addDatagram(complete.at(next));
            next = (next + 1) % complete.size();
        }
        QVERIFY(delivered > 0);
        QCOMPARE(buffer.groupCount(), held);
    }

    void cutTransferText()
    {
        NmeaParserClass parser;
        const QString data = QString(150, QLatin1Char('x'));
        QBENCHMARK {
            parser.dataToNmeaList(data, "PTLVAVG");
        }
    }

    void joinTransferText()
    {
        NmeaParserClass parser;
        const NmeaGroupInfo group = parser.dataToNmeaList(QString(150, QLatin1Char('x')), "PTLVAVG");
        QBENCHMARK {
            parser.nmeaListToData(group);
        }
    }
};

QTEST_GUILESS_MAIN(BenchRouting)
#include "bench_routing.moc"
