/*
 * Turns the runtime values into history points for the channels' loggers and decides when the
 * junction box's history files are fetched. Samples and marks enter through the two log slots,
 * pass buildPoint() and end in the logger of their channel. Files come in the other direction: a
 * raised counter or a new connection asks for a fetch, the pairing is checked when the fetch
 * starts, and the file controller's signal makes the logger reload. The per-channel lists are
 * filled together in the constructor, so one hasChannel() test covers the index of them all.
 */
#include "logging/HistoryLoggerContainer.h"

#include "core/ApplicationClock.h"
#include "core/PacedAction.h"
#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/MarkClass.h"
#include "data/SerializationController.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/HistoryFileController.h"
#include "logging/HistoryLogger.h"
#include "logging/LongTermLogger.h"
#include "logging/NamedSingleShot.h"
#include "logging/NoHistoryValue.h"

// The order matters: the file controller exists before its local paths are asked for, the short
// history files are copied before the history loggers read, and the history loggers exist before
// their signals are connected to the long-term loggers.
HistoryLoggerContainer::HistoryLoggerContainer(bool recordingOn, ESRuntime* runtime, const QList<bool>& longTermLogging,
                                               ESLoggingDeviceController* loggingDevice, QObject* parent)
    : QObject(parent)
    , runtime(runtime)
    , loggingDevice(loggingDevice)
{
    qRegisterMetaType<SignalProperties>("SignalProperties");
    files = new HistoryFileController(channelCount, this);
    // Queued, so the reload runs from the event loop and not inside the controller's emit.
    connect(files, &HistoryFileController::newFileAvailable, this, &HistoryLoggerContainer::readFromFile,
            Qt::QueuedConnection);

    const SystemInformation* identity = SystemInformation::instance();
    if (identity->isHdx200 && identity->isSoftwareJB) {
        for (int c = 0; c < channelCount; ++c) {
            longTermLoggers.append(new LongTermLogger(c + 1, loggingDevice->isLoggingDevicePresent(),
                                                      loggingDevice->getCurrentLogPath(), longTermLogging.value(c),
                                                      loggingDevice->getStoragePath(), this));
        }
        for (int c = 0; c < channelCount; ++c) {
            LongTermLogger* longTerm = longTermLoggers.at(c);
            if (longTermLogging.value(c))
                longTerm->copyShortHistoryFiles(files->localFilePath(c));
            connect(loggingDevice, &ESLoggingDeviceController::deviceInfoChanged, longTerm, &LongTermLogger::setDevice);
            // The number reaches the history logger through setOrdinalNumber(), whose channel test
            // drops a number that arrives while the history loggers are not yet created.
            connect(longTerm, &LongTermLogger::newOrdinalNumber, this, [this, c](uint num) { setOrdinalNumber(c, int(num)); });
        }
    }

    files->createDownloadProcesses();

    // With one logger, index 1 fails hasChannel(), so samples, counters and files of a second
    // channel are ignored on that product.
    const int loggerCount = identity->isHdx100 ? 1 : channelCount;
    for (int c = 0; c < loggerCount; ++c) {
        historyLoggers.append(new HistoryLogger(c + 1, recordingOn, files->localFilePath(c), this));
        lastFileIds.append(0);
        newFileDownloads.append(new PacedAction([this, c] { fetchNewFile(c); }, downloadPaceIntervalMs,
                                                QStringLiteral("downloadPaceTimerCh%1").arg(c + 1), this));
        // A default entry keeps this list as long as historyLoggers; setSignalProperties()
        // replaces entries and never appends.
        signalProperties.append(SignalProperties());
    }
    if (identity->isHdx100 || identity->isSoftwareJB) {
        for (int c = 0; c < loggerCount; ++c) {
            HistoryLogger* logger = historyLoggers.at(c);
            logger->readFromFile();
            // The mark follows the read because readFromFile() replaces the history; a mark added
            // earlier would be lost.
            addRebootMark(c);
            connect(logger, &HistoryLogger::completeHistoryChanged, this, [this, c] { emit fileReadyForDownload(c); });
            // The size test is needed because long-term loggers exist on the HDX200 junction box
            // alone, while this branch also runs for other junction-box software.
            if (!identity->isHdx100 && c < longTermLoggers.size())
                connect(logger, &HistoryLogger::dataForLongTermReady, longTermLoggers.at(c), &LongTermLogger::recordToFile);
        }
    }

    // Only the first channel's batch steps the ordinal number, so batches of two channels do not
    // step it twice. The step waits ordinalStepDelayMs (20 s) after the batch.
    connect(historyLoggers.first(), &HistoryLogger::dataForLongTermReady, this, [this] {
        startNamedSingleShot(this, QStringLiteral("ordinalStepTimer"), ordinalStepDelayMs, [this] {
            if (this->loggingDevice)
                this->loggingDevice->incrementOrdinalNumber();
        });
    });
}

