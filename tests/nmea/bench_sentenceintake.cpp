#include <QElapsedTimer>
#include <time.h>
#include <QtTest>

#include <atomic>
#include <functional>

#include "ExchangeSentences.h"
#include "FirstMessagesOnThreads.h"
#include "ManagementSentences.h"
#include "SendRequests.h"
#include "SentenceIntake.h"
#include "data/ESDataClass.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaPeriodicalSender.h"

namespace {

// The depth, draft, summary, position, time, heading, water and satellite sentences, the alert,
// heartbeat, dimming, announcement, management and error-statistics sentences, and about one malformed
// line in ten.
QStringList intakeCorpus()
{
    const QStringList sentences = QStringList{
        "$IIDBT,40.4,f,12.3,M,6.7,F*10",
        "$IIDBS,47.0,f,14.3,M,7.8,F*1C",
        "$IIDBK,34.1,f,10.4,M,5.7,F*0F",
        "$IIDPT,12.3,0.5,100*68",
        "$IIXDR,D,1.5,M,FWD_DRAFT,D,1.2,M,AFT_DRAFT*4F",
        "$SDDAT,12.3,10.1,11.0,8.5,8.4,8.2,123.4,-2.5,11.9*68",
        "$PTLVDPT,12.3,0.5,100.0,55,200,*76",
        "$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*69",
        "$GPGLL,4807.038,N,01131.000,E,123519.00,A,A*66",
        "$GPRMC,123519.00,A,4807.038,N,01131.000,E,5.5,54.7,230394,3.1,W,A,S*6C",
        "$GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A*15",
        "$GPZDA,143005.00,11,12,2026,-02,30*4C",
        "$HEHDT,123.4,T*2B",
        "$HETHS,123.4,A*29",
        "$HEROT,-3.5,A*00",
        "$PTLVSYC,1*4A",
        "$VMVBW,10.5,0.2,A,10.7,0.3,V,0.1,A,0.2,A*4F",
        "$YXMTW,12.5,C*14",
        "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00,1*69",
    } + managementSentences() + exchangeSentences();
    const QStringList malformed{
        "$IIDBT,40.4,f,12.3,M,6.7,F*11\r\n",        // wrong checksum
        "$IIDBT,40.4,x,12.3,M,6.7,F*0E\r\n",        // invalid unit letter
        "$IIDPT,12.3,0.5,100*68",                   // no CR LF
        "$IIDPT,12.3\x07,0.5,100*6F\r\n",           // control character
    };
    QStringList lines;
    for (int round = 0; round < 4; ++round) {
        for (const QString& sentence : sentences) {
            for (int i = 0; i < 9; ++i)
                lines << sentence + "\r\n";
        }
        for (int i = 0; i < 26; ++i)
            lines << malformed.at((round + i) % malformed.size());
    }
    return lines;
}

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Processor time of this thread: the figure that a loaded machine disturbs least.
qint64 threadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Wall-clock nanoseconds of `rounds` passes over the corpus on each of `threadCount` threads started
// together, each with a corpus of its own; 0 when a thread does not finish. `processorNanoseconds` gets
// the processor time of all threads together.
qint64 intakeOnThreads(int threadCount, int rounds, qint64& processorNanoseconds)
{
    std::atomic<qint64> processor{0};
    const qint64 elapsed = runReleasedTogether(
        threadCount,
        [&processor, rounds](int) -> std::function<void()> {
            const QStringList lines = intakeCorpus();
            return [&processor, lines, rounds]() {
                const qint64 start = threadNanoseconds();
                for (int round = 0; round < rounds; ++round) {
                    for (const QString& line : lines)
                        SentenceIntake::takeIn(line);
                }
                processor += threadNanoseconds() - start;
            };
        },
        600000);
    processorNanoseconds = processor.load();
    return qMax(qint64(0), elapsed);
}

} // namespace

