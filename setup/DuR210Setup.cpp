/*
 * Runs a setup page made of a navigation page with inner pages, information lists, dimming
 * settings and touchscreen calibration. SystemInformation decides at construction which settings
 * the lists and buttons stand for, and on Windows calibration and the loop test are switched off.
 * Calibration is a chain: the setting changes, a question is asked, the window is hidden, a timer
 * starts the external program, and its end shows the window again and asks for a reboot. All
 * questions use the main window's one message box, so each connects its own slots and must remove
 * them once answered.
 */
#include "setup/DuR210Setup.h"

#include <QDebug>
#include <QTimer>

#include "core/CommandRunner.h"
#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESOtherSettings.h"
#include "data/ESSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"
#include "ui_DuR210Setup.h"
#include "widgets/CustomDialog.h"

namespace {
const QString calibrationProgram = QStringLiteral("ts_calibrate");
const QString rebootProgram = QStringLiteral("reboot");

// One line of an information list: property and group together find the descriptor, and local
// chooses whether it is looked up in the local settings or in the setup.
struct InformationRow {
    const char* property;
    const char* group;
    bool local;
};

const InformationRow networkRows[] = {
    {"IP", "DisplaySetup", true},
    {"LocalSFI", "DisplaySetup", true},
    {"PairedSFI", "DisplaySetup", true},
    {"Group", "DisplaySetup", true},
};
const InformationRow displayRows[] = {
    {"DisplaySerialNumber", "DisplaySetup", true}, {"MacAddress", "DisplaySetup", true},
    {"NmeaPort1Status", "OtherLocalSettings", true}, {"NmeaPort2Status", "OtherLocalSettings", true},
    {"NmeaPort3Status", "OtherLocalSettings", true}, {"SoftwareVersion", "DisplaySetup", true},
};
const InformationRow unitNetworkRows[] = {
    {"IP", "KX70Setup", false},
    {"LocalSFI", "KX70Setup", false},
    {"SystemName", "KX70Setup", false},
    {"Group", "KX70Setup", false},
};
// The software version is taken from the local settings even in this list, while its other rows
// come from the setup.
const InformationRow unitDisplayRows[] = {
    {"KX70SerialNumber", "KX70Setup", false},
    {"MacAddress", "KX70Setup", false},
    {"TranscieverHardwareVersion", "OptionsSetup", false},
    {"TranscieverFirmwareVersion", "OptionsSetup", false},
    {"TransceiverSerialNumber", "OptionsSetup", false},
    {"NmeaPort1Status", "OtherSettings", false},
    {"NmeaPort2Status", "OtherSettings", false},
    {"TransceiverPortStatus", "OtherSettings", false},
    {"SoftwareVersion", "DisplaySetup", true},
};

// Taking the array by reference keeps its length, so a table can grow without a count to adjust.
// Rows appear in table order.
template <size_t N>
void addRows(InformationWidget* list, const InformationRow (&rows)[N])
{
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    for (const InformationRow& row : rows) {
        SerializableClassInfo* tree =
            row.local ? descriptors->getLocalSettingsDataInfo() : descriptors->getSetupDataInfo();
        // A row whose property is not found in its group is left out of the list without a
        // message.
        if (PropertyInfo* info = tree->getPropertyInfo(row.property, row.group))
            list->addInformation(info);
    }
}

// May return null when the property is not described, so callers check the result.
SetupPropertyInfo* alarmSfiDescriptor()
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getSetupPropertyInfo("AlarmSFI", "AlertSetup");
}
} // namespace

