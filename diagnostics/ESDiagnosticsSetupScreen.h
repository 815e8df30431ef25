#ifndef ESDIAGNOSTICSSETUPSCREEN_H
#define ESDIAGNOSTICSSETUPSCREEN_H

#include <QWidget>

class CustomDialog;
class ESTestScreenSetup;
class EchoScopeWidget;
class QAbstractButton;

namespace Ui {
class ESDiagnosticsSetupScreen;
}

// The service page of the echosounder setup: five pages of junction-box test settings, the supply voltages,
// the noise self-test and its summary, the start of the SNR calibration, the results window and the echo
// scope. The setting buttons of its form are bound by the setup menu; this class adds navigation, the
// frequency-group selector, the enable rules and the self-test dialogue around them.
class ESDiagnosticsSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESDiagnosticsSetupScreen(QWidget* parent = nullptr);
    ~ESDiagnosticsSetupScreen() override;

    EchoScopeWidget* echoScopeWidget() const;
    // The shared message box of the self-test dialogue; until it is handed over the self-test asks nothing.
    void setCustomDialog(CustomDialog* dialog);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void navigation_button_clicked(QAbstractButton* button);
    void goBackFromScopeScreen();
    void on_es_st_TransducerPartNumber_btn_clicked();
    void on_page_scope_btn_clicked();
    void selfTestStateChanged(int v);
    void endSelfTest();
    void showSelfTestQuestionDialog();
    void startSelfTest();
    void destroyConnectionsToSelfTestQuestionDialog();
    void startSnrCalibration();
    void showTestAndCalibResults();
    void showNoiseTestResults();

private:
    friend class DiagnosticsScreenProbe;

    void addVoltageInformation();
    void requestTransceiverRebootInfo();
    void autoFunctionsChanged(int v);
    void pingingSequenceChanged(int v);
    void singlePingChanged(int v);
    void pingingFrequencyChanged(int v);

    EchoScopeWidget* echoScope = nullptr;
    CustomDialog* customDialog = nullptr;
    ESTestScreenSetup* testScreenSetup = nullptr;
    Ui::ESDiagnosticsSetupScreen* ui = nullptr;
};

#endif // ESDIAGNOSTICSSETUPSCREEN_H
