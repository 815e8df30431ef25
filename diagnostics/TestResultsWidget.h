#ifndef TESTRESULTSWIDGET_H
#define TESTRESULTSWIDGET_H

#include <QString>
#include <QWidget>

class NoiseTestResultsModel;
class PacedAction;
class SnrCalibrationResultsModel;

namespace Ui {
class TestResultsWidget;
}

// The window of stored transducer test results: the saved SNR calibration results and the noise self-test
// results, per channel and frequency. Both tables follow the settings by their change notifications only,
// also while the window is hidden: later from the event loop, and at most once a frame however fast they
// arrive, with the texts and settings of that moment.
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
    // Asks for the saved results of the channel's low or high frequency or both to be shown again.
    void holdSnrResults(int channel, bool low, bool high);
    void showHeldSnrResults();

    Ui::TestResultsWidget* ui;
    SnrCalibrationResultsModel* snrResultsModel = nullptr;
    NoiseTestResultsModel* noiseResultsModel = nullptr;
    // The saved results waiting for the frame's end, [channel - 1][0 low, 1 high].
    bool heldSnrResults[2][2] = {};
    PacedAction* snrResultsFrame = nullptr;
};

#endif // TESTRESULTSWIDGET_H
