/*
 * Draws a live depth plot of echo samples for two channels and lets its buttons, wheel and mouse
 * change what is shown. Samples enter through setDataBuffer and setFilteredDataBuffer, which cut
 * and pad them, work out levels and curves, and ask scheduleImageUpdate for a redraw. That call
 * limits the redraw rate; updateImage then renders everything into an off-screen image, which
 * paintEvent merely copies. The shown channel's samples always sit in the plain buffers and the
 * second channel's in the "other" buffers, so a channel change swaps them. Vertical positions rest
 * on fullScaleCounts, so a new signal range must go through applyDisplayedRange.
 */
#include "diagnostics/EchoScopeWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EchoScopeSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/OptionIndex.h"
#include "data/RangeValueFromEnumCalculator.h"
#include "data/SnrCalibrationSetup.h"
#include "logging/ESHistoryPoint.h"
#include "logging/GainCompensation.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/CustomLayout.h"
#include "widgets/ExtendedRuntimeScreenButton.h"

namespace {

const char* const buttonStyleSheet =
    "QPushButton{background-color:rgba(70, 70, 70, 150);border-width: 1px;border-style: solid;border-radius: "
    "4px;text-align:bottom;}QPushButton:!pressed{background-color: transparent;border-width: 0px;border-color: "
    "rgb(68, 68, 68);}QPushButton:WindowsHover{background-color: rgba(130, 130, 130, "
    "120);}QPushButton:default{background-color: rgba(50, 50, 255, 60);}QLabel{background-color: rgb(63, 63, "
    "63);border: 1px solid rgb(68, 68, 68);}/*selector=*=s*//*theme1:color*//*selector=*=s*//*theme1:border-color*/";

// The widest signal range the setting allows (10000 mV) in counts.
constexpr qint64 maximumRangeCounts = 129366;
// One wheel notch of 120 changes the range by counts * 120 / 1200 in whole numbers, which becomes
// zero below 10 counts. Stopping at 50 keeps the step at 5 or more, so the wheel can always widen
// the range again.
constexpr int wheelFloorCounts = 50;
// Bytes cut off the front and the back of a raw record before the rest is taken as samples. A
// record of 5041 bytes thus leaves 5000 bytes of samples.
constexpr int headerSize = 36;
constexpr int trailerSize = 5;
// Counted in bytes: 2500 samples of two bytes each, the same number as maximumWindow, so a padded
// buffer covers the widest window.
constexpr int normalisedSize = 5000;
constexpr int maximumWindow = 2500;

const QColor backgroundColour(248, 248, 248);
const QColor panelColour(245, 245, 255);
const QColor redColour(255, 0, 0);
const QColor greenColour(0, 200, 0);
const QColor amberColour(220, 180, 0);
const QColor blueColour(0, 0, 255);

// Zero bytes in front up to the normalised size; longer arrays stay as they are.
QByteArray normalised(const QByteArray& samples)
{
    if (samples.size() >= normalisedSize)
        return samples;
    // The zeros go in front, so a short record ends up at the deep end of the window: 4000 bytes
    // get 1000 zeros before them and the first 500 samples read 0.
    QByteArray result(normalisedSize - samples.size(), '\0');
    result.append(samples);
    return result;
}

// The little-endian word at `offset`, or -1 when it does not lie wholly inside the array.
int wordAt(const QByteArray& bytes, int offset)
{
    if (offset < 0 || offset + 2 > bytes.size())
        return -1;
    return int(uchar(bytes.at(offset))) | (int(uchar(bytes.at(offset + 1))) << 8);
}

// An index past the end reads as 0, so drawTrace may run to the end of the window whatever the
// length of the buffer.
quint16 sampleAt(const QByteArray& samples, int index)
{
    const int word = wordAt(samples, 2 * index);
    return word < 0 ? 0 : quint16(word);
}

int clampToInt(double value)
{
    // std::clamp passes NaN through unchanged, and converting NaN to int is undefined behaviour,
    // so it has to be caught first.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// The buttons' captions and the information box follow the screen's scale like every other text of the
// window; the plot's own figures keep their pixel size.
int scaledPixels(int designPixels)
{
    // The lower limit of 1 matters because QFont::setPixelSize does not accept zero or negative
    // sizes.
    return std::max(1, int(designPixels * CustomLayout::getScaleFactor()));
}

const int captionPixels = 15;
const int showOptionsValuePixels = 22;
const int calibrateCaptionPixels = 18;
const int infoPanelPixels = 15;

} // namespace

EchoScopeWidget::EchoScopeWidget(QWidget* parent)
    : QWidget(parent)
{
    ESSetup* setup = ESDataClass::instance()->getSetup();
    otherLocalSettings = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    optionsSetup = setup->getSetupSetup()->OptionsSetup();
    testScreenSetup = setup->getTestScreenSetup();
    snrCalibrationSetup = setup->getSnrCalibSetup();

    // This timer is the redraw gate of scheduleImageUpdate. Its timeout calls updateImage directly
    // and does not restart it, so the gate is open again afterwards.
    updateTimer = new QTimer(this);
    updateTimer->setObjectName(QStringLiteral("updateTimer"));
    updateTimer->setInterval(20);
    updateTimer->setSingleShot(true);
    connect(updateTimer, &QTimer::timeout, this, &EchoScopeWidget::updateImage);

    // Only the count is set here. applyDisplayedRange also writes the caption of
    // signalRangeButton, so it has to wait until that button has been made further down.
    setDisplayedRangeCounts(qint64(otherLocalSettings->getScopeRangeY() / double(millivoltsPerCount)));
    yAxis.setMaxTickCount(10);

    // Each wheel movement restarts this timer, so a long scroll leads to one file write, a second
    // after the last movement.
    rangeSaveTimer = new QTimer(this);
    rangeSaveTimer->setObjectName(QStringLiteral("rangeSaveTimer"));
    rangeSaveTimer->setInterval(1000);
    rangeSaveTimer->setSingleShot(true);
    connect(rangeSaveTimer, &QTimer::timeout, this, &EchoScopeWidget::saveDisplayedRange);

    resetInfoTexts();
    // Must be set before the setChannel call at the end. If the stored channel is 0 that call
    // returns at once, and the channel's settings are bound when the scope is first shown; if it
    // is 1 the full channel change runs.
    channel = 0;

    channelButton = makeButton("channelButton", QStringLiteral("Channel"), QStringLiteral("1"), true);
    connect(channelButton, &ExtendedRuntimeScreenButton::buttonReleased, this, &EchoScopeWidget::changeChannelClicked);
    connect(testScreenSetup, &ESTestScreenSetup::SensorChannelNumberChanged, this, &EchoScopeWidget::setChannel);
    defaultSensorSettingsButton = makeButton("defaultSensorSettingsButton",
                                             QStringLiteral("Set Default\nSensor Settings"), QString(), true);
    gainButton = makeButton("gainButton", QStringLiteral("Gain"), QStringLiteral("-"), false);
    powerButton = makeButton("powerButton", QStringLiteral("Power"), QStringLiteral("-"), true);
    depthRangeButton = makeButton("depthRangeButton", QStringLiteral("Depth Range"), QStringLiteral("-"), false);
    pulseWidthButton = makeButton("pulseWidthButton", QStringLiteral("Pulse Width"), QStringLiteral("-"), true);
    blankingDistanceButton =
        makeButton("blankingDistanceButton", QStringLiteral("Blanking Distance"), QStringLiteral("-"), true);
    autoSignalRangeButton =
        makeButton("autoSignalRangeButton", QStringLiteral("Auto Signal Range"), QStringLiteral("off"), true);
    connect(autoSignalRangeButton, &ExtendedRuntimeScreenButton::buttonReleased, this,
            &EchoScopeWidget::toggleAutoSignalRange);
    otherChannelButton = makeButton("otherChannelButton", QStringLiteral("Other Channel"), QStringLiteral("Hide"), true);
    connect(otherChannelButton, &ExtendedRuntimeScreenButton::buttonReleased, this,
            &EchoScopeWidget::showOtherChButtonClicked);
    dataTypeButton = makeButton("dataTypeButton", QStringLiteral("Data Type"), QStringLiteral("Both"), true);
    connect(dataTypeButton, &ExtendedRuntimeScreenButton::buttonReleased, this, &EchoScopeWidget::changeDataTypeClicked);
    // Starting from 2 and stepping once wraps the data type round to 0, so the scope opens with
    // "Raw" and the caption is set by the same code as a click.
    dataType = 2;
    changeDataTypeClicked();
    // Matches the caption "Display" given to the button on the next line; the next click moves on
    // to 3, "None".
    shownOptions = 2;
    showOptionsButton = makeButton("showOptionsButton", QStringLiteral("Show Options"), QStringLiteral("Display"), true);
    connect(showOptionsButton, &ExtendedRuntimeScreenButton::buttonReleased, this, &EchoScopeWidget::changeShownOptions);
    receiveDataButton = makeButton("receiveDataButton", QStringLiteral("Receive Data"), QStringLiteral("Receive"), true);
    connect(receiveDataButton, &ExtendedRuntimeScreenButton::buttonReleased, this, &EchoScopeWidget::togglePaused);
    signalRangeButton = makeButton("signalRangeButton", QStringLiteral("Signal Range"), QString(), true);
    // Needs signalRangeButton. It also sets fullScaleCounts, by which the plot code divides.
    applyDisplayedRange();
    lowFreqSnrButton = makeButton("lowFreqSnrButton", QStringLiteral("Low Freq SNR"), QStringLiteral("-"), true);
    lowFreqSnrButton->hide();
    highFreqSnrButton = makeButton("highFreqSnrButton", QStringLiteral("High Freq SNR"), QStringLiteral("-"), true);
    highFreqSnrButton->hide();
    calibrateSnrButton = makeButton("calibrateSnrButton", QStringLiteral("Calibrate SNR"), QString(), true);
    calibrateSnrButton->hide();
    connect(calibrateSnrButton, &ExtendedRuntimeScreenButton::buttonReleased, this, &EchoScopeWidget::calibrateSnrClicked);

    buildButtonGroups();
    // Only the display group shows until the first change of the shown options, as the value "Display" says.
    for (ExtendedRuntimeScreenButton* button : transducerButtons)
        button->hide();

    // Both transducers are followed all the time, with the number captured counting from 1.
    // updateSnrButtons drops the news of the channel that is not shown, so nothing has to be
    // reconnected when the channel changes.
    for (int number : {1, 2}) {
        EsTransducerSetup* ts = transducerSetup(number - 1);
        auto follow = [this, number] { onSensorFrequencyChanged(number); };
        connect(ts, &EsTransducerSetup::SensorFrequencyChanged, this, follow);
        connect(ts, &EsTransducerSetup::SensorFrequencyLowChanged, this, follow);
        connect(ts, &EsTransducerSetup::SensorFrequencyHighChanged, this, follow);
    }
    connect(optionsSetup, &ESOptionsSetup::AutoFunctionsChanged, this, &EchoScopeWidget::autoFunctionsChangedSlot);
    // Made after the start has announced the channel and the auto functions (in a setup menu built later), the
    // scope takes them at once.
    setChannel(testScreenSetup->getSensorChannelNumber());
    autoFunctionsChangedSlot(optionsSetup->AutoFunctions());
}

EchoScopeWidget::~EchoScopeWidget() = default;

// The button is a direct child of the scope, so Qt deletes it with the scope, and layoutButtons
// and applyButtonFonts find it by searching the direct children. It has no size until
// layoutButtons gives it one.
ExtendedRuntimeScreenButton* EchoScopeWidget::makeButton(const char* name, const QString& title, const QString& value,
                                                         bool singleButton)
{
    auto* button = new ExtendedRuntimeScreenButton(QSize(0, 0), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setValue(value);
    button->setTitle(title);
    button->setStyleSheet(QString::fromLatin1(buttonStyleSheet));
    button->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    button->setSingleButtonMode(singleButton);
    return button;
}

// Channels count from 0 while the setups are numbered from 1. A value other than 1 falls back to
// the first setup, so the result does not depend on the caller having checked the channel.
EsTransducerSetup* EchoScopeWidget::transducerSetup(int ch) const
{
    ESTransducerSelectSetup* select = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return ch == 1 ? select->TransducerSetup2() : select->TransducerSetup1();
}

// The order inside each list is the order from top to bottom on the screen, because layoutButtons
// takes the row from the list index.
void EchoScopeWidget::buildButtonGroups()
{
    transducerButtons = {depthRangeButton, gainButton, powerButton, pulseWidthButton, blankingDistanceButton};
    displayButtons = {signalRangeButton, autoSignalRangeButton, otherChannelButton, dataTypeButton, receiveDataButton};
    snrButtons = {calibrateSnrButton, lowFreqSnrButton, highFreqSnrButton};
}

// The three groups share one column at the right edge and overlap, so only one group may be
// visible at a time. For 1200 by 720 pixels the column is 200 wide and starts at x 1000, a row is
// (720 / 18) * 2 = 80, and buttons are 77 high with their tops at 78, 156 and so on. The top row
// holds the three buttons that belong to no group.
void EchoScopeWidget::layoutButtons()
{
    const int w = width();
    const int h = height();
    image = QImage(w, h, QImage::Format_RGB32);
    image.fill(backgroundColour);
    const int col = w / 6;
    const int x5 = 5 * w / 6;
    const int rowH = (h / 18) * 2;
    const QSize buttonSize(col, rowH - 3);
    // Every direct child button gets the same size, including those placed individually below;
    // mousePressEvent relies on this when it takes the width of gainButton for the whole column.
    for (ExtendedRuntimeScreenButton* button : findChildren<ExtendedRuntimeScreenButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        button->resizeToSize(buttonSize);
        button->resize(buttonSize);
    }
    channelButton->setGeometry(x5 - 2 * (col + 1), 0, col, rowH - 3);
    defaultSensorSettingsButton->setGeometry(x5 - (col + 1), 0, col, rowH - 3);
    showOptionsButton->setGeometry(x5, 0, col, rowH - 3);
    for (const QList<ExtendedRuntimeScreenButton*>* group : {&transducerButtons, &displayButtons, &snrButtons}) {
        for (int i = 0; i < group->size(); ++i)
            group->at(i)->setGeometry(x5, (rowH - 2) * (i + 1), col, rowH - 3);
    }
    applyButtonFonts();
}

// Called after the layout and again on every show, since the pixel sizes depend on the current
// scale factor. The larger value font applies to showOptionsButton alone.
void EchoScopeWidget::applyButtonFonts()
{
    const QList<ExtendedRuntimeScreenButton*> buttons =
        findChildren<ExtendedRuntimeScreenButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (ExtendedRuntimeScreenButton* button : buttons) {
        QFont font = button->titleFont();
        font.setPixelSize(scaledPixels(button == calibrateSnrButton ? calibrateCaptionPixels : captionPixels));
        button->setTitleFont(font);
    }
    QFont valueFont = showOptionsButton->valueFont();
    valueFont.setPixelSize(scaledPixels(showOptionsValuePixels));
    showOptionsButton->setValueFont(valueFont);
    // A separate loop at the end, so that the title fonts and the value font already have their
    // final sizes when the values are placed.
    for (ExtendedRuntimeScreenButton* button : buttons)
        button->keepValueBelowTitle();
}

// No plot state is read here, so an exposed area can be restored without computing the plot again.
// A change becomes visible only after updateImage has rebuilt the image.
void EchoScopeWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, image);
}

