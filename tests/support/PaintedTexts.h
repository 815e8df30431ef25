#ifndef PAINTEDTEXTS_H
#define PAINTEDTEXTS_H

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// A text a widget paints itself (not a label's or button's text) that runs past the room it is painted in.
struct CutPaintedText {
    QString name; // as widgetCheckName reports the widget
    QString text;
    QRect run;  // where the ink of the text's run lies, in the widget
    QRect room; // the painter's clip, else the widget's rectangle, in the widget
    QString describe() const;
};

// Every text run that the visible widgets below root (root included) paint in their own paint events, other
// than labels, buttons and line edits, whose ink reaches more than a pixel past the painter's clip or the
// widget's rectangle: a caption or figure painted cut.
QList<CutPaintedText> cutPaintedTexts(const QWidget* root);

#endif // PAINTEDTEXTS_H
