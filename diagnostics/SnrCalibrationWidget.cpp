/*
 * Drives the SNR calibration wizard from the setup's notifications: statuses choose the page,
 * result texts fill the results model, and selection and position changes enable buttons and
 * rename captions. Button presses go the other way as command properties, and the page follows
 * when a status comes back. The form may be built later than the object, so the display setters
 * write either to a widget or to held, and build() replays held once. Both
 * setSnrCalibrationSetup() and setTransducerSetups() have to run before selection or position
 * notifications arrive, because the rule for the depth buttons reads both objects.
 */
#include "diagnostics/SnrCalibrationWidget.h"

#include "core/PacedAction.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/ResultTables.h"
#include "diagnostics/SnrCalibrationResultsModel.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/LaterOverlays.h"
#include "ui_SnrCalibrationWidget.h"
#include "widgets/ReadableText.h"
#include "widgets/TextFitting.h"

namespace {
const QString calibrationGroup = QStringLiteral("SnrCalibSetup");
// Compared with a transducer's Position(); the channel's depth button is off at this value.
const int notConnected = 4;
// The selection settings run the other way round from a flag: 0 is selected and 1 is not.
const int notSelected = 1;
// One page per status, from Waiting to Finished, and the progress bar's range, as the form makes them.
const int pageCount = 6;
// Needed before the form exists, when showProgress() has no bar to ask for its range; build()
// asserts that both agree.
const int progressMinimum = 0;
const int progressMaximum = 100;

SetupPropertyInfo *setupInfo(const QString &property, const QString &group)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getSetupPropertyInfo(property, group);
}

// Channel 2 gives "TransducerSetup2", the group in which that channel's position descriptor is
// looked up.
QString transducerGroup(int channel)
{
    return QStringLiteral("TransducerSetup") + QString::number(channel);
}
// A channel's caption: the transducer's position and the channel. A position text ends in a blank (its unit
// is empty), which the caption does not double.
QString channelCaption(const QString& position, int channel)
{
    // arg() works on the suffix alone, before the texts are joined, so a "%1" inside a position
    // text would stay as it is.
    return position.trimmed() + QStringLiteral(" (Channel %1)").arg(channel);
}
} // namespace

SnrCalibrationWidget::SnrCalibrationWidget(QWidget *parent)
    : QWidget(parent)
    , resultsModel(new SnrCalibrationResultsModel(this))
{
    // The action reads receivedStatus when it runs, not when it is requested, so a burst ends on
    // the page of its last status.
    pageFrame = new PacedAction([this] { showPage(receivedStatus); }, PacedAction::frameIntervalMs,
                                QStringLiteral("calibrationPageFrameTimer"), this);
    // When the pages are built here, aboutToBuild and builtNow go out before a caller can connect
    // to them; isBuilt() tells such a caller that the pages exist.
    if (!LaterOverlays::wait())
        build();
}

void SnrCalibrationWidget::build()
{
    if (built)
        return;
    // Set before the replay below: the setters test it and would otherwise write the held values
    // back to held instead of to the widgets. It also ends a nested call, such as one from a slot
    // of aboutToBuild.
    built = true;
    emit aboutToBuild();
    ui = new Ui::SnrCalibrationWidget;
    LaterOverlays::setUpInPlace(ui, this);
    Q_ASSERT(ui->stackedWidget->count() == pageCount);
    Q_ASSERT(ui->progressBar->minimum() == progressMinimum && ui->progressBar->maximum() == progressMaximum);
    for (QWidget* panel : {ui->channel_selection_widget, ui->manual_depth_entry_widget, ui->ready_widget,
                           ui->running_widget, ui->finished_widget})
        ReadableText::makePanelButtonsReadable(panel);
    // The wizard's labels keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);
    setupResultsTable();
    connectButtons();
    // The buttons are bound by whichever comes second, the building or the setup:
    // setupChannelSelection() does it when the pages were there first.
    if (snrCalibrationSetup)
        bindButtons();
    // What came before the pages, as it would have shown on them.
    if (held.page >= 0)
        showPage(held.page);
    // An int with three states: -1 leaves the form's own visibility, 0 hides the note and 1 shows
    // it. The held button states below work alike.
    if (held.noteShown >= 0)
        ui->finished_note_label->setVisible(held.noteShown);
    for (int channel : {1, 2}) {
        // A stored caption is not null even for an empty position, as it then still holds "
        // (Channel 1)"; null therefore means that none was set.
        if (!held.captions[channel - 1].isNull())
            (channel == 1 ? ui->ch1_selection_label : ui->ch2_selection_label)->setText(held.captions[channel - 1]);
        if (held.depthEnabled[channel - 1] >= 0)
            setDepthButtonEnabled(channel, held.depthEnabled[channel - 1]);
    }
    if (held.nextEnabled >= 0)
        setNextButtonEnabled(held.nextEnabled);
    if (held.progress >= 0)
        showProgress(held.progress);
    // From here on the setters go straight to the widgets, so held is not read again.
    held = Held();
    emit builtNow();
}

