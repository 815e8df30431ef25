#include "diagnostics/TestResultsWidget.h"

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
    ui->setupUi(this);
    ReadableText::makePanelButtonsReadable(ui->top_widget);
    createSnrResultsModel();
    ui->snr_tableview->setModel(snrResultsModel);
    setupResultTableHeaders(ui->snr_tableview, true);
    createNoiseResultsModel();
    ui->noise_tableview->setModel(noiseResultsModel);
    setupResultTableHeaders(ui->noise_tableview, false);
}

TestResultsWidget::~TestResultsWidget()
{
    delete ui;
}

void TestResultsWidget::createSnrResultsModel()
{
    snrResultsModel = new SnrCalibrationResultsModel(this);
    ESSetup* setup = ESDataClass::instance()->getSetup();
    SnrCalibrationSetup* calibration = setup->getSnrCalibSetup();
    // Every notification is handled later from the event loop; the saved texts are read then.
    const auto queued = Qt::QueuedConnection;
    connect(calibration, &SnrCalibrationSetup::Ch1LowSavedResChanged, this,
            [this](const QString& s) { updateSnrResults(1, true, s); }, queued);
    connect(calibration, &SnrCalibrationSetup::Ch1HighSavedResChanged, this,
            [this](const QString& s) { updateSnrResults(1, false, s); }, queued);
    connect(calibration, &SnrCalibrationSetup::Ch2LowSavedResChanged, this,
            [this](const QString& s) { updateSnrResults(2, true, s); }, queued);
    connect(calibration, &SnrCalibrationSetup::Ch2HighSavedResChanged, this,
            [this](const QString& s) { updateSnrResults(2, false, s); }, queued);

    ESTransducerSelectSetup* select = setup->getSetupSetup()->TransducerSelectSetup();
    const struct {
        int channel;
        EsTransducerSetup* transducer;
        QString (SnrCalibrationSetup::*low)() const;
        QString (SnrCalibrationSetup::*high)() const;
    } channels[] = {
        {1, select->TransducerSetup1(), &SnrCalibrationSetup::getCh1LowSavedRes, &SnrCalibrationSetup::getCh1HighSavedRes},
        {2, select->TransducerSetup2(), &SnrCalibrationSetup::getCh2LowSavedRes, &SnrCalibrationSetup::getCh2HighSavedRes}};
    for (const auto& c : channels) {
        const int channel = c.channel;
        const auto low = c.low;
        const auto high = c.high;
        connect(c.transducer, &EsTransducerSetup::PositionChanged, this, [=] {
            updateSnrResults(channel, true, (calibration->*low)());
            updateSnrResults(channel, false, (calibration->*high)());
        }, queued);
        connect(c.transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this,
                [=] { updateSnrResults(channel, true, (calibration->*low)()); }, queued);
        connect(c.transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this,
                [=] { updateSnrResults(channel, false, (calibration->*high)()); }, queued);
    }
}

void TestResultsWidget::createNoiseResultsModel()
{
    noiseResultsModel = new NoiseTestResultsModel(this);
    ESSetup* setup = ESDataClass::instance()->getSetup();
    noiseResultsModel->setNoiseSelfTestContainer(setup->getNoiseSelfTest());
    noiseResultsModel->setTransducerSelectSetup(setup->getSetupSetup()->TransducerSelectSetup());
}

void TestResultsWidget::updateSnrResults(int channel, bool low_freq, QString result_str)
{
    showCalibrationResult(snrResultsModel, channel, low_freq, result_str);
}

void TestResultsWidget::on_close_btn_clicked()
{
    hide();
}

void TestResultsWidget::on_noise_type_btn_clicked()
{
    if (ui->noise_type_btn->text() != QLatin1String("External")) {
        noiseResultsModel->setShowExternalNoise(1);
        ui->noise_type_btn->setText(QStringLiteral("External"));
    } else {
        noiseResultsModel->setShowExternalNoise(0);
        ui->noise_type_btn->setText(QStringLiteral("Internal"));
    }
}
