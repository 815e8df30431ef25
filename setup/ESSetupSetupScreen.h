#ifndef ESSETUPSETUPSCREEN_H
#define ESSETUPSETUPSCREEN_H

#include <QPointer>
#include <QString>
#include <QWidget>

#include "widgets/SystemResetOption.h"

namespace Ui {
class ESSetupSetupScreen;
}
class OptionSelector;
class QAbstractButton;
class QHideEvent;
class QLabel;
class QPushButton;
class QTimer;
class SystemResetDialog;

// The echosounder's own setup page: a navigation page, the general page (options, vessel pictures, power and
// gain of both channels, saving and loading a named setup on the junction box, restart and factory restore)
// and the transducer page (the vessel plan with the channel labels beside one channel's settings list).
// The setup menu binds the "es_st_" buttons to their settings; this screen lays out the rows, navigates,
// enables and disables buttons by the rules between settings, and runs the dialogues with the junction box.
class ESSetupSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESSetupSetupScreen(QWidget* parent = nullptr);
    ~ESSetupSetupScreen() override;

    // Once, from the setup pages' own one-time initialisation: until then "Restore Setup" does nothing.
    void initialize();

signals:
    void signalRightTitleLabelText(QString text);

private slots:
    void disableButton(QPushButton* button);
    void enableButton(QPushButton* button);
    void transducerNavigationButtonClicked(QAbstractButton* btn);
    void on_stacked_es_st_setup_currentChanged(int arg1);
    void transducerPartNumChanged(QString part_num, int channel);
    void on_reset_btn_clicked();
    void systemResetOptionClicked(SystemResetOption option);
    void speedOfSoundEnumChanged(int value);
    void restoreSetupButtonClicked();
    void showSetupSelectionDialog(QString setups_str);
    void disconnectFromAvailableSetupsListSig();
    void sendSetupNameToJb(QString stp_name);
    void multliplexedPopUpMsg(int index);

protected slots:
    void navigationButtonClicked(QAbstractButton* button);
    void connectorSelected(QString connector);
    void navigateBackToNavigationPage();
    void hideEvent(QHideEvent* event) override;

private:
    static void alignSettingRow(QLabel* label, const QString& text, QWidget* button);
    void initRowLabels();
    void adjustScrollAreas();
    void createSetupRestoreSelector();
    void createConnections();
    void disablePartDependentButtons(int channel);
    void switchChannelBasedOnDepthChanged(int value);
    void showVesselPictures(const QString& vessel);
    // Factory restores ask for the service login first, as the protected settings they write do.
    void restoreAfterLogin(SystemResetOption option);
    void restoreFactorySettings(SystemResetOption option);
    void carryOutPendingRestore();
    void dropPendingRestore();
    QPushButton* channelButton(const QString& property, int channel) const;

    Ui::ESSetupSetupScreen* ui;
    QPointer<SystemResetDialog> resetDialog;
    OptionSelector* setupSelector = nullptr;
    QTimer* setupListTimer = nullptr;
    bool initialized = false;
    bool transducerPageVisited = false;
    int mainPageRows = 13;
    int transducerPageRows = 12;
    SystemResetOption pendingRestore = Cancel;
};

#endif // ESSETUPSETUPSCREEN_H
