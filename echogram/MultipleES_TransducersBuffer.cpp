/*
 * Sorts incoming echo records by the kind named in their header and turns echogram pings into
 * columns. addData checks a record and hands a ping to addEchogramPing, which appends it through
 * distributePing, announces it and repeats it until the columns match the elapsed time. The
 * refresh timer enters the same path with an empty ping when a channel falls silent. The
 * per-channel vectors share one index, which channelIndex derives from the received channel
 * number. A second timer takes the buffers' memory step by step, apart from the ping path.
 */
#include "echogram/MultipleES_TransducersBuffer.h"

#include <QDebug>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QTime>
#include <QTimer>

#include <chrono>

#include "core/ApplicationClock.h"
#include "core/PacedAction.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESHistorySetup.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "echogram/EchosounderDataBuffer.h"
#include "logging/HistorySerializableClass.h"

namespace {

const int headerLength = 13;
const int kindPosition = 9;
const int refreshIntervalMs = 1200;
const int columnMs = 1000;
const double noGapFillingSpeed = 1.1;
const int historyEvery = 10;
const int idlePeriodsBeforeFiller = 2;
// The balance of a channel pays back at most one column that fast pings drew ahead of the clock (the
// jitter of pings about a second apart), and catches up at most one buffer width of columns after a gap:
// more would only overwrite the whole echogram with copies of one ping.
const int lagFloorMs = -columnMs;
// With 600 columns this is 601000 ms. The loop in addEchogramPing stops at a balance of one
// column, so the longest gap gives 600 copies.
const int lagCeilingMs = (MultipleES_TransducersBuffer::getBufferWidth() + 1) * columnMs;

const int totalBufferSize = MultipleES_TransducersBuffer::getBufferWidth() *
                            MultipleES_TransducersBuffer::getBufferWidthFactor();

// The identity roads, read once.
struct HubIdentity
{
    bool windowsControlUnit;
    bool linuxJunctionBox;
    bool controlUnit;
    bool oneChannel;
};

const HubIdentity& identity()
{
    // Filled on the first call, so SystemInformation must hold its final flags by then; a later
    // change there is not seen here.
    static const HubIdentity flags = [] {
        const SystemInformation* info = SystemInformation::instance();
        return HubIdentity{info->isWindows && info->isSoftwareCU, info->isLinux && info->isSoftwareJB,
                           info->isSoftwareCU, info->isHdx100};
    }();
    return flags;
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int MultipleES_TransducersBuffer::getTotalBufferSize()
{
    return totalBufferSize;
}

MultipleES_TransducersBuffer::MultipleES_TransducersBuffer(QObject* parent)
    : QObject(parent)
    , rangeNames({"5 min", "10 min", "15 min", "30 min", "1 hr", "12 hr", "24 hr"})
    , pingCounters(2, 0)
{
    // One set of buffers serves both channel numbers on a one-channel system, because channelIndex
    // then maps 0 and 1 to index 0.
    const int indexes = identity().oneChannel ? 1 : channelCount;
    for (int i = 0; i < indexes; ++i) {
        QVector<EchosounderDataBuffer*> buffers;
        for (int range = 0; range < rangeNames.size(); ++range) {
            auto* buffer = new EchosounderDataBuffer(getBufferWidth(), samplesPerColumn);
            buffers.append(buffer);
            boundPending.append(buffer);
        }
        channelBuffers.append(buffers);
        idleTicks.append(0);
        historyCounters.append(0);
        lagMs.append(0);
        lastPingMs.append(-1);
    }
    qRegisterMetaType<HistorySerializableClass>("HistorySerializableClass");
    qRegisterMetaType<HistorySerializableClass*>("HistorySerializableClass*");
    qRegisterMetaType<QList<HistorySerializableClass*>>("QList<HistorySerializableClass*>");
    qRegisterMetaType<QList<HistorySerializableClass*>*>("QList<HistorySerializableClass*>*");
    // Exactly one column long, since addEchogramPing does not check the length as addData does.
    fillerPing = QByteArray(samplesPerColumn, char(0xFF));
    refreshTimer = new QTimer(this);
    refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    connect(refreshTimer, &QTimer::timeout, this, &MultipleES_TransducersBuffer::increaseTimeFromRefresh);
    refreshTimer->start(refreshIntervalMs);
    boundTimer = new QTimer(this);
    boundTimer->setObjectName(QStringLiteral("boundTimer"));
    connect(boundTimer, &QTimer::timeout, this, &MultipleES_TransducersBuffer::takeNextBoundStep);
    boundTimer->start(boundOwnStartMs);
}

void MultipleES_TransducersBuffer::takeBoundInSteps()
{
    // The timer's interval tells whether the pass has started: it is the long start delay before,
    // and the frame interval after. Starting it again at each call would restart its countdown.
    if (boundPending.isEmpty() || boundTimer->interval() == PacedAction::frameIntervalMs)
        return;
    boundTimer->start(PacedAction::frameIntervalMs);
}

void MultipleES_TransducersBuffer::takeNextBoundStep()
{
    // When the start delay runs out by itself, this first tick switches the timer to the frame
    // interval.
    takeBoundInSteps();
    // A buffer whose lock a renderer holds is tried again at the next step.
    if (!boundPending.isEmpty() && boundPending.constFirst()->takeBoundStep(boundStepColumns))
        boundPending.removeFirst();
    if (boundPending.isEmpty())
        boundTimer->stop();
}

MultipleES_TransducersBuffer::~MultipleES_TransducersBuffer()
{
    // boundPending holds the same pointers without owning them, so the buffers are deleted through
    // channelBuffers alone. The timers go with their parent.
    for (const auto& buffers : qAsConst(channelBuffers))
        qDeleteAll(buffers);
}

void MultipleES_TransducersBuffer::setMonotonicClock(MonotonicClock value)
{
    clock = value;
}

qint64 MultipleES_TransducersBuffer::nowMs() const
{
    return clock ? clock() : steadyMs();
}

int MultipleES_TransducersBuffer::channelIndex(int channel) const
{
    if (channel < 0 || channel >= channelCount)
        return -1;
    return identity().oneChannel ? 0 : channel;
}

EchosounderDataBuffer* MultipleES_TransducersBuffer::getBuffer(int channel, const QString& range_name) const
{
    const int index = channelIndex(channel);
    if (index < 0 || index >= channelBuffers.size())
        return nullptr;
    // An unknown name gives index -1, for which value() returns the null default.
    return channelBuffers.at(index).value(rangeNames.indexOf(range_name), nullptr);
}

bool MultipleES_TransducersBuffer::isLoggingOn() const
{
    ESSetup* setup = ESDataClass::instance()->getSetup();
    if (identity().windowsControlUnit)
        return setup->getTestScreenSetup()->getLoggingToDisk() == ESTestScreenSetup::LoggingToDiskOn;
    return setup->getHistorySetup()->RawDataLogging() == 0;
}

void MultipleES_TransducersBuffer::addData(QByteArray raw_buffer, QString info, int channel)
{
    if (channelIndex(channel) < 0)
        return;
    // The field is a reference into info, so both comparisons have to be made before the header is
    // removed.
    const QStringRef kindField = info.midRef(kindPosition, 3);
    const bool raw = kindField == QLatin1String("Raw");
    const bool filtered = kindField == QLatin1String("Fil");
    info.remove(0, headerLength);

    if (raw) {
        // With the header gone, section 0 is the date and section 1 the time: 10-20-30-400 gives
        // 37230400 ms of the day.
        const QTime time = QTime::fromString(info.section(QLatin1Char(','), 1, 1), QStringLiteral("hh-mm-ss-zzz"));
        const int t = time.isValid() ? time.msecsSinceStartOfDay() : 0;
        // A raw record with the same time of day as the last one is a repeat and reaches neither
        // the logger nor the scope.
        if (t == lastRawTime)
            return;
        if (isLoggingOn() && (identity().windowsControlUnit || identity().linuxJunctionBox))
            emit sendDataToLogger(raw_buffer, info, channel);
        if (identity().controlUnit)
            emit sendRawDataToScope(raw_buffer, info, channel);
        lastRawTime = t;
        return;
    }
    if (filtered) {
        if (identity().controlUnit)
            emit sendFilteredDataToScope(raw_buffer, info, channel);
        return;
    }
    // The buffers are given a bare pointer without a length, so a record shorter than one column
    // must stop here.
    if (raw_buffer.size() < samplesPerColumn)
        return;
    addEchogramPing(raw_buffer, info, channel);
}

void MultipleES_TransducersBuffer::addEchogramPing(const QByteArray& samples, const QString& info, int channel)
{
    const int index = channelIndex(channel);
    const auto* data = reinterpret_cast<const unsigned char*>(samples.constData());
    const ESPingRecord::Reading reading = EchosounderDataBuffer::readInfo(info);
    int range = distributePing(channel, data, reading);
    countHistoryPing(index, info);
    emit sigES_NewData(channel, range);
    idleTicks[index] = 0;

    // In a simulation at this speed or faster, pings no longer stand for real seconds, so each
    // gets its own columns without copies, and the balance stays as it was.
    if (ESDataClass::instance()->getSetup()->getDiagnosticsSetup()->getSimulationSpeed() >= noGapFillingSpeed)
        return;
    const qint64 now = nowMs();
    // Adds the time since the last ping less the one column just drawn. The bounds apply in 64
    // bits, before the cast, so a very long gap cannot overflow the int. Pings 3000 ms apart raise
    // the balance from 0 to 2000, which gives one copy and leaves 1000; the next ping raises it to
    // 3000 and gives two copies.
    if (lastPingMs.at(index) >= 0)
        lagMs[index] = int(qBound(qint64(lagFloorMs), lagMs.at(index) + (now - lastPingMs.at(index)) - columnMs,
                                  qint64(lagCeilingMs)));
    while (lagMs.at(index) > columnMs) {
        range = distributePing(index, data, reading);
        emit sigES_NewData(channel, range);
        countHistoryPing(index, info);
        lagMs[index] -= columnMs;
    }
    // Set for filler pings too, so a real ping after a silence catches up only from the last
    // filler.
    lastPingMs[index] = now;
}

int MultipleES_TransducersBuffer::distributePing(int channel, const unsigned char* data, const QString& info)
{
    return distributePing(channel, data, EchosounderDataBuffer::readInfo(info));
}

int MultipleES_TransducersBuffer::distributePing(int channel, const unsigned char* data,
                                                 const ESPingRecord::Reading& info)
{
    const int i = channelIndex(channel);
    if (i < 0)
        return 0;
    // Runs from 1 to 144. Each buffer holds 600 columns, so the share of pings it gets sets its
    // time span: two columns a ping make 5 minutes, one makes 10, two pings of three make 15, and
    // one ping in 72 makes 12 hours.
    const int n = ++pingCounters[i];
    // In the order of rangeNames.
    enum { FiveMinutes, TenMinutes, FifteenMinutes, ThirtyMinutes, OneHour, TwelveHours, TwentyFourHours };
    const QVector<EchosounderDataBuffer*>& buffers = channelBuffers.at(i);
    auto append = [&](int range) { buffers.at(range)->addColumn(data, info); };
    append(FiveMinutes);
    append(FiveMinutes);
    append(TenMinutes);
    int range = 10;
    if ((n + 1) % 3 != 0) {
        append(FifteenMinutes);
        range = 15;
    }
    if (n % 3 == 0) {
        append(ThirtyMinutes);
        range = 30;
    }
    if (n % 6 == 0) {
        append(OneHour);
        range = 60;
    }
    if (n % 72 == 0) {
        append(TwelveHours);
        range = 720;
    }
    if (n % 144 == 0) {
        append(TwentyFourHours);
        range = 1440;
        // 144 is a multiple of every divisor above, so counting from 1 again continues the same
        // pattern.
        pingCounters[i] = 0;
    }
    return range;
}

void MultipleES_TransducersBuffer::countHistoryPing(int channel_index, const QString& info)
{
    // The copies made by the gap filling count as well, so the history follows elapsed time rather
    // than received pings.
    if (++historyCounters[channel_index] >= historyEvery) {
        historyCounters[channel_index] = 0;
        emit logHistoryData(info, channel_index);
    }
}

void MultipleES_TransducersBuffer::increaseTimeFromRefresh()
{
    for (int i = 0; i < idleTicks.size(); ++i) {
        if (idleTicks.at(i) < idlePeriodsBeforeFiller) {
            ++idleTicks[i];
            continue;
        }
        // Shaped like a received record after its header is cut off. The C locale keeps the digits
        // plain whatever the system language is.
        const QString record = QLocale::c().toString(currentLocalOrUtcDateTime(), QStringLiteral("dd-MM-yyyy,hh-mm-ss-zzz")) +
                               QStringLiteral(",-100,-100,-100,0,0,0,0,0,0");
        // This clears the idle count, so in a lasting silence fillers come every third tick, 3600
        // ms apart, and the gap filling adds the columns between them.
        addEchogramPing(fillerPing, record, i);
    }
}

void MultipleES_TransducersBuffer::simDataReceived(QByteArray raw_buffer, QString info, int channel)
{
    Q_UNUSED(raw_buffer)
    Q_UNUSED(info)
    Q_UNUSED(channel)
}
