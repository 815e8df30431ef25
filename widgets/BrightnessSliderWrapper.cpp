#include "widgets/BrightnessSliderWrapper.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/RemoteDimmingSetup.h"
#include "screens/BaseScreen.h"
#include "widgets/SliderPressFilter.h"

namespace {
const int firstStepInterval = 400;
const int repeatStepInterval = 70;
const int largestStep = 5;

ESLocalSetup* localSetup()
{
    return ESDataClass::instance()->getLocalSetup();
}
} // namespace

BrightnessSliderWrapper::BrightnessSliderWrapper(QSlider* slider, QAbstractButton* increaseButton,
                                                 QAbstractButton* decreaseButton, QLabel* valueLabel,
                                                 bool alwaysVisible, QWidget* parent, bool signalsHiding)
    : QWidget(parent)
    , pressFilter(new SliderPressFilter(this))
    , slider(slider)
    , increaseButton(increaseButton)
    , decreaseButton(decreaseButton)
    , valueLabel(valueLabel)
    , alwaysVisible(alwaysVisible)
    , stepTimer(new QTimer(this))
    , signalsHiding(signalsHiding)
{
    pressFilter->setSlider(slider);
    // Installed after the press filter, so that it sees a press before the filter takes it.
    slider->installEventFilter(this);
    connect(slider, &QSlider::actionTriggered, this, [this] { operatorChangedLevel = true; });

    stepTimer->setObjectName("stepTimer");
    stepTimer->setSingleShot(true);
    stepTimer->setInterval(firstStepInterval);
    connect(stepTimer, &QTimer::timeout, this, &BrightnessSliderWrapper::increaseBrightnessStep);

    if (!alwaysVisible) {
        noActivityTimer = new QTimer(this);
        noActivityTimer->setObjectName("noActivityTimer");
        noActivityTimer->setInterval(300);
        connect(noActivityTimer, &QTimer::timeout, this, &BrightnessSliderWrapper::noActivityTimout);
    }

    connect(increaseButton, &QAbstractButton::pressed, this, &BrightnessSliderWrapper::increaseButtonPressed);
    connect(decreaseButton, &QAbstractButton::pressed, this, &BrightnessSliderWrapper::decreaseButtonPressed);
    connect(increaseButton, &QAbstractButton::released, this, &BrightnessSliderWrapper::resetBrightnessStep);
    connect(decreaseButton, &QAbstractButton::released, this, &BrightnessSliderWrapper::resetBrightnessStep);
    connect(slider, &QSlider::valueChanged, this, &BrightnessSliderWrapper::sliderValueChanged);

    // A level a bridge dimmer commands comes with its own letters: the popup that shows it leaves them as
    // they came until the operator changes the level again. A recorded percentage or command holds the letters
    // in force with it.
    if (!alwaysVisible && !signalsHiding) {
        RemoteDimmingSetup* remote = localSetup()->getDimmingSetup();
        connect(remote, &RemoteDimmingSetup::receivedCommandStored, this, [this] {
            operatorChangedLevel = false;
            lettersPicked = false;
        });
        connect(remote, &RemoteDimmingSetup::CurrentBrightnessPercentageChanged, this,
                [this] { lettersPicked = false; });
    }
}

bool BrightnessSliderWrapper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == slider && event->type() == QEvent::MouseButtonPress)
        operatorChangedLevel = true;
    return QWidget::eventFilter(watched, event);
}

BaseScreen* BrightnessSliderWrapper::mainWindow() const
{
    return qobject_cast<BaseScreen*>(window());
}

int BrightnessSliderWrapper::brightnessInForce() const
{
    BaseScreen* screen = mainWindow();
    return screen ? int(screen->getCurrentBrightness()) : slider->value();
}

// In standby the window applies its standby level by itself: the popup may show it, but it neither picks the
// preset letters from it nor records it, so that the dimming file, the dimming commands and the next start keep
// the operator's level and colours.
bool BrightnessSliderWrapper::operatorLevelInForce() const
{
    BaseScreen* screen = mainWindow();
    return !screen || !screen->isInStandby();
}

void BrightnessSliderWrapper::restartNoActivity()
{
    if (alwaysVisible)
        return;
    noActivityTimer->start();
    noActivityCount = 0;
}

void BrightnessSliderWrapper::showBrightnessSlider()
{
    slider->show();
    slider->raise();
    valueLabel->show();
    valueLabel->raise();
    restartNoActivity();
}

void BrightnessSliderWrapper::setFollowBrightnessChanges(bool follow)
{
    followBrightnessChanges = follow;
    disconnect(followConnection);
    BaseScreen* screen = mainWindow();
    if (follow && screen)
        followConnection = connect(screen, &BaseScreen::brightnessChanged, this,
                                   &BrightnessSliderWrapper::showUpdatedSlider, Qt::UniqueConnection);
}

void BrightnessSliderWrapper::setBrightness(int value, bool force, bool keepMinimum)
{
    forceApply = force;
    keepAlarmMinimum = keepMinimum;
    moveSliderTo(value);
}

void BrightnessSliderWrapper::moveSliderTo(int level)
{
    askedLevel = level;
    if (slider->value() == qBound(slider->minimum(), level, slider->maximum()))
        sliderValueChanged(slider->value());
    else
        slider->setValue(level);
    askedLevel = -1;
}

void BrightnessSliderWrapper::reportLevel(int level)
{
    reportedLevel = level;
    valueLabel->setText(QString::number(RemoteDimmingSetup::shownPercentForLevel(level)) + "%");
}

void BrightnessSliderWrapper::stepBrightness(int level)
{
    stepTimer->start();
    showBrightnessSlider();
    operatorChangedLevel = true;
    setBrightness(level, false, true);
    restartNoActivity();
}