void SnrCalibrationWidget::setVisible(bool visible)
{
    // Building comes first so that the pages, with everything held, are in place when the widget
    // appears; hiding builds nothing.
    if (visible)
        build();
    QWidget::setVisible(visible);
}

// The descriptors outlive the wizard: they must not keep the buttons that go with it.
SnrCalibrationWidget::~SnrCalibrationWidget()
{
    // Before the building there is no ui to read the buttons from, and bindButtons() has not run.
    if (snrCalibrationSetup && built) {
        const struct {
            const char *property;
            QPushButton *button;
        } bound[] = {{"ManDepthCh1", ui->dpt_ch1_btn},
                     {"ManDepthCh2", ui->dpt_ch2_btn},
                     {"Ch1Selected", ui->ch1_selection_btn},
                     {"Ch2Selected", ui->ch2_selection_btn}};
        for (const auto &binding : bound) {
            SetupPropertyInfo *info = setupInfo(QString::fromLatin1(binding.property), calibrationGroup);
            // A descriptor that has meanwhile been given another button keeps it.
            if (info->getButton() == binding.button)
                info->setButton(nullptr);
        }
    }
    delete ui;
}

void SnrCalibrationWidget::setupResultsTable()
{
    ui->results_table_view->setModel(resultsModel);
    setupResultTableHeaders(ui->results_table_view, true);
}

void SnrCalibrationWidget::connectButtons()
{
    connect(ui->start_btn, &QPushButton::clicked, this, &SnrCalibrationWidget::startCalibration);
    connect(ui->accept_btn, &QPushButton::clicked, this, &SnrCalibrationWidget::acceptCalibration);
    for (QPushButton *button : {ui->manual_entry_btn, ui->next_btn})
        connect(button, &QPushButton::clicked, this, &SnrCalibrationWidget::goToManualDepthEntry);
    for (QPushButton *button : {ui->cancel_btn_4, ui->cancel_btn_3, ui->cancel_btn, ui->cancel_btn_5, ui->cancel_btn_6})
        connect(button, &QPushButton::clicked, this, &SnrCalibrationWidget::cancelCalibration);
    for (QPushButton *button : {ui->restart_btn, ui->restart_btn_2})
        connect(button, &QPushButton::clicked, this, &SnrCalibrationWidget::restartCalibration);
}

// Needs a non-null setup. Call it once: a second call with the same object would connect
// everything again and handle each notification twice.
void SnrCalibrationWidget::setSnrCalibrationSetup(SnrCalibrationSetup *setup)
{
    snrCalibrationSetup = setup;
    connect(setup, &SnrCalibrationSetup::StatusChanged, this, &SnrCalibrationWidget::statusReceived);
    setupManualDepthEntry();
    setupChannelSelection();
    setupProgressBar();
    // Queued, so updateResult() runs from the event loop and judges the channel by the selection
    // of that moment, not by the one in force when the text was signalled.
    connect(setup, &SnrCalibrationSetup::Ch1LowResultChanged, this,
            [this](const QString &s) { updateResult(1, true, s); }, Qt::QueuedConnection);
    connect(setup, &SnrCalibrationSetup::Ch1HighResultChanged, this,
            [this](const QString &s) { updateResult(1, false, s); }, Qt::QueuedConnection);
    connect(setup, &SnrCalibrationSetup::Ch2LowResultChanged, this,
            [this](const QString &s) { updateResult(2, true, s); }, Qt::QueuedConnection);
    connect(setup, &SnrCalibrationSetup::Ch2HighResultChanged, this,
            [this](const QString &s) { updateResult(2, false, s); }, Qt::QueuedConnection);
}

void SnrCalibrationWidget::setupManualDepthEntry()
{
    const struct {
        const char *property;
        void (SnrCalibrationSetup::*changed)(double);
    } depths[] = {{"ManDepthCh1", &SnrCalibrationSetup::ManDepthCh1Changed},
                  {"ManDepthCh2", &SnrCalibrationSetup::ManDepthCh2Changed}};
    for (const auto &depth : depths) {
        SetupPropertyInfo *info = setupInfo(QString::fromLatin1(depth.property), calibrationGroup);
        // The text is only stored here; the first depth notification decides whether it is used. A
        // depth of 0.0005 brings it up, while 0.001 does not: rounded to float it equals 0.001f,
        // whereas as a double it would lie just below and count as not entered.
        info->setAlternativeText(QStringLiteral("Enter Depth"));
        // A depth below a millimetre counts as not entered; compared in single precision.
        connect(snrCalibrationSetup, depth.changed, this,
                [info](double d) { info->setUseAlternativeText(static_cast<float>(d) < 0.001f); });
    }
}

