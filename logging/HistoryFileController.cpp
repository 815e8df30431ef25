#include "logging/HistoryFileController.h"

#include <QAbstractSocket>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTimer>

#include "core/FolderMaker.h"
#include "core/SpawnedProcess.h"
#include "core/WholeFileSave.h"


HistoryFileController::HistoryFileController(int channelCount, QObject* parent)
    : QObject(parent)
    , channelCount(channelCount)
    , localFolder(QStringLiteral("History"))
    , webFolder(QStringLiteral("/var/www/"))
{
    for (int c = 0; c < channelCount; ++c)
        retryCounts.append(0);
    FolderMaker::make(localFolder);
    FolderMaker::make(downloadFolder());
    fileNames << QStringLiteral("HDX_History_Ch1");
    if (channelCount == 2)
        fileNames << QStringLiteral("HDX_History_Ch2");

    // Left-overs of interrupted downloads ("HDX_History_Ch1.1" and the like, and whatever a run that never
    // ended left in the download folder).
    const QDir folder(localFolder);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!info.completeSuffix().isEmpty())
            QFile::remove(info.filePath());
    }
    for (const QFileInfo& info : QDir(downloadFolder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(info.filePath());
}

QString HistoryFileController::downloadFolder() const
{
    return localFolder + QStringLiteral("/.download");
}

QString HistoryFileController::downloadPath(int channel) const
{
    return downloadFolder() + QLatin1Char('/') + fileNames.value(channel);
}

void HistoryFileController::createDownloadProcesses()
{
    for (int c = 0; c < channelCount; ++c) {
        pending.append(false);
        // The program cannot write a file larger than one byte above the largest history file: a write beyond
        // fails (the kernel sends SIGXFSZ, or the write gives EFBIG where the signal is ignored), so a peer that
        // sends without end fills no disk, and a file that reaches the limit is known to be too large.
        auto* process = new SpawnedProcess(this);
        process->setFileSizeLimit(HistoryLogger::maxFileBytes + 1);
        connect(process, &SpawnedProcess::finished, this,
                [this, c](int exit_code, QProcess::ExitStatus exit_status) {
                    downloadFinished(c, exit_code, exit_status);
                });
        // A run that never started sends no finished: the only word of it comes here.
        connect(process, &SpawnedProcess::errorOccurred, this, [this, c, process](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                downloadNotStarted(c, process->errorString());
        });
        processes.append(process);

        auto* deadline = new QTimer(this);
        deadline->setObjectName(QStringLiteral("downloadDeadlineTimer"));
        deadline->setSingleShot(true);
        deadline->setInterval(downloadDeadlineMs);
        connect(deadline, &QTimer::timeout, this, [this, c] { endOverdueRun(c); });
        deadlines.append(deadline);
        retryTimers.append(nullptr);
    }
}

QString HistoryFileController::localFilePath(int channel) const
{
    return localFolder + QLatin1Char('/') + fileNames.value(channel);
}

void HistoryFileController::downloadFiles(const QString& ip)
{
    for (int c = 0; c < channelCount; ++c)
        downloadFile(ip, c, false);
}

void HistoryFileController::downloadFile(const QString& ip, int channel, bool previous_download_failed)
{
    if (!hasChannel(channel) || channel >= fileNames.size())
        return;
    if (previous_download_failed) {
        if (++retryCounts[channel] > maxRetries) {
            retryCounts[channel] = 0;
            return;
        }
    } else {
        retryCounts[channel] = 0;
        dropOwedRetry(channel);
    }
    lastIp = ip;
    pending[channel] = false;

    SpawnedProcess* process = processes.at(channel);
    if (process->state() != QProcess::NotRunning) {
        pending[channel] = true;
        return;
    }

    // The address arrives from the network: anything but a literal IPv4 address would reach the
    // download program's options or another host.
    const QHostAddress address(ip);
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) {
        qDebug().noquote() << QStringLiteral("History file not downloaded. Not an IPv4 address: \"%1\"").arg(ip);
        return;
    }

    // The file fetched before stays whole until the new one is: the program writes into a folder of its own,
    // and its file takes the history file's name only once complete and on the disk. It names its file after
    // the address, so none may be there before the run (it would write "<name>.1").
    QFile::remove(downloadPath(channel));

    const QString workingFolder = QDir::currentPath();
    const QString program = workingFolder + QStringLiteral("/wget/wget");
    const QFileInfo programInfo(program);
    if (!programInfo.isFile() || !programInfo.isExecutable()) {
        qDebug().noquote() << QStringLiteral("History file not downloaded. No download program at ") + program;
        return;
    }
    const QStringList arguments{QStringLiteral("-T10"),
                                QStringLiteral("-P") + workingFolder + QLatin1Char('/') + downloadFolder() + QLatin1Char('/'),
                                QStringLiteral("http://") + address.toString() + QLatin1Char('/') + fileNames.at(channel)};
    process->start(program, arguments);
    if (process->state() != QProcess::NotRunning)
        deadlines.at(channel)->start();
}

