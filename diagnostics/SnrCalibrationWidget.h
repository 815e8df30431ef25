#ifndef SNRCALIBRATIONWIDGET_H
#define SNRCALIBRATIONWIDGET_H

#include <QWidget>

class SnrCalibrationSetup;
class ESTransducerSelectSetup;

// The SNR calibration wizard, shown over the runtime pages while a calibration runs.
class SnrCalibrationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SnrCalibrationWidget(QWidget *parent = nullptr);

    void setSnrCalibrationSetup(SnrCalibrationSetup *setup);
    void setTransducerSetups(ESTransducerSelectSetup *setups);

private:
    SnrCalibrationSetup *snrCalibrationSetup = nullptr;
    ESTransducerSelectSetup *transducerSelectSetup = nullptr;
};

#endif // SNRCALIBRATIONWIDGET_H
