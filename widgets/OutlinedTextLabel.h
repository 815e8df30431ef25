#ifndef OUTLINEDTEXTLABEL_H
#define OUTLINEDTEXTLABEL_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "widgets/KeptDrawings.h"

// A read-out drawn as outlined text on a rounded plate, legible over a moving echogram. Parts of the text
// marked "<i>" ... "</i>" are set in italics; the marks are not shown.
class QPainter;

class OutlinedTextLabel : public QWidget
{
    Q_OBJECT
public:
    explicit OutlinedTextLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return plainText; }
    // The text cut at the marks, in reading order, and for each run whether it is italic.
    QStringList textRuns() const { return runs; }
    QList<bool> italicRuns() const { return italicFlags; }

    void setTextColor(const QColor& color);
    void setOutlineColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setOutlineWidth(int width);
    void setTextFont(const QFont& font);

    // Sizes the label to the sample text set wholly in italics; an empty sample measures the stored one again.
    void adjustSizeToText(const QString& sample);

    QSize sizeHint() const override;

signals:
    void sizeAdjusted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Everything a drawing of the label depends on.
    struct Look
    {
        QString markedText;
        QFont font;
        QSize size;
        QMargins margins;
        qreal ratio = 1;
        QColor textColor;
        QColor outlineColor;
        QColor backgroundColor;
        int outlineWidth = 0;
        bool operator==(const Look& other) const;
    };

    void cutIntoRuns(QString marked);
    void buildPaths();
    void drawLabel(QPainter* painter);
    Look currentLook(qreal ratio) const;

    // The text as last given, with its marks.
    QString markedText;
    QString plainText;
    QStringList runs;
    QList<bool> italicFlags;
    QColor textColor;
    QColor outlineColor;
    int outlineWidth = 2;
    QColor backgroundColor;
    QFont font;
    int measuredWidth = -1;
    int measuredHeight = -1;
    QString sampleText;
    // What the measured size was taken from: a measurement of the same text and font is not repeated.
    QString measuredText;
    QFont measuredFont;
    struct Measure
    {
        QString text;
        QFont font;
        QSize size;
    };
    Measure earlierMeasure;

    // The text and plate paths depend only on the runs, the font and the height; built once per change.
    bool pathsValid = false;
    QPainterPath textPath;
    QPainterPath platePath;
    // Whether the newest drawing is of the label as it stands.
    bool imageValid = false;
    // The drawing shown and those of the two looks before it: a read-out that goes back and forth between two
    // texts (a flag that comes and goes), or shows one value in each of three units in turn, is not drawn anew
    // each time.
    struct Drawing
    {
        // The drawing cut to what it draws, and where that lies in the label.
        QImage image;
        QPoint at;
        qreal ratio = 0;
    };
    KeptDrawings<Look, Drawing> drawings;
};

#endif // OUTLINEDTEXTLABEL_H
