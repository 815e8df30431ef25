#ifndef SCREENCHECKS_H
#define SCREENCHECKS_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

class QWidget;

// A label's or button's text that does not fit the widget's rectangle at the widget's font.
struct ClippedText {
    QString name; // the object name, else the nearest named ancestor's name, "/" and the class name
    QString text;
    QSize needed;
    QSize available;
    QString describe() const;
};

// Every label and button below root (root included) that would be visible with root, has some part of its
// rectangle inside all its ancestors up to root (a widget shrunk to nothing shows no text), and whose text is
// wider or taller than the room the text fitter gives it: a label's contents rectangle inside its margin, a
// push button's contents rectangle inside its border and padding less its icon, another button's whole
// rectangle.
QList<ClippedText> clippedTexts(const QWidget* root);

// The name by which the checks report a widget.
QString widgetCheckName(const QWidget* widget);

// Fails the running test once for all clipped texts below root.
void verifyTextsFit(const QWidget* root);

// Where a label or button draws its text, in its own coordinates: the text's size at the widget's font,
// aligned in its room as the widget aligns it (reaching past the room when it does not fit). Empty for other
// widgets and for an empty text.
QRect textArea(const QWidget* widget);

// The part of the widget's rectangle that all its ancestors up to root leave visible, in root's coordinates.
QRect visibleArea(const QWidget* root, const QWidget* widget);

// Whether upper is painted after lower in their window: a descendant of lower, or a later sibling of one of
// lower's ancestors (or of lower itself), or a descendant of such a sibling.
bool paintsAbove(const QWidget* upper, const QWidget* lower);

// A text (of a label or button below the scope) that a widget stacked above it paints over.
struct CoveredText {
    QString name;
    QString text;
    QString coveredBy;
    QRect where; // the covered part of the text, in the window
    QString describe() const;
};

// Every visible text of a label or button below scope (scope included) of which some pixel is painted over by
// a visible label, button or line edit of the window stacked above it, or by one of the further covers (a
// widget that paints pictures of its own, such as the alert panel's icons): its face, frame, background, text
// or picture. Judged on the pixels that the text's widget paints itself within the text's room (its glyphs, or
// its face where it has one): a transparent button over a read-out, or a large figure below a title's line
// that leaves the title's glyphs alone, covers nothing. The cells of item views (tables of values) are judged
// too: a cell is covered where a cover paints over any of it.
QList<CoveredText> coveredTexts(const QWidget* window, const QWidget* scope,
                                const QList<const QWidget*>& furtherCovers = {});

// The widgets of the window stacked above widget (visible labels, buttons and line edits, and the further
// covers) that paint over a pixel the widget paints itself within area (in the window's coordinates), each
// with the part of the area it covers.
QList<QPair<const QWidget*, QRect>> coversOver(const QWidget* window, const QWidget* widget, const QRect& area,
                                               const QList<const QWidget*>& furtherCovers = {});

// Fails the running test once for all covered texts below scope.
void verifyTextsUncovered(const QWidget* window, const QWidget* scope);

// A text whose painted ink stands out too little from the background around it.
struct FaintText {
    QString name;
    QString text;
    QColor ink;
    QColor background;
    double contrast;
    QString describe() const;
};

// The contrast a text needs on its background to be read on the display.
constexpr double readableTextContrast = 3.0;

// Every visible text of a label or button below scope (scope included) whose ink, in the picture of the
// window, has a contrast below the readable one to the background around it. Measured on the painted pixels:
// the background is the colour most pixels of the text's line and a 2-pixel ring around it show (inside the
// widget's visible part), the ink the pixel of the text's line that differs most from it in contrast. A text
// over a busy picture, where no colour holds two fifths of those pixels, is not judged.
QList<FaintText> faintTexts(const QImage& picture, const QWidget* window, const QWidget* scope);

// The named widgets below window (or, when scope is given, below scope: a name found only elsewhere in the
// window counts as missing) that are missing, would not be visible with window, or do not lie wholly inside
// window, each with the reason.
QStringList notShownWhole(const QWidget* window, const QStringList& names, const QWidget* scope = nullptr);

// Leaves the running test function, failed with the reasons, when one of the named widgets is not shown whole:
// VERIFY_SHOWN_WHOLE(window, names) or VERIFY_SHOWN_WHOLE(window, names, scope), as notShownWhole.
#define VERIFY_SHOWN_WHOLE(window, ...)                                                                              \
    do {                                                                                                             \
        const QStringList faults = notShownWhole(window, __VA_ARGS__);                                               \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));                                                   \
    } while (false)

// Fixes the application's UTC clock at 1 March 2026, 05:30:00, so that the echogram views draw the same time
// marks at every run; call it before the screens are built.
void fixScreenClock();

#endif // SCREENCHECKS_H
