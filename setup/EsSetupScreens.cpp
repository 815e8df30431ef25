/*
 * Builds the echosounder setup pages at construction and then mostly hands calls on to the screens
 * its form hosts. The constructor fills the name/value tables from property descriptors, adds the
 * port pages to their stack, and last adapts buttons and labels to the product. After that, a
 * press of the channel button moves the port page, the button text and the communication table
 * together by one shared index. Product and platform are read from SystemInformation during
 * construction, so a later change there does not alter the pages.
 */
#include "setup/EsSetupScreens.h"

#include <QDebug>
#include <cstddef>
#include <QPushButton>

#include "comms/CommunicationInformationTable.h"
#include "core/SystemInformation.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupDataInfo.h"
#include "ui_EsSetupScreens.h"
#include "widgets/ReadableText.h"
#include "widgets/SerializableBasedGenericSetup.h"
#include "widgets/TextFitting.h"

namespace {

// Names a property by its group and its own name. Both are plain literals, so the tables below are
// constant data and become QStrings when rows are added.
struct InformationRow {
    const char* group;
    const char* property;
};

const InformationRow alertRows[] = {
    {"AlertSetup", "AlarmShallow"},       {"AlertSetup", "AlertDeep"},          {"AlertSetup", "AlertType"},
    {"AlertSetup", "EscalationTime"},     {"AlertSetup", "AlarmShallowID"},     {"AlertSetup", "AlertDeepID"},
    {"AlertSetup", "AlertSensorCommsID"}, {"AlertSetup", "AlertPowerFailureID"}, {"AlertSetup", "AlarmSFI"},
};
// The order here is the order in which the rows reach the table.
const InformationRow junctionBoxRows[] = {
    {"KX70Setup", "IP"},
    {"KX70Setup", "LocalSFI"},
    {"KX70Setup", "Group"},
    {"KX70Setup", "SystemName"},
    {"KX70Setup", "KX70SerialNumber"},
    {"KX70Setup", "MacAddress"},
    {"KX70Setup", "SoftwareVersion"},
    {"OptionsSetup", "TranscieverHardwareVersion"},
    {"OptionsSetup", "TranscieverFirmwareVersion"},
    {"OptionsSetup", "TransceiverSerialNumber"},
};
const InformationRow loggingSpaceRows[] = {
    {"KX70Setup", "InternalLoggingSpace"},
    {"KX70Setup", "UsbLoggingSpace"},
    {"KX70Setup", "SdLoggingSpace"},
};
const InformationRow windowsScreenRows[] = {
    {"DisplaySetup", "LocalSFI"},
    {"DisplaySetup", "PairedSFI"},
};

// Shown and hidden properties of the port page of each channel, in channel order; an empty shown list shows
// every described property.
struct PortPage {
    // Both lists go to SerializableBasedGenericSetup::init(). Channel 3, for example, hides
    // "InputEnabled" and "Baud", while channel 5 shows just those two.
    QStringList shown;
    QStringList hidden;
};

// Does no range check: channel must lie between 0 and PortSetupCount - 1. The table is built on
// the first call and lives until the program ends, so the returned reference stays valid.
const PortPage& portPage(int channel)
{
    static const PortPage pages[ESCommunicationsSetup::PortSetupCount] = {
        {{}, {"InputEnabled"}},
        {{}, {"InputEnabled"}},
        {{}, {"InputEnabled"}},
        {{}, {"InputEnabled", "Baud"}},
        {{}, {}},
        {{"InputEnabled", "Baud"}, {}},
        {{}, {}},
    };
    return pages[channel];
}

// N is deduced from the array, so a table can grow or shrink without a count to keep in step.
template <std::size_t N>
void addRows(InformationWidget* table, const InformationRow (&rows)[N])
{
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    for (const InformationRow& row : rows) {
        const QString group = QString::fromLatin1(row.group);
        // "DisplaySetup" properties are described in the local settings tree and the other groups
        // in the setup tree. A row of a new local group would need its own case here, or it would
        // be looked up in the wrong tree.
        SetupDataInfo* tree = group == QLatin1String("DisplaySetup") ? descriptors->getLocalSettingsDataInfo()
                                                                     : descriptors->getSetupDataInfo();
        // A property without a descriptor is skipped silently, so a misspelt name in a table shows
        // up as a missing row, not as an error.
        if (PropertyInfo* info = tree->getPropertyInfo(QString::fromLatin1(row.property), group))
            table->addInformation(info);
    }
}
} // namespace

EsSetupScreens::EsSetupScreens(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::EsSetupScreens)
{
    ui->setupUi(this);
    // Setting titles and page captions keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);
    // The legend's blue hardly reads on the page's black: it is lightened there until it reads.
    ReadableText::append(ui->label_50, ReadableText::rule(QStringLiteral("QLabel"), QColor(0, 0, 255), Qt::black));

    fillInformationWidgets();

    // value(0) yields an empty text instead of failing when there are no channel names yet.
    ui->ComNumber_btn->setText(ui->ES_CommunicationInformationWifget->getChannelNames().value(0));
    connect(ui->ComNumber_btn, &QPushButton::clicked, this, &EsSetupScreens::comNumberButtonClicked);

    ui->stackedCommunicationsWidget->setCurrentIndex(0);
    createCommunicationPages();

    adaptToProductAndPlatform();

    connect(ui->es_setup_setup, &ESSetupSetupScreen::signalRightTitleLabelText, this,
            &EsSetupScreens::signalRightTitleLabelText);
    connect(ui->es_logging_setup, &ESLoggingSetupScreen::signalRightTitleLabelText, this,
            &EsSetupScreens::signalRightTitleLabelText);
}

