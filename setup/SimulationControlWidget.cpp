#include "SimulationControlWidget.h"

#include "ui_SimulationControlWidget.h"

SimulationControlWidget::SimulationControlWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SimulationControlWidget)
{
    ui->setupUi(this);
}

SimulationControlWidget::~SimulationControlWidget()
{
    delete ui;
}
