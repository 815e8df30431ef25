#ifndef HISTORYFILECONTROLLER_H
#define HISTORYFILECONTROLLER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include "logging/HistoryLogger.h"

class QTimer;
class SpawnedProcess;

// Fetches the junction box's history file of each channel over HTTP into "History/HDX_History_Ch<n>" of
// the working folder W, by running W/wget/wget with "-T10", "-P" + W + "/History/.download/" and
// "http://" + ip + "/" + file name, one process per channel. The file fetched takes the history file's name
// only once the run ended well, synced as WholeFileSave::putInPlace does: until then, and after a failed run,
// the file fetched before stays whole. A failed run is retried 2000 ms later (a
// timer named "retryTimer", one per channel while a retry is owed), at most ten times per request; a new
// request of the channel drops the retry owed to the one before, and a request during a run starts one
// new run when it ends. Only a literal IPv4 address is fetched from, and no shell is involved. The
// program cannot write a file larger than one byte above HistoryLogger::maxFileBytes; a fetched file
// larger than that is deleted, not announced and not retried. The program's own timeout restarts with
// every byte, so a run still going downloadDeadlineMs after its start (a timer "downloadDeadlineTimer"
// per channel, in channel order) is ended and counts as a failed run. A run whose program cannot start (no
// descriptor left for its pipes, a fork refused, a file the system cannot execute) gets one warning with the
// system's reason, naming the channel and its file, and is retried as a failed run is.
class HistoryFileController : public QObject
{
    Q_OBJECT
public:
    static constexpr int retryDelayMs = 2000;
    static constexpr int maxRetries = 10;
    // The largest history file at the rate of a slow link, 64 kbit/s: 337 s.
    static constexpr qint64 slowLinkBytesPerSecond = 8000;
    static constexpr int downloadDeadlineSeconds =
        int((HistoryLogger::maxFileBytes + slowLinkBytesPerSecond - 1) / slowLinkBytesPerSecond);
    static constexpr int downloadDeadlineMs = downloadDeadlineSeconds * 1000;

    explicit HistoryFileController(int channelCount, QObject* parent = nullptr);

    void createDownloadProcesses();
    // "History/HDX_History_Ch1" for channel index 0, "History/HDX_History_Ch2" for 1.
    QString localFilePath(int channel) const;
    // Makes the link point at the file (created when missing) and gives the link rw-rw-r--.
    bool publishFileForDownload(const QString& filePath, const QString& linkPath);

public slots:
    void downloadFiles(const QString& ip);
    void downloadFile(const QString& ip, int channel, bool previous_download_failed = false);

signals:
    void newFileAvailable(int channel);

private slots:
    void downloadFinished(int channel, int exit_code, QProcess::ExitStatus exit_status);
    void endOverdueRun(int channel);
    void downloadNotStarted(int channel, const QString& error);

private:
    bool hasChannel(int channel) const { return channel >= 0 && channel < processes.size(); }
    // "History/.download", where the program writes; a file takes its history file's name once complete.
    QString downloadFolder() const;
    QString downloadPath(int channel) const;
    void oweRetry(int channel);
    void dropOwedRetry(int channel);

    int channelCount;
    QList<SpawnedProcess*> processes;
    QList<QTimer*> deadlines;
    QList<QPointer<QTimer>> retryTimers;
    QString localFolder;
    QStringList fileNames;
    QList<bool> pending;
    QString lastIp;
    QList<int> retryCounts;
    QString webFolder;
};

#endif // HISTORYFILECONTROLLER_H
