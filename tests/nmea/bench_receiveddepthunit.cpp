#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <time.h>

#include "app/HdxSystem.h"
#include "comms/NmeaParserClass.h"
#include "comms/socketInterface.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "nmea/NmeaMessage.h"
#include "widgets/NetworkSelectWidget.h"

namespace {
// Values alternating at 1,000 a second, this many to a round; the rounds of the two sides alternate A B B A.
const int perSecond = 1000;
const int changesPerRound = 2000;
const int repetitions = 5;
// After a round's last datagram the event loop runs this long, for what is shown once a frame.
const int afterMsecs = 200;

const QString depthScale = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesDepth=";
// The depths of both channels, sent by the junction box 4 times a second throughout, so that the echogram
// views have a depth and take the ranges they are given as they do at sea.
const int depthsEveryMsecs = 250;
const QStringList channelDepths{"Type_Runtime,SingleProperty,ESRuntime,DepthTransducerCh1=12.3",
                                "Type_Runtime,SingleProperty,ESRuntime,DepthTransducerCh2=12.4"};

qint64 threadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QByteArray tagBlock(const QByteArray& fields)
{
    return "\\" + fields + "*" + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\";
}

// A one-sentence datagram of the paired unit "SD0108", line `line`.
QByteArray sentenceDatagram(const QByteArray& body, int line)
{
    const QByteArray sentence = "$" + body + "*" + calculateChecksum(QString::fromLatin1(body)).toLatin1();
    return QByteArray("UdPbC", 6) + tagBlock("s:SD0108,d:SD0109,n:" + QByteArray::number(line % 999 + 1))
        + sentence + "\r\n";
}

// A single-property record of the junction box "TL1111" to this unit as one datagram (its transfer sentences
// in group `id`). Setup records ask for an acknowledgement, runtime records do not, as the junction box sends
// them.
QByteArray recordDatagram(const QString& record, int id, int* line)
{
    const bool runtime = record.startsWith("Type_Runtime");
    NmeaParserClass parser;
    const QStringList sentences = parser.dataToNmeaList(record, "PTLVAVG").getMessages();
    QByteArray d("UdPbC", 6);
    for (int i = 0; i < sentences.size(); ++i) {
        *line = *line % 999 + 1;
        d += tagBlock(QString("g:%1-%2-%3,s:TL1111,d:SD0109,n:%4,t:%5")
                          .arg(i + 1)
                          .arg(sentences.size())
                          .arg(id)
                          .arg(*line)
                          .arg(runtime ? "ptlvruntime" : "ptlvsetup")
                          .toLatin1())
            + sentences.at(i).toLatin1();
    }
    return d;
}

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2);
}
} // namespace

