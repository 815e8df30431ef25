#ifndef ESSETUPSCREENS_H
#define ESSETUPSCREENS_H

#include <QStringList>
#include <QWidget>

namespace Ui {
class EsSetupScreens;
}
class CommunicationInformationTable;
class CustomDialog;
class ESHistoryScreen;
class EchoScopeWidget;
class QStackedWidget;

// The echosounder setup pages: the stack "stacked_es_setup" (accessible name "ES System Setup") with one page
// per menu button of the setup menu; the accessible name of a page is the title shown for it. Besides the
// screens its form hosts, it fills the name/value tables, builds one page of port settings per communication
// channel (the channel selector turns the page and the communication monitor together) and adapts the
// junction-box, Windows-screen and print pages to the product and platform. The adaptation renames buttons, so
// it runs here, before the setup menu binds setting buttons by their names.
class EsSetupScreens : public QWidget
{
    Q_OBJECT
public:
    explicit EsSetupScreens(QWidget* parent = nullptr);
    ~EsSetupScreens() override;

    // Once: the one-time initialisation of the echosounder setup screen; later calls do nothing.
    void initialize();
    // The shared message box, handed on to the screens that ask with it.
    void setCustomDialog(CustomDialog* dialog);
    QStackedWidget* getStackedWidget() const;
    EchoScopeWidget* getEchoScopeWidget() const;
    ESHistoryScreen* getHistoryScreen() const;
    CommunicationInformationTable* getCommunicationInformationWidget() const;
    // The channel that follows a port number: 0 gives 0, 1 gives 1, 2 gives 3.
    int getNextComNumber(int port) const;

signals:
    void signalRightTitleLabelText(QString text);

private:
    void fillInformationWidgets();
    void createCommunicationPages();
    void adaptToProductAndPlatform();
    void comNumberButtonClicked();

    Ui::EsSetupScreens* ui;
    CustomDialog* customDialog = nullptr;
    bool initialized = false;
    QStringList channelNames;
};

#endif // ESSETUPSCREENS_H