// ---- Signal range -------------------------------------------------------------------------------------------

void EchoScopeWidget::setDisplayedRangeCounts(qint64 counts)
{
    // The lower limit of 1 keeps the range from becoming empty, and the upper one lets the 64-bit
    // input fit an int. Callers follow with applyDisplayedRange to bring the axis and the caption
    // into step.
    displayedRangeCounts = int(std::clamp<qint64>(counts, 1, maximumRangeCounts));
}

void EchoScopeWidget::applyDisplayedRange()
{
    yAxis.setLimits(0.0f, float(displayedRangeCounts) * millivoltsPerCount);
    yAxis.recompute();
    // The full scale comes from the top of the axis after recompute, not from the requested range,
    // so that traces and tick labels share one scale. It is a divisor in levelToY, drawTrace and
    // drawVerticalTicks and therefore never falls below 1.
    fullScaleCounts = std::max(1, clampToInt(std::trunc(double(yAxis.axisMax() / millivoltsPerCount))));
    signalRangeButton->setValue(QString::number(double(yAxis.axisMax()), 'f', yAxis.decimals()) + QStringLiteral(" mV"));
    scheduleImageUpdate();
}

void EchoScopeWidget::setDisplayed_Y_range(double displayed_Y_range)
{
    const double counts = displayed_Y_range / double(millivoltsPerCount);
    // The limits are applied before the conversion, since converting a double that is out of range
    // to an integer is undefined. NaN and infinity give the smallest range of 1 count; a negative
    // value becomes 0 here and 1 in setDisplayedRangeCounts.
    setDisplayedRangeCounts(std::isfinite(counts) ? qint64(std::clamp(counts, 0.0, double(maximumRangeCounts))) : 1);
    applyDisplayedRange();
    scheduleImageUpdate();
}