// The per-sentence cost of the receive path below the handlers: check, address cut, message creation,
// parse and deletion.
class BenchSentenceIntake : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qInstallMessageHandler(dropMessage);
        QScopedPointer<NmeaMessage>(NmeaMessage::createMessage("II", "DBT"));
        ESDataClass::instance();
    }

    // Every sentence class built for the first time by 1, 2 and 4 threads released at the same instant, each
    // case in a fresh process that has built no message before: the wall clock from the release until the
    // last thread has built one message of every class, the best of five processes.
    void firstMessagesOnThreads()
    {
        const int classCount = registeredSentenceClasses().size();
        for (int threadCount : {1, 2, 4}) {
            qint64 best = -1;
            for (int run = 0; run < 5; ++run) {
                const FirstMessagesOutcome outcome = firstMessagesInFreshProcess(threadCount);
                QVERIFY2(outcome.exitStatus == QProcess::NormalExit && outcome.exitCode == 0
                             && outcome.nanoseconds >= 0,
                         qPrintable(outcome.errorOutput));
                if (best < 0 || outcome.nanoseconds < best)
                    best = outcome.nanoseconds;
            }
            qInstallMessageHandler(nullptr);
            qInfo("first messages of %d classes on %d thread(s) at once: %.2f ms", classCount, threadCount,
                  double(best) / 1e6);
            qInstallMessageHandler(dropMessage);
        }
    }

    // The first use of the container builds every handler of the unit.
    void handlerContainerConstruction()
    {
        QElapsedTimer timer;
        timer.start();
        const QList<NmeaHandler*> handlers = NmeaHandlerContainer::instance()->getHandlers();
        const qint64 nanoseconds = timer.nsecsElapsed();
        ValidatedProperty::validityTimer()->stop();
        qInstallMessageHandler(nullptr);
        qInfo("handler container: %d handlers built in %.2f ms", int(handlers.size()), double(nanoseconds) / 1e6);
        qInstallMessageHandler(dropMessage);
        // The corpus has sentences for every handler of the unit.
        const QStringList lines = intakeCorpus();
        for (const NmeaHandler* handler : handlers)
            QVERIFY2(!sentencesOf(handler, lines).isEmpty(), qPrintable(handler->getFormatter()));
    }

    // One pass of the periodic output over every handler of the unit.
    void periodicPass()
    {
        DefaultPortsSetup ports;
        NmeaPeriodicalSender sender;
        sender.start(&ports.adapter);
        QBENCHMARK {
            sender.sendPeriodicalMessages(0);
        }
    }

    void sentencesPerSecond()
    {
        const QStringList lines = intakeCorpus();
        int accepted = 0;
        for (const QString& line : lines)
            accepted += SentenceIntake::takeIn(line) == 0;
        QVERIFY(accepted > lines.size() * 8 / 10 && accepted < lines.size());

        const int rounds = 4000;
        QElapsedTimer timer;
        timer.start();
        const qint64 processorStart = threadNanoseconds();
        for (int round = 0; round < rounds; ++round) {
            for (const QString& line : lines)
                SentenceIntake::takeIn(line);
        }
        const qint64 nanoseconds = timer.nsecsElapsed();
        const qint64 processorNanoseconds = threadNanoseconds() - processorStart;
        const double perSecond = double(rounds) * lines.size() / (double(nanoseconds) / 1e9);
        qInstallMessageHandler(nullptr);
        qInfo("intake: %.0f sentences/s (%.0f ns each, %d%% malformed)", perSecond,
              double(nanoseconds) / (double(rounds) * lines.size()), 100 * (lines.size() - accepted) / lines.size());
        qInfo("intake on one core: %.0f sentences/s of processor time",
              double(rounds) * lines.size() / (double(processorNanoseconds) / 1e9));
        qInstallMessageHandler(dropMessage);
    }

    // The same intake on 1, 2 and 4 threads at once, each thread on its own copy of the corpus: the rate of
    // all threads together by the wall clock, the best of three runs. Parsing shares nothing between
    // threads, so on idle processors two threads take in well over one and a half times one thread's
    // sentences.
    void sentencesPerSecondOnThreads()
    {
        const int rounds = 1000;
        const int sentenceCount = rounds * intakeCorpus().size();
        double single = 0.0;
        for (int threadCount : {1, 2, 4}) {
            double best = 0.0;
            double bestPerCore = 0.0;
            for (int run = 0; run < 3; ++run) {
                qint64 processorNanoseconds = 0;
                const qint64 nanoseconds = intakeOnThreads(threadCount, rounds, processorNanoseconds);
                QVERIFY(nanoseconds > 0 && processorNanoseconds > 0);
                best = qMax(best, double(threadCount) * sentenceCount / (double(nanoseconds) / 1e9));
                bestPerCore = qMax(bestPerCore, double(threadCount) * sentenceCount / (double(processorNanoseconds) / 1e9));
            }
            if (threadCount == 1)
                single = best;
            qInstallMessageHandler(nullptr);
            // The second figure falls as threads wait on or bounce what they share, whatever the load.
            qInfo("intake on %d thread(s): %.0f sentences/s, %.2f x one thread; %.0f sentences/s of processor time",
                  threadCount, best, best / single, bestPerCore);
            qInstallMessageHandler(dropMessage);
        }
    }

    void corpusOfIntake()
    {
        const QStringList lines = intakeCorpus();
        QBENCHMARK {
            for (const QString& line : lines)
                SentenceIntake::takeIn(line);
        }
    }

    void messageBuiltAndDeleted_data()
    {
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("formatter");
        QTest::newRow("DBT") << "II" << "DBT";
        QTest::newRow("DAT") << "SD" << "DAT";
        QTest::newRow("PTLV DPT") << "PTLV" << "DPT";
        QTest::newRow("XDR") << "II" << "XDR";
        QTest::newRow("RMC") << "GP" << "RMC";
        QTest::newRow("GSV") << "GP" << "GSV";
    }

    void messageBuiltAndDeleted()
    {
        QFETCH(QString, talker);
        QFETCH(QString, formatter);
        QBENCHMARK {
            delete NmeaMessage::createMessage(talker, formatter);
        }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], firstMessagesArgument) == 0)
        return firstMessagesProcess(QString::fromLatin1(argv[2]));
    BenchSentenceIntake bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_sentenceintake.moc"