void HistoryLoggerContainer::connectSources(ESHistorySetup* history, ESKX70Setup* junctionBox,
                                            SerializationController* receiver, MarkClass* marks,
                                            MultipleES_TransducersBuffer* echoData)
{
    // Qt::UniqueConnection keeps a repeated call with the same source from logging a mark or
    // sample twice. Qt cannot apply it to lambdas, so the lambda connections below are added again
    // by each call.
    if (marks)
        connect(marks, &MarkClass::markReceived, this, &HistoryLoggerContainer::logMarkDataSlot, Qt::UniqueConnection);
    if (echoData)
        connect(echoData, &MultipleES_TransducersBuffer::logHistoryData, this,
                &HistoryLoggerContainer::logHistoryDataSlot, Qt::UniqueConnection);
    if (receiver) {
        records = receiver;
        connect(receiver, &SerializationController::aboutToDeserializeCompleteSetup, this,
                &HistoryLoggerContainer::disableFileDownload);
        // Between the two signals downloadFile() stores counters without fetching, so the values
        // of a complete setup become the baseline. Only a new connection then fetches both files;
        // after other complete setups the next raised counter does.
        connect(receiver, &SerializationController::finishedDeserializingCompleteSetup, this, [this](bool new_connection) {
            enableFileDownload();
            if (new_connection)
                scheduleFilesDownload();
        });
    }
    if (history) {
        // The setup value 0 means that recording is on; every other value turns it off.
        connect(history, &ESHistorySetup::RecordingChanged, this, [this](int value) { setRecordingOn(value == 0); });
        connect(history, &ESHistorySetup::NewFileReadyCounterCh1Changed, this, [this](int value) { downloadFile(0, value); });
        connect(history, &ESHistorySetup::NewFileReadyCounterCh2Changed, this, [this](int value) { downloadFile(1, value); });
    }
    if (junctionBox) {
        junctionBoxSetup = junctionBox;
        connect(junctionBox, &ESKX70Setup::IPChanged, this, &HistoryLoggerContainer::takeJunctionBoxIp);
    }
}

QString HistoryLoggerContainer::pairedJunctionBox()
{
    // Read anew at each call, so a changed pairing counts from the next check on.
    return ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->getPairedSFI();
}

// Any unit on the network can send a record that sets the junction box's address: the address changes
// only by a record of the paired junction box, or on this unit.
void HistoryLoggerContainer::takeJunctionBoxIp(const QString& ip)
{
    // The test describes the moment of the call, so this slot must run directly within IPChanged.
    // Through a queued connection the record could already be finished, and its address would pass
    // as a change made on this unit.
    if (records && records->isApplyingReceivedRecord()) {
        const QString source = records->recordSourceSfi();
        const QString paired = pairedJunctionBox();
        if (source != paired) {
            qDebug().noquote() << QStringLiteral("History address not taken: \"%1\" sent by \"%2\", not by the paired "
                                                 "junction box %3")
                                      .arg(ip, source, paired);
            return;
        }
    }
    setJunctionBoxIp(ip);
}