DuR210Setup::DuR210Setup(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DuR210Setup)
    , calibrationStartTimer(new QTimer(this))
{
    // The form's widgets exist only from here on; the lists, renames and connections below all
    // depend on them.
    ui->setupUi(this);
    fillInformationLists();

    const SystemInformation* identity = SystemInformation::instance();
    // On Windows both buttons stay disabled for good, because the connections that could enable
    // the loop test button again are not made there either.
    if (identity->isWindows) {
        ui->ls_st_CalibrateTouchScreen_DisplaySetup_btn->setEnabled(false);
        ui->es_st_NMEALoopTest_OtherSettings_btn->setEnabled(false);
    }
    // The form's button names refer to the setup. On a unit that is not an isHdx100 one they are
    // renamed to the matching local settings.
    if (!identity->isHdx100) {
        bindNetworkPageToDisplaySetup();
        bindLoopTestToLocalSettings();
    }

    // The dimming presets screen is designed for the whole page; its echogram colour bar with the signal-strength
    // captions lies under the settings column, which gives the echogram colour here, and its left end showed
    // between the slider column and the settings column. Here the column alone shows the colour.
    for (const char* name : {"Page_A_Color_Bar", "label_weak", "label_strength", "label_strong"})
        if (QWidget* part = ui->dimming_setup_screen->findChild<QWidget*>(QLatin1String(name)))
            part->hide();
    QWidget* column = ui->scrollareacontents_dimming_screen;
    // The column becomes as high as six labels: a label of 60 pixels gives 360. The width stays as
    // the form set it.
    column->setBaseSize(column->width(), 6 * ui->Label_Page_A_EchogramColor_Day->height());
    column->resize(column->baseSize());
    ui->Label_Page_A_EchogramColor_Day->setText(QStringLiteral("Echogram Color"));
    // Pages B and C have no echogram colour choice here; with their labels and buttons hidden,
    // those of page A remain for each of the four presets.
    const QList<QWidget*> unused = {
        ui->Label_Page_B_EchogramColor_Day,      ui->ls_st_EchogramColorPageB_DayDimmingSetup_btn,
        ui->Label_Page_B_EchogramColor_Twilight, ui->ls_st_EchogramColorPageB_TwilightDimmingSetup_btn,
        ui->Label_Page_B_EchogramColor_Night,    ui->ls_st_EchogramColorPageB_NightDimmingSetup_btn,
        ui->Label_Page_B_EchogramColor_Off,      ui->ls_st_EchogramColorPageB_OffDimmingSetup_btn,
        ui->Label_Page_C_EchogramColor_Day,      ui->ls_st_EchogramColorPageC_DayDimmingSetup_btn,
        ui->Label_Page_C_EchogramColor_Twilight, ui->ls_st_EchogramColorPageC_TwilightDimmingSetup_btn,
        ui->Label_Page_C_EchogramColor_Night,    ui->ls_st_EchogramColorPageC_NightDimmingSetup_btn,
        ui->Label_Page_C_EchogramColor_Off,      ui->ls_st_EchogramColorPageC_OffDimmingSetup_btn};
    for (QWidget* widget : unused)
        widget->hide();

    connect(ui->dimming_setup_screen, &DimmingSetupScreen::currentTabChanged, this,
            &DuR210Setup::showEchoColorButtons_ForSelectedDimmingSetupPreset);
    // The button on this page only mirrors the alarm SFI: its text follows the descriptor's value,
    // and a click is passed on to the descriptor's own button. Without a descriptor it keeps the
    // text of the form.
    if (SetupPropertyInfo* alarm_sfi = alarmSfiDescriptor()) {
        connect(alarm_sfi, &PropertyInfo::valueChanged, this,
                [this](const QString& text) { ui->AlarmSFI_alternative_btn->setText(text); });
        // Made after the start has shown every setting (in a setup menu built later), it shows the SFI at once.
        if (auto* sfi = dynamic_cast<ValuePropertyInfo*>(alarm_sfi); sfi && !sfi->getValue().isEmpty())
            ui->AlarmSFI_alternative_btn->setText(sfi->getValue());
    }
    // The overload is named because buttonClicked also exists with an integer id in Qt 5.
    connect(ui->navigation_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &DuR210Setup::navigationButtonClicked);
    if (!identity->isWindows) {
        ESDataClass* data = ESDataClass::instance();
        connect(data->getLocalSetup()->getDisplaySetup(), &DU_R210_Setup::CalibrateTouchScreenChanged, this,
                &DuR210Setup::showCalibrationDialog);
        // Made after the start has announced the loop test (in a setup menu built later), the button follows it
        // at once.
        if (identity->isHdx100) {
            // The loop test lives in a different settings object on each kind of unit, but both
            // feed the same slot.
            ESOtherSettings* other = data->getSetup()->getOtherSettings();
            connect(other, &ESOtherSettings::NMEALoopTestChanged, this, &DuR210Setup::nmeaLoopTestChanged);
            nmeaLoopTestChanged(other->NMEALoopTest());
        } else {
            ESOtherLocalSettings* other = data->getLocalSetup()->getOtherLocalSettings();
            connect(other, &ESOtherLocalSettings::NMEALoopTestChanged, this, &DuR210Setup::nmeaLoopTestChanged);
            nmeaLoopTestChanged(other->getNMEALoopTest());
        }
    }
    connect(ui->dimming_setup_screen, &DimmingSetupScreen::dimmingAdjustedOrDefaultChanged, this,
            &DuR210Setup::changeDimmingValueLabelText);

    calibrationStartTimer->setObjectName(QStringLiteral("calibration_start_timer"));
    // Each start() fires once, so one confirmed question starts the program once, 500 ms after the
    // window was hidden.
    calibrationStartTimer->setSingleShot(true);
    calibrationStartTimer->setInterval(500);
    connect(calibrationStartTimer, &QTimer::timeout, this, &DuR210Setup::startCalibration);
}

