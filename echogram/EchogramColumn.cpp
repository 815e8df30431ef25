/*
 * Takes the newest samples and the last three depths from a buffer and paints them at the right
 * edge of an echogram, either in a painter's own coordinates or onto a canvas laid out by a grid.
 * Both ways keep one order, in which later steps cover earlier ones: inactive band, inactive
 * background, echo samples, depth segments. The object holds only a pointer to the samples and a
 * reference to the settings, so both must outlive it.
 */
#include "echogram/EchogramColumn.h"

#include <QPainter>

#include <cmath>

#include "echogram/EchogramColumnScaler.h"
#include "echogram/EchosounderDataBuffer.h"

EchogramColumn::EchogramColumn(EchosounderDataBuffer* buffer, const EchogramDrawSettings& drawSettings,
                               int timeScaleInMinutes)
    : settings(drawSettings)
{
    range = float(buffer->getNewestRange());
    samples = buffer->getSamplesPerColumn();
    rows = settings.coveredRows(range, samples);
    // Without covered rows the sample pointer stays null and the width 1; both paint methods then
    // show the inactive fill in place of echoes.
    if (rows > 0) {
        newestSamples = buffer->getNewestColumn();
        if (timeScaleInMinutes == 5)
            columnWidth = 2;
    }
    // Read even when no rows are covered, so the depth line can run on through a column without
    // echoes.
    buffer->getLastThreeDepths(olderDepth, previousDepth, newestDepth);
}

void EchogramColumn::paint(QPainter& painter, int imageWidth, int imageHeight) const
{
    const int w = columnWidth;
    const int offset = settings.pixelOffset;
    const int x0 = imageWidth - w;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The inactive band and the inactive background of the column are solid opaque fills.
    if (offset > 0)
        painter.fillRect(QRect(x0, 0, w, offset), settings.inactiveColor);
    else if (offset < 0)
        painter.fillRect(QRect(x0, imageHeight + offset, w, -offset), settings.inactiveColor);
    const QRect echoRect(x0, offset, w, settings.canvasHeight);
    painter.fillRect(echoRect, settings.inactiveColor);
    if (newestSamples) {
        // With 400 samples over a range of 100 and a shown depth of 50, rows is 200: the upper
        // half of the samples fills the canvas height. With a shown depth of 200, rows is clamped
        // to 400 and the whole column gets 400 x 100 / 200 = 200 pixel rows.
        const QRect target = rows < samples
                                 ? echoRect
                                 : QRect(x0, offset, w, settings.wholeColumnHeight(range, samples));
        // The samples go straight into the image, moved like the painter moves its drawing; a device that
        // is not a 32-bit image gets a smooth scaled drawing instead.
        QImage* image = painter.device() && painter.device()->devType() == QInternal::Image
                            ? static_cast<QImage*>(painter.device())
                            : nullptr;
        if (image && EchogramColumnScaler::canWrite(*image) &&
            painter.transform().type() <= QTransform::TxTranslate) {
            // Writing into the image bypasses the painter, so its translation and clip are applied
            // by hand; the painter's clip is in logical coordinates and has to move too.
            const QPoint shift(qRound(painter.transform().dx()), qRound(painter.transform().dy()));
            const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect().translated(shift)
                                                     : image->rect();
            const QRect moved = target.translated(shift);
            EchogramColumnScaler(newestSamples, rows, settings.colorTable)
                .draw(*image, moved.x(), moved.width(), moved.y(), moved.height(), clip);
        } else {
            QImage column(newestSamples, 1, rows, 1, QImage::Format_Indexed8);
            column.setColorTable(settings.colorTable);
            painter.drawImage(target, column);
        }
    }

    paintDepthSegments(painter, imageWidth);
}

void EchogramColumn::paintOnGrid(QImage& canvas, QPainter& painter, const EchogramCanvasGrid& grid, int shift) const
{
    const int offset = settings.pixelOffset;
    // On 800 columns with shift -500, a column one wide starts at 299, just left of the clip's end
    // at left(300).
    const int x0 = grid.columns - columnWidth + shift;
    const int left = grid.left(x0);
    const int right = grid.left(x0 + columnWidth);
    // Each pass draws only on its side of the canvas's wrap: the logical image's own pixel columns.
    const QRect clip = QRect(grid.left(shift), 0, grid.left(qint64(shift) + grid.columns) - grid.left(shift),
                             grid.height)
                           .intersected(canvas.rect());
    // The clip is in pixels, and an earlier pass leaves its grid transform on the painter, so the
    // reset must come before setClipRect.
    painter.resetTransform();
    painter.setClipRect(clip);
    // Logical rows first ... last - 1 of the column, as pixels.
    auto band = [&](int first, int last) {
        return QRect(left, grid.top(first), right - left, grid.top(last) - grid.top(first));
    };
    if (offset > 0)
        painter.fillRect(band(0, offset), settings.inactiveColor);
    else if (offset < 0)
        painter.fillRect(band(grid.rows + offset, grid.rows), settings.inactiveColor);
    painter.fillRect(band(offset, offset + settings.canvasHeight), settings.inactiveColor);
    if (newestSamples && EchogramColumnScaler::canWrite(canvas)) {
        const int height = rows < samples ? settings.canvasHeight : settings.wholeColumnHeight(range, samples);
        const QRect target = band(offset, offset + height);
        EchogramColumnScaler(newestSamples, rows, settings.colorTable)
            .draw(canvas, target.x(), target.width(), target.y(), target.height(), clip);
    }
    painter.setTransform(grid.transform(shift));
    paintDepthSegments(painter, grid.columns);
}

void EchogramColumn::paintDepthSegments(QPainter& painter, int imageWidth) const
{
    const int offset = settings.pixelOffset;
    // The pen's width depends on the transform, so the caller must set that before this call.
    painter.setPen(settings.depthLinePen(painter.transform()));
    auto row = [&](float depth) {
        return depth * float(settings.canvasHeight) / settings.depthRangeInDefaultUnit + float(offset);
    };
    const float p0 = row(olderDepth), p1 = row(previousDepth), p2 = row(newestDepth);
    const float limit = float(settings.adjacentDepthDistLimit);
    const float top = float(offset);
    // The fill of the new column has covered the right end of this older segment, so it is drawn
    // again. A segment needs both ends below the canvas top and a jump under the limit: with a
    // limit of 20, rows 135 and 150 are joined, 135 and 155 are not.
    if (p0 > top && p1 > top && std::fabs(p0 - p1) < limit)
        painter.drawLine(imageWidth - 2, truncatedPixel(p0), imageWidth - 1, truncatedPixel(p1));
    if (std::fabs(p2 - p1) < limit && p2 > top && p1 > top)
        painter.drawLine(imageWidth - 1, truncatedPixel(p1), imageWidth, truncatedPixel(p2));
}
