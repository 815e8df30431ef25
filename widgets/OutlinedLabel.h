#ifndef OUTLINEDLABEL_H
#define OUTLINEDLABEL_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "widgets/KeptDrawings.h"

// A label of one line of plain text drawn in its style's text colour with a black outline round each glyph, so
// that it reads over any picture below it (an echogram of any colours). Laid out, sized and styled as any label;
// a change of its theme property restyles it at once, as a label restyles its text when it paints.
class OutlinedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OutlinedLabel(QWidget* parent = nullptr);

    // How many times the outlined text was drawn rather than copied from a kept drawing.
    int drawings() const { return drawnCount; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the drawing depends on.
    struct Look
    {
        QString text;
        QColor colour;
        QFont font;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRect contents;
        QSize size;
        qreal ratio = 1;
        bool operator==(const Look& other) const;
    };
    // The outlined text drawn into an image of the label's size, cut to what it draws (null for no pixel), and
    // where that lies.
    struct Drawing
    {
        QImage image;
        QPoint at;
        bool made = false;
    };

    Look currentLook() const;
    // Not made when no image could be.
    Drawing draw(const Look& look) const;

    // The drawings of the last three looks: a depth scale shown in each depth unit in turn draws each label
    // once.
    KeptDrawings<Look, Drawing> kept;
    int drawnCount = 0;
};

#endif // OUTLINEDLABEL_H