// The run's end follows as for any killed run: retried, or the pending request started instead.
void HistoryFileController::endOverdueRun(int channel)
{
    SpawnedProcess* process = processes.at(channel);
    if (process->state() == QProcess::NotRunning)
        return;
    qDebug().noquote() << QStringLiteral("History file not downloaded. The run did not end within %1 s: ")
                                  .arg(downloadDeadlineSeconds)
                              + localFilePath(channel);
    process->kill();
}

void HistoryFileController::downloadFinished(int channel, int exit_code, QProcess::ExitStatus exit_status)
{
    deadlines.at(channel)->stop();
    SpawnedProcess* process = processes.at(channel);
    qDebug().noquote() << QString::fromLocal8Bit(process->readAll());
    qDebug().noquote() << QStringLiteral("DOWNLOAD FINISHED... EXIT CODE: ") + QString::number(exit_code);

    if (pending.at(channel)) {
        downloadFile(lastIp, channel, false);
        return;
    }
    // Larger than any history file: not announced, and not fetched again until the next request.
    const QString path = localFilePath(channel);
    const QString downloaded = downloadPath(channel);
    if (QFileInfo(downloaded).size() > HistoryLogger::maxFileBytes) {
        QFile::remove(downloaded);
        qDebug().noquote() << QStringLiteral("History file not downloaded. Larger than %1 bytes: ")
                                      .arg(HistoryLogger::maxFileBytes)
                                  + path;
        return;
    }
    if (exit_code == 0 && exit_status == QProcess::NormalExit) {
        QString problem;
        if (WholeFileSave::putInPlace(downloaded, path, &problem)) {
            emit newFileAvailable(channel);
            return;
        }
        qWarning().noquote() << QStringLiteral("History file not downloaded. The file fetched did not take its name: ")
                + path + QStringLiteral(": ") + problem;
        oweRetry(channel);
        return;
    }
    // What a failed run left is no history file; the one fetched before stays.
    QFile::remove(downloaded);
    oweRetry(channel);
    qDebug().noquote() << QStringLiteral("History file not downloaded. Wget returned with an error code: ")
            + QString::number(exit_code);
}

// Called while the process still tidies up its failed start: the process is not touched here, and a request
// that came meanwhile runs once control has returned. The line gives the system's reason alone, without any
// words put in front of it.
void HistoryFileController::downloadNotStarted(int channel, const QString& error)
{
    deadlines.at(channel)->stop();
    const QString reason = error.mid(error.lastIndexOf(QStringLiteral(": ")) + 1).trimmed();
    qWarning().noquote() << QStringLiteral("History file not downloaded. The download program did not start for "
                                           "channel %1 (%2): %3")
                                .arg(channel + 1)
                                .arg(localFilePath(channel), reason);
    if (pending.at(channel)) {
        QMetaObject::invokeMethod(
            this, [this, channel] { downloadFile(lastIp, channel, false); }, Qt::QueuedConnection);
        return;
    }
    oweRetry(channel);
}

void HistoryFileController::oweRetry(int channel)
{
    dropOwedRetry(channel);
    auto* retry = new QTimer(this);
    retry->setObjectName(QStringLiteral("retryTimer"));
    retry->setSingleShot(true);
    connect(retry, &QTimer::timeout, this, [this, channel] {
        dropOwedRetry(channel);
        downloadFile(lastIp, channel, true);
    });
    retryTimers[channel] = retry;
    retry->start(retryDelayMs);
}

// The timer may be the one firing now: it loses its name at once and goes when control returns.
void HistoryFileController::dropOwedRetry(int channel)
{
    QTimer* retry = retryTimers.value(channel);
    if (!retry)
        return;
    retry->stop();
    retry->setObjectName(QString());
    retry->deleteLater();
    retryTimers[channel] = nullptr;
}

bool HistoryFileController::publishFileForDownload(const QString& filePath, const QString& linkPath)
{
    QFile file(filePath);
    if (!file.exists() && !file.open(QIODevice::WriteOnly)) {
        qDebug() << "Can not open file!";
        return false;
    }
    file.close();
    const QString absolutePath = QFileInfo(filePath).absoluteFilePath();
    qDebug().noquote() << QStringLiteral("ABS FILE PATH: ") + absolutePath;
    if (QFileInfo(linkPath).isSymLink() || QFileInfo::exists(linkPath))
        QFile::remove(linkPath);
    if (!QFile::link(absolutePath, linkPath))
        return false;
    return QFile::setPermissions(linkPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::WriteGroup | QFileDevice::ReadOther);
}
