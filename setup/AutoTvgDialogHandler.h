#ifndef AUTOTVGDIALOGHANDLER_H
#define AUTOTVGDIALOGHANDLER_H

#include <QObject>

class CustomDialog;
class ESSetup;

// Asks, when the automatic functions are switched on, whether both transducer channels are to use the TVG
// recommended for auto mode. Whether the question is open is the shared setting AutoTvgDialog (0 closed,
// 1 opened) of OtherSettings, so every unit of the installation opens and closes it together: this unit shows
// the question whenever the setting becomes 1 and hides it whenever it becomes anything else.
// Without a message box the setting is still followed and sent, but nothing is shown. The question opens when
// the auto functions are switched on outside a pairing, or with the complete setup of a new connection.
class AutoTvgDialogHandler : public QObject
{
    Q_OBJECT
public:
    explicit AutoTvgDialogHandler(QObject* parent = nullptr);

    void setCustomDialog(CustomDialog* dialog);
    void setSetup(ESSetup* setup);
    void setRecommendedTvg(int tvg) { recommended_tvg = tvg; }

public slots:
    void showAutoTvgDialog();

private slots:
    void openDialog();
    void changeTvgToAutoValue();
    void destroyConnectionsToAutoFunctionsDialog();
    void setDialogClosed();
    void completeSetupReceived(bool new_connection);
    void autoFunctionsChanged(int value);
    void dialogStateChanged(int value);

private:
    void setDialogState(int state);

    CustomDialog* dialog = nullptr;
    ESSetup* setup = nullptr;
    int recommended_tvg = 0;
    // The auto functions as last announced, so that writing the same value again is no switching on.
    int auto_functions = -1;
};

#endif // AUTOTVGDIALOGHANDLER_H