void SnrCalibrationWidget::setupChannelSelection()
{
    // A changed selection touches three things: the channel's depth button, the next button, which
    // depends on both channels, and the result rows, which go if the channel is no longer
    // selected.
    connect(snrCalibrationSetup, &SnrCalibrationSetup::Ch1SelectedChanged, this, [this] {
        updateDepthButtonEnabled(1);
        updateNextButtonEnabled();
        dropUnselectedChannel(1);
    });
    connect(snrCalibrationSetup, &SnrCalibrationSetup::Ch2SelectedChanged, this, [this] {
        updateDepthButtonEnabled(2);
        updateNextButtonEnabled();
        dropUnselectedChannel(2);
    });
    if (built)
        bindButtons();
    // A channel's caption names its position, shown at most once a frame: a flood of positions sets it once
    // with the last.
    for (int channel : {1, 2}) {
        captionFrames[channel - 1] = new PacedAction([this, channel] { showCaption(channel); },
                                                     PacedAction::frameIntervalMs,
                                                     QStringLiteral("channel_caption_%1_frame_timer").arg(channel), this);
        connect(setupInfo(QStringLiteral("Position"), transducerGroup(channel)), &PropertyInfo::textChanged, this,
                [this, channel](const QString &t) {
                    // The text is stored at once and the caption reads it when the frame runs. The
                    // depth button is not paced and is updated with each text change.
                    positionTexts[channel - 1] = t;
                    captionFrames[channel - 1]->request();
                    updateDepthButtonEnabled(channel);
                });
    }
}

// The settings' descriptors write their texts on the wizard's buttons and take their presses.
void SnrCalibrationWidget::bindButtons()
{
    setupInfo(QStringLiteral("ManDepthCh1"), calibrationGroup)->setButton(ui->dpt_ch1_btn);
    setupInfo(QStringLiteral("ManDepthCh2"), calibrationGroup)->setButton(ui->dpt_ch2_btn);
    setupInfo(QStringLiteral("Ch1Selected"), calibrationGroup)->setButton(ui->ch1_selection_btn);
    setupInfo(QStringLiteral("Ch2Selected"), calibrationGroup)->setButton(ui->ch2_selection_btn);
}

void SnrCalibrationWidget::showCaption(int channel)
{
    const QString caption = channelCaption(positionTexts[channel - 1], channel);
    if (built)
        (channel == 1 ? ui->ch1_selection_label : ui->ch2_selection_label)->setText(caption);
    else
        held.captions[channel - 1] = caption;
}

void SnrCalibrationWidget::setupProgressBar()
{
    // Starts from 0, kept in held if the pages are not built yet, until a notification brings
    // another value.
    showProgress(0);
    connect(snrCalibrationSetup, &SnrCalibrationSetup::ProgressChanged, this, &SnrCalibrationWidget::showProgress);
}

void SnrCalibrationWidget::showProgress(int value)
{
    // Before the building, an out-of-range value is dropped just as QProgressBar drops it: 120
    // after 60 leaves 60.
    if (built)
        ui->progressBar->setValue(value);
    else if (value >= progressMinimum && value <= progressMaximum)
        held.progress = value; // the bar leaves a value out of its range unshown
}

void SnrCalibrationWidget::setTransducerSetups(ESTransducerSelectSetup *setups)
{
    transducerSelectSetup = setups;
    // Follows the position alone, after the position descriptor's own update of the same change.
    connect(setups->TransducerSetup1(), &EsTransducerSetup::PositionChanged, this,
            [this](int p) { setDepthButtonEnabled(1, p != notConnected); });
    connect(setups->TransducerSetup2(), &EsTransducerSetup::PositionChanged, this,
            [this](int p) { setDepthButtonEnabled(2, p != notConnected); });
}

bool SnrCalibrationWidget::hasPage(int status) const
{
    // Accepts 0 to 5. With -1 or 6 both status handlers return before touching pages or rows, so
    // held never gets an index that the form lacks.
    return status >= 0 && status < pageCount;
}

// Shows the page directly, without the frame pacing that statusReceived() applies to
// notifications.
void SnrCalibrationWidget::setCalibrationStatus(int v)
{
    if (!hasPage(v))
        return;
    showPage(v);
    if (v == 0)
        dropResults();
}