// The address comes with the junction box's unit setup: it is used only while that setup names the
// junction box this display is paired with. On the local link the partner is fixed.
bool HistoryLoggerContainer::addressOfPairedUnit() const
{
    // Without a junction-box setup there is no name to compare, and the address given to
    // setJunctionBoxIp() is used as it is.
    if (!junctionBoxSetup)
        return true;
    const SystemInformation* identity = SystemInformation::instance();
    if (identity->localLinkMode && !identity->isWindows)
        return true;
    const QString paired = pairedJunctionBox();
    if (junctionBoxSetup->LocalSFI() == paired)
        return true;
    qDebug().noquote() << QStringLiteral("History file not downloaded. The address \"%1\" comes from the setup of %2, "
                                         "not of the paired junction box %3")
                              .arg(junctionBoxIp, junctionBoxSetup->LocalSFI(), paired);
    return false;
}

void HistoryLoggerContainer::addRebootMark(int channel)
{
    historyLoggers.at(channel)->addMarkData(buildPoint(channel, QStringLiteral("Reboot")));
}

float HistoryLoggerContainer::runtimeValue(const char* name) const
{
    // A missing runtime object or an invalid property gives the no-value marker instead of a
    // number, so a gap in the data cannot be mistaken for a real 0.
    if (!runtime || !runtime->isPropertyValid(QString::fromLatin1(name)))
        return noHistoryValue();
    return float(runtime->property(name).toDouble());
}

float HistoryLoggerContainer::runtimeTextValue(const char* name) const
{
    if (!runtime || !runtime->isPropertyValid(QString::fromLatin1(name)))
        return noHistoryValue();
    bool ok = false;
    // The whole text must be a number: "58.25" gives 58.25, while "58.25N" or an empty text gives
    // the no-value marker.
    const float value = runtime->property(name).toString().toFloat(&ok);
    return ok ? value : noHistoryValue();
}

// Takes the values as they are at the call and stamps them with the corrected UTC time. The
// channel chooses the depth properties and the signal properties; position, speeds and LOGDepth
// are the same for both channels.
BasicHistoryPoint HistoryLoggerContainer::buildPoint(int channel, const QString& markText) const
{
    HistoryPosition position;
    position[0] = runtimeTextValue("LatitudeDegreesSigned");
    position[1] = runtimeTextValue("LongitudeDegreesSigned");
    position[2] = runtimeValue("Heading");
    position[3] = runtimeValue("ROT");
    HistorySpeeds speeds;
    speeds[0] = runtimeValue("SpeedGPS");
    speeds[1] = runtimeValue("SpeedSOGLog");
    speeds[2] = runtimeValue("SpeedSTWLog");
    HistoryDepths depths;
    // Index 3 is the one depth without a channel of its own; indexes 0 to 2 are transducer, keel
    // and surface depth.
    depths[3] = runtimeValue("LOGDepth");
    const bool first = channel == 0;
    depths[0] = runtimeValue(first ? "DepthTransducerCh1" : "DepthTransducerCh2");
    depths[1] = runtimeValue(first ? "DepthKeelCh1" : "DepthKeelCh2");
    depths[2] = runtimeValue(first ? "DepthSurfaceCh1" : "DepthSurfaceCh2");
    HistoryMarkRecord mark;
    mark.text = markText;
    // The text alone decides the kind of point: an empty text, as logHistoryDataSlot() passes,
    // makes a data point.
    mark.isMark = !markText.isEmpty();
    return BasicHistoryPoint(currentCorrectedUtcDateTime(), 0, depths, mark, position, speeds,
                             signalProperties.value(channel));
}

void HistoryLoggerContainer::logHistoryDataSlot(QString, int channel)
{
    if (!hasChannel(channel))
        return;
    // Emitted before the point is built, so a directly connected receiver can answer through
    // setSignalProperties() in time for this point. Otherwise the point carries the properties
    // stored last.
    emit requestSignalProperties(channel);
    historyLoggers.at(channel)->addHistoryData(buildPoint(channel, QString()));
}

