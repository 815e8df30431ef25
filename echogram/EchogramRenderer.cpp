#include "echogram/EchogramRenderer.h"

#include <QDebug>
#include <QLine>
#include <QPainter>
#include <QTransform>
#include <QVector>

#include <cstdlib>
#include <cstring>

#include "echogram/EchogramColumn.h"
#include "echogram/EchogramColumnScaler.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MarksWidget.h"

namespace {
const int attemptsBeforeForcedFinish = 3;
} // namespace

EchogramRenderer::EchogramRenderer(MarksWidget* marks, QObject* parent)
    : QObject(parent)
    , marksWidget(marks)
{
    qRegisterMetaType<EchosounderDataBuffer*>("EchosounderDataBuffer *");
    qRegisterMetaType<QVector<QRgb>>("QVector<QRgb>");
}

EchogramRenderer::~EchogramRenderer()
{
    if (columnPainter.isActive())
        columnPainter.end();
}

void EchogramRenderer::setTimeScaleInMinutes(int value)
{
    timeScaleInMinutes = value;
    if (marksWidget)
        marksWidget->setTimeScaleInSeconds(value * 60);
}

bool EchogramRenderer::requestImageRendering(EchosounderDataBuffer* buffer, bool reset_attempts)
{
    renderRequests.fetch_add(1);
    if (reset_attempts)
        renderAttempts.store(0);
    return QMetaObject::invokeMethod(this, "getImageFromInternalBuffer", Qt::QueuedConnection,
                                     Q_ARG(EchosounderDataBuffer*, buffer));
}

void EchogramRenderer::requestVerticalLine(EchosounderDataBuffer* buffer)
{
    QMutexLocker locker(&mutex);
    if (renderRequests.load() != 0)
        return;
    if (!renderingImage.load() && !lineAddPending.load()) {
        locker.unlock();
        lineAddPending.store(true);
        // Called for every ping: the method is not looked up by its name each time.
        QMetaObject::invokeMethod(
            this, [this, buffer] { addVerticalLineToImage(buffer, false); }, Qt::AutoConnection);
        return;
    }
    requestImageRendering(buffer, false);
}

bool EchogramRenderer::shouldAbortRendering(EchosounderDataBuffer* buffer)
{
    if (stopRequested.load())
        return true;
    if (renderAttempts.load() > attemptsBeforeForcedFinish)
        return false;
    if (renderRequests.load() != 0)
        return true;
    return buffer->isWriterWaiting();
}

void EchogramRenderer::releaseDataBuffer(EchosounderDataBuffer* buffer)
{
    buffer->resetRunIterator();
    buffer->unlock();
}

