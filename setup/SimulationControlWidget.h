#ifndef SIMULATIONCONTROLWIDGET_H
#define SIMULATIONCONTROLWIDGET_H

#include <QWidget>

namespace Ui {
class SimulationControlWidget;
}

// The strip with which the operator steers the simulated echosounder while the simulation runs.
class SimulationControlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SimulationControlWidget(QWidget* parent = nullptr);
    ~SimulationControlWidget() override;

private:
    Ui::SimulationControlWidget* ui;
};

#endif // SIMULATIONCONTROLWIDGET_H
