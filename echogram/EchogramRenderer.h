#ifndef ECHOGRAMRENDERER_H
#define ECHOGRAMRENDERER_H

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPainter>
#include <QRgb>
#include <QSize>
#include <QVector>

#include <atomic>

#include "echogram/EchogramDrawSettings.h"
#include "echogram/EchosounderDataBuffer.h"

class MarksWidget;

// Draws the echogram image of one runtime view from its echo buffer, on a thread of its own: a column-add
// per new ping (the image moves left by one column, two on the 5-minute range, and the newest column is
// drawn at the right edge) or a full render of the whole image. The image is drawn at the view's size, each
// buffer column a fixed span of pixel columns, so that moving it never scales it. A full render goes out
// whole with renderedImage; a column-add sends only the columns it changed with renderedColumns, which the
// view lays over its own picture. Requests from the GUI thread coalesce: a pending column-add or full render
// absorbs further pings, and a full render gives way to a newer request or a waiting writer until the fourth
// attempt in a row.
// The image is held as a circular canvas: moving it left only moves its start column.
class EchogramRenderer : public QObject
{
    Q_OBJECT
public:
    explicit EchogramRenderer(MarksWidget* marks, QObject* parent = nullptr);
    ~EchogramRenderer() override;

    // GUI thread: a new ping of the view's range.
    virtual void requestVerticalLine(EchosounderDataBuffer* buffer);
    // GUI thread: a full render; reset_attempts starts the count of attempts in a row again.
    virtual bool requestImageRendering(EchosounderDataBuffer* buffer, bool reset_attempts);
    // Any thread: the owner is going; a running full render stops at its next check, and nothing more is
    // drawn.
    void requestStop() { stopRequested.store(true); }
    bool isStopRequested() const { return stopRequested.load(); }

public slots:
    virtual void getImageFromInternalBuffer(EchosounderDataBuffer* buffer);
    void addVerticalLineToImage(EchosounderDataBuffer* data_buffer, bool called_after_image_rendering = false);
    void setCanvasWidth(int value) { canvasWidth = value; }
    void setCanvasHeight(int value) { settings.canvasHeight = value; }
    void setDepthRangeInDefaultUnit(float value) { settings.depthRangeInDefaultUnit = value; }
    void setTimeScaleInMinutes(int value);
    void setPixelOffset(int value) { settings.pixelOffset = value; }
    void setDepthLineWidth(int value) { settings.depthLineWidth = value; }
    void setAdjacentDepthDistLimit(int value) { settings.adjacentDepthDistLimit = value; }
    void setInactiveColor(QColor value) { settings.inactiveColor = value; }
    void setDepthLineColor(QColor value) { settings.depthLineColor = value; }
    void setColorTable(QVector<QRgb> value) { settings.colorTable = value; }
    void setWidgetSize(QSize value) { widgetSize = value; }

signals:
    // The whole picture at the view's size, its columns in order; null before the first full render or
    // without a view size.
    void renderedImage(QImage image);
    // The picture moved left by `shift` pixel columns, with `strip` as its rightmost strip.width() columns.
    void renderedColumns(QImage strip, int shift);

protected:
    // Whether a full render should stop now: never from the fourth attempt in a row; otherwise when a
    // newer full render is queued or the buffer's writer waits.
    virtual bool shouldAbortRendering(EchosounderDataBuffer* buffer);
    static void releaseDataBuffer(EchosounderDataBuffer* buffer);

private:
    // The size the image is drawn at: the view's, or one pixel per logical column and row without it.
    QSize canvasSize() const;
    EchogramCanvasGrid grid() const;
    bool shownSizeKnown() const { return widgetSize.isValid() && !widgetSize.isEmpty(); }
    // The image with its columns in order.
    QImage orderedImage() const;
    // After a change of the view's size, the picture in order and scaled to it (until the next full render).
    void fitCanvasToView();
    // Says once for each run of failures that the canvas of `size` could not be made.
    void noteCanvasMissing(const QSize& size);
    // Sends what the view lacks: the whole picture, or the columns changed since the last sending.
    void emitPicture();
    void drawFullRenderDepthLine(QPainter& painter, EchosounderDataBuffer* buffer) const;

    // The circular canvas: logical column x lives in logical column (canvasStart + x) mod ringColumns, laid
    // out on the image's pixels by grid(); ringColumns and ringRows are the logical size it was drawn at.
    QImage image;
    QPainter columnPainter;
    int canvasStart = 0;
    int ringColumns = 1;
    int ringRows = 1;
    int canvasWidth = 0;
    // The view has no picture of this image yet (a full render, or a new size, since the last one sent).
    bool wholeImagePending = true;
    // Pixel columns the image moved since the view got its last columns.
    int unsentShift = 0;
    // The last strip of columns sent.
    QImage strip;
    // Set while the canvas could not be made, so that its line is written once for each run of failures.
    bool canvasMissing = false;
    EchogramDrawSettings settings;
    int timeScaleInMinutes = 0;
    QSize widgetSize = QSize(-1, -1);
    MarksWidget* marksWidget;
    QMutex mutex;
    std::atomic<bool> renderingImage{false};
    std::atomic<int> renderRequests{0};
    std::atomic<bool> lineAddPending{false};
    std::atomic<int> renderAttempts{0};
    std::atomic<bool> stopRequested{false};
};

#endif // ECHOGRAMRENDERER_H