DuR210Setup::~DuR210Setup()
{
    // The form object is not a QObject and has no parent, so it is deleted by hand; the widgets it
    // points to belong to this widget, and so does the timer.
    delete ui;
}

QStackedWidget* DuR210Setup::getStackedWidget() const
{
    return ui->stackedWidget;
}

// Looked up at each use, since the top-level window can change when this widget is placed
// elsewhere. The result is null while that window is not a BaseScreen, and callers must allow for
// it.
BaseScreen* DuR210Setup::mainWindow() const
{
    return qobject_cast<BaseScreen*>(window());
}

// Null when there is no main window, in which case no question or notice can be shown.
CustomDialog* DuR210Setup::sharedDialog() const
{
    BaseScreen* main_window = mainWindow();
    return main_window ? main_window->getCustomDialog() : nullptr;
}

void DuR210Setup::fillInformationLists()
{
    if (SystemInformation::instance()->isHdx100) {
        addRows(ui->info_widget_network, unitNetworkRows);
        addRows(ui->info_widget_display, unitDisplayRows);
    } else {
        addRows(ui->info_widget_network, networkRows);
        addRows(ui->info_widget_display, displayRows);
    }
}

void DuR210Setup::bindNetworkPageToDisplaySetup()
{
    // Only the object names change. The members keep their es_st names, so code in this class goes
    // on using those for the renamed buttons too.
    ui->es_st_Group_KX70Setup_btn_2->setObjectName(QStringLiteral("ls_st_Group_DisplaySetup_btn"));
    ui->es_st_IP_KX70Setup_btn_s2->setObjectName(QStringLiteral("ls_st_IP_DisplaySetup_btn"));
    ui->es_st_LocalSFI_KX70Setup_btn_s2->setObjectName(QStringLiteral("ls_st_LocalSFI_DisplaySetup_btn"));
    ui->es_st_SystemName_KX70Setup_btn_s2->setObjectName(QStringLiteral("ls_st_PairedSFI_DisplaySetup_btn"));
    ui->label_SystemName->setText(QStringLiteral("Paired SFI"));
}

void DuR210Setup::bindLoopTestToLocalSettings()
{
    ui->es_st_NMEALoopTest_OtherSettings_btn->setObjectName(
        QStringLiteral("ls_st_NMEALoopTest_OtherLocalSettings_btn"));
}

