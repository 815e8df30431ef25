#ifndef OUTLINEDLABEL_H
#define OUTLINEDLABEL_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QString>

// A label of one line of plain text drawn in its style's text colour with a black outline round each glyph, so
// that it reads over any picture below it (an echogram of any colours). Laid out, sized and styled as any label;
// a change of its theme property restyles it at once, as a label restyles its text when it paints.
class OutlinedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OutlinedLabel(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The outlined text is drawn once into an image of the label's size and kept, cut to what it draws, until
    // what it is drawn from changes.
    QImage drawn;
    QPoint drawnAt;
    QSize drawnSize;
    qreal drawnRatio = 0;
    QString drawnText;
    QColor drawnColour;
    QFont drawnFont;
    Qt::Alignment drawnAlignment;
};

#endif // OUTLINEDLABEL_H
