#ifndef MULTIPLEES_TRANSDUCERSBUFFER_H
#define MULTIPLEES_TRANSDUCERSBUFFER_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include "echogram/ESPingRecord.h"

class EchosounderDataBuffer;
class QTimer;

// The hub where received echo data enters the echogram side: raw pings go to the raw-data logger and the
// echo scope, filtered pings to the echo scope, every other ping is appended to the seven time-range
// buffers of its channel ("5 min" ... "24 hr", thinned for the longer ranges) and announced with
// sigES_NewData. It keeps the time axis near one column per second: slow pings are repeated (after a
// long gap at most one buffer width of copies), and a channel idle for two refresh periods gets an empty
// column on the third. The buffers' memory is taken after the start, a step a frame (takeBoundInSteps, called
// once the main window shows, or on its own a few seconds after the hub is made). The data root owns the one
// instance; everything runs in the GUI thread.
// Information text:  <13-character header, kind at 9..11>dd-MM-yyyy,hh-mm-ss-zzz,<15 figures>
class MultipleES_TransducersBuffer : public QObject
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock; the gap filling measures the time between pings with it.
    using MonotonicClock = qint64 (*)();

    explicit MultipleES_TransducersBuffer(QObject* parent = nullptr);
    ~MultipleES_TransducersBuffer() override;

    // Null for a range name that is not one of the seven, or a channel without buffers.
    EchosounderDataBuffer* getBuffer(int channel, const QString& range_name) const;
    // Appends one ping to the range buffers by the thinning rule; returns the longest range in minutes
    // that got a column.
    int distributePing(int channel, const unsigned char* data, const QString& info);
    void countHistoryPing(int channel_index, const QString& info);

    static int getBufferWidth() { return 600; }
    static int getBufferWidthFactor() { return 1; }
    static int getTotalBufferSize();

    // The columns of one buffer one step of the pass takes, and when the pass starts on its own.
    static constexpr int boundStepColumns = 128;
    static constexpr int boundOwnStartMs = 10000;

    // Null restores the steady clock of the machine.
    void setMonotonicClock(MonotonicClock clock);

public slots:
    void addData(QByteArray raw_buffer, QString info, int channel);
    // Starts the pass that takes the memory of every buffer, a step a frame, unless it has started; it ends
    // once every buffer holds its whole bound.
    void takeBoundInSteps();

signals:
    void sigES_NewData(int channel_number, int biggest_updated_range_in_minutes);
    void sendDataToLogger(QByteArray raw_buffer, QString info, int channel);
    void sendRawDataToScope(QByteArray raw_buffer, QString info, int channel);
    void sendFilteredDataToScope(QByteArray buffer, QString info, int channel);
    void logHistoryData(QString data, int channel);

private slots:
    void increaseTimeFromRefresh();
    void takeNextBoundStep();
    // Takes pings replayed from a simulation data file; it does nothing with them.
    void simDataReceived(QByteArray raw_buffer, QString info, int channel);

private:
    // The buffer index of a received channel number; -1 for a channel without buffers.
    int channelIndex(int channel) const;
    void addEchogramPing(const QByteArray& samples, const QString& info, int channel);
    // The same with the ping's text read once for every buffer it reaches.
    int distributePing(int channel, const unsigned char* data, const ESPingRecord::Reading& info);
    bool isLoggingOn() const;
    qint64 nowMs() const;

    int channelCount = 2;
    int samplesPerColumn = 500;
    int columnsPerBuffer = 600;
    int lastRawTime = 0;
    // Per channel index, its buffers in the order of rangeNames.
    QVector<QVector<EchosounderDataBuffer*>> channelBuffers;
    QVector<QString> rangeNames;
    QVector<int> pingCounters;
    bool useLowByte = true;
    QVector<int> historyCounters;
    // Per channel index, the balance in ms between elapsed time and columns added: at least minus one
    // column, and after a ping's catching up at most one column.
    QVector<int> lagMs;
    QTimer* refreshTimer = nullptr;
    // The pass's start on its own, then its steps.
    QTimer* boundTimer = nullptr;
    QVector<EchosounderDataBuffer*> boundPending;
    QVector<int> idleTicks;
    QByteArray fillerPing;
    // Per channel index, the clock reading of the last echogram ping; -1 until the first.
    QVector<qint64> lastPingMs;
    MonotonicClock clock = nullptr;
};

#endif // MULTIPLEES_TRANSDUCERSBUFFER_H
