/*
 * Drives a stacked widget by the object names of the buttons clicked. Leaving the navigation page
 * connects the window's configButtonClicked signal to this screen and sets the window's inner-page
 * flag; coming back undoes both, so the two stay paired. Each page change sends out the new page's
 * title.
 */
#include "setup/ESLoggingSetupScreen.h"

#include "screens/BaseScreen.h"
#include "ui_ESLoggingSetupScreen.h"

namespace {
const int navigationPage = 0;
const int historyPage = 1;
const int communicationsPage = 2;
} // namespace

ESLoggingSetupScreen::ESLoggingSetupScreen(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ESLoggingSetupScreen)
{
    ui->setupUi(this);
    connect(ui->logging_stp_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESLoggingSetupScreen::navigationButtonClicked);
    connect(ui->comms_nav_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESLoggingSetupScreen::commsNavigationButtonClicked);
    ui->stacked_es_logging_setup->setCurrentIndex(navigationPage);
    ui->comms_stacked_widget->setCurrentIndex(0);
    on_stacked_es_logging_setup_currentChanged(navigationPage);
}

ESLoggingSetupScreen::~ESLoggingSetupScreen()
{
    delete ui;
}

void ESLoggingSetupScreen::navigationButtonClicked(QAbstractButton* button)
{
    // The window is looked up at each click, and without a BaseScreen the pages still switch.
    if (auto* main_window = qobject_cast<BaseScreen*>(window())) {
        connect(main_window, &BaseScreen::configButtonClicked, this,
                &ESLoggingSetupScreen::navigateBackToNavigationPage);
        main_window->setInnerSetupPageOpen(true);
    }
    const QString name = button->objectName();
    if (name == QLatin1String("history_setup_btn"))
        ui->stacked_es_logging_setup->setCurrentIndex(historyPage);
    else if (name.contains(QLatin1String("communications_setup_btn")))
        ui->stacked_es_logging_setup->setCurrentIndex(communicationsPage);
}

void ESLoggingSetupScreen::navigateBackToNavigationPage()
{
    if (auto* main_window = qobject_cast<BaseScreen*>(window())) {
        // Disconnecting by signal and slot removes repeated connections too, so one way back
        // clears them all.
        disconnect(main_window, &BaseScreen::configButtonClicked, this,
                   &ESLoggingSetupScreen::navigateBackToNavigationPage);
        main_window->setInnerSetupPageOpen(false);
    }
    ui->stacked_es_logging_setup->setCurrentIndex(navigationPage);
}

void ESLoggingSetupScreen::commsNavigationButtonClicked(QAbstractButton* btn)
{
    // Sub-pages do not touch the config button, which leads from any of them straight to the
    // navigation page.
    const QString name = btn->objectName();
    if (name == QLatin1String("input_nav_btn"))
        ui->comms_stacked_widget->setCurrentIndex(0);
    else if (name == QLatin1String("output_nav_btn"))
        ui->comms_stacked_widget->setCurrentIndex(1);
    else if (name == QLatin1String("error_nav_btn"))
        ui->comms_stacked_widget->setCurrentIndex(2);
}

void ESLoggingSetupScreen::on_stacked_es_logging_setup_currentChanged(int index)
{
    // The stack has already switched when this runs, so its current widget is the new page; it
    // must hold one.
    Q_UNUSED(index)
    emit signalRightTitleLabelText(ui->stacked_es_logging_setup->currentWidget()->accessibleDescription());
}