void HistoryLoggerContainer::logMarkDataSlot(int channel, QString mark_data, QDateTime, QString)
{
    // Channel -1 addresses all channels. The time and depth sent with the mark are not used; the
    // point gets this unit's time and runtime values.
    if (channel != -1 && channel != 0 && channel != 1)
        return;
    for (int c = 0; c < historyLoggers.size(); ++c) {
        if (channel == -1 || channel == c)
            historyLoggers.at(c)->addMarkData(buildPoint(c, mark_data));
    }
}

void HistoryLoggerContainer::setRecordingOn(bool on)
{
    for (HistoryLogger* logger : qAsConst(historyLoggers))
        logger->setRecordingOn(on);
}

void HistoryLoggerContainer::disableFileDownload()
{
    downloadsDisabled = true;
    // With the ids at 0, any counter above 0 counts as raised once downloads are enabled, even
    // when it is lower than the one before.
    for (int& id : lastFileIds)
        id = 0;
}

void HistoryLoggerContainer::scheduleFilesDownload()
{
    enableFileDownload();
    // Calls during the delay share one download: with calls at 0 s and 3 s the files are fetched
    // once, at 5 s. Downloads for raised counters are enabled at once and do not wait for the
    // timer.
    if (downloadScheduled)
        return;
    downloadScheduled = true;
    startNamedSingleShot(this, QStringLiteral("downloadDelayTimer"), downloadDelayMs, [this] {
        // Cleared first, so that a later call can schedule the next download even when this one is
        // refused.
        downloadScheduled = false;
        if (addressOfPairedUnit())
            files->downloadFiles(junctionBoxIp);
    });
}

void HistoryLoggerContainer::downloadFile(int channel, int file_id)
{
    if (!hasChannel(channel))
        return;
    if (!downloadsDisabled && file_id > lastFileIds.at(channel))
        newFileDownloads.at(channel)->request();
    // Stored even when nothing is fetched, and also when the counter falls: after 5, a 2 fetches
    // nothing but becomes the new baseline, so the following 3 is fetched.
    lastFileIds[channel] = file_id;
}

// A counter raised within the interval is fetched at its end with the address of that moment; the file
// fetched is the junction box's newest.
void HistoryLoggerContainer::fetchNewFile(int channel)
{
    // The counter is already stored at this point, so a fetch refused here is not tried again for
    // the same value.
    if (addressOfPairedUnit())
        files->downloadFile(junctionBoxIp, channel, false);
}

void HistoryLoggerContainer::readFromFile(int channel)
{
    if (!hasChannel(channel))
        return;
    HistoryLogger* logger = historyLoggers.at(channel);
    // The path must be set before the read, which takes the file from it.
    logger->setFilePath(files->localFilePath(channel));
    logger->readFromFile();
}

void HistoryLoggerContainer::setOrdinalNumber(int channel, int num)
{
    if (hasChannel(channel))
        historyLoggers.at(channel)->setOrdinalNumber(num);
}

void HistoryLoggerContainer::setSignalProperties(int channel, SignalProperties sig_props)
{
    if (hasChannel(channel))
        signalProperties[channel] = sig_props;
}

void HistoryLoggerContainer::setLongTermLogging(int v)
{
    // The value works as one bit per channel: 1 records the first channel, 2 the second, 3 both,
    // and any other value none. Without long-term loggers nothing happens.
    if (longTermLoggers.size() > 0)
        longTermLoggers.at(0)->setRecordingOn(v == 1 || v == 3);
    if (longTermLoggers.size() > 1)
        longTermLoggers.at(1)->setRecordingOn(v == 2 || v == 3);
}

void HistoryLoggerContainer::recordEntireHistoryToFile_forNext10Secs()
{
    for (HistoryLogger* logger : qAsConst(historyLoggers))
        logger->recordEntireHistoryToFile_forNext10Secs();
}
