#include <QNetworkInterface>
#include <QTest>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <thread>
#include <time.h>

#include "app/HdxSystem.h"
#include "widgets/NetworkSelectWidget.h"
#include "nmea/NmeaMessage.h"

namespace {
const char* const group = "239.192.0.4";
const quint16 port = 60004;

qint64 nanosecondsOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A one-sentence datagram of the paired unit "SD0108", line `line`.
QByteArray datagram(const QByteArray& body, int line)
{
    const QByteArray fields = "s:SD0108,d:SD0109,n:" + QByteArray::number(line % 999 + 1);
    const QByteArray sentence = "$" + body + "*" + calculateChecksum(QString::fromLatin1(body)).toLatin1();
    return QByteArray("UdPbC", 6) + "\\" + fields + "*" + calculateChecksum(QString::fromLatin1(fields)).toLatin1()
        + "\\" + sentence + "\r\n";
}
} // namespace

// The processor time that received sentences cost the started program (the whole echosounder program in
// this process, its main window shown, on the loopback interface: run it inside a private network namespace,
// tests/run_in_netns.sh bench_sentencefloods): 1,000 datagrams a second for 5 s from a thread of their own,
// one sentence each, taken in by the program's own sockets. Reported are the processor seconds of the GUI
// thread and of the whole process per 10 s of such a flood. Depth sentences are the measure the others are
// compared with.
class BenchSentenceFloods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        QByteArrayList arguments{"program", "spec-net-interface", "lo"};
        QVector<char*> argv;
        for (QByteArray& argument : arguments)
            argv << argument.data();
        system = new HdxSystem;
        system->processCommandLine(argv.size(), argv.data());
        // The first read of the sockets discards what queued up before it.
        flood({"IIDPT,12.3,0.5"}, 1);
    }

    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
    }

    void processorTimePerTenSeconds_data()
    {
        QTest::addColumn<QByteArrayList>("sentences");
        QTest::newRow("depth") << QByteArrayList{"IIDPT,12.3,0.5"};
        QTest::newRow("XDR, alternating drafts") << QByteArrayList{"IIXDR,D,3.5,M,FWD", "IIXDR,D,4.5,M,FWD"};
        QTest::newRow("SLP, alternating sleep and wake")
            << QByteArrayList{"PTLVSLP,SD0108,1", "PTLVSLP,SD0108,0"};
    }
    void processorTimePerTenSeconds()
    {
        QFETCH(QByteArrayList, sentences);
        const int seconds = 5;
        const qint64 guiStart = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID);
        const qint64 processStart = nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
        const qint64 senderNanoseconds = flood(sentences, seconds);
        const double gui = double(nanosecondsOf(CLOCK_THREAD_CPUTIME_ID) - guiStart) / 1e9;
        const double process = double(nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID) - processStart - senderNanoseconds) / 1e9;
        qInfo("%s: %.2f s of processor per 10 s in the GUI thread, %.2f s in the whole program",
              QTest::currentDataTag(), gui * 10 / seconds, process * 10 / seconds);
    }

private:
    // Sends the sentences in turn, 1,000 a second for `seconds`, while this thread runs the event loop, and
    // then runs it for a second more; returns the processor time of the sending thread.
    qint64 flood(const QByteArrayList& sentences, int seconds)
    {
        QByteArrayList datagrams;
        for (int i = 0; i < 1000 * seconds; ++i)
            datagrams << datagram(sentences.at(i % sentences.size()), i);
        std::atomic<bool> done{false};
        std::atomic<qint64> senderNanoseconds{0};
        std::thread sender([&] {
            const qint64 start = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID);
            QUdpSocket socket;
            const QHostAddress address(group);
            const auto begin = std::chrono::steady_clock::now();
            for (int i = 0; i < datagrams.size(); ++i) {
                std::this_thread::sleep_until(begin + std::chrono::microseconds(i * 1000));
                socket.writeDatagram(datagrams.at(i), address, port);
            }
            senderNanoseconds = nanosecondsOf(CLOCK_THREAD_CPUTIME_ID) - start;
            done = true;
        });
        while (!done)
            QTest::qWait(10);
        sender.join();
        QTest::qWait(1000);
        return senderNanoseconds;
    }

    HdxSystem* system = nullptr;
};

QTEST_MAIN(BenchSentenceFloods)
#include "bench_sentencefloods.moc"