// Stores the requested range and not the top of the axis, so repeated saving and loading cannot
// make the range creep upwards.
void EchoScopeWidget::saveDisplayedRange()
{
    // In double precision, so that the count comes back unchanged through setDisplayed_Y_range.
    otherLocalSettings->setScopeRangeY(double(displayedRangeCounts) * double(millivoltsPerCount));
    // The range is a local setting: it is kept for the next start.
    otherLocalSettings->saveToFile();
}

void EchoScopeWidget::wheelEvent(QWheelEvent* event)
{
    const qint64 counts = displayedRangeCounts;
    // A notch of 120 changes the range by a tenth: 1000 counts become 1100 on turning up and 900
    // on turning down. The product is formed in 64 bits and divided last, to keep the precision.
    const qint64 changed = counts + (qint64(event->angleDelta().y()) * counts) / 1200;
    // A range that is already under the floor jumps to 50 counts on the first movement, in either
    // direction. The upper limit is applied inside setDisplayedRangeCounts.
    setDisplayedRangeCounts(std::max<qint64>(changed, wheelFloorCounts));
    applyDisplayedRange();
    event->accept();
    rangeSaveTimer->start();
    scheduleImageUpdate();
}

// Only flips the flag. The range is adapted in setDataBuffer, once enough peaks have been
// collected by redraws.
void EchoScopeWidget::toggleAutoSignalRange()
{
    autoSignalRange = !autoSignalRange;
    autoSignalRangeButton->setValue(autoSignalRange ? QStringLiteral("ON") : QStringLiteral("off"));
}

// ---- Channel, data shown, groups ----------------------------------------------------------------------------

void EchoScopeWidget::changeChannelClicked()
{
    setChannel((channel + 1) % 2);
}

void EchoScopeWidget::setChannel(int ch)
{
    // Only the two channels have transducer setups.
    if (ch == channel || (ch != 0 && ch != 1))
        return;
    // Has to change before the call below, which binds the buttons to the setup of the current
    // channel.
    channel = ch;
    updateConnectionsToTransducerSettings();
    channelButton->setValue(QString::number(ch + 1));
    // Both channels keep their last samples, so the new channel can be drawn at once instead of
    // waiting for its next record.
    std::swap(dataBuffer, otherChannelDataBuffer);
    std::swap(filteredDataBuffer, otherChannelFilteredDataBuffer);
    // Written immediately, so a wheel change still waiting for rangeSaveTimer is stored as well.
    saveDisplayedRange();
    scheduleImageUpdate();
}

// Steps through Raw (0), Filtered (1) and Both (2) and back to Raw. updateImage tests these
// numbers to choose its traces.
void EchoScopeWidget::changeDataTypeClicked()
{
    if (dataType == 0) {
        dataType = 1;
        dataTypeButton->setValue(QStringLiteral("Filtered"));
    } else if (dataType == 1) {
        dataType = 2;
        dataTypeButton->setValue(QStringLiteral("Both"));
        // With both traces of the shown channel on screen the other channel is not drawn, so it is
        // switched off here. The called slot lets this through because it refuses only switching
        // on while the type is 2.
        if (showOtherChannel)
            showOtherChButtonClicked();
    } else {
        dataType = 0;
        dataTypeButton->setValue(QStringLiteral("Raw"));
    }
    scheduleImageUpdate();
}

void EchoScopeWidget::showOtherChButtonClicked()
{
    // Refuses to show the other channel in "Both", but must still allow hiding it, which
    // changeDataTypeClicked needs.
    if (dataType == 2 && !showOtherChannel)
        return;
    showOtherChannel = !showOtherChannel;
    otherChannelButton->setValue(showOtherChannel ? QStringLiteral("Show") : QStringLiteral("Hide"));
    scheduleImageUpdate();
}

