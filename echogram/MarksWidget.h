#ifndef MARKSWIDGET_H
#define MARKSWIDGET_H

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <optional>

#include "echogram/MarkCollapseState.h"
#include "echogram/MarkTypes.h"
#include "logging/BasicHistoryPoint.h"

class QPainter;
class QPaintDevice;

// The event marks of one channel (or of all channels with channel -1) on a time axis: one vertical line
// per mark at the x that its age gives, and a box with its time and label. Labels are kept in four views
// (All, Alert, Basic, Other); older marks of a sort are abbreviated. Draws with the painter it is given.
// After the owner moves it to the thread that draws it, its slots run there too, by queued connection. The pings
// of its channel that age the marks are counted where they are announced and taken when the marks are placed, so
// that a drawing thread is not woken for each one.
class MarksWidget : public QObject
{
    Q_OBJECT
public:
    MarksWidget(int channel, int timeScaleSeconds, const QSize& canvas, int maxMarks, QObject* parent = nullptr);
    ~MarksWidget() override;

    void setTimeScaleAndOffset(int seconds, int offset);
    void setCanvasSize(const QSize& size) { canvasSize = size; }
    void setUseUtcTime(bool on) { useUtc = on; }
    void setPrintMode(bool on) { printMode = on; }
    void setPictureDevice(QPaintDevice* device) { pictureDevice = device; }
    void setTextColor(const QColor& color) { textColor = color; }
    void setBoxColor(const QColor& color) { boxColor = color; }
    void setFontPixelSize(int size) { fontPixelSize = size; }
    bool isShown() const { return showLines || showInfo; }
    void setLiveMarksEnabled(bool enable);
    void addMarksFromHistory(const QDateTime& reference, const QList<BasicHistoryPoint>& points);
    void drawMarks(QPainter* painter);
    void renderToPicture();
    void clearMarks();

    // The shown view's time texts, labels and label rows, one per mark, oldest first.
    QList<QString> getTimes() const { return times[shownView()]; }
    QList<QString> getLabels() const { return labels[shownView()]; }
    QList<int> getRows() const { return rows[shownView()]; }

public slots:
    void updateMarkIndexes(int channel_no, bool update_all_indexes);
    void updateMarkIndexes(int channel_no);
    void addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position,
                        int is_last_from_file, QDateTime date_time_of_newest_point, QDateTime drawing_date_time);
    void addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position,
                        int is_last_from_file, QDateTime date_time_of_newest_point);
    void addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position,
                        int is_last_from_file);
    void addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position);
    void addLabelAtTime(int channel_no, QString text, QDateTime date_time);
    void changeMarkVisibility(int v);
    void changeShownMarkType(int v);
    void setTimeScaleInSeconds(int seconds);

signals:
    void widgetUpdated();

private:
    enum View
    {
        AllView = 0,
        AlertView = 1,
        BasicView = 2,
        OtherView = 3,
        ViewCount = 4
    };

    MarkGroup classifyMark(const QString& text);
    void appendLabelText(QList<QString>& viewLabels, QList<QString>& viewTimes, MarkCollapseState& state,
                         const QString& text, int is_last_from_file);
    void appendLabelRow(QList<int>& viewRows, bool advance);
    void updateMarkPositions();
    // The pings announced since the last call added to those not yet added to the marks' ages.
    void takeAnnouncedTicks();
    // The pings announced so far count for nothing.
    void dropAnnouncedTicks();
    // A received mark, with the count of pings announced when it was received.
    void addLiveMark(int channel_no, const QString& text, const QDateTime& date_time, quint32 announcedAtMark);
    // A mark added; a live one (not placed by its time) is aged by the pings announced after announcedAtMark, or
    // after now when none is given.
    void addLabel(int channel_no, const QString& text, const QDateTime& date_time, bool use_time_for_position,
                  int is_last_from_file, const QDateTime& date_time_of_newest_point,
                  const QDateTime& drawing_date_time, std::optional<quint32> announcedAtMark);
    // Removes one mark to make room: the oldest that is not a reboot mark of at most maxAge, else the
    // oldest; never the mark at `keep`.
    void removeOldestMark(int keep);
    void removeMark(int i);
    int xForAge(int age) const;
    int shownView() const;
    static int viewOfGroup(MarkGroup group);

    QList<QString> times[ViewCount];
    QList<QString> labels[ViewCount];
    MarkCollapseState collapse[ViewCount];
    QList<MarkGroup> groups;
    QList<MarkKind> kinds;
    QList<int> rows[ViewCount];
    bool printMode = false;
    QPaintDevice* pictureDevice = nullptr;
    QList<int> ages;
    QList<int> xs;
    int timeScaleSeconds;
    int offsetSeconds = 0;
    int fontPixelSize = 10;
    const int maxAge = 86400;
    int maxMarks;
    int boxWidth = 80;
    int boxHeight = 30;
    QDateTime referenceTime;
    bool useUtc = false;
    // Pings not yet added to the marks' ages; announcedTicks counts the channel's pings wherever they are
    // announced, takenTicks how many of them are in pendingTicks or the ages.
    int pendingTicks = 0;
    std::atomic<quint32> announcedTicks{0};
    quint32 takenTicks = 0;
    QMetaObject::Connection liveConnection;
    const int channel;
    bool showLines = true;
    bool showInfo = true;
    int shownType = 0;
    bool liveMarks = false;
    QSize canvasSize;
    QColor textColor = Qt::white;
    QColor boxColor = QColor(120, 120, 120, 150);
};

#endif // MARKSWIDGET_H