// The processor time of a depth unit received from the junction box (the depth scale setting, metres, feet
// and fathoms in turn) against that of a depth sentence of the paired unit, in the started program (the whole
// echosounder program in this process, its main window shown; run it inside a private network namespace from
// a scratch folder, pinned to one processor: taskset -c 3 tests/run_in_netns.sh bench_receiveddepthunit).
// Each datagram is handed to the program's socket interface as its sockets hand over what they read, 1,000 a
// second on the GUI thread; the acknowledgements go out on the program's sockets. Both channels' depths come
// from the junction box four times a second throughout, so that the echogram views take each new range. A
// round is 2,000 values and the 200 ms after; the rounds of the two sides alternate A B B A, five times.
// Printed per side: the GUI thread's processor time per value, the least and the median of the ten rounds,
// and the ratio of the two sides.
class BenchReceivedDepthUnit : public QObject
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
        QVERIFY(system->getSocketInterface());
        settle();
        QVERIFY(ESDataClass::instance()->getRuntime()->isPropertyValid("DepthTransducerCh1"));
    }

    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
    }

    void depthUnitAgainstDepthSentence()
    {
        const int unitBefore = options()->ScalesDepth();
        QList<QByteArray> unitDatagrams;
        QList<QByteArray> depthDatagrams;
        int line = 0;
        for (int i = 0; i < changesPerRound; ++i) {
            unitDatagrams << recordDatagram(depthScale + QString::number(i % 3), i % 99 + 1, &line);
            depthDatagrams << sentenceDatagram("IIDPT,12.3,0.5", i);
        }
        // The first round of each side is not counted: it builds what the first of its kind builds.
        runRound(unitDatagrams);
        runRound(depthDatagrams);
        QCOMPARE(options()->ScalesDepth(), (changesPerRound - 1) % 3);

        QVector<double> unit;
        QVector<double> depth;
        for (int r = 0; r < repetitions; ++r) {
            unit << runRound(unitDatagrams);
            depth << runRound(depthDatagrams);
            depth << runRound(depthDatagrams);
            unit << runRound(unitDatagrams);
        }
        QCOMPARE(options()->ScalesDepth(), (changesPerRound - 1) % 3);
        int putBack = 0;
        hand(recordDatagram(depthScale + QString::number(unitBefore), 1, &putBack));
        QTest::qWait(afterMsecs);
        QCOMPARE(options()->ScalesDepth(), unitBefore);

        const double unitMin = *std::min_element(unit.cbegin(), unit.cend());
        const double depthMin = *std::min_element(depth.cbegin(), depth.cend());
        qInfo("GUI thread per value, %d rounds of %d each side (A B B A), ms: least / median", unit.size(),
              changesPerRound);
        qInfo("| received value | least | median |");
        qInfo("|---|---|---|");
        qInfo("| depth unit (m, ft, fm) | %.4f | %.4f |", unitMin, median(unit));
        qInfo("| depth sentence (DPT) | %.4f | %.4f |", depthMin, median(depth));
        qInfo("| depth unit / depth sentence | %.2fx | %.2fx |", unitMin / depthMin, median(unit) / median(depth));
    }

private:
    void hand(QByteArray datagram) { system->getSocketInterface()->examineSentenceDatagram(datagram, false); }
    void handDepths()
    {
        for (const QString& record : channelDepths)
            hand(recordDatagram(record, 1, &depthLine));
    }

    // Hands the datagrams over at 1,000 a second, then runs the event loop for the time after: the GUI
    // thread's processor milliseconds per datagram.
    double runRound(const QList<QByteArray>& datagrams)
    {
        int handed = 0;
        QElapsedTimer clock;
        QTimer pace;
        pace.setTimerType(Qt::PreciseTimer);
        pace.setInterval(1);
        QEventLoop loop;
        connect(&pace, &QTimer::timeout, &loop, [&] {
            // Those due by the clock: a late timer does not slow the rate.
            const qint64 due = qMin(qint64(datagrams.size()), clock.nsecsElapsed() * perSecond / 1000000000 + 1);
            while (handed < due) {
                if (handed % (depthsEveryMsecs * perSecond / 1000) == 0)
                    handDepths();
                hand(datagrams.at(handed++));
            }
            if (handed == datagrams.size()) {
                pace.stop();
                QTimer::singleShot(afterMsecs, &loop, &QEventLoop::quit);
            }
        });
        const qint64 start = threadNanoseconds();
        clock.start();
        pace.start();
        loop.exec();
        return double(threadNanoseconds() - start) / 1e6 / datagrams.size();
    }

    // Until the GUI thread is quiet: under 10 % of a processor in two quarter seconds running.
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        for (int quiet = 0; quiet < 2 && clock.elapsed() < 60000;) {
            const qint64 start = threadNanoseconds();
            handDepths();
            QTest::qWait(depthsEveryMsecs);
            quiet = threadNanoseconds() - start < 25000000 ? quiet + 1 : 0;
        }
    }

    HdxSystem* system = nullptr;
    int depthLine = 500;
};

// As the program runs: its threads wait in Qt's own event loop (QT_NO_GLIB, set before the application is
// made, unless the environment gives it), and so do both sides here.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    BenchReceivedDepthUnit bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_receiveddepthunit.moc"
