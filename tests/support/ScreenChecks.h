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

// Every label and button below root (root included) that would be visible with root, has some part of its
// rectangle inside all its ancestors up to root (a widget shrunk to nothing shows no text), and whose text is
// wider or taller than its rectangle: a label's contents rectangle inside its margin, a push button's contents
// rectangle inside its border and padding less its icon, another button's whole rectangle. Texts are measured
// as laid out from the top left, whatever their alignment.
QList<ClippedText> clippedTexts(const QWidget* root);

// The name by which clippedTexts reports a widget.
QString widgetCheckName(const QWidget* widget);

// Fails the running test once for all clipped texts below root that are not named in knownClipped; each
// name in knownClipped is an expected failure, which fails the test (XPASS) once that text fits.
void verifyTextsFit(const QWidget* root, const QStringList& knownClipped = {});

// The named widgets below window that are missing, would not be visible with window, or do not lie wholly
// inside it, each with the reason.
QStringList notShownWhole(const QWidget* window, const QStringList& names);

// Fails the running test with the reasons when one of the named widgets is not shown whole.
void verifyShownWhole(const QWidget* window, const QStringList& names);

// As verifyShownWhole for the named widgets below scope. Forms and overlays reuse names (such as "ok_btn"),
// so a name found elsewhere in the window too is judged on the scope's widget of that name: shown and inside
// the window.
void verifyShownIn(const QWidget* window, const QWidget* scope, const QStringList& names);

// As verifyShownWhole, but written in a test function, which it leaves at once when a named widget is not shown whole.
#define VERIFY_SHOWN_WHOLE(window, ...)                                                                              \
    do {                                                                                                             \
        const QStringList faults = notShownWhole(window, __VA_ARGS__);                                               \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));                                                   \
    } while (false)

// A text known not to fit its widget yet: the name clippedTexts reports it under, and the text.
struct KnownClip {
    QString name;
    QString text;
};

// As verifyTextsFit with the known names, but a clipped text under a known name fails unless it is a known text.
void verifyScreenTexts(const QWidget* root, const QList<KnownClip>& known);

// Fixes the application's UTC clock at 1 March 2026, 05:30:00, so that the echogram views draw the same time
// marks at every run; call it before the screens are built.
void fixScreenClock();

#endif // SCREENCHECKS_H
