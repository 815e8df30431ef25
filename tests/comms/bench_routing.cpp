#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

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

// The receiving road as the application core wires it, on the group 239.192.0.4:60004 of the loopback
// interface, from the socket to the depth handler.
struct ReceivingRoad
{
    CommunicationsLogging logs;
    EthernetInterfaces interfaces{nullptr, "lo"};
    Udp61162450Controller transport{&interfaces};
    socketInterface sockets{&transport};
    NmeaController routing;
    CountingDepthHandler depth;

    ReceivingRoad()
    {
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        QObject::connect(&sockets, &socketInterface::recievedMessage, transport.getNmeaOverUdpController(),
                         &NmeaOverUdpController::processReceivedDatagram, Qt::QueuedConnection);
        QObject::connect(transport.getNmeaOverUdpController()->getInputBuffer(), &NmeaInputBuffer::parse, &routing,
                         &NmeaController::handleReceivedNmeaList, Qt::UniqueConnection);
        transport.setNmeaGroupAddress("239.192.0.4", 60004);
        sockets.init();
        sockets.setReadingEnabled(true);
        // The first read after the start discards what queued up before it: done here, before any round.
        sockets.processPendingDatagrams(transport.getNmeaSocket());
    }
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
        ReceivingRoad road;
        CountingDepthHandler& depth = road.depth;
        const int granted = reportReceiveBuffer(road.transport.getNmeaSocket());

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

    // The time from a depth datagram of "SD0108" to its handler while first datagrams of groups with keys a
    // peer may choose flood in at 3,000 a second from a thread of their own: the sources SD(i mod 10000),
    // the group id the source itself for even i and i mod 99 + 1 for odd i. A depth datagram every 50 ms,
    // each sent once the one before arrived; the median and the slowest reported.
    void depthLatencyUnderAFloodOfChosenGroupKeys()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "run inside a private network namespace: tests/run_in_netns.sh");
        ReceivingRoad road;
        QByteArrayList flood;
        for (int i = 0; i < 30000; ++i) {
            const QString source = QString("SD%1").arg(i % 10000, 4, 10, QChar('0'));
            const QString id = i % 2 == 0 ? source : QString::number(i % 99 + 1);
            flood.append(sentenceDatagram(
                {tagLine(QString("g:1-2-%1,s:%2,n:%3").arg(id, source).arg(i % 999 + 1), "$IIDPT,12.3,0.5*75")}));
        }
        std::atomic<bool> stop{false};
        std::thread sender([&] {
            QUdpSocket socket;
            const QHostAddress address("239.192.0.4");
            const auto start = std::chrono::steady_clock::now();
            for (qint64 i = 0; !stop; ++i) {
                const auto due = start + std::chrono::microseconds(i * 1000000 / 3000);
                while (!stop && std::chrono::steady_clock::now() < due) {
                }
                socket.writeDatagram(flood.at(int(i % flood.size())), address, 60004);
            }
        });
        const QByteArrayList depths = sentenceDatagrams(100);
        QUdpSocket socket;
        QVector<qint64> latencies;
        int lost = 0;
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < depths.size(); ++k) {
            while (clock.elapsed() < 50 * (k + 1))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const int before = road.depth.handled;
            QElapsedTimer took;
            took.start();
            socket.writeDatagram(depths.at(k), QHostAddress("239.192.0.4"), 60004);
            while (road.depth.handled == before && took.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (road.depth.handled == before)
                ++lost;
            else
                latencies.append(took.nsecsElapsed() / 1000);
        }
        stop = true;
        sender.join();
        std::sort(latencies.begin(), latencies.end());
        QVERIFY(!latencies.isEmpty());
        qInfo("depth datagrams under the chosen-key flood: %d arrived, %d lost; latency median %lld us, "
              "slowest %lld us",
              latencies.size(), lost, latencies.at(latencies.size() / 2), latencies.last());
        QCOMPARE(lost, 0);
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

    // The first datagram of a new group that never completes, taken in while 10,000 incomplete groups are
    // held (each new one drops the oldest), for keys a peer may choose: 200 sources with numeric group ids;
    // the sources SD(i mod 10000) with the group id i mod 99 + 1; and the group id equal to the source. The
    // held groups are the pattern's own first 10,000 datagrams, topped up with the second pattern's where the
    // buffer refuses them.
    void intakeOfNewGroupsWithTenThousandHeld_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::newRow("200 sources, numeric ids") << 0;
        QTest::newRow("source SD(i mod 10000), id i mod 99 + 1") << 1;
        QTest::newRow("id equal to source") << 2;
    }
    void intakeOfNewGroupsWithTenThousandHeld()
    {
        QFETCH(int, pattern);
        const int held = NmeaInputBuffer::maxHeldDatagrams;
        const auto firstOfGroup = [](int pattern, int i) {
            QString fields;
            switch (pattern) {
            case 0:
                fields = QString("g:1-%1-%2,s:AB%3")
                             .arg(2 + i / 19800 % 900)
                             .arg(i / 200 % 99 + 1)
                             .arg(i % 200, 4, 10, QChar('0'));
                break;
            case 1: fields = QString("g:1-2-%1,s:SD%2").arg(i % 99 + 1).arg(i % 10000, 4, 10, QChar('0')); break;
            default: fields = QString("g:1-2-SD%1,s:SD%1").arg(i % 10000, 4, 10, QChar('0')); break;
            }
            fields += QString(",n:%1").arg(i % 999 + 1);
            return NmeaDatagram(sentenceDatagram({tagLine(fields, "$IIDPT,12.3,0.5*75")}), QStringList());
        };
        NmeaInputBuffer buffer(1000);
        for (int i = 0; i < held; ++i)
            buffer.addDatagram(firstOfGroup(pattern, i));
        for (int i = 0; buffer.groupCount() < held; ++i)
            buffer.addDatagram(firstOfGroup(1, i));
        QCOMPARE(buffer.groupCount(), held);
        QList<NmeaDatagram> flood;
        for (int i = held; i < 5 * held; ++i)
            flood.append(firstOfGroup(pattern, i));
        int next = 0;
        QBENCHMARK {
            buffer.addDatagram(flood.at(next));
            next = (next + 1) % flood.size();
        }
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