void EchogramRenderer::getImageFromInternalBuffer(EchosounderDataBuffer* buffer)
{
    {
        QMutexLocker locker(&mutex);
        if (renderRequests.fetch_sub(1) - 1 != 0 || !buffer)
            return;
        renderAttempts.fetch_add(1);
        renderingImage.store(true);
    }
    if (!buffer->tryLock(0))
        return;

    int x = canvasWidth;
    const int samples = buffer->getSamplesPerColumn();
    if (columnPainter.isActive())
        columnPainter.end();
    const QSize size = canvasSize();
    image = QImage(size, QImage::Format_RGB32);
    wholeImagePending = true;
    unsentShift = 0;
    // A canvas larger than an image can be, or one the allocator cannot give, is not made: nothing is drawn on
    // it or read from it, and nothing is emitted (the view keeps what it shows); the next ping tries again.
    if (image.isNull()) {
        noteCanvasMissing(size);
        releaseDataBuffer(buffer);
        return;
    }
    canvasMissing = false;
    image.fill(settings.inactiveColor);
    canvasStart = 0;
    ringColumns = qMax(canvasWidth, 1);
    ringRows = qMax(settings.canvasHeight, 1);
    const EchogramCanvasGrid layout = grid();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    auto abort = [&] {
        releaseDataBuffer(buffer);
        painter.end();
    };

    bool more = true;
    while (more) {
        if (shouldAbortRendering(buffer))
            return abort();
        unsigned char* data = nullptr;
        int count = 0;
        float range = 0.0f;
        more = buffer->getNextRun(&data, &count, &range, canvasWidth, -1);
        x -= count;
        if (shouldAbortRendering(buffer))
            return abort();
        const int rows = settings.coveredRows(range, samples);
        if (rows == 0)
            continue;
        // The run holds `count` columns of `samples` samples each, the newest first; it is drawn from the
        // right, each buffer column over its span of pixel columns.
        const int height = rows < samples ? settings.canvasHeight : settings.wholeColumnHeight(range, samples);
        const int top = layout.top(settings.pixelOffset);
        const int bottom = layout.top(qint64(settings.pixelOffset) + height);
        for (int k = 0; k < count; ++k) {
            const int column = x + count - 1 - k;
            const int left = layout.left(column);
            EchogramColumnScaler(data + qint64(k) * samples, rows, settings.colorTable)
                .draw(image, left, layout.left(column + 1) - left, top, bottom - top, image.rect());
        }
    }
    if (shouldAbortRendering(buffer))
        return abort();

    // The depth line and the marks are drawn in logical coordinates.
    painter.setTransform(layout.transform(0));
    drawFullRenderDepthLine(painter, buffer);
    buffer->resetRunIterator();
    if (shouldAbortRendering(buffer)) {
        painter.end();
        buffer->unlock();
        return;
    }
    if (marksWidget && marksWidget->isShown())
        marksWidget->drawMarks(&painter);
    painter.end();
    if (shouldAbortRendering(buffer)) {
        buffer->unlock();
        return;
    }
    addVerticalLineToImage(buffer, true);
}

QSize EchogramRenderer::canvasSize() const
{
    return shownSizeKnown() ? widgetSize : QSize(canvasWidth, settings.canvasHeight);
}

EchogramCanvasGrid EchogramRenderer::grid() const
{
    EchogramCanvasGrid layout;
    layout.columns = ringColumns;
    layout.rows = ringRows;
    layout.width = image.width();
    layout.height = image.height();
    return layout;
}

void EchogramRenderer::noteCanvasMissing(const QSize& size)
{
    if (!canvasMissing)
        qWarning().noquote() << QStringLiteral("Echogram canvas of %1 x %2 pixels not made: out of memory; the "
                                               "echogram is not drawn until it can be")
                                    .arg(size.width())
                                    .arg(size.height());
    canvasMissing = true;
}

void EchogramRenderer::drawFullRenderDepthLine(QPainter& painter, EchosounderDataBuffer* buffer) const
{
    painter.setPen(settings.depthLinePen(painter.transform()));
    const double scale = double(settings.canvasHeight) / double(settings.depthRangeInDefaultUnit);
    const int offset = settings.pixelOffset;
    const int depthCount = buffer->getDepths().size();
    QVector<QLine> lines;
    for (int i = 0; i + 1 < depthCount; ++i) {
        const int y1 = truncatedPixel(offset + scale * double(buffer->getDepthAt(i)));
        const int y2 = truncatedPixel(offset + scale * double(buffer->getDepthAt(i + 1)));
        if (y1 > offset && y2 > offset && std::abs(y1 - y2) < settings.adjacentDepthDistLimit)
            lines.append(QLine(i, y1, i + 1, y2));
    }
    painter.drawLines(lines);
}

