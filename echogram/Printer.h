#ifndef PRINTER_H
#define PRINTER_H

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

#include "echogram/EchogramPrintRecords.h"

class DepthMarks;
class QMutex;
class QPagedPaintDevice;
class QPainter;

// One print job of a channel's printable echogram, living on a thread of its own. While it is the
// current job it collects strips and marks and keeps count of the page length they fill; when it is
// deleted (on its thread) it writes the echogram PDF (strips laid down the page, surface at the right
// paper edge, with page header, time axes and depth scales) and the marks PDF (a table of the marks).
// The lists and the used length are guarded by the owner's mutex while the job is current. The job keeps
// the last maxMarks marks: an older one leaves the marks table when a newer one arrives.
// A file that is not written whole is lost and named by fileLost, before the job's destroyed() follows: one
// that cannot be made (its folder missing or not writable), said in one line
//   "Print file not written, the print is lost: <path>: <the system's error text>"
// or one that the PDF output left cut short (a full disk), which is removed. A file whose making runs out of memory
// is abandoned: its PDF is dropped unfinished (finishing it, the fonts embedded, would take more memory still),
// the file removed and named in one line
//   "Print file abandoned, out of memory while it was made, removed: <path>"
// and the job goes on with its other file.
class Printer : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxMarks = 1000;

    Printer(int channel, QString echogram_path, QString marks_path, int reserved_length, QMutex* mutex,
            QObject* parent = nullptr);
    ~Printer() override;

    // Page length still free for strips: page height - used length - two strip gaps; may be 0 or less.
    // Callers hold the mutex.
    int availableLength() const;
    bool isPageEmpty() const;
    // The strips and marks collected so far, in order of arrival. Callers hold the mutex.
    QList<ImageData> collectedImages() const { return images; }
    QList<MarkData> collectedMarks() const { return marks; }

signals:
    void fileLost(QString file_path);

public slots:
    void appendImage(ImageData image_data);
    void appendMark(MarkData mark_data);

protected:
    void composeEchogram(QPainter& painter, QPagedPaintDevice& device);
    void composeMarks(QPainter& painter, QPagedPaintDevice& device);
    void drawPageHeader(QPainter& painter, const QDateTime& date_time, const NavigationInfo& nav,
                        const TransceiverInfo& trx, QPoint pos);
    // Minute ticks (longer and labelled every five minutes) between `from` and `to`; nothing for more
    // than two hours.
    void drawTimeAxis(QPainter& painter, const QDateTime& start, const QDateTime& end, QPoint from, QPoint to);
    QSize drawLabelValueBlock(QPainter& painter, const QString& labels, const QString& values, QPoint pos);
    static QRect pageRectOf(const QPagedPaintDevice& device);
    QRect pageRect() const;

    QList<ImageData> images;
    QList<float> scaleFactors;
    QList<int> gaps;
    QList<MarkData> marks;
    QString title;
    int channel;
    QString echogramPath;
    QString marksPath;
    // The page of both files: A4 upright with 10 pt margins, at the resolution the strips are recorded in
    // (that of a picture), so that a strip's pixel is a pixel of the page. A PDF printer made for the screen
    // lays out its pages so.
    const QPageLayout pageLayout;
    const int resolution;
    QMutex* mutex;
    int usedLength = 0;
    int reservedLength;
    int fontPixelSize = 17;
    DepthMarks* depthScale;
    int stripGap = 60;
    int droppedMarks = 0;
    // Called before each strip of the echogram and each row of the marks table is drawn, with the file's path:
    // a test makes an allocation fail there. Empty in the unit.
    std::function<void(const QString& path)> beforeDrawingStep;

private:
    using Compose = void (Printer::*)(QPainter& painter, QPagedPaintDevice& device);

    void printEchogram();
    void printMarks();
    // Writes the PDF file `path`, its pages composed by `compose` with the job's page layout and resolution; a
    // file not written whole is named as lost. A PDF abandoned unfinished leaves nothing open.
    void writeFile(const QString& path, Compose compose);
    void reportLost(const QString& path, const QString& problem);
    // Run once the painter has ended and the file is closed.
    void removeIfCut(const QString& path);
    void clearAll();
};

#endif // PRINTER_H
