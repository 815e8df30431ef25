#ifndef PRINTABLEECHOGRAMWIDGET_H
#define PRINTABLEECHOGRAMWIDGET_H

#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QPicture>
#include <QString>

#include "echogram/AbstractEchogramDrawingWidget.h"
#include "echogram/EchogramPrintRecords.h"

class PacedAction;
class Printer;
class QThread;

// Cuts one channel's live echogram ("10 min" buffer, one column per ping) into strips of at most 600
// pings and hands each finished strip, recorded as pictures with its times, header texts and depth
// range, to the current print job; event marks go to the same job. A job covers one page, or at most
// 3600 pings; the replaced job writes the echogram and marks PDFs on its own thread, after which the paths
// of both are announced, but for a file the job could not write whole (never made, or cut short and removed).
// Never shown.
// Files: Tmp_Pdf_Echogram_Files/Ch<n>/HDX200_Echogram_n<number, 6 digits or more>_ch<n>_utc<yyyy_MMM_dd-hh_mm_ss>.pdf,
// the same under Tmp_Pdf_Marks_Files/Ch<n>/ with "HDX200_Marks"; the newest job number as one big-endian
// int32 in Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch<n>.
// A job whose thread the system does not start is not made: one line says so, and the pings it would have
// taken (pingsPerJob) are not printed; then the next job is tried.
// At the program's ending the running job is ended and the files of the jobs that finish in time are announced;
// from then on no job starts and pings and marks are no longer taken. The jobs still writing when the widget is
// destroyed are waited for, but their files are not announced.
// Received range and unit changes are taken once a frame (printRangeFrameTimer): the first at once, those
// that follow within the frame once at its end with the setting then in force. The shallow-alarm line keeps
// one value per strip column, the last one received in it.
class PrintableEchogramWidget : public AbstractEchogramDrawingWidget
{
    Q_OBJECT
public:
    // The most pings a job takes.
    static constexpr int pingsPerJob = 3600;

    PrintableEchogramWidget(int channel, QWidget* parent = nullptr);
    ~PrintableEchogramWidget() override;

    // The program ends: the strip collected so far is printed (when 5 pixels or wider) and the current job ends
    // and writes its files on its thread. No job follows.
    void endPrinting();
    // Waits until the deadline for the jobs still writing, then announces the files of the jobs that have
    // finished, each once (a file lost is not). True when no job is left; otherwise writes
    //   "Print jobs of channel <n> still writing at the ending, their files are not logged: <count>"
    bool waitForPrintJobs(QDeadlineTimer deadline);

signals:
    void echogramFileReady(QString file_path);
    void marksFileReady(QString file_path);

public slots:
    void newDataReceived(int channel);
    void slotChangeDepthRange(int range_enum_index) override;
    void changeOffset(float value);
    void alarmShallowChanged(float value);
    void alarmWithOffsetChanged();
    void setDepthValue(float value);
    void processMark(int channel, QString mark, QDateTime date_time, QString depth);

protected:
    void finishStrip(bool* page_completed);
    void renderStrip();
    void startNewPrintJob();
    void makeFileNames(QString& echogram_path, QString& marks_path);
    void saveFileNumber();
    void loadFileNumber();
    void prepareFolder(const QString& path);
    void updateNavigationInfo();
    void updateTransceiverInfo();
    void resetAlarmHistory();
    void initDepthRange();
    void resetStripRange();
    void setAvailableLength(int length);
    // Whether the channel's Range or the depth unit `unit` differs from what the strip is collected with.
    bool rangeSettingDiffers(int unit) const;

    QPicture stripPicture;
    QPicture statusPicture;
    QPicture marksPicture;
    QString echogramFolder;
    QString marksFolder;
    QString fileNumberPath;
    int fileNumber = 0;
    Printer* printer = nullptr;
    // The current job could not be made; printing has not ended.
    bool jobMissing = false;
    QList<QThread*> printThreads;
    QMutex printMutex;
    int pingsInJob = 0;
    int stripColumns = 0;
    int stripLimit = 600;
    int availableLength = 600;
    int reservedLength = 100;
    int drawnWidth = 0;
    bool rendering = false;
    float printRange = 0.0f;
    float printRangeInUnit = 0.0f;
    float minRangeSeen = 0.0f;
    float maxRangeSeen = 0.0f;
    int stripUnit = 0;
    bool rangeForced = false;
    QDateTime stripStart;
    bool newStripPending = true;
    int statusBarWidth = 5;
    bool rangeContinues = false;
    NavigationInfo navigationInfo;
    TransceiverInfo transceiverInfo;
    QList<float> alarmValues;
    QList<int> alarmColumns;
    PacedAction* rangeFrame = nullptr;
};

#endif // PRINTABLEECHOGRAMWIDGET_H