void EchogramRenderer::addVerticalLineToImage(EchosounderDataBuffer* data_buffer, bool called_after_image_rendering)
{
    lineAddPending.store(false);
    if (!called_after_image_rendering && !data_buffer->tryLock(0)) {
        requestImageRendering(data_buffer, false);
        return;
    }
    fitCanvasToView();
    if (!image.isNull()) {
        const EchogramColumn column(data_buffer, settings, timeScaleInMinutes);
        const EchogramCanvasGrid layout = grid();
        const int width = layout.columns;
        // Moving the image left by the column width moves the canvas start right by it.
        const int startPixel = layout.left(canvasStart);
        canvasStart = (canvasStart + column.width()) % width;
        unsentShift += (layout.left(canvasStart) - startPixel + layout.width) % layout.width;
        // One painter serves every column-add on the same image.
        if (!columnPainter.isActive())
            columnPainter.begin(&image);
        // The new column and its depth segments (with the pen's width) reach from the logical column
        // width - 2 - margin to width - 1; they are drawn once for each side of the canvas's wrap that
        // they touch.
        const int margin = settings.depthLineWidth + 2;
        const int passes[2] = {canvasStart, canvasStart - width};
        for (int shift : passes) {
            const int firstColumn = shift + width - 2 - margin;
            const int lastColumn = shift + width - 1;
            if (lastColumn < 0 || firstColumn >= width)
                continue;
            column.paintOnGrid(image, columnPainter, layout, shift);
        }
    }
    if (shouldAbortRendering(data_buffer)) {
        releaseDataBuffer(data_buffer);
        return;
    }
    renderAttempts.store(0);
    renderingImage.store(false);
    releaseDataBuffer(data_buffer);
    emitPicture();
}

void EchogramRenderer::fitCanvasToView()
{
    if (image.isNull() || !shownSizeKnown() || widgetSize == image.size())
        return;
    if (columnPainter.isActive())
        columnPainter.end();
    const QImage ordered = orderedImage();
    image = ordered.isNull() ? QImage() : ordered.scaled(widgetSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    canvasStart = 0;
    wholeImagePending = true;
    unsentShift = 0;
    if (image.isNull())
        noteCanvasMissing(widgetSize);
}

void EchogramRenderer::emitPicture()
{
    if (image.isNull() || !shownSizeKnown()) {
        emit renderedImage(QImage());
        return;
    }
    const EchogramCanvasGrid layout = grid();
    // The columns a column-add changes, with the depth segments' pens, counted from the right edge; the strip
    // keeps one width while the picture moves by up to two columns at a time, so that it can be used again.
    const int changed = layout.width - layout.left(layout.columns - 4 - settings.depthLineWidth - 2) + 1;
    const int stripWidth = qMax(unsentShift, layout.width - layout.left(layout.columns - 2)) + changed;
    if (wholeImagePending || stripWidth >= layout.width) {
        const QImage whole = orderedImage();
        if (whole.isNull())
            return;
        wholeImagePending = false;
        unsentShift = 0;
        emit renderedImage(whole);
        return;
    }
    // The view has let go of the last strip by now, as a rule: its memory serves again.
    if (!strip.isDetached() || strip.size() != QSize(stripWidth, layout.height) || strip.format() != image.format())
        strip = QImage(stripWidth, layout.height, image.format());
    if (strip.isNull())
        return;
    // Ordered column x lies in pixel column (start + x) mod width; the strip is ordered columns
    // width - stripWidth ... width - 1.
    const int start = layout.left(canvasStart);
    const int first = (start + layout.width - stripWidth) % layout.width;
    const int before = qMin(stripWidth, layout.width - first);
    for (int y = 0; y < layout.height; ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb* target = reinterpret_cast<QRgb*>(strip.scanLine(y));
        std::memcpy(target, source + first, size_t(before) * sizeof(QRgb));
        std::memcpy(target + before, source, size_t(stripWidth - before) * sizeof(QRgb));
    }
    const int shift = unsentShift;
    unsentShift = 0;
    emit renderedColumns(strip, shift);
}

QImage EchogramRenderer::orderedImage() const
{
    if (image.isNull())
        return QImage();
    const int start = grid().left(canvasStart);
    if (start == 0)
        return image.copy();
    QImage ordered(image.size(), image.format());
    if (ordered.isNull())
        return QImage();
    const int width = image.width();
    const int rightPart = (width - start) * 4;
    const int leftPart = start * 4;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* source = image.constScanLine(y);
        uchar* target = ordered.scanLine(y);
        std::memcpy(target, source + leftPart, size_t(rightPart));
        std::memcpy(target + rightPart, source, size_t(leftPart));
    }
    return ordered;
}
