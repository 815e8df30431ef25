#include "diagnostics/SnrCalibrationWidget.h"

SnrCalibrationWidget::SnrCalibrationWidget(QWidget *parent)
    : QWidget(parent)
{
}

void SnrCalibrationWidget::setSnrCalibrationSetup(SnrCalibrationSetup *setup)
{
    snrCalibrationSetup = setup;
}

void SnrCalibrationWidget::setTransducerSetups(ESTransducerSelectSetup *setups)
{
    transducerSelectSetup = setups;
}