void SnrCalibrationWidget::statusReceived(int v)
{
    if (!hasPage(v))
        return;
    // The rows go at once: results that arrive after Waiting belong to the next run, whenever the page follows.
    if (v == 0)
        dropResults();
    // Stored before the request, since the action may run at once and reads it.
    receivedStatus = v;
    pageFrame->request();
}

void SnrCalibrationWidget::showPage(int status)
{
    if (built)
        ui->stackedWidget->setCurrentIndex(status);
    else
        held.page = status;
}

void SnrCalibrationWidget::dropResults()
{
    // With no rows there is no call, so repeated Waiting statuses leave the view untouched.
    if (resultsModel->rowCount() > 0)
        resultsModel->clearResults();
}

void SnrCalibrationWidget::sendCommand(const char *property)
{
    // Needs setSnrCalibrationSetup() to have run, as do the button handlers that come through
    // here.
    snrCalibrationSetup->serializeSingleProperty(QString::fromLatin1(property), 1);
}

void SnrCalibrationWidget::startCalibration()
{
    sendCommand("Start");
}

void SnrCalibrationWidget::restartCalibration()
{
    sendCommand("InitCalib");
}

void SnrCalibrationWidget::cancelCalibration()
{
    sendCommand("Cancel");
}

void SnrCalibrationWidget::acceptCalibration()
{
    sendCommand("AcceptCalib");
}

void SnrCalibrationWidget::goToManualDepthEntry()
{
    sendCommand("GoToManualDepthEntry");
}

void SnrCalibrationWidget::updateNextButtonEnabled()
{
    // Off only when neither channel takes part: selections 1 and 1 disable the button, 1 and 0
    // leave it enabled.
    setNextButtonEnabled(!(snrCalibrationSetup->getCh1Selected() == notSelected
                           && snrCalibrationSetup->getCh2Selected() == notSelected));
}

void SnrCalibrationWidget::setNextButtonEnabled(bool enabled)
{
    if (built)
        ui->next_btn->setEnabled(enabled);
    else
        held.nextEnabled = enabled;
}

void SnrCalibrationWidget::setDepthButtonEnabled(int channel, bool enabled)
{
    if (built)
        (channel == 1 ? ui->dpt_ch1_btn : ui->dpt_ch2_btn)->setEnabled(enabled);
    else
        held.depthEnabled[channel - 1] = enabled;
}

void SnrCalibrationWidget::updateDepthButtonEnabled(int channel)
{
    // setDepthButtonEnabled() takes a number other than 1 for channel 2 and indexes held with
    // channel - 1, so 0 or 3 must stop here: before the building, 3 would write past the two
    // entries.
    if (channel != 1 && channel != 2)
        return;
    EsTransducerSetup *transducer =
        channel == 1 ? transducerSelectSetup->TransducerSetup1() : transducerSelectSetup->TransducerSetup2();
    const int selected = channel == 1 ? snrCalibrationSetup->getCh1Selected() : snrCalibrationSetup->getCh2Selected();
    // Position 2 with selection 0 enables the button; position 4 or selection 1 disables it.
    setDepthButtonEnabled(channel, transducer->Position() != notConnected && selected == 0);
}

// The junction box keeps result texts for a channel it does not calibrate (its defaults read "Unacceptable"),
// and a whole calibration object it sends brings them back after the status has returned to Waiting: only
// the channels selected for the calibration have rows.
void SnrCalibrationWidget::updateResult(int channel, bool low_freq, QString result_str)
{
    // A text for an unselected channel clears both of its rows, not just the one for low_freq.
    if (isChannelSelected(channel))
        showCalibrationResult(resultsModel, channel, low_freq, result_str);
    else
        resultsModel->clearChannel(channel);
    // Follows either branch, since a removed row may have been the last unacceptable one.
    updateNoteLabel();
}

bool SnrCalibrationWidget::isChannelSelected(int channel) const
{
    const int selected = channel == 1 ? snrCalibrationSetup->getCh1Selected() : snrCalibrationSetup->getCh2Selected();
    return selected != notSelected;
}

void SnrCalibrationWidget::dropUnselectedChannel(int channel)
{
    if (isChannelSelected(channel))
        return;
    resultsModel->clearChannel(channel);
    updateNoteLabel();
}

void SnrCalibrationWidget::updateNoteLabel()
{
    // Asks the model as a whole, not just the channel that changed, so the other channel's result
    // can keep the note visible.
    if (built)
        ui->finished_note_label->setVisible(resultsModel->hasUnacceptableResult());
    else
        held.noteShown = resultsModel->hasUnacceptableResult();
}
