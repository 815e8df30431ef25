#ifndef HISTORYLOGGERCONTAINER_H
#define HISTORYLOGGERCONTAINER_H

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "logging/BasicHistoryPoint.h"
#include "logging/SignalProperties.h"

class ESHistorySetup;
class ESKX70Setup;
class ESLoggingDeviceController;
class ESRuntime;
class MarkClass;
class MultipleES_TransducersBuffer;
class PacedAction;
class SerializationController;
class HistoryFileController;
class HistoryLogger;
class LongTermLogger;

// The depth history of the unit: one history logger per channel (one on the single-channel product), the
// long-term loggers of the junction box, and the fetching of the junction box's history files. Every
// history sample becomes a point of the runtime values of that moment; received marks become mark points.
// The junction box's address is taken from the records of the paired junction box (the display's paired
// SFI) and from changes made on this unit, never from a record another unit sends; it is used for
// downloads only while the junction-box setup that carries it names the paired junction box.
// A raised new-file counter fetches the channel's file at once when that channel's file was not fetched
// for a counter within the last downloadPaceIntervalMs, else once when that interval ends
// ("downloadPaceTimerCh1", "downloadPaceTimerCh2"): counters raised without end start about one download
// a second per channel.
// Channels are indexes 0 and 1 here.
class HistoryLoggerContainer : public QObject
{
    Q_OBJECT
public:
    static constexpr int downloadDelayMs = 5000;
    static constexpr int ordinalStepDelayMs = 20000;
    static constexpr int downloadPaceIntervalMs = 1000;

    HistoryLoggerContainer(bool recordingOn, ESRuntime* runtime, const QList<bool>& longTermLogging,
                           ESLoggingDeviceController* loggingDevice, QObject* parent = nullptr);

    // Follows the recording switch, the junction box's address and new-file counters, the complete setups,
    // the received marks and the history samples of the echo data. Any source may be null.
    void connectSources(ESHistorySetup* history, ESKX70Setup* junctionBox, SerializationController* receiver,
                        MarkClass* marks, MultipleES_TransducersBuffer* echoData);

    HistoryLogger* historyLogger(int index) const { return historyLoggers.value(index, nullptr); }
    int historyLoggerCount() const { return historyLoggers.size(); }
    LongTermLogger* longTermLogger(int index) const { return longTermLoggers.value(index, nullptr); }
    HistoryFileController* fileController() const { return files; }

public slots:
    void logHistoryDataSlot(QString data, int channel);
    void logMarkDataSlot(int channel, QString mark_data, QDateTime date_time, QString depth);
    void setRecordingOn(bool on);
    void setJunctionBoxIp(QString ip) { junctionBoxIp = ip; }
    void disableFileDownload();
    void enableFileDownload() { downloadsDisabled = false; }
    // Enables downloads and fetches both channels' files when the timer "downloadDelayTimer" fires.
    void scheduleFilesDownload();
    void downloadFile(int channel, int file_id);
    void setSignalProperties(int channel, SignalProperties sig_props);
    void setLongTermLogging(int v);
    void recordEntireHistoryToFile_forNext10Secs();
    void setTimeReceivedCounter(int) {}

signals:
    void fileReadyForDownload(int channel);
    void requestSignalProperties(int channel);

private slots:
    void readFromFile(int channel);
    void takeJunctionBoxIp(const QString& ip);
    void setOrdinalNumber(int channel, int num);

private:
    bool hasChannel(int channel) const { return channel >= 0 && channel < historyLoggers.size(); }
    BasicHistoryPoint buildPoint(int channel, const QString& markText) const;
    float runtimeValue(const char* name) const;
    float runtimeTextValue(const char* name) const;
    void addRebootMark(int channel);
    bool addressOfPairedUnit() const;
    void fetchNewFile(int channel);
    static QString pairedJunctionBox();

    ESRuntime* runtime;
    int channelCount = 2;
    HistoryFileController* files = nullptr;
    QList<HistoryLogger*> historyLoggers;
    QList<LongTermLogger*> longTermLoggers;
    QString junctionBoxIp;
    QPointer<ESKX70Setup> junctionBoxSetup;
    QPointer<SerializationController> records;
    bool downloadsDisabled = true;
    QList<int> lastFileIds;
    QList<PacedAction*> newFileDownloads;
    ESLoggingDeviceController* loggingDevice;
    bool downloadScheduled = false;
    QList<SignalProperties> signalProperties;
};

#endif // HISTORYLOGGERCONTAINER_H
