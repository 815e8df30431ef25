#ifndef SCREENCHECKS_H
#define SCREENCHECKS_H

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// A label's or button's text that does not fit the widget's rectangle at the widget's font.
struct ClippedText {
    QString name; // the object name, else the nearest named ancestor's name, "/" and the class name
    QString text;
    QSize needed;
    QSize available;
    QString describe() const;
};

// Every label and button below root (root included) that would be visible with root and whose text is wider
// or taller than its rectangle: a label's contents rectangle, a push button's contents rectangle inside its
// border and padding less its icon, another button's whole rectangle.
QList<ClippedText> clippedTexts(const QWidget* root);

// The name by which clippedTexts reports a widget.
QString widgetCheckName(const QWidget* widget);

// Fails the running test once for all clipped texts below root that are not named in knownClipped; each
// name in knownClipped is an expected failure, which fails the test (XPASS) once that text fits.
void verifyTextsFit(const QWidget* root, const QStringList& knownClipped = {});

// The named widgets below window that are missing, would not be visible with window, or do not lie wholly
// inside it, each with the reason.
QStringList notShownWhole(const QWidget* window, const QStringList& names);

#endif // SCREENCHECKS_H
