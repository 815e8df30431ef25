#ifndef PLOTLEGENDWIDGET_H
#define PLOTLEGENDWIDGET_H

#include <QColor>
#include <QMap>
#include <QString>
#include <QWidget>

// A small box naming the curves of a plot: one row per entry, a dash in the curve's colour and the name in
// white, in ascending order of the names.
class PlotLegendWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlotLegendWidget(QWidget* parent = nullptr);

    void addEntry(const QString& name, const QColor& colour);
    void removeEntry(const QString& name);
    void setFontSize(int size) { textPixelSize = size; }
    int fontSize() const { return textPixelSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMap<QString, QColor> entries;
    int marginX = 10;
    int marginY = 10;
    int textPixelSize = 15;
};

#endif // PLOTLEGENDWIDGET_H
