#ifndef SIMULATIONCONTROLWIDGET_H
#define SIMULATIONCONTROLWIDGET_H

#include <QWidget>

// The strip with which the operator steers the simulated echosounder while the simulation runs.
class SimulationControlWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

#endif // SIMULATIONCONTROLWIDGET_H
