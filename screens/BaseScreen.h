#ifndef BASESCREEN_H
#define BASESCREEN_H

#include <QWidget>

class CustomDialog;
class CustomLayout;

// The main window: the scaling background "custom_layout" (design size 800 x 480) holds the shared message
// dialog "custom_dialog" (hidden at start) and the brightness overlay "brightness_widget".
class BaseScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BaseScreen(QWidget* parent = nullptr);

    CustomDialog* getCustomDialog() const { return custom_dialog; }
    double getCurrentBrightness() const { return brightness; }
    void setCurrentBrightness(int level, bool keep_alarm_minimum);

public slots:
    // Keeps the screen dimming above a dialog or overlay that was just shown.
    void raiseBrightnessWidget();

signals:
    void brightnessChanged(int brightness);

private:
    CustomLayout* custom_layout;
    CustomDialog* custom_dialog;
    QWidget* brightness_widget;
    double brightness = 255;
};

#endif // BASESCREEN_H
