#ifndef SIMULATIONCONTROLWIDGET_H
#define SIMULATIONCONTROLWIDGET_H

#include <QWidget>

namespace Ui {
class SimulationControlWidget;
}
class ESDiagnosticsSetup;
class ESTestScreenSetup;

// The strip with which the operator steers the simulated echosounder while the simulation runs: the junction
// box's simulation speed (1x, 50x, double, half; between 1 and 50) and its logging to disk. Every press writes
// the setting, announces it and sends it alone; the label and the log button follow the settings.
class SimulationControlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SimulationControlWidget(QWidget* parent = nullptr);
    ~SimulationControlWidget() override;

protected:
    // The form's style sheet background (white behind the margins and gaps), which a widget of a derived class
    // only shows when it paints it.
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_btn_1x_clicked();
    void on_btn_50x_clicked();
    void on_btn_speedUp_clicked();
    void on_btn_slowDown_clicked();
    void on_btn_logOnOff_clicked();
    void updateSpeedText(double speed);
    void updateLoggingText(int logging);

private:
    void setSpeed(double speed);

    Ui::SimulationControlWidget* ui;
    ESDiagnosticsSetup* diagnostics_setup;
    ESTestScreenSetup* test_screen_setup;
};

#endif // SIMULATIONCONTROLWIDGET_H
