#ifndef COLORBAR_H
#define COLORBAR_H

#include <QRgb>
#include <QVector>
#include <QWidget>

// An echogram colour palette shown as a horizontal strip inside a grey frame: table entries 0 to 254 from the
// weakest echo colour at the left to the strongest at the right.
class ColorBar : public QWidget
{
    Q_OBJECT
public:
    explicit ColorBar(QWidget* parent = nullptr);
    ~ColorBar() override;

public slots:
    // An empty vector leaves only the frame on the background.
    void setColorsVector(QVector<QRgb> colors_vector);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<QRgb> colors;
    uchar* indices;
    int indexCount = 255;
};

#endif // COLORBAR_H
