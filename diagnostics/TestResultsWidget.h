#ifndef TESTRESULTSWIDGET_H
#define TESTRESULTSWIDGET_H

#include <QString>
#include <QWidget>

class NoiseTestResultsModel;
class SnrCalibrationResultsModel;

namespace Ui {
class TestResultsWidget;
}

// The window of stored transducer test results: the saved SNR calibration results and the noise self-test
// results, per channel and frequency. Both tables follow the settings by their change notifications only,
// also while the window is hidden.
class TestResultsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TestResultsWidget(QWidget* parent = nullptr);
    ~TestResultsWidget() override;

private slots:
    void updateSnrResults(int channel, bool low_freq, QString result_str);
    void on_close_btn_clicked();
    void on_noise_type_btn_clicked();

private:
    void createSnrResultsModel();
    void createNoiseResultsModel();

    Ui::TestResultsWidget* ui;
    SnrCalibrationResultsModel* snrResultsModel = nullptr;
    NoiseTestResultsModel* noiseResultsModel = nullptr;
};

#endif // TESTRESULTSWIDGET_H
