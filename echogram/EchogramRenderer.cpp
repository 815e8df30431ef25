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
        QMetaObject::invokeMethod(this, "addVerticalLineToImage", Qt::AutoConnection,
                                  Q_ARG(EchosounderDataBuffer*, buffer), Q_ARG(bool, false));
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
    image = QImage(canvasWidth, settings.canvasHeight, QImage::Format_RGB32);
    // A canvas larger than an image can be, or one the allocator cannot give, is not made: nothing is drawn on
    // it or read from it, and nothing is emitted (the view keeps what it shows); the next ping tries again.
    if (image.isNull()) {
        if (!canvasMissing)
            qWarning().noquote() << QStringLiteral("Echogram canvas of %1 x %2 pixels not made: out of memory; the "
                                                   "echogram is not drawn until it can be")
                                        .arg(canvasWidth)
                                        .arg(settings.canvasHeight);
        canvasMissing = true;
        releaseDataBuffer(buffer);
        return;
    }
    canvasMissing = false;
    image.fill(settings.inactiveColor);
    canvasStart = 0;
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
        // right, one pixel column per buffer column.
        const int top = settings.pixelOffset;
        const int height = rows < samples ? settings.canvasHeight : settings.wholeColumnHeight(range, samples);
        for (int k = 0; k < count; ++k)
            EchogramColumnScaler(data + qint64(k) * samples, rows, settings.colorTable)
                .draw(image, x + count - 1 - k, 1, top, height, image.rect());
    }
    if (shouldAbortRendering(buffer))
        return abort();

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

void EchogramRenderer::drawFullRenderDepthLine(QPainter& painter, EchosounderDataBuffer* buffer) const
{
    painter.setPen(QPen(QBrush(settings.depthLineColor, Qt::SolidPattern), settings.depthLineWidth, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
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
    if (!image.isNull()) {
        const EchogramColumn column(data_buffer, settings, timeScaleInMinutes);
        const int width = image.width();
        const int height = image.height();
        // Moving the image left by the column width moves the canvas start right by it.
        canvasStart = (canvasStart + column.width()) % width;
        // One painter serves every column-add on the same image.
        if (!columnPainter.isActive())
            columnPainter.begin(&image);
        QPainter& painter = columnPainter;
        // The new column and its depth segments (with the pen's width) reach from the logical column
        // width - 2 - margin to width - 1; they are drawn once for each side of the canvas's wrap that
        // they touch, clipped to the logical image.
        const int margin = settings.depthLineWidth + 2;
        const int passes[2] = {canvasStart, canvasStart - width};
        for (int shift : passes) {
            const int firstColumn = shift + width - 2 - margin;
            const int lastColumn = shift + width - 1;
            if (lastColumn < 0 || firstColumn >= width)
                continue;
            painter.setTransform(QTransform::fromTranslate(shift, 0));
            painter.setClipRect(QRect(0, 0, width, height));
            column.paint(painter, width, height);
        }
    }
    if (shouldAbortRendering(data_buffer)) {
        releaseDataBuffer(data_buffer);
        return;
    }
    renderAttempts.store(0);
    renderingImage.store(false);
    releaseDataBuffer(data_buffer);
    emit renderedImage(emittedImage());
}

QImage EchogramRenderer::emittedImage() const
{
    if (image.isNull() || !widgetSize.isValid())
        return QImage();
    const Qt::TransformationMode mode =
        marksWidget && marksWidget->isShown() ? Qt::SmoothTransformation : Qt::FastTransformation;
    if (canvasStart == 0 && widgetSize != image.size())
        return image.scaled(widgetSize, Qt::IgnoreAspectRatio, mode);
    QImage ordered(image.size(), image.format());
    if (ordered.isNull())
        return QImage();
    const int width = image.width();
    const int rightPart = (width - canvasStart) * 4;
    const int leftPart = canvasStart * 4;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* source = image.constScanLine(y);
        uchar* target = ordered.scanLine(y);
        std::memcpy(target, source + leftPart, size_t(rightPart));
        std::memcpy(target + rightPart, source, size_t(leftPart));
    }
    return ordered.scaled(widgetSize, Qt::IgnoreAspectRatio, mode);
}
