/*
 * Sorts a finished PDF by words in its path, looks up the logging choice for its kind, and hands
 * it to a FileLogger with a target folder and a yes-or-no flag. One FileLogger serves both kinds
 * and both channels, so logFile must set the folder just before each processFile. Device changes
 * reach that FileLogger directly, through the signal connected in the constructor.
 */
#include "logging/PdfFileLogger.h"

#include <QDebug>

#include "data/ESHistorySetup.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/FileLogger.h"

namespace {
enum PdfLogging { None = 0, Channel_1 = 1, Channel_2 = 2, Both_Ch = 3 };
}

PdfFileLogger::PdfFileLogger(ESLoggingDeviceController* controller, ESHistorySetup* history_setup, QObject* parent)
    : QObject(parent)
    , deviceController(controller)
    , historySetup(history_setup)
    , fileLogger(new FileLogger(controller->isLoggingDevicePresent(), controller->getCurrentLogPath(), QString(),
                                true, true, 0, this))
{
    connect(controller, &ESLoggingDeviceController::deviceInfoChanged, fileLogger, &FileLogger::setDevice);
}

void PdfFileLogger::logFile(QString file_path)
{
    QString kindFolder;
    int mode = None;
    // The whole path is searched, so folder names count as well as the file name.
    if (file_path.contains(QLatin1String("echo"), Qt::CaseInsensitive)) {
        kindFolder = QStringLiteral("/HDX_Echogram_Files");
        mode = historySetup->EchogramPdfLogging();
    } else if (file_path.contains(QLatin1String("mark"), Qt::CaseInsensitive)) {
        kindFolder = QStringLiteral("/HDX_Marks_Files");
        mode = historySetup->MarksPdfLogging();
    } else {
        qDebug().noquote() << "PdfFileLogger::logFile(): Unknown File!";
    }

    QString channelFolder;
    bool logged = false;
    if (file_path.contains(QLatin1String("ch1"), Qt::CaseInsensitive)) {
        channelFolder = QStringLiteral("/Ch1");
        // For Ch1 the modes 1 and 3 log, 0 and 2 do not; an unknown kind leaves the mode at 0.
        logged = mode != None && mode != Channel_2;
    } else if (file_path.contains(QLatin1String("ch2"), Qt::CaseInsensitive)) {
        channelFolder = QStringLiteral("/Ch2");
        logged = mode != None && mode != Channel_1;
    } else {
        qDebug().noquote() << "PdfFileLogger::logFile(): Unknown Channel!";
    }

    qDebug().noquote() << "LOG FILE (from CU app): " + file_path + (logged ? "true" : "false");
    fileLogger->setInterDevicePath(kindFolder + channelFolder);
    // A file of unknown kind or channel is handed over too, with the flag false.
    fileLogger->processFile(file_path, logged);
}