// While paused, setDataBuffer and setFilteredDataBuffer drop what arrives; nothing is queued, and
// the plot goes on with the next record after resuming. The caption names the present state, not
// what a click will do.
void EchoScopeWidget::togglePaused()
{
    paused = !paused;
    receiveDataButton->setValue(paused ? QStringLiteral("Pause") : QStringLiteral("Receive"));
}

// Cycles through Transducer (0), SNR (1), Display (2) and None (3). Everything is hidden first
// because the groups lie on top of one another.
void EchoScopeWidget::changeShownOptions()
{
    for (const QList<ExtendedRuntimeScreenButton*>* group : {&transducerButtons, &displayButtons, &snrButtons}) {
        for (ExtendedRuntimeScreenButton* button : *group)
            button->hide();
    }
    const QList<ExtendedRuntimeScreenButton*>* shown = nullptr;
    if (shownOptions == 0) {
        shownOptions = 1;
        showOptionsButton->setValue(QStringLiteral("SNR"));
        shown = &snrButtons;
    } else if (shownOptions == 1) {
        shownOptions = 2;
        showOptionsButton->setValue(QStringLiteral("Display"));
        shown = &displayButtons;
    } else if (shownOptions == 2) {
        shownOptions = 3;
        showOptionsButton->setValue(QStringLiteral("None"));
    } else {
        shownOptions = 0;
        showOptionsButton->setValue(QStringLiteral("Transducer"));
        shown = &transducerButtons;
    }
    if (shown) {
        for (ExtendedRuntimeScreenButton* button : *shown)
            button->show();
    }
    // The whole SNR group has just been shown, so the second frequency's button must be taken away
    // again when the transducer has a single frequency.
    if (shownOptions == 1 && !twoFrequencies)
        highFreqSnrButton->hide();
}

void EchoScopeWidget::updateConnectionsToTransducerSettings()
{
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    const QString es = QStringLiteral("es");
    // The signal range and the default settings do not depend on the channel, so they are bound
    // only on the first call. The bindings below are made anew each time, for the current channel.
    if (!settingsBound) {
        settingsBound = true;
        signalRangeButton->setPropertyInfo(
            descriptors->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("ScopeRangeY"),
                                              QStringLiteral("OtherLocalSettings")),
            false, false);
        defaultSensorSettingsButton->setPropertyInfo(
            descriptors->getSetupPropertyInfo(es, QStringLiteral("RequestDefaultAutoSensorSettings"),
                                              QStringLiteral("OptionsSetup")),
            false, false);
    }
    // Channel 0 uses the group "TransducerSetup1" and channel 1 the group "TransducerSetup2".
    const QString group = QStringLiteral("TransducerSetup") + QString::number(channel + 1);
    depthRangeButton->setPropertyInfo(descriptors->getSetupPropertyInfo(es, QStringLiteral("Range"), group), false, true);
    const QList<QPair<ExtendedRuntimeScreenButton*, QString>> named = {
        {gainButton, QStringLiteral("CombinedGain")},
        {powerButton, QStringLiteral("PowerPercentage")},
        {pulseWidthButton, QStringLiteral("SensorPulseWidth")},
        {blankingDistanceButton, QStringLiteral("BlankingDistanceInCm")},
        {lowFreqSnrButton, QStringLiteral("LowFreqMinSnr")},
        {highFreqSnrButton, QStringLiteral("HighFreqMinSnr")},
    };
    for (const auto& binding : named)
        binding.first->setPropertyInfo(descriptors->getSetupPropertyInfo(es, binding.second, group), true, true);
    // Comes last, so that the SNR titles and the highlighting are set on top of the new bindings.
    updateSnrButtons(channel);
}

void EchoScopeWidget::onSensorFrequencyChanged(int channelNumber)
{
    updateSnrButtons(channelNumber - 1);
}

// Brings the two SNR buttons into line with the transducer's frequencies. Equal low and high
// values count as a single frequency: the low button then stands for it and the high one
// disappears.
void EchoScopeWidget::updateSnrButtons(int ch)
{
    if (ch != channel)
        return;
    // Both marks are cleared first, so that exactly one button is highlighted in the end, the one
    // for the frequency in use.
    lowFreqSnrButton->setButtonsDefault(false);
    highFreqSnrButton->setButtonsDefault(false);
    PropertyInfo* lowInfo = ESDataInfoClass::instance()->getSetupPropertyInfo(
        QStringLiteral("es"), QStringLiteral("LowFreqMinSnr"), QStringLiteral("TransducerSetup") + QString::number(ch + 1));
    const EsTransducerSetup* ts = transducerSetup(channel);
    if (ts->SensorFrequencyLow() == ts->SensorFrequencyHigh()) {
        twoFrequencies = false;
        if (lowInfo)
            lowFreqSnrButton->setTitle(QStringLiteral("SNR ") + lowInfo->getNameSuffix());
        lowFreqSnrButton->setButtonsDefault(true);
        highFreqSnrButton->hide();
    } else {
        twoFrequencies = true;
        if (lowInfo)
            lowFreqSnrButton->setTitle(lowInfo->getDisplayedName());
        // Shown only while the SNR group is on screen; otherwise it would cover the button in the
        // third row of another group, such as otherChannelButton. When the group is opened later,
        // changeShownOptions uses twoFrequencies instead.
        if (shownOptions == 1)
            highFreqSnrButton->show();
        if (ts->SensorFrequency() == ts->SensorFrequencyLow())
            lowFreqSnrButton->setButtonsDefault(true);
        else
            highFreqSnrButton->setButtonsDefault(true);
    }
}

void EchoScopeWidget::autoFunctionsChangedSlot(int v)
{
    depthRangeButton->followTitle(v != 0 ? QStringLiteral("Depth Range") : QStringLiteral("Depth Range (A)"));
}

void EchoScopeWidget::calibrateSnrClicked()
{
    // A click counts only while the status is 0, so a calibration is not requested again in any
    // other state.
    if (snrCalibrationSetup->getStatus() != 0)
        return;
    // Sends InitCalib=1 while the stored value and its signals stay as they are.
    snrCalibrationSetup->serializeSingleProperty(QStringLiteral("InitCalib"), 1);
}

// ---- Input events, showing and hiding -----------------------------------------------------------------------

void EchoScopeWidget::mousePressEvent(QMouseEvent* event)
{
    // Two zones lie left of the button column. With 1200 by 720 pixels and buttons 200 wide, a
    // press at x 401 to 999 in the upper half toggles the information panel, and a press elsewhere
    // left of x 1000 toggles the grid. From x 1000 on nothing is toggled.
    const QPoint position = event->localPos().toPoint();
    const int w = width();
    const int h = height();
    const int bw = gainButton->width();
    if (position.y() < h / 2 && position.x() > w / 2 - bw && position.x() < w - bw) {
        showInfoPanel = !showInfoPanel;
        scheduleImageUpdate();
    } else if (position.x() < w - bw) {
        showGrid = !showGrid;
        scheduleImageUpdate();
    }
    event->accept();
}

