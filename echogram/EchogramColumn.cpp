#include "echogram/EchogramColumn.h"

#include <QPainter>

#include <cmath>

#include "echogram/EchosounderDataBuffer.h"

EchogramColumn::EchogramColumn(EchosounderDataBuffer* buffer, const EchogramDrawSettings& drawSettings,
                               int timeScaleInMinutes)
    : settings(drawSettings)
{
    range = float(buffer->getNewestRange());
    samples = buffer->getSamplesPerColumn();
    rows = settings.coveredRows(range, samples);
    if (rows > 0)
        column = QImage(buffer->getNewestColumn(), 1, rows, 1, QImage::Format_Indexed8);
    if (timeScaleInMinutes == 5 && !column.isNull()) {
        column = column.scaled(2, rows, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        columnWidth = 2;
    }
    column.setColorTable(settings.colorTable);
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
    if (!column.isNull()) {
        if (rows < samples)
            painter.drawImage(echoRect, column);
        else
            painter.drawImage(QRect(x0, offset, w, settings.wholeColumnHeight(range, samples)), column);
    }

    painter.setPen(QPen(QBrush(settings.depthLineColor, Qt::SolidPattern), settings.depthLineWidth, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    auto row = [&](float depth) {
        return depth * float(settings.canvasHeight) / settings.depthRangeInDefaultUnit + float(offset);
    };
    const float p0 = row(olderDepth), p1 = row(previousDepth), p2 = row(newestDepth);
    const float limit = float(settings.adjacentDepthDistLimit);
    const float top = float(offset);
    if (p0 > top && p1 > top && std::fabs(p0 - p1) < limit)
        painter.drawLine(imageWidth - 2, truncatedPixel(p0), imageWidth - 1, truncatedPixel(p1));
    if (std::fabs(p2 - p1) < limit && p2 > top && p1 > top)
        painter.drawLine(imageWidth - 1, truncatedPixel(p1), imageWidth, truncatedPixel(p2));
}
