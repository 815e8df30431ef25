#ifndef PDFFILELOGGER_H
#define PDFFILELOGGER_H

#include <QObject>
#include <QString>

class ESHistorySetup;
class ESLoggingDeviceController;
class FileLogger;

// Files the rendered echogram and mark PDFs in the current log folder, by kind and channel:
// "/HDX_Echogram_Files" or "/HDX_Marks_Files", then "/Ch1" or "/Ch2", as EchogramPdfLogging and
// MarksPdfLogging ask ("None", "Channel_1", "Channel_2", "Both_Ch"). The path tells kind and channel
// ("echo" before "mark", "ch1" before "ch2", any letter case). The rendered file is removed afterwards.
class PdfFileLogger : public QObject
{
    Q_OBJECT
public:
    PdfFileLogger(ESLoggingDeviceController* controller, ESHistorySetup* history_setup, QObject* parent = nullptr);

public slots:
    void logFile(QString file_path);

private:
    ESLoggingDeviceController* deviceController;
    ESHistorySetup* historySetup;
    FileLogger* fileLogger;
};

#endif // PDFFILELOGGER_H
