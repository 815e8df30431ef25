#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QUdpSocket>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "../comms/CommsFixtures.h"
#include "../comms/MulticastFixtures.h"
#include "../logging/HistoryWebServer.h"
#include "comms/NmeaParserClass.h"
#include "data/AlertEnumerations.h"
#include "data/ES_Alerts.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "nmea/NmeaMessage.h"

// The junction box of a watch, for the watch benchmark (scripts/watch.sh starts it beside the unit's program
// or its floor, bench_watchfloor, inside a private network namespace): the paired unit "SD0108" announces
// itself, answers the display's pairing requests with its complete setup, pings both channels --pings times a
// second each (an echogram image of 500 samples a ping, the two channels half a period apart), sends the
// runtime depths of both channels once a second and raises two alerts, "Shallow Water" and "Deep Water",
// unacknowledged. It repeats their record every 5 s, as a junction box repeats the alert states it holds: the
// display did not show the record sent with the pairing's answer alone. Its web server on 127.0.0.5 serves both
// channels' history files, which the display fetches once it has paired (without them it would try again every
// few seconds). It drives for --seconds (until it is ended when 0) and then prints what it sent.
namespace {
const QString sentenceGroup = QStringLiteral("239.192.0.4");
const quint16 sentencePort = 60004;
const QString binaryGroup = QStringLiteral("239.192.0.24");
const quint16 binaryPort = 60024;
const QString junctionBoxAddress = QStringLiteral("127.0.0.5");
const QByteArray paired = "SD0108";
const int samplesPerPing = 500;

QByteArray tagBlock(const QByteArray& fields)
{
    return "\\" + fields + "*" + calculateChecksum(QString::fromLatin1(fields)).toLatin1() + "\\";
}

QByteArray sentence(const QByteArray& body)
{
    return "$" + body + "*" + calculateChecksum(QString::fromLatin1(body)).toLatin1();
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

class WatchJunctionBox : public QObject
{
public:
    explicit WatchJunctionBox(int pingsPerSecond)
        : pingsPerSecond(pingsPerSecond)
    {
        ESSetup setup(nullptr, QStringLiteral("ESSetup"));
        setup.getKX70Setup()->setLocalSFI(QString::fromLatin1(paired));
        setup.getKX70Setup()->setIP(junctionBoxAddress);
        completeSetup = recordSentences(setup.serialize());

        ES_Alerts alerts(nullptr, QStringLiteral("ESAlerts"));
        const auto raise = [](SerializableAlertInfo* alert, AlertPriority priority, const QString& text) {
            alert->setAlertPriority(int(priority));
            alert->setAlertText(text);
            alert->setAlertState(int(AlertState::ActiveUnacknowledged));
        };
        raise(alerts.getAlarmShallow(), AlertPriority::Alarm, QStringLiteral("Shallow Water"));
        raise(alerts.getAlertDeep(), AlertPriority::Alert, QStringLiteral("Deep Water"));
        alertRecord = recordSentences(alerts.serialize());

        clock.start();
        listener = groupMember(sentenceGroup, sentencePort, this);
        connect(listener, &QUdpSocket::readyRead, this, [this] { readDisplay(); });
        server.files.insert(QStringLiteral("/HDX_History_Ch1"), historyFileBytes(360, 3.5f));
        server.files.insert(QStringLiteral("/HDX_History_Ch2"), historyFileBytes(360, 7.5f));
    }

    bool listen() { return server.listen(junctionBoxAddress); }

    void start()
    {
        send(sentence("PTLVDEVSTART," + paired));
        answerPairing();
        const int period = qMax(1, 1000 / pingsPerSecond);
        every(period, 0, [this] { ping(1); });
        every(period, period / 2, [this] { ping(2); });
        every(1000, 0, [this] { runtime(); });
        every(5000, 2500, [this] { sendAlerts(); });
    }

    QString report() const
    {
        return QString("%1 pings, %2 runtime records, %3 alert records, %4 complete setups, %5 history files served")
            .arg(pings)
            .arg(runtimeRecords)
            .arg(alertRecords)
            .arg(completeSetups)
            .arg(server.requested.size());
    }

private:
    void every(int msecs, int offset, const std::function<void()>& action)
    {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, action);
        QTimer::singleShot(offset, timer, [timer, msecs] { timer->start(msecs); });
    }

    static QStringList recordSentences(const QString& record)
    {
        NmeaParserClass parser;
        return parser.dataToNmeaList(record, QStringLiteral("PTLVAVG")).getMessages();
    }

    void send(const QByteArray& body)
    {
        line = line % 999 + 1;
        const QByteArray fields = "s:" + paired + ",d:SD0109,n:" + QByteArray::number(line);
        socket.writeDatagram(QByteArray("UdPbC", 6) + tagBlock(fields) + body + "\r\n", QHostAddress(sentenceGroup),
                             sentencePort);
    }

    // A record's transfer sentences, a group of its own, at most eight sentences a datagram.
    void sendRecord(const QStringList& sentences, const QByteArray& tag)
    {
        groupId = groupId % 99 + 1;
        QByteArray d;
        for (int i = 0; i < sentences.size(); ++i) {
            if (d.isEmpty())
                d = QByteArray("UdPbC", 6);
            line = line % 999 + 1;
            d += tagBlock(QString("g:%1-%2-%3,s:%4,d:SD0109,n:%5,t:%6")
                              .arg(i + 1)
                              .arg(sentences.size())
                              .arg(groupId)
                              .arg(QString::fromLatin1(paired))
                              .arg(line)
                              .arg(QString::fromLatin1(tag))
                              .toLatin1())
                + sentences.at(i).toLatin1();
            if ((i + 1) % 8 == 0 || i + 1 == sentences.size()) {
                socket.writeDatagram(d, QHostAddress(sentenceGroup), sentencePort);
                d.clear();
            }
        }
    }

    // The display pairs when it starts, had no setup or lost the link: the junction box acknowledges, answers
    // with its complete setup and sends the alerts that stand.
    void answerPairing()
    {
        sendRecord(completeSetup, "ptlvsetup");
        ++completeSetups;
        sendAlerts();
    }

    void sendAlerts()
    {
        sendRecord(alertRecord, "ptlvruntime");
        ++alertRecords;
    }

    void readDisplay()
    {
        bool asked = false;
        for (const QByteArray& d : drain(listener))
            asked = asked || (d.contains("s:SD0109") && d.contains("$PTLVPAIR,SD0109,SD0108,P*"));
        if (asked) {
            send(sentence("PTLVSFIACK," + paired + ",SD0109,PAIR,P"));
            answerPairing();
        }
    }

    double seconds() const { return double(clock.elapsed()) / 1000; }

    double depth(int channel) const { return 20 + 5 * std::sin(seconds() / 60 + channel); }

    // The ping's information text: its time, depth and the sounder's values of the moment.
    QString record(int channel) const
    {
        return QDateTime::currentDateTimeUtc().toString("dd-MM-yyyy,hh-mm-ss-zzz") + "," + fixed(depth(channel), 1)
            + ",10.8,14.1,500,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
    }

    // An echogram column, one byte a sample: weak echoes above the bottom, a strong bottom below it.
    QByteArray column(int channel) const
    {
        const int bottom = 200 + int(50 * std::sin(seconds() / 60 + channel));
        QByteArray samples(samplesPerPing, '\0');
        for (int i = 0; i < samplesPerPing; ++i)
            samples[i] = char(i < bottom ? (i * 13 + pings) % 40 : 200 + (i + pings) % 50);
        return samples;
    }

    void ping(int channel)
    {
        BinaryFields fields;
        fields.source = paired;
        fields.channel = quint8(channel);
        fields.blockId = ++blockId;
        const QByteArray info = "HDX200_C" + QByteArray::number(channel) + "Ech_" + record(channel).toLatin1();
        for (const QByteArray& d : imageDatagrams(column(channel), info, fields))
            binary.writeDatagram(d, QHostAddress(binaryGroup), binaryPort);
        ++pings;
    }

    void runtime()
    {
        for (int channel = 1; channel <= 2; ++channel) {
            sendRecord(recordSentences(QString("Type_Runtime,SingleProperty,ESRuntime,DepthTransducerCh%1=%2")
                                           .arg(channel)
                                           .arg(fixed(depth(channel), 2))),
                       "ptlvruntime");
            ++runtimeRecords;
        }
    }

    const int pingsPerSecond;
    QElapsedTimer clock;
    QStringList completeSetup;
    QStringList alertRecord;
    QUdpSocket socket;
    QUdpSocket binary;
    QUdpSocket* listener = nullptr;
    HistoryWebServer server;
    int line = 0;
    int groupId = 0;
    quint32 blockId = 0;
    int pings = 0;
    int runtimeRecords = 0;
    int alertRecords = 0;
    int completeSetups = 0;
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Drives the started program, or its floor, as its paired junction box during "
                                      "a watch.");
    options.addHelpOption();
    options.addOption({"seconds", "How long to drive; 0 until ended (default 0).", "seconds", "0"});
    options.addOption({"pings", "Pings a second on each channel (default 10).", "count", "10"});
    options.process(application);
    if (!insidePrivateNetworkNamespace()) {
        std::fprintf(stderr, "bench_watch: run inside a private network namespace (scripts/watch.sh)\n");
        return 1;
    }
    // The setup made here writes its settings files into a folder of the driver's own.
    const QString folder = QDir::current().absoluteFilePath("junction-box");
    QDir().mkpath(folder);
    QDir::setCurrent(folder);

    WatchJunctionBox box(qBound(1, options.value("pings").toInt(), 1000));
    if (!box.listen()) {
        std::fprintf(stderr, "bench_watch: cannot listen on %s:80\n", qPrintable(junctionBoxAddress));
        return 1;
    }
    box.start();
    const auto done = [&] {
        std::printf("driver done: %s\n", qPrintable(box.report()));
        std::fflush(stdout);
        application.quit();
    };
    const double seconds = options.value("seconds").toDouble();
    if (seconds > 0)
        QTimer::singleShot(int(seconds * 1000), &application, done);
    return application.exec();
}
