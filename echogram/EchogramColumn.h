#ifndef ECHOGRAMCOLUMN_H
#define ECHOGRAMCOLUMN_H

#include <QImage>

#include "echogram/EchogramDrawSettings.h"

class EchosounderDataBuffer;
class QPainter;

// The newest column of a buffer as the column-add draws it at the right edge of an echogram image:
// the inactive band that the offset leaves, the echo column over the canvas height (two pixels wide on
// the 5-minute range), and the depth-line segments joining it to the two columns before.
// Built on the buffer's memory: the buffer stays locked until painting is done.
class EchogramColumn
{
public:
    EchogramColumn(EchosounderDataBuffer* buffer, const EchogramDrawSettings& settings, int timeScaleInMinutes);

    // Width in pixels: 2 on the 5-minute range when the column has rows, else 1.
    int width() const { return columnWidth; }
    // Paints in image coordinates; the new column lies in the `width()` columns left of imageWidth.
    void paint(QPainter& painter, int imageWidth, int imageHeight) const;
    // Paints onto `canvas`, laid out by `grid`, with `painter` open on it: the logical image moved right by
    // `shift` columns, the new column in its `width()` logical columns at the right edge of the logical image.
    // On a grid of one pixel per column and row this is paint() with the painter moved by `shift`.
    void paintOnGrid(QImage& canvas, QPainter& painter, const EchogramCanvasGrid& grid, int shift) const;

private:
    void paintDepthSegments(QPainter& painter, int imageWidth) const;

    const EchogramDrawSettings& settings;
    const uchar* newestSamples = nullptr;
    int columnWidth = 1;
    int rows = 0;
    int samples = 0;
    float range = 0.0f;
    float olderDepth = 0.0f;
    float previousDepth = 0.0f;
    float newestDepth = 0.0f;
};

#endif // ECHOGRAMCOLUMN_H
