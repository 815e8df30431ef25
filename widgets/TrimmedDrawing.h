#ifndef TRIMMEDDRAWING_H
#define TRIMMEDDRAWING_H

#include <QImage>
#include <QPoint>

// A kept drawing laid over the moving echogram is copied with each of its frames, and every pixel of it is
// blended onto what lies below, the clear ones as well. Cut to the pixels it draws, it gives the very same picture
// for less: a clear pixel blended leaves what lies below as it was.
namespace TrimmedDrawing {

// The part of `image` that holds every pixel it draws (any not wholly clear), and in `offset` where that part
// lies in it; an image that draws nothing gives a null image and no offset. Only an image of one pixel a pixel
// (device pixel ratio 1) with an alpha channel is cut; any other is given whole, at no offset.
QImage trimmed(const QImage& image, QPoint* offset);

} // namespace TrimmedDrawing

#endif // TRIMMEDDRAWING_H