void EchoScopeWidget::showEvent(QShowEvent* event)
{
    // The window may have been scaled since the buttons were laid out; their geometry has followed it.
    applyButtonFonts();
    // Binds the buttons for channel 0 on the first show, as the constructor does so only when it
    // switches to channel 1.
    updateConnectionsToTransducerSettings();
    emit scopeDisplayed(true);
    resetInfoTexts();
    // Stored before the record is sent, since the sending call is given only the name of the
    // property and no value.
    testScreenSetup->setScopeScreenOpen(1);
    // The junction box learns from this record that the scope is open.
    testScreenSetup->serializeSinglePropertyByName(QStringLiteral("ScopeScreenOpen"));
    // Called directly, past the redraw gate, so that the first paint already finds an image of the
    // present size.
    updateImage();
    QWidget::showEvent(event);
}

void EchoScopeWidget::hideEvent(QHideEvent* event)
{
    // Both signals go out before the setting changes, so their receivers still find the scope
    // marked as open.
    emit scopeDisplayed(false);
    emit goBack();
    testScreenSetup->setScopeScreenOpen(0);
    testScreenSetup->serializeSinglePropertyByName(QStringLiteral("ScopeScreenOpen"));
    QWidget::hideEvent(event);
}

// ---- Sample intake ------------------------------------------------------------------------------------------

void EchoScopeWidget::resetInfoTexts()
{
    const QString none = QStringLiteral("-/-");
    frequencyText = none;
    pulseWidthText = none;
    gainText = none;
    startingPositionText = none;
    sampleCountText = none;
    samplingResolutionText = none;
    ultrasonicSpeedText = none;
    // Zero means that the resolution is not yet known. Until a header supplies it, setDataBuffer
    // reports a depth of 0 and leaves the maximum-depth index alone.
    samplingResolutionCm = 0;
}

void EchoScopeWidget::parseHeader(const QByteArray& header, bool isShownChannel)
{
    // The panel describes the shown channel only, so a header from the other one must not
    // overwrite its texts.
    if (!isShownChannel)
        return;
    // The word holds the transducer and the frequency together: values from 1000 on belong to the
    // second transducer, and the remainder is the frequency index. For example, 1007 means the
    // second setup and index 7. A header too short for this word gives -1 and leaves the texts as
    // they were.
    const int code = wordAt(header, 10);
    if (code >= 0) {
        const EsTransducerSetup* ts = transducerSetup(code < 1000 ? 0 : 1);
        // The stored option index counts from 0, the displayed gain from 1.
        gainText = QString::number(OptionIndex::read(ts, "CombinedGain") + 1);
        powerText = QString::number(ts->PowerPercentage());
        frequencyText = QString::number(EsTransducerSetup::frequencyFromIndex(code % 1000));
    }
    // Only the words that lie wholly inside a short array are read.
    const QList<QPair<int, QString*>> words = {
        {12, &pulseWidthText}, {18, &startingPositionText}, {20, &sampleCountText},
        {22, &samplingResolutionText}, {24, &ultrasonicSpeedText},
    };
    for (const auto& word : words) {
        const int value = wordAt(header, word.first);
        if (value >= 0)
            *word.second = QString::number(value);
    }
    const int resolution = wordAt(header, 22);
    if (resolution >= 0)
        samplingResolutionCm = resolution;
}

// Takes one raw record with its describing text. For the other channel only the samples are kept;
// for the shown one the levels, the curve and the marker positions are also derived before a
// redraw is requested.
void EchoScopeWidget::setDataBuffer(QByteArray data, QString info, int ch)
{
    if (!isVisible() || paused)
        return;
    const bool shown = ch == channel;
    // Must come before the depth calculations below, which use the sampling resolution read from
    // this header.
    parseHeader(data.left(headerSize), shown);
    // A record of 41 bytes or fewer has no samples and becomes a buffer of zeros, so a buffer
    // stored here is never empty.
    const QByteArray samples = normalised(data.size() > headerSize + trailerSize
                                              ? data.mid(headerSize, data.size() - headerSize - trailerSize)
                                              : QByteArray());
    if (!shown) {
        otherChannelDataBuffer = samples;
        if (showOtherChannel)
            scheduleImageUpdate();
        return;
    }
    dataBuffer = samples;

    ESHistoryPoint point;
    point.setAllPropertiesValid(false);
    point.deserialize(info);
    const GeneralHistoryDataPoint* values = point.getGeneralData();
    calculatedNoiseLevel = values->CalculatedNoiseLevel();
    testNoiseLevel = values->TestNoiseLevel();
    minSnr = float(values->MinSnr());
    snrPowCorrection = float(values->SnrPowCorrection());
    noiseRmsForSnr = float(values->NoiseRmsForSnr());
    calculatedStartingIndex = values->CalculatedStartingIndex();
    bottomIndex = values->BottomIndex();
    bottomDetectionWindowWidth = values->BottomDetectionWindowWidth();
    // Index times centimetres per sample, divided by 100, gives metres: index 500 at 1 cm is 5 m.
    // A negative index counts as depth 0.
    bottomDepth = float(std::max(0.0, double(bottomIndex) * samplingResolutionCm / 100.0));

    // Works on the peaks of earlier redraws; the peak of this record is added only when
    // updateImage has drawn it. The list must be full, because autoRangeStep reads exactly
    // recentPeaksLimit entries.
    if (autoSignalRange && recentPeaks.size() == recentPeaksLimit)
        autoRangeStep();

    const EsTransducerSetup* ts = transducerSetup(channel);
    const float k = float(ts->TvgValue());
    const float g = EsTransducerSetup::sensorGainFactor(OptionIndex::read(ts, "SensorGain"));
    const int f = OptionIndex::read(ts, "SensorFrequency");
    const double range = RangeValueFromEnumCalculator::instance()->getRangeValueInMeters(ts->Range(), 0);
    // A range under one metre has no window and so no curve.
    if (range >= 1.0)
        tvgCurve = calculateTvgCurve(tvgCurvePoints, float(range), minSnr - snrPowCorrection, noiseRmsForSnr, 1.0f, g,
                                     k, f);
    else
        tvgCurve.clear();

    bestSnr = float(values->BestSnr());
    // Index 0 doubles as "no best window": updateImage then leaves out the highlighted bar, and
    // negative indexes are mapped to it.
    bestIndex = std::max(0, values->BestIndex());
    // NaN has to be replaced before the conversion to an unsigned number below, which would be
    // undefined for it. The upper limit is the largest value of a 16-bit sample.
    const double rms = std::isnan(values->BestRms()) ? 0.0 : std::clamp(values->BestRms(), 0.0, 65535.0);
    // The same conversion as for the bottom depth, written for a window of 25 m and 2500 samples:
    // index 500 at 1 cm gives 500 * 25 / 2500 = 5 m.
    const double bestDepth = double(bestIndex) * samplingResolutionCm * 25 / 2500.0;
    bestWindowLevel = calculateTvgValue(quint32(rms), float(bestDepth), k, f, g);

    // The resolution is a divisor here; while it is unknown the earlier index stays.
    if (samplingResolutionCm > 0) {
        findScopeSetups();
        const double maxDepth = diagnosticsSetup->getBottomDetectionMaxDepthTest();
        // Turns metres back into a sample index: 10 m at 1 cm gives 10 / 25 * 2500 = 1000. An
        // extreme setting is limited to the int range instead of overflowing.
        maxDepthTestIndex = clampToInt(std::trunc(maxDepth / (samplingResolutionCm * 25.0) * 2500.0));
    }
    scheduleImageUpdate();
}

