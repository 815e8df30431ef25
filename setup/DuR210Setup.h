#ifndef DUR210SETUP_H
#define DUR210SETUP_H

#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace Ui {
class DuR210Setup;
}
class BaseScreen;
class CustomDialog;
class QAbstractButton;
class QStackedWidget;
class QTimer;

// The setup of this display unit, behind a navigation page: the general display settings with the display's
// information list, the remote dimming presets with the echogram colour of the preset shown, and the network
// settings with their information list. The setting buttons are bound by name by the setup menu; on products
// other than "HDX100" the network and loop-test buttons are renamed here, before that, to the display's own
// settings. Off "WINDOWS" the loop-test button follows its setting, and the touch-screen calibration asks,
// hides the window, runs the board's calibration program and offers a reboot.
class DuR210Setup : public QWidget
{
    Q_OBJECT
public:
    explicit DuR210Setup(QWidget* parent = nullptr);
    ~DuR210Setup() override;

    QStackedWidget* getStackedWidget() const;

private slots:
    void on_AlarmSFI_alternative_btn_clicked();
    void navigationButtonClicked(QAbstractButton* button);
    void navigateBackToNavigationPage();
    void showEchoColorButtons_ForSelectedDimmingSetupPreset(QString preset);
    void showCalibrationDialog(int v);
    void destroyConnectionsToCalibrationDialog();
    void calibrateTouchScreen();
    void startCalibration();
    void calibrationFinished();
    void calibrationStartFailed(QProcess::ProcessError error);
    void rebootSystem();
    void destroyConnectionsToRebootDialog();
    void nmeaLoopTestChanged(int v);
    void changeDimmingValueLabelText(QString dim);

private:
    void fillInformationLists();
    void bindNetworkPageToDisplaySetup();
    void bindLoopTestToLocalSettings();
    void askForReboot();
    // Writes "Calibrate" into the setting, with its change signal, and saves the display settings file.
    void resetCalibrationSetting();
    void forgetCalibrationQuestion();
    // The window is shown again and the process object ends.
    void endCalibrationProcess();
    BaseScreen* mainWindow() const;
    CustomDialog* sharedDialog() const;

    QPointer<QProcess> calibrationProcess;
    Ui::DuR210Setup* ui;
    // Single shot, 500 ms: the calibration starts once the hidden window is gone from the screen.
    QTimer* calibrationStartTimer;
};

#endif // DUR210SETUP_H
