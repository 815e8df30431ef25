#ifndef ESSETUPSCREENS_H
#define ESSETUPSCREENS_H

#include <QWidget>

class CommunicationInformationTable;
class CustomDialog;
class ESDiagnosticsSetupScreen;
class ESHistoryScreen;
class EviromentalTestScreen;
class EchoScopeWidget;
class QStackedWidget;

// The echosounder setup pages: the stack "stacked_es_setup" (accessible name "ES System Setup") with one page
// per menu button; the accessible name of a page is the title shown for it.
class EsSetupScreens : public QWidget
{
    Q_OBJECT
public:
    explicit EsSetupScreens(QWidget* parent = nullptr);

    void initialize();
    // The shared message box, handed on to the screens that ask with it.
    void setCustomDialog(CustomDialog* dialog);
    QStackedWidget* getStackedWidget() const { return stacked_es_setup; }
    EchoScopeWidget* getEchoScopeWidget() const;
    ESHistoryScreen* getHistoryScreen() const { return history_screen; }
    CommunicationInformationTable* getCommunicationInformationWidget() const { return communication_table; }

signals:
    void signalRightTitleLabelText(QString text);

private:
    QStackedWidget* stacked_es_setup;
    ESDiagnosticsSetupScreen* diagnostics_screen = nullptr;
    ESHistoryScreen* history_screen = nullptr;
    EviromentalTestScreen* enviromental_test_screen = nullptr;
    CommunicationInformationTable* communication_table = nullptr;
    CustomDialog* custom_dialog = nullptr;
};

#endif // ESSETUPSCREENS_H