void EchoScopeWidget::setFilteredDataBuffer(QByteArray data, QString info, int ch)
{
    Q_UNUSED(info)
    if (!isVisible() || paused)
        return;
    // Filtered data comes without the header and trailer of a raw record, so it is only padded.
    const QByteArray samples = normalised(data);
    if (ch != channel) {
        otherChannelFilteredDataBuffer = samples;
        // The other channel's filtered trace is drawn only in the "Filtered" type: "Raw" uses its
        // raw buffer and "Both" leaves it out. In those cases the samples are kept without a
        // redraw.
        if (dataType == 1 && showOtherChannel)
            scheduleImageUpdate();
        return;
    }
    filteredDataBuffer = samples;
    scheduleImageUpdate();
}

// The first request draws at once and closes the gate for 20 ms; later ones are dropped, because
// the timeout draws the newest state anyway. Requests at 0, 5 and 12 ms give drawings at 0 and 20
// ms. Nothing is drawn while hidden, as showEvent rebuilds the image.
void EchoScopeWidget::scheduleImageUpdate()
{
    if (!updateTimer || updateTimer->isActive() || !isVisible())
        return;
    updateImage();
    updateTimer->start();
}

void EchoScopeWidget::autoRangeStep()
{
    const auto first = recentPeaks.cbegin();
    const auto last = first + recentPeaksLimit;
    qint64 sum = 0;
    for (auto it = first; it != last; ++it)
        sum += *it;
    const qint64 lo = *std::min_element(first, last);
    const qint64 hi = *std::max_element(first, last);
    // The mean without the single lowest and highest peak, so that one outlier cannot change the
    // range. The list limit must therefore be greater than 2.
    const qint64 mean = (sum - lo - hi) / (recentPeaksLimit - 2);
    // Without any signal the range would shrink to nothing, so it is left as it is.
    if (mean == 0)
        return;
    // The new range is 1.2 times the mean, which puts the mean at about 83 percent, well inside
    // the 50 to 90 percent that cause no change. With a mean of 1000 counts, a range of 1500
    // stays, while 3000 becomes 1200. Only the setting is written here, not displayedRangeCounts.
    if (double(mean) > 0.9 * displayedRangeCounts || double(mean) < 0.5 * displayedRangeCounts)
        otherLocalSettings->setScopeRangeY(double(mean) * double(millivoltsPerCount) * 1.2);
}

// ---- Plot ---------------------------------------------------------------------------------------------------

void EchoScopeWidget::findScopeSetups()
{
    // Looked up on first use and then kept. Code that reads either pointer has to call this first,
    // as setDataBuffer and updateImage do.
    if (scopeSetup && diagnosticsSetup)
        return;
    ESSetup* setup = ESDataClass::instance()->getSetup();
    scopeSetup = setup->getScopeSetup();
    diagnosticsSetup = setup->getDiagnosticsSetup();
}

// Converts a level to a pixel row, 0 being the top. With a plot 680 high and a full scale of
// 13600, 2720 counts rise 136 pixels to y 544; a divisor of 2 halves that to 68 and gives y 612.
int EchoScopeWidget::levelToY(qint64 counts, qint64 divisor) const
{
    const qint64 scaled = (counts * plotHeight) / fullScaleCounts / std::max<qint64>(divisor, 1);
    // Levels far beyond the scale stay outside the image, but within a bound that fits an int and
    // leaves room for further coordinate arithmetic.
    return int(std::clamp<qint64>(plotHeight - scaled, -(1 << 20), 1 << 20));
}

int EchoScopeWidget::sampleToX(qint64 index) const
{
    // Without a window there is no depth scale, and the division below would be by zero.
    if (windowEnd <= 0)
        return leftMargin;
    // With a margin of 100, a plot 1100 wide and 2500 samples, index 500 lands at 100 + 220 = 320.
    return int(std::clamp<qint64>(leftMargin + index * plotWidth / windowEnd, -(1 << 20), 1 << 20));
}

quint16 EchoScopeWidget::snrToCounts(quint16 snr)
{
    // The ratio in decibels is turned into an amplitude and multiplied by 25: 20 dB gives 250
    // counts. The result fits 16 bits up to 68 dB (62797 counts) but not at 69, so the caller
    // limits the value first.
    return quint16(std::trunc(std::pow(10.0, snr / 20.0) * 50.0 / 2.0));
}

// The order is fixed: drawInfoPanel puts the first six lines into the left column and picks the
// last two by index for the right one.
QStringList EchoScopeWidget::infoPanelLines() const
{
    return {
        QStringLiteral("Frequency: ") + frequencyText + QStringLiteral(" kHz"),
        QStringLiteral("Pulse width: ") + pulseWidthText + QStringLiteral(" us"),
        QStringLiteral("Power: ") + powerText + QStringLiteral(" %"),
        QStringLiteral("Gain: ") + gainText,
        QStringLiteral("Starting pos.: ") + startingPositionText,
        QStringLiteral("Nr. of samples: ") + sampleCountText,
        QStringLiteral("Sampling resolution: ") + samplingResolutionText + QStringLiteral(" cm"),
        QStringLiteral("Ultrasonic speed: ") + ultrasonicSpeedText + QStringLiteral(" m/s"),
    };
}

void EchoScopeWidget::drawInfoPanel(QPainter& painter)
{
    if (!showInfoPanel)
        return;
    const int w = width();
    const int h = height();
    const int a = 5 * w / 16;
    const int b = 9 * w / 16;
    const int r = h / 16;
    // Painted after the ticks and before the traces, so the panel covers the grid in its area
    // while the curves still run across it.
    painter.fillRect(QRect(QPoint(a, 0), QPoint(w - 1, h / 2 - 1)), panelColour);
    // The panel uses a scaled font; saving and restoring keeps it away from the figures and
    // readouts drawn later.
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(scaledPixels(infoPanelPixels));
    painter.setFont(font);
    const QStringList lines = infoPanelLines();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    for (int row = 0; row < 6; ++row)
        painter.drawText(QRect(a, (row + 2) * r, b - a, r), flags, lines.at(row));
    const int rightWidth = int(1.5 * (b - a));
    painter.drawText(QRect(b, 2 * r, rightWidth, r), flags, lines.at(6));
    painter.drawText(QRect(b, 3 * r, rightWidth, r), flags, lines.at(7));
    painter.restore();
}