void BrightnessSliderWrapper::increaseButtonPressed()
{
    int level = brightnessInForce();
    if (level < slider->maximum()) {
        level = qMin(level + step, slider->maximum());
        level = qMax(level, slider->minimum());
    }
    stepBrightness(level);
}

void BrightnessSliderWrapper::decreaseButtonPressed()
{
    int level = brightnessInForce();
    if (level > slider->minimum())
        level = qMax(level - step, slider->minimum());
    stepBrightness(level);
}

void BrightnessSliderWrapper::increaseBrightnessStep()
{
    stepTimer->setInterval(repeatStepInterval);
    if (step < largestStep)
        ++step;
    if (increaseButton->isDown())
        increaseButtonPressed();
    if (decreaseButton->isDown())
        decreaseButtonPressed();
}

void BrightnessSliderWrapper::resetBrightnessStep()
{
    step = 1;
    stepTimer->stop();
    stepTimer->setInterval(firstStepInterval);
    if (!signalsHiding && !alwaysVisible && operatorLevelInForce())
        pickLettersForLevelInForce();
}

void BrightnessSliderWrapper::sliderValueChanged(int value)
{
    // The level asked for, not the slider's clamped value, is compared with the level in force: a level in force
    // below the slider's least value stays in force and is reported as it is.
    const int asked = askedLevel >= 0 ? askedLevel : value;
    if (asked != brightnessInForce() || forceApply) {
        if (BaseScreen* screen = mainWindow())
            screen->setCurrentBrightness(value, alwaysVisible ? keepAlarmMinimum : false);
        forceApply = false;
        reportLevel(value);
    } else {
        reportLevel(asked);
    }
    if (!alwaysVisible) {
        if (followBrightnessChanges)
            showBrightnessSlider();
        restartNoActivity();
    }
    emit valueChanged(value);
}

void BrightnessSliderWrapper::showUpdatedSlider(int slider_value)
{
    // A level other than the one in force is the window's own lift to its alert minimum: no level of the
    // operator's, so the popup keeps showing the operator's level and stays as it is.
    if (slider_value != brightnessInForce()) {
        windowLiftFollowed = true;
        return;
    }
    // The window puts the operator's level back when the alert is over: shown without opening the popup.
    if (windowLiftFollowed) {
        windowLiftFollowed = false;
        const QSignalBlocker quiet(slider);
        slider->setValue(slider_value);
        reportLevel(slider_value);
        return;
    }
    if (!parentWidget() || !parentWidget()->isVisible())
        return;
    // A level below the slider's least value opens the popup too, also when the slider sits at that value
    // already; it is in force and is not applied again.
    const int shown = qBound(slider->minimum(), slider_value, slider->maximum());
    if (slider->value() != shown || (shown != slider_value && slider_value != reportedLevel))
        moveSliderTo(slider_value);
}

void BrightnessSliderWrapper::hideBrightnessSlider()
{
    slider->hide();
    valueLabel->hide();
    operatorChangedLevel = false;
}

void BrightnessSliderWrapper::noActivityTimout()
{
    ++noActivityCount;
    // A level shown only because it changed elsewhere (a received command, the main window's popup, the
    // alert minimum) keeps the letters in force: only the operator's own change on this popup picks them.
    if (!signalsHiding && operatorChangedLevel && !increaseButton->isDown() && !decreaseButton->isDown()
        && operatorLevelInForce())
        pickLettersForLevelInForce();
    if (noActivityCount == noActivityLimit) {
        hideBrightnessSlider();
        if (signalsHiding)
            emit sliderHidden();
        else if (operatorLevelInForce())
            updateSetupValue();
        noActivityCount = 0;
        noActivityTimer->stop();
    }
}

// The letters go with the percentage the dimming file and the bridge hold, which only a change of percentage
// records and sends: a tap that leaves it (128 to 127, both 50 %) changes neither the colours nor what is stored
// or sent, and a level taken back to the recorded percentage gets back the letters recorded with it.
void BrightnessSliderWrapper::pickLettersForLevelInForce()
{
    RemoteDimmingSetup* remote = localSetup()->getDimmingSetup();
    const int level = brightnessInForce();
    if (RemoteDimmingSetup::percentForLevel(level) == remote->getCurrentBrightnessPercentage()) {
        if (lettersPicked) {
            lettersPicked = false;
            remote->setDimmingPreset(presetBeforePick);
            remote->setColorPalette(paletteBeforePick);
        }
        return;
    }
    if (!lettersPicked) {
        lettersPicked = true;
        presetBeforePick = remote->getDimmingPreset();
        paletteBeforePick = remote->getColorPalette();
    }
    updateColorSchemeToMatchBrightness(level);
}

void BrightnessSliderWrapper::updateColorSchemeToMatchBrightness(int brightness)
{
    LocalDimmingSetupContainer* presets = localSetup()->getDimmingSetupContainer();
    QString letter = "D";
    if (brightness <= presets->getOffDimmingSetup()->getBrightness())
        letter = "O";
    else if (brightness <= presets->getNightDimmingSetup()->getBrightness())
        letter = "N";
    else if (brightness <= presets->getTwilightDimmingSetup()->getBrightness())
        letter = "K";
    RemoteDimmingSetup* remote = localSetup()->getDimmingSetup();
    // Both setters store and announce a letter only when it differs.
    remote->setDimmingPreset(letter);
    remote->setColorPalette(letter);
}

void BrightnessSliderWrapper::updateSetupValue()
{
    const int percent = RemoteDimmingSetup::percentForLevel(brightnessInForce());
    RemoteDimmingSetup* remote = localSetup()->getDimmingSetup();
    remote->setCurrentBrightnessPercentage(percent);
}