EsSetupScreens::~EsSetupScreens()
{
    // Frees the form's pointer structure; the widgets themselves are children of this widget and
    // go with it.
    delete ui;
}

void EsSetupScreens::fillInformationWidgets()
{
    addRows(ui->info_widget_alert, alertRows);
    addRows(ui->info_widget_jb_setup, junctionBoxRows);
    const SystemInformation* identity = SystemInformation::instance();
    // These rows are appended to the table filled just above, so they follow the junction-box
    // rows.
    if (identity->isHdx200)
        addRows(ui->info_widget_jb_setup, loggingSpaceRows);
    if (identity->isWindows && identity->isHdx100)
        addRows(ui->info_widget_windowsscreen, windowsScreenRows);
}

void EsSetupScreens::createCommunicationPages()
{
    ESCommunicationsSetup* ports = ESDataClass::instance()->getSetup()->getCommunicationsSetup();
    for (int channel = 0; channel < ESCommunicationsSetup::PortSetupCount; ++channel) {
        auto* page = new QWidget;
        // The stack takes ownership of the page, and the settings widget is the page's child, so
        // nothing here needs deleting. Pages must be added in channel order, because
        // comNumberButtonClicked() uses the page index as the channel number.
        ui->stackedCommunicationsWidget->addWidget(page);
        auto* settings = new SerializableBasedGenericSetup(page);
        settings->init(ports->portSetup(channel), ui->stackedCommunicationsWidget->size(), portPage(channel).shown,
                       portPage(channel).hidden);
    }
}

void EsSetupScreens::adaptToProductAndPlatform()
{
    const SystemInformation* identity = SystemInformation::instance();
    if (!identity->isHdx100)
        return;
    // Names that no longer fit the setting-button pattern keep the junction-box network buttons unbound.
    const QList<QPushButton*> network_buttons = ui->grpBox_es_kx70_setup->findChildren<QPushButton*>();
    // The number keeps the new names distinct. The form's pointers still reach the buttons, since
    // renaming changes only the object name.
    for (int i = 0; i < network_buttons.size(); ++i)
        network_buttons.at(i)->setObjectName(QStringLiteral("Unused_btn_jb_setup_") + QString::number(i));
    if (identity->isWindows) {
        // Here the rename works the other way round: it gives the button a name that carries a
        // setting and its group. It applies under the same two conditions as the Windows-screen
        // rows in fillInformationWidgets().
        ui->WindowsLocalSfi_alternative_btn->setObjectName(QStringLiteral("ls_st_LocalSFI_DisplaySetup_btn"));
        ui->WindowsPairedSfi_alternative_btn->setObjectName(QStringLiteral("ls_st_PairedSFI_DisplaySetup_btn"));
    }
    ui->es_st_PrintChannel_KX70Setup_btn->hide();
    ui->label_35->hide();
}

void EsSetupScreens::comNumberButtonClicked()
{
    // The names are fetched on the first press and kept; an empty answer is not kept as final but
    // asked for again on the next press.
    if (channelNames.isEmpty())
        channelNames = ui->ES_CommunicationInformationWifget->getChannelNames();
    QStackedWidget* pages = ui->stackedCommunicationsWidget;
    // Wraps from the last page to the first: with seven pages, index 6 gives (6 + 1) % 7 = 0. The
    // result serves as page index, name index and source channel, so the three must share one
    // order.
    const int channel = (pages->currentIndex() + 1) % pages->count();
    pages->setCurrentIndex(channel);
    ui->ComNumber_btn->setText(channelNames.value(channel));
    ui->ES_CommunicationInformationWifget->changeSourceChannel(channel);
}

void EsSetupScreens::initialize()
{
    if (initialized)
        return;
    // Set before the call, so a nested call to initialize() would return at once.
    initialized = true;
    ui->es_setup_setup->initialize();
}

void EsSetupScreens::setCustomDialog(CustomDialog* dialog)
{
    customDialog = dialog;
    ui->es_diagnostics_setup->setCustomDialog(dialog);
}

QStackedWidget* EsSetupScreens::getStackedWidget() const
{
    return ui->stacked_es_setup;
}

EchoScopeWidget* EsSetupScreens::getEchoScopeWidget() const
{
    return ui->es_diagnostics_setup->echoScopeWidget();
}

ESHistoryScreen* EsSetupScreens::getHistoryScreen() const
{
    return ui->es_history_screen;
}

CommunicationInformationTable* EsSetupScreens::getCommunicationInformationWidget() const
{
    return ui->ES_CommunicationInformationWifget;
}

int EsSetupScreens::getNextComNumber(int port) const
{
    switch (port) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 3;
    // An unknown port is logged and answered with 0, which a caller cannot tell from the answer
    // for port 0.
    default:
        qDebug() << "Wrong port number: EsSetupScreens::getNextComNumber() !";
        return 0;
    }
}
