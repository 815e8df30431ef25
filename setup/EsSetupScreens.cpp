#include "setup/EsSetupScreens.h"

#include <QStackedWidget>

#include "comms/CommunicationInformationTable.h"
#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "diagnostics/EviromentalTestScreen.h"
#include "logging/ESHistoryScreen.h"

namespace {
struct PageSpec {
    const char* name;
    bool minimumSize;
    const char* title;
};

const PageSpec pages[] = {
    {"page_es_runtime_setup", true, "ES Runtime Setup"},
    {"page_es_alert_setup", true, "ES Alert Setup"},
    {"page_es_diagnostics_setup", true, "ES Diagnostics Setup"},
    {"page_es_es_setup", true, "ES Setup"},
    {"page_es_comms_setup", true, "ES Communications Setup"},
    {"page_es_logging_setup", false, nullptr},
    {"page_es_aux_setup", true, nullptr},
    {"page_es_history_setup", true, "ES History Screen"},
    {"page_es_kx70_setup", true, "KX70 Setup"},
    {"page_es_windowsscreen_setup", false, "Windows Screen Setup"},
    {"page_es_enviromentaltestscreen_setup", false, nullptr},
    {"page_es_print_setup", false, "Print Setup"},
};
const int diagnosticsPage = 2;
const int commsPage = 4;
const int historyPage = 7;
const int enviromentalTestPage = 10;
const int startPage = 8;
} // namespace

EsSetupScreens::EsSetupScreens(QWidget* parent)
    : QWidget(parent)
    , stacked_es_setup(new QStackedWidget(this))
{
    resize(800, 448);
    stacked_es_setup->setObjectName("stacked_es_setup");
    stacked_es_setup->setGeometry(0, 0, 801, 448);
    stacked_es_setup->setMinimumSize(800, 440);
    stacked_es_setup->setAccessibleName("ES System Setup");
    for (const PageSpec& spec : pages) {
        auto* page = new QWidget;
        page->setObjectName(spec.name);
        if (spec.minimumSize)
            page->setMinimumSize(800, 440);
        if (spec.title)
            page->setAccessibleName(spec.title);
        stacked_es_setup->addWidget(page);
    }

    diagnostics_screen = new ESDiagnosticsSetupScreen(stacked_es_setup->widget(diagnosticsPage));
    diagnostics_screen->setObjectName("es_diagnostics_setup");
    diagnostics_screen->setGeometry(0, 0, 800, 447);
    communication_table = new CommunicationInformationTable(stacked_es_setup->widget(commsPage));
    communication_table->setObjectName("ES_CommunicationInformationWifget");
    communication_table->setGeometry(20, 5, 400, 380);
    history_screen = new ESHistoryScreen(stacked_es_setup->widget(historyPage));
    history_screen->setObjectName("es_history_screen");
    history_screen->setGeometry(0, 0, 800, 448);
    enviromental_test_screen = new EviromentalTestScreen(stacked_es_setup->widget(enviromentalTestPage));
    enviromental_test_screen->setObjectName("enviromental_test_widget");
    enviromental_test_screen->setGeometry(0, 0, 800, 447);
    enviromental_test_screen->setStyleSheet(QString());

    stacked_es_setup->setCurrentIndex(startPage);
}

void EsSetupScreens::initialize()
{
}

void EsSetupScreens::setCustomDialog(CustomDialog* dialog)
{
    custom_dialog = dialog;
    diagnostics_screen->setCustomDialog(dialog);
}

EchoScopeWidget* EsSetupScreens::getEchoScopeWidget() const
{
    return diagnostics_screen->echoScopeWidget();
}