void EchoScopeWidget::drawVerticalTicks(QPainter& painter)
{
    const int h = plotHeight;
    const int l = leftMargin;
    const float step = yAxis.tickStep();
    const float top = yAxis.axisMax();
    QPen gridPen(Qt::black, 1, Qt::CustomDashLine);
    gridPen.setDashPattern({5, 10});
    // A step too small for the top would never reach it: at most a few hundred ticks are drawn.
    int count = 0;
    // Starts one step above zero and stops below the top, so neither end of the axis gets a tick.
    for (float v = step; v < top && count < 1000; v += step, ++count) {
        // The label value is turned into counts and divided by the same full scale as the traces,
        // which keeps ticks and signal aligned.
        const int y = int(std::trunc(h - h * (double(v) / double(millivoltsPerCount)) / fullScaleCounts));
        painter.drawLine(25 * l / 30, y, l, y);
        if (showGrid) {
            // The dashed pen is used for the grid line only; the solid one has to be back for the
            // label and the next tick.
            const QPen axisPen = painter.pen();
            painter.setPen(gridPen);
            painter.drawLine(l, y, width(), y);
            painter.setPen(axisPen);
        }
        painter.drawText(5, y + 10, QString::number(double(v), 'f', yAxis.decimals()));
    }
}

// Eleven labels from zero to the full range in tenths: 25 gives 0.0, 2.5, 5.0 and so on up to
// 25.0.
QStringList EchoScopeWidget::horizontalTickLabels(float range) const
{
    QStringList labels;
    for (int i = 0; i <= 10; ++i)
        labels.append(QString::number(double(i * range / 10.0f), 'f', 1));
    return labels;
}

void EchoScopeWidget::drawHorizontalTicks(float range, QPainter& painter)
{
    horizontalLabels = horizontalTickLabels(range);
    for (int i = 0; i <= 10; ++i) {
        const int x = leftMargin + i * plotWidth / 10;
        painter.drawLine(x, plotHeight, x, plotHeight + bottomMargin / 3);
        const QString& label = horizontalLabels.at(i);
        // The last figures end at the image's right edge rather than run past it.
        const int rightmost = image.width() - painter.fontMetrics().horizontalAdvance(label);
        painter.drawText(qMin(x - 5 * label.size(), rightmost), plotHeight + 25 * bottomMargin / 30, label);
    }
}

// Draws the samples from first up to but not including last, spread over the full plot width. With
// findPeak set it also updates peakPoint and peakIndex, which the caller must have reset.
void EchoScopeWidget::drawTrace(QPainter& painter, const QByteArray& samples, int first, int last, const QPen& pen,
                                bool findPeak)
{
    painter.setPen(pen);
    if (last <= first)
        return;
    // Counts the gaps between samples, so the last sample lands exactly on the right edge. A
    // single sample has no gap and is put at the left margin, which avoids dividing by zero.
    const int span = last - first - 1;
    QVector<QLine> segments;
    segments.reserve(last - first);
    QPoint previous;
    for (int i = first; i < last; ++i) {
        const quint32 s = sampleAt(samples, i);
        // A 16-bit sample times the plot height fits 32 bits for heights up to 65537 pixels, so no
        // wider type is needed.
        const quint32 q = (s * quint32(plotHeight)) / quint32(fullScaleCounts);
        const int y = plotHeight - int(q);
        const int x = span > 0 ? int(leftMargin + (qint64(i - first) * plotWidth) / span) : leftMargin;
        // Samples before the starting index do not count as peaks. A higher signal has a smaller
        // y, and the strict comparison keeps the first of several equal peaks.
        if (findPeak && i >= calculatedStartingIndex && y < peakPoint.y()) {
            peakPoint = QPoint(x, y);
            peakIndex = i;
        }
        // Segment by segment: one stroked path over thousands of crossing segments is far slower to fill.
        if (i > first)
            segments.append(QLine(previous, QPoint(x, y)));
        previous = QPoint(x, y);
    }
    painter.drawLines(segments);
}

void EchoScopeWidget::drawBestWindow(QPainter& painter, int index, int level, int first, int last)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    const int x1 = sampleToX(index);
    const int y1 = levelToY(level);
    // Green when the best window is the detected bottom itself, yellow when the two differ.
    const QColor fill = bestIndex == bottomIndex ? QColor(0, 255, 0, 80) : QColor(255, 222, 0, 80);
    // QRect built from two points includes both corners, hence the 1 taken off at the right and at
    // the bottom.
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x1 + plotWidth / 20 - 1, plotHeight - 1)), fill);
}

