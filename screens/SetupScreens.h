#ifndef SETUPSCREENS_H
#define SETUPSCREENS_H

#include <QWidget>

namespace Ui {
class SetupScreens;
}
class AutoTvgDialogHandler;
class CommunicationInformationTable;
class CustomDialog;
class ESHistoryScreen;
class EchoScopeWidget;
class QAbstractButton;
class QStackedWidget;

// The setup menu, page 0 of the main window's screen stack: the column of menu buttons that open the pages of
// the echosounder setup and the display setup, the standby button, and the (collapsed) choice of the
// displayed system. It binds every setting button below it ("es_st_" or "ls_st_" + property + "_" + group +
// "_btn...") to the descriptor of that setting and supplies the titles of the main window. From its making on it
// keeps the auto-TVG question, which a received setup may ask.
class SetupScreens : public QWidget
{
    Q_OBJECT
public:
    explicit SetupScreens(QWidget* parent = nullptr);
    ~SetupScreens() override;

    // Builds the screens now if they are not built yet. Made by the main window's form, the menu is built once
    // the window asks (after its first painting) or at the first use of anything below it; made on its own, at
    // once. Every getter of a widget below it builds it first.
    void build();
    bool isBuilt() const { return built; }

    // Once: initialises the echosounder setup screens and hands them and the auto-TVG question the main window's
    // dialog.
    void initialize();
    QStackedWidget* getStackedSystems();
    QStackedWidget* getStackedSetupMenus();
    EchoScopeWidget* getEchoScopeWidget();
    ESHistoryScreen* getHistoryScreen();
    CommunicationInformationTable* getCommunicationInformationWidget();
    void openDiagnosticsSetup();
    // The setup stack of the echosounder when the name contains "es" (any case), of the display otherwise.
    QStackedWidget* getSetupStack(const QString& name);
    // Binds every setting button below this widget; a later call binds buttons added since.
    void bindSetupButtons();
    // The same rule over any widget tree, for a screen built on its own.
    static void bindSetupButtons(QWidget* root);

public slots:
    void selectDisplay();
    void viewPreviouslySelectedSystem();

signals:
    // Around the building of the screens, both within build().
    void aboutToBuild();
    void builtNow();
    void sigEnteredInnerMenu(QStackedWidget* stack);
    void signalLeftTitleLabelText(QString text);
    void signalRightTitleLabelText(QString text);

private slots:
    void on_system_setup_btn_clicked();
    void slotSystemSelected(int index);
    void on_checkBox_paired_clicked();
    void on_checkBox_repeater_clicked();
    void on_checkBox_disconnected_clicked();
    void on_refresh_button_clicked();
    void on_system_standby_btn_clicked();
    void changeSystem();

protected slots:
    void selectSystem(const QString& system_name, int system_index);
    void slotEnteredInnerMenu(QStackedWidget* stack);
    void esSetupButtonWasClicked(QAbstractButton* button);
    void changeCurrentSystem();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void arrangeMenuButtons();
    void emitDepthTitle();
    void setSelectedSystemState(int state);
    CustomDialog* sharedDialog() const;
    void forgetQuestion();
    void initializePages();

    Ui::SetupScreens* ui;
    AutoTvgDialogHandler* autoTvgQuestion;
    bool built = false;
    int page_index = 0;
    int system_index = 0;
    QString system_name;
    bool initialized = false;
};

#endif // SETUPSCREENS_H
