#ifndef IMAGESAMPLES_H
#define IMAGESAMPLES_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Pixel samples of a grabbed screen, for the screenshot tests.

// Each of red, green and blue within the tolerance.
bool colourNear(const QColor& a, const QColor& b, int tolerance);
// "rgb(r, g, b)", for failure messages.
QString rgbText(const QColor& colour);
// A translucent fill over an opaque colour, blended as the painter blends it.
QColor blendedOver(const QColor& fill, const QColor& below);
// The widget's rectangle in the coordinates of root (an ancestor).
QRect areaIn(const QWidget* root, const QWidget* widget);
// How many pixels of the area (clipped to the image) are within the tolerance of the colour.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 0);
// The opaque colour most pixels of the area have: a widget's own background under its text.
QColor mostCommonColour(const QImage& image, const QRect& area);
// An opaque picture of a different colour at every pixel, pseudo-random and the same each time: laid under a
// drawing, it shows any pixel that is blended otherwise.
QImage randomBackdrop(const QSize& size);

// The pixels of widget's rectangle in root's grab that are within tolerance of colour.
int pixelsNear(const QImage& image, const QWidget* root, const QWidget* widget, const QColor& colour, int tolerance);

// One pixel the grab must show: `at` in the coordinates of `widget`, within `tolerance` of `expected` in
// each of red, green and blue (anti-aliased edges and translucent fills round a little).
struct Sample {
    QString what;
    const QWidget* widget;
    QPoint at;
    QColor expected;
    int tolerance = 2;
};

// Fails the running test once for all samples of root's grab whose pixel differs from the expected colour.
void verifySamples(const QImage& image, const QWidget* root, const QList<Sample>& samples);

// A sample of a widget known by its object name, for tables written before the widgets exist: the name is
// looked up below a scope (forms reuse names), an empty name stands for the grabbed window itself.
struct NamedSample {
    QString widget;
    QPoint at;
    QColor expected;
    int tolerance = 0;
};

using NamedSamples = QList<NamedSample>;
Q_DECLARE_METATYPE(NamedSamples)

// The named samples with their widgets found below scope; a name not found there fails the running test.
QList<Sample> samplesBelow(const QWidget* window, const QWidget* scope, const QList<NamedSample>& named);

// The contrast of two colours by their relative luminance (WCAG 2): 1 to 21.
double luminanceContrast(const QColor& a, const QColor& b);

#endif // IMAGESAMPLES_H
