/*
 * Fills the two tables of stored test results from the settings. For SNR results, a notification
 * only marks a channel and frequency in heldSnrResults and requests a frame; showHeldSnrResults()
 * then reads the saved texts and updates the marked rows. Noise results go through a model that is
 * given its sources once. The constructor creates each model before attaching it to its table, and
 * finally queues a request for all four SNR results.
 */
#include "diagnostics/TestResultsWidget.h"

#include "core/PacedAction.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/NoiseSelfTestContainer.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/NoiseTestResultsModel.h"
#include "diagnostics/ResultTables.h"
#include "diagnostics/SnrCalibrationResultsModel.h"
#include "ui_TestResultsWidget.h"
#include "widgets/ReadableText.h"

TestResultsWidget::TestResultsWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TestResultsWidget)
{
    // setupUi() connects on_close_btn_clicked() and on_noise_type_btn_clicked() by their names, so
    // renaming a slot or its button alone would break the link without a compile error.
    ui->setupUi(this);
    ReadableText::makePanelButtonsReadable(ui->top_widget);
    createSnrResultsModel();
    ui->snr_tableview->setModel(snrResultsModel);
    setupResultTableHeaders(ui->snr_tableview, true);
    createNoiseResultsModel();
    ui->noise_tableview->setModel(noiseResultsModel);
    setupResultTableHeaders(ui->noise_tableview, false);
    // Made after the start has announced the saved results (in a setup menu built later), the table asks for
    // them as their notifications do: later from the event loop, once the menu is built and laid out, so that
    // its columns are sized in their final geometry.
    QMetaObject::invokeMethod(
        this,
        [this] {
            holdSnrResults(1, true, true);
            holdSnrResults(2, true, true);
        },
        Qt::QueuedConnection);
}

TestResultsWidget::~TestResultsWidget()
{
    delete ui;
}

void TestResultsWidget::createSnrResultsModel()
{
    snrResultsModel = new SnrCalibrationResultsModel(this);
    snrResultsFrame = new PacedAction([this] { showHeldSnrResults(); }, PacedAction::frameIntervalMs,
                                      QStringLiteral("snr_results_frame_timer"), this);
    ESSetup* setup = ESDataClass::instance()->getSetup();
    SnrCalibrationSetup* calibration = setup->getSnrCalibSetup();
    // Every notification is handled later from the event loop; the saved texts are read when shown.
    const auto queued = Qt::QueuedConnection;
    // The lambdas take no text from the signal: the setting may change again before the row is
    // shown, and the getter then gives the current text.
    connect(calibration, &SnrCalibrationSetup::Ch1LowSavedResChanged, this,
            [this] { holdSnrResults(1, true, false); }, queued);
    connect(calibration, &SnrCalibrationSetup::Ch1HighSavedResChanged, this,
            [this] { holdSnrResults(1, false, true); }, queued);
    connect(calibration, &SnrCalibrationSetup::Ch2LowSavedResChanged, this,
            [this] { holdSnrResults(2, true, false); }, queued);
    connect(calibration, &SnrCalibrationSetup::Ch2HighSavedResChanged, this,
            [this] { holdSnrResults(2, false, true); }, queued);

    ESTransducerSelectSetup* select = setup->getSetupSetup()->TransducerSelectSetup();
    const struct {
        int channel;
        EsTransducerSetup* transducer;
    } channels[] = {{1, select->TransducerSetup1()}, {2, select->TransducerSetup2()}};
    for (const auto& c : channels) {
        const int channel = c.channel;
        // A position belongs to both of the channel's rows, a frequency to its own row only, so
        // each signal marks no more than it affects.
        connect(c.transducer, &EsTransducerSetup::PositionChanged, this, [=] { holdSnrResults(channel, true, true); },
                queued);
        connect(c.transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this,
                [=] { holdSnrResults(channel, true, false); }, queued);
        connect(c.transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this,
                [=] { holdSnrResults(channel, false, true); }, queued);
    }
}

void TestResultsWidget::holdSnrResults(int channel, bool low, bool high)
{
    // Marks are only added here: for channel 2, a low request after a high one sets [1][0] and
    // leaves [1][1] waiting. Plain assignment would lose the earlier request.
    heldSnrResults[channel - 1][0] |= low;
    heldSnrResults[channel - 1][1] |= high;
    snrResultsFrame->request();
}

void TestResultsWidget::showHeldSnrResults()
{
    SnrCalibrationSetup* calibration = ESDataClass::instance()->getSetup()->getSnrCalibSetup();
    const struct {
        int channel;
        bool lowFreq;
        QString (SnrCalibrationSetup::*saved)() const;
    } results[] = {{1, true, &SnrCalibrationSetup::getCh1LowSavedRes},
                   {1, false, &SnrCalibrationSetup::getCh1HighSavedRes},
                   {2, true, &SnrCalibrationSetup::getCh2LowSavedRes},
                   {2, false, &SnrCalibrationSetup::getCh2HighSavedRes}};
    for (const auto& r : results) {
        bool& held = heldSnrResults[r.channel - 1][r.lowFreq ? 0 : 1];
        if (held) {
            // Cleared before the update, so a mark set while the row is being updated survives for
            // the next frame.
            held = false;
            updateSnrResults(r.channel, r.lowFreq, (calibration->*r.saved)());
        }
    }
}

void TestResultsWidget::createNoiseResultsModel()
{
    noiseResultsModel = new NoiseTestResultsModel(this);
    ESSetup* setup = ESDataClass::instance()->getSetup();
    // The model gets both sources here; afterwards this widget only switches its noise type.
    noiseResultsModel->setNoiseSelfTestContainer(setup->getNoiseSelfTest());
    noiseResultsModel->setTransducerSelectSetup(setup->getSetupSetup()->TransducerSelectSetup());
}

void TestResultsWidget::updateSnrResults(int channel, bool low_freq, QString result_str)
{
    // The calibration's channel selection is not tested here: a saved text is passed on for either
    // channel.
    showCalibrationResult(snrResultsModel, channel, low_freq, result_str);
}

void TestResultsWidget::on_close_btn_clicked()
{
    // Hidden, not destroyed: the connections stay, so the tables go on following the settings.
    hide();
}

void TestResultsWidget::on_noise_type_btn_clicked()
{
    // The button's text is this widget's only record of the mode, so text and model must change
    // together. From "Internal", a press passes 1 and writes "External"; the next passes 0 and
    // writes "Internal".
    if (ui->noise_type_btn->text() != QLatin1String("External")) {
        noiseResultsModel->setShowExternalNoise(1);
        ui->noise_type_btn->setText(QStringLiteral("External"));
    } else {
        noiseResultsModel->setShowExternalNoise(0);
        ui->noise_type_btn->setText(QStringLiteral("Internal"));
    }
}