// Connected by setupUi() through its name, which has to match the button's object name; renaming
// either one cuts the link silently.
void DuR210Setup::on_AlarmSFI_alternative_btn_clicked()
{
    SetupPropertyInfo* alarm_sfi = alarmSfiDescriptor();
    // Clicking the descriptor's button makes this one behave just like it. Without a descriptor or
    // a button the click does nothing.
    if (QAbstractButton* main_button = alarm_sfi ? alarm_sfi->getButton() : nullptr)
        main_button->click();
}

void DuR210Setup::navigationButtonClicked(QAbstractButton* button)
{
    // While an inner page is open, the main window's config button leads back to the navigation
    // page. The page is switched even when there is no main window to tell.
    if (BaseScreen* main_window = mainWindow()) {
        connect(main_window, &BaseScreen::configButtonClicked, this, &DuR210Setup::navigateBackToNavigationPage);
        main_window->setInnerSetupPageOpen(true);
    }
    // The object name selects the page: the setup button opens page 1, the remote dimming button
    // page 2, and any other button of the group page 3. Page 0 is the navigation page.
    const QString name = button->objectName();
    if (name == QLatin1String("cu_setup_setup_btn"))
        ui->stackedWidget->setCurrentIndex(1);
    else if (name == QLatin1String("cu_remotedimming_setup_btn"))
        ui->stackedWidget->setCurrentIndex(2);
    else
        ui->stackedWidget->setCurrentIndex(3);
}

void DuR210Setup::navigateBackToNavigationPage()
{
    if (BaseScreen* main_window = mainWindow()) {
        // Dropped on the way back, so that the config button no longer acts on this widget once
        // the navigation page is showing.
        disconnect(main_window, &BaseScreen::configButtonClicked, this, &DuR210Setup::navigateBackToNavigationPage);
        main_window->setInnerSetupPageOpen(false);
    }
    ui->stackedWidget->setCurrentIndex(0);
}

void DuR210Setup::showEchoColorButtons_ForSelectedDimmingSetupPreset(QString preset)
{
    // The position in this list is the page index, so its order has to match the stacked widget:
    // "N" opens page 2. An unknown code gives -1 and leaves the current page.
    static const QStringList codes = {"D", "K", "N", "O"};
    const int page = codes.indexOf(preset);
    if (page >= 0)
        ui->EchoColor_buttons_stacked_widget->setCurrentIndex(page);
}

void DuR210Setup::changeDimmingValueLabelText(QString dim)
{
    ui->lbl_current_dimming_value->setText("Current Dimming \nValue " + dim);
}

void DuR210Setup::nmeaLoopTestChanged(int v)
{
    // The button can be pressed only while the test is at 0; any other value blocks it until 0 is
    // announced again.
    ui->es_st_NMEALoopTest_OtherSettings_btn->setEnabled(v == 0);
}

void DuR210Setup::showCalibrationDialog(int v)
{
    // Resetting the setting to 0 can arrive here as well and must not ask again. A page that is
    // not visible does not ask either.
    if (SystemInformation::instance()->isWindows || v == 0 || !isVisible())
        return;
    CustomDialog* dialog = sharedDialog();
    if (!dialog)
        return;
    // Unique connections, so that a request repeated before the answer does not start the
    // calibration twice on one OK.
    connect(dialog, &CustomDialog::okButtonClicked, this, &DuR210Setup::calibrateTouchScreen, Qt::UniqueConnection);
    connect(dialog, &CustomDialog::cancelButtonClicked, this, &DuR210Setup::destroyConnectionsToCalibrationDialog,
            Qt::UniqueConnection);
    dialog->showDialog(QStringLiteral("Are you sure you want to start touchscreen calibration?"), QStringLiteral("q"), 0);
}

// The same box later carries the reboot question. If these connections were left, its OK would
// start another calibration.
void DuR210Setup::forgetCalibrationQuestion()
{
    if (CustomDialog* dialog = sharedDialog()) {
        disconnect(dialog, &CustomDialog::okButtonClicked, this, &DuR210Setup::calibrateTouchScreen);
        disconnect(dialog, &CustomDialog::cancelButtonClicked, this, &DuR210Setup::destroyConnectionsToCalibrationDialog);
    }
}