void EchoScopeWidget::updateImage()
{
    const int w = width();
    const int hw = height();
    // Created anew on every redraw, so the picture follows a changed widget size without a
    // separate resize step.
    image = QImage(w, hw, QImage::Format_RGB32);
    QPainter painter(&image);
    plotHeight = hw * (plotDivisions[0] - 1) / plotDivisions[0];
    plotWidth = w * (plotDivisions[1] - 1) / plotDivisions[1];
    leftMargin = w / plotDivisions[1];
    bottomMargin = hw / plotDivisions[0];
    const int h = plotHeight;
    const int l = leftMargin;
    painter.fillRect(image.rect(), backgroundColour);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPen axisPen(Qt::black, 2);
    painter.setPen(axisPen);
    painter.drawLine(l, 0, l, h);
    painter.drawLine(l, h, w, h);
    QFont font = QApplication::font();
    font.setPixelSize(15);
    painter.setFont(font);

    const EsTransducerSetup* ts = transducerSetup(channel);
    const double metres = RangeValueFromEnumCalculator::instance()->getRangeValueInMeters(ts->Range(), 0);
    // A hundred samples per whole metre, at most 2500: 10.5 m is cut to 10 and gives 1000, while
    // 0.5 m gives 0 and hence no window.
    windowEnd = metres >= 25.0 ? maximumWindow : int(std::max(0.0, metres)) * 100;
    const int depthUnit = OptionIndex::read(optionsSetup, "ScalesDepth");
    // Only the labels change with the unit: 0 is metres, 1 feet and other values fathoms. A range
    // of 25 m reads as 82.0 or 13.7, with every sample in the same place.
    const double shownRange = depthUnit == 0 ? metres : depthUnit == 1 ? metres / 0.3048 : metres / 1.8288;

    drawVerticalTicks(painter);
    drawHorizontalTicks(float(shownRange), painter);
    drawInfoPanel(painter);
    readouts.clear();
    if (dataBuffer.isEmpty())
        return;

    findScopeSetups();
    const QPen redPen(redColour, 2);
    // Without a window (a range under one metre) nothing is placed on the depth axis.
    const bool hasWindow = windowEnd > 0;
    painter.save();
    const int level = std::clamp(bestWindowLevel, 0, 65535);
    // Drawn before the traces, so that they stay visible on top of the translucent bar.
    if (hasWindow && bestIndex != 0 && level != 0)
        drawBestWindow(painter, bestIndex, level, 0, windowEnd);
    peakIndex = 0;
    // The baseline is the lowest possible start, so any sample that rises above it by a pixel
    // becomes the peak.
    peakPoint = QPoint(0, h);
    if (hasWindow) {
        if ((dataType == 0 || dataType == 2) && !dataBuffer.isEmpty())
            drawTrace(painter, dataBuffer, 0, windowEnd, QPen(blueColour, 2), true);
        if ((dataType == 1 || dataType == 2) && !filteredDataBuffer.isEmpty()) {
            const QPen magentaPen(QColor(255, 0, 255), 2);
            drawTrace(painter, filteredDataBuffer, 0, windowEnd, magentaPen, false);
            // 68 dB is the largest whole value whose counts still fit the 16-bit result of
            // snrToCounts. An undefined value is treated as 0.
            const double snr = std::isnan(minSnr) ? 0.0 : std::clamp(std::trunc(double(minSnr)), 0.0, 68.0);
            const int y = levelToY(snrToCounts(quint16(snr)));
            // Uses the magenta pen that drawTrace has left set, which ties the minimum level to
            // the filtered trace by colour.
            painter.drawLine(l, y, w, y);
        }
        if (showOtherChannel) {
            // "Both" never gets here with the other channel switched on, so the choice is between
            // raw and filtered only.
            const QByteArray& other = dataType == 0 ? otherChannelDataBuffer : otherChannelFilteredDataBuffer;
            if (!other.isEmpty())
                drawTrace(painter, other, 0, windowEnd, QPen(QColor(128, 128, 0), 2), false);
        }
        if (dataType == 0 || dataType == 2) {
            // The curve is packed into little-endian byte pairs, the form sampleAt reads, so that
            // drawTrace can draw it like samples. Its points are spread over the whole width,
            // however many there are.
            QByteArray curve;
            curve.reserve(tvgCurve.size() * 2);
            for (quint16 value : qAsConst(tvgCurve)) {
                curve.append(char(value & 0xff));
                curve.append(char(value >> 8));
            }
            drawTrace(painter, curve, 0, tvgCurve.size(), QPen(QColor(0, 255, 255), 4), false);
        }
    }
    painter.restore();

    const int peak = sampleAt(dataBuffer, peakIndex);
    // Every redraw adds one peak, and the oldest ones drop out. This list feeds the automatic
    // signal range.
    recentPeaks.append(peak);
    while (recentPeaks.size() > recentPeaksLimit)
        recentPeaks.removeFirst();

    // The noise level is divided by this gain both for its line and for its readout; a setting
    // below 1 would break the division.
    const int gain = std::max(1, ts->SoftwareGain());
    if (hasWindow) {
        QPen markerPen(redColour, 5);
        painter.setPen(markerPen);
        painter.drawPoint(peakPoint);
        markerPen.setWidth(1);
        markerPen.setStyle(Qt::DashDotLine);
        painter.setPen(markerPen);
        painter.drawLine(l, peakPoint.y(), peakPoint.x(), peakPoint.y());
        painter.drawLine(peakPoint.x(), peakPoint.y(), peakPoint.x(), h);

        painter.setPen(redPen);
        const int yNoise = levelToY(calculatedNoiseLevel, gain);
        painter.drawLine(l, yNoise, w, yNoise);
        const QColor shading(255, 0, 0, 30);
        // A level outside the scale can turn the corners round; normalized puts them in order
        // again.
        painter.fillRect(QRect(QPoint(l, yNoise), QPoint(w, h)).normalized(), shading);
        QPen testNoisePen(diagnosticsSetup->getUseSelfTestResults() == 1 ? greenColour : redColour, 2,
                          Qt::CustomDashLine);
        testNoisePen.setDashPattern({3, 5});
        painter.setPen(testNoisePen);
        const int yTest = levelToY(testNoiseLevel);
        painter.drawLine(l, yTest, w, yTest);
        painter.setPen(redPen);
        const int xStart = sampleToX(calculatedStartingIndex);
        painter.drawLine(xStart, h, xStart, 0);
        // Shades the part before the starting index only down to the noise line. The area below is
        // tinted already, and a second translucent layer would darken it. The same holds for the
        // part beyond the maximum depth.
        painter.fillRect(QRect(QPoint(l, 0), QPoint(xStart, yNoise)).normalized(), shading);
        const int xMax = sampleToX(maxDepthTestIndex);
        painter.fillRect(QRect(QPoint(xMax, 0), QPoint(w, yNoise)).normalized(), shading);
        if (bottomIndex < 0)
            bottomIndex = 0;
        painter.setPen(QPen(greenColour, 2));
        const int xBottom = sampleToX(bottomIndex);
        // Added in 64 bits so that a large index and width cannot overflow before sampleToX limits
        // the result.
        const int xEnd = sampleToX(qint64(bottomIndex) + bottomDetectionWindowWidth);
        painter.drawLine(xBottom, h, xBottom, 0);
        painter.drawLine(xEnd, h, xEnd, 0);
    } else if (bottomIndex < 0) {
        bottomIndex = 0;
    }

    const double peakMv = peak * double(millivoltsPerCount);
    // Below the first limit the peak is red, below the second amber, otherwise green. A high peak
    // is good, whereas the noise grading further down runs the other way.
    const QColor peakGrade = peakMv < scopeSetup->getSignalMaxDecent() ? redColour
                             : peakMv < scopeSetup->getSignalMaxGood() ? amberColour
                                                                       : greenColour;
    readouts.append({QStringLiteral("Peak value: ") + twoDecimals(peakMv) + QStringLiteral(" mV"), peakGrade,
                     QPoint(l + 10, 30)});
    const double noiseMv = calculatedNoiseLevel * double(millivoltsPerCount) / gain;
    const QColor noiseGrade = noiseMv > scopeSetup->getNoiseLevelDecent() ? redColour
                              : noiseMv <= scopeSetup->getNoiseLevelGood() ? greenColour
                                                                           : amberColour;
    readouts.append({QStringLiteral("Noise value: ") + twoDecimals(noiseMv) + QStringLiteral(" mV"), noiseGrade,
                     QPoint(l + 10, 60)});
    // The grade depends on the distance to the required SNR, not on the SNR itself. With 10 dB
    // required, 16 dB measured and limits of 3 and 8, the margin of 6 is amber.
    const double margin = double(bestSnr) - double(minSnr);
    const QColor snrGrade = margin < scopeSetup->getSnrDecentDiff() ? redColour
                            : margin >= scopeSetup->getSnrGoodDiff() ? greenColour
                                                                     : amberColour;
    readouts.append({QStringLiteral("SNR: ") + twoDecimals(double(bestSnr)) + QStringLiteral(" dB"), snrGrade,
                     QPoint(l + 10, 90)});
    // Here 0 means that the correction is in use; other values replace the figure with "Not Used".
    const QString correction = diagnosticsSetup->getBottomDetectionSnrPowCorrection() == 0
                                   ? twoDecimals(double(snrPowCorrection)) + QStringLiteral(" dB")
                                   : QStringLiteral("Not Used");
    readouts.append({QStringLiteral("SNR Correction: ") + correction, blueColour, QPoint(l + 10, 120)});
    readouts.append({QStringLiteral("Depth: ") + twoDecimals(double(bottomDepth)) + QStringLiteral(" m"), blueColour,
                     QPoint(l + 10, 150)});
    // Drawn last, so that no trace or shading covers the figures.
    drawReadouts(painter);
    // Painting on the image has to be finished before paintEvent reads it; update only queues that
    // paint.
    painter.end();
    update();
}

void EchoScopeWidget::drawReadouts(QPainter& painter)
{
    for (const Readout& readout : qAsConst(readouts)) {
        painter.setPen(QPen(readout.colour, 2));
        painter.drawText(readout.position, readout.text);
    }
}
