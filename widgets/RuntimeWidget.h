#ifndef RUNTIMEWIDGET_H
#define RUNTIMEWIDGET_H

#include <QWidget>

// Scale factors of the runtime pages: 1.0 on their own page, smaller inside the runtime-page setup preview.
// The class only holds the three values; no instance is made.
class RuntimeWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    static void setScaleFactorX(double factor) { scaleFactorX = factor; }
    static void setScaleFactorY(double factor) { scaleFactorY = factor; }
    static void setScaleFactor(double factor) { scaleFactor = factor; }
    static double getScaleFactorX() { return scaleFactorX; }
    static double getScaleFactorY() { return scaleFactorY; }
    static double getScaleFactor() { return scaleFactor; }

private:
    static double scaleFactorX;
    static double scaleFactorY;
    static double scaleFactor;
};

#endif // RUNTIMEWIDGET_H