// The answer no: the request is taken back in the setting and the box is released.
void DuR210Setup::destroyConnectionsToCalibrationDialog()
{
    resetCalibrationSetting();
    forgetCalibrationQuestion();
}

void DuR210Setup::calibrateTouchScreen()
{
    // The box is released and the request cleared before the program runs, so neither is still
    // pending if the unit restarts during calibration.
    forgetCalibrationQuestion();
    resetCalibrationSetting();
    // From here the window stays hidden until endCalibrationProcess() shows it, so every way the
    // program can end or fail to start has to lead there.
    window()->hide();
    calibrationStartTimer->start();
}

void DuR210Setup::resetCalibrationSetting()
{
    DU_R210_Setup* display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    display->setCalibrateTouchScreen(0);
    // Saved at once, so that the file does not keep a request that has already been answered.
    display->saveToFile();
}

void DuR210Setup::startCalibration()
{
    // A new process object is made for each run and released in endCalibrationProcess().
    calibrationProcess = new QProcess(this);
    connect(calibrationProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &DuR210Setup::calibrationFinished);
    // Both signals are connected before the start, since a failure to start may be reported while
    // start() is still running.
    connect(calibrationProcess, &QProcess::errorOccurred, this, &DuR210Setup::calibrationStartFailed);
    PlatformLayer::commandRunner()->start(calibrationProcess, calibrationProgram, {});
}

void DuR210Setup::endCalibrationProcess()
{
    // The window comes back first, because the message that follows is shown in its box.
    window()->show();
    // This runs inside a signal of the process itself, so the object is deleted later, from the
    // event loop, and not while it is still emitting.
    if (calibrationProcess)
        calibrationProcess->deleteLater();
}

void DuR210Setup::calibrationFinished()
{
    // The exit code is not passed to this slot: once the program has started, its end leads to the
    // reboot question whatever the code.
    endCalibrationProcess();
    askForReboot();
}

// Without this the window would stay hidden for good: the program's end, which shows it again, never comes.
void DuR210Setup::calibrationStartFailed(QProcess::ProcessError error)
{
    // A crash is reported here too, but finished() follows it and does the clean-up; acting on
    // both would end the same process twice.
    if (error != QProcess::FailedToStart)
        return;
    endCalibrationProcess();
    qDebug().noquote() << "Touchscreen calibration: could not start the program" << calibrationProgram;
    if (CustomDialog* dialog = sharedDialog())
        dialog->showDialog(QStringLiteral("Touchscreen calibration could not be started."), QStringLiteral("x"), 0);
}

void DuR210Setup::askForReboot()
{
    CustomDialog* dialog = sharedDialog();
    if (!dialog)
        return;
    // Connected only now, after the calibration question has removed its own slots, so OK has a
    // single meaning for this widget.
    connect(dialog, &CustomDialog::okButtonClicked, this, &DuR210Setup::rebootSystem, Qt::UniqueConnection);
    connect(dialog, &CustomDialog::cancelButtonClicked, this, &DuR210Setup::destroyConnectionsToRebootDialog,
            Qt::UniqueConnection);
    dialog->showDialog(QStringLiteral("System has to be rebooted in order for calibration to have effect. Do you "
                                      "want to reboot now?"),
                       QStringLiteral("q"), 0);
}

void DuR210Setup::rebootSystem()
{
    // Released before the reboot command, so that a box used again while the unit is still up
    // cannot trigger a second reboot.
    destroyConnectionsToRebootDialog();
    PlatformLayer::commandRunner()->run(rebootProgram, {}, -1);
}

// Also the answer no: unlike the calibration question, this one has no setting to take back, so
// removing the connections is enough.
void DuR210Setup::destroyConnectionsToRebootDialog()
{
    if (CustomDialog* dialog = sharedDialog()) {
        disconnect(dialog, &CustomDialog::okButtonClicked, this, &DuR210Setup::rebootSystem);
        disconnect(dialog, &CustomDialog::cancelButtonClicked, this, &DuR210Setup::destroyConnectionsToRebootDialog);
    }
}
