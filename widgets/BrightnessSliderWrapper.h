#ifndef BRIGHTNESSSLIDERWRAPPER_H
#define BRIGHTNESSSLIDERWRAPPER_H

#include <QWidget>

class QAbstractButton;
class QLabel;
class QSlider;
class QTimer;
class BaseScreen;
class SliderPressFilter;

// Drives a vertical slider, a + and a - button and a value label of some form as the display brightness control.
// The level is held by the main window it sits in. Held buttons repeat with a growing step; a popup (not always
// visible) hides itself after 8 ticks of 300 ms without activity.
class BrightnessSliderWrapper : public QWidget
{
    Q_OBJECT
public:
    BrightnessSliderWrapper(QSlider* slider, QAbstractButton* increaseButton, QAbstractButton* decreaseButton,
                            QLabel* valueLabel, bool alwaysVisible, QWidget* parent, bool signalsHiding);

    void showBrightnessSlider();
    void setFollowBrightnessChanges(bool follow);
    void setBrightness(int value, bool forceApply, bool keepAlarmMinimum);
    // The level in force, as the main window holds it (the slider's value outside one).
    int brightnessInForce() const;

signals:
    void valueChanged(int value);
    void sliderHidden();

public slots:
    // Records the level in force, in percent, when it differs from the one recorded.
    void updateSetupValue();

protected:
    // Sees the operator's presses on the slider, also those the press filter takes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void increaseButtonPressed();
    void decreaseButtonPressed();
    void sliderValueChanged(int value);
    void hideBrightnessSlider();
    void increaseBrightnessStep();
    void resetBrightnessStep();
    void updateColorSchemeToMatchBrightness(int brightness);
    void noActivityTimout();
    void showUpdatedSlider(int slider_value);

private:
    BaseScreen* mainWindow() const;
    // The level in force is the operator's, not the standby level the window applies by itself.
    bool operatorLevelInForce() const;
    void stepBrightness(int level);
    void restartNoActivity();
    // Sets the slider to the level, which it shows at its nearest end when the level lies beyond its range.
    void moveSliderTo(int level);
    void reportLevel(int level);
    // Picks the preset letters from the level in force while it reads another percentage than the one recorded;
    // puts back the letters recorded with it once it reads that percentage again.
    void pickLettersForLevelInForce();

    SliderPressFilter* pressFilter;
    QSlider* slider;
    QAbstractButton* increaseButton;
    QAbstractButton* decreaseButton;
    QLabel* valueLabel;
    bool alwaysVisible;
    bool followBrightnessChanges = false;
    QTimer* stepTimer;
    int step = 1;
    QTimer* noActivityTimer = nullptr;
    int noActivityCount = 0;
    int noActivityLimit = 8;
    bool signalsHiding;
    bool forceApply = false;
    bool keepAlarmMinimum = true;
    // The window has lifted the level to its alert minimum on its own since the last level of the
    // operator's that the popup followed.
    bool windowLiftFollowed = false;
    // Since the popup opened, the operator pressed + or -, or pressed or moved the slider, and no received
    // dimming command came after: only then does the popup pick the preset letters as it waits.
    bool operatorChangedLevel = false;
    // The letters recorded with the recorded percentage, kept from this popup's first pick until a percentage
    // or a received command is recorded.
    bool lettersPicked = false;
    QString presetBeforePick;
    QString paletteBeforePick;
    QMetaObject::Connection followConnection;
    // The level the slider is being set to, while it is: the level in force that it is compared with, also one
    // below the slider's least value (a bridge dimmer's 0 %, the Off preset's level).
    int askedLevel = -1;
    // The level the value label reports; -1 before the first.
    int reportedLevel = -1;
};

#endif // BRIGHTNESSSLIDERWRAPPER_H
