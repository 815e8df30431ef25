#ifndef KEPTDRAWINGLABEL_H
#define KEPTDRAWINGLABEL_H

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "widgets/KeptDrawings.h"

// A text label that keeps the drawings of its last three looks: painted again as it was drawn in one of them
// (the same text, font, colours, size, alignment, margins and state), it copies the kept drawing instead of
// laying its text out and drawing it anew. A received value that goes back and forth, and a label repainted only
// because a sibling under or over it changed, cost a copy. It draws exactly as a QLabel does (its frame and
// style sheet background as ever, the text from the drawing); a label that shows a picture, lets its text be
// selected or edited, has a buddy or has focus is painted by QLabel itself. Hidden, it lets its drawings go.
class KeptDrawingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KeptDrawingLabel(QWidget* parent = nullptr);

    // How many times a text was laid out and drawn rather than copied from a kept drawing.
    int drawings() const { return drawnCount; }
    // How many drawings are kept (at most three).
    int keptDrawings() const { return kept.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Everything the drawing of the text depends on.
    struct Look
    {
        QString text;
        bool rich = false;
        QFont font;
        QSize contents;
        int margin = 0;
        int indent = 0;
        int alignment = 0;
        bool wordWrap = false;
        bool enabled = true;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QColor foreground;
        QColor textColour;
        qreal ratio = 1;
        bool operator==(const Look& other) const;
    };
    struct Drawing
    {
        // Where the drawing goes, in the label's coordinates.
        QPoint at;
        QImage image;
    };

    bool keepsDrawing() const;
    Look currentLook() const;
    Drawing draw(const Look& look) const;

    KeptDrawings<Look, Drawing> kept;
    int drawnCount = 0;
};

#endif // KEPTDRAWINGLABEL_H
