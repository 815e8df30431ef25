/*
 * Runs a stack of three pages: 0 navigates, 1 holds the main settings and 2 the transducer
 * settings, with a sub-page for each channel. The constructor lines up the rows, then subscribes
 * to the settings that lock or open other buttons and applies each rule once with the present
 * value. The part that uses the main window's list dialog is left to initialize(). Requests to the
 * junction box are written into the shared setup objects and then sent by property name, and its
 * list of saved setups comes back as a change signal. A factory restore may first have to pass the
 * login pad.
 */
#include "setup/ESSetupSetupScreen.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/OptionIndex.h"
#include "forms/ESSetupSetupRows.h"
#include "nmea/HandlerPtlvReboot.h"
#include "nmea/NmeaHandlerContainer.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupValueInterface.h"
#include "screens/BaseScreen.h"
#include "screens/ChannelPositionFollower.h"
#include "screens/PrimaryChannelRule.h"
#include "setup/OptionSelector.h"
#include "setup/TransducerSelectWidget.h"
#include "setup/VesselPictures.h"
#include "ui_ESSetupSetupScreen.h"
#include "widgets/CustomDialog.h"
#include "widgets/PasswordWidget.h"
#include "widgets/ReadableText.h"
#include "widgets/SystemResetDialog.h"
#include "widgets/TextFitting.h"

namespace {
// Ten seconds: how long an answer to the list request is waited for before the page stops
// listening.
const int setupListWaitMs = 10000;
const QString setupListTitle = QStringLiteral("Select Setup To Load:");
// Means "no list": it is written back after a list has been taken, and showSetupSelectionDialog
// opens nothing for it.
const QString emptySetupList = QStringLiteral("_");
const QString interferenceWarning = QStringLiteral(
    "Two transducers of the same frequency are positioned close to each other, might interfere.\n If this is the "
    "case, activate the function 'Pinging Multiplexed' in ES setup -> Main Setup. ");
const QString disabledStyle = QStringLiteral(
    "QPushButton{\nbackground-color:rgb(109, 109, 109);\nborder: transparent;\ncolor:rgb(200, 200, 200);\n\n}\n\n"
    "QPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n");
const QString enabledStyle = QStringLiteral(
    "QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder: 1px solid rgb(82, 255, 96);\ncolor:rgb(0, 0, 0);"
    "\n\n}\n\nQPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n");

// The settings that a part number may fix. All five are locked at each change of part, and
// transducerPartNumChanged then opens those the new part leaves free.
const QStringList partDependentProperties = {
    QStringLiteral("SensorFrequencyHigh"), QStringLiteral("SensorFrequencyLow"), QStringLiteral("MaxPowerPercentage"),
    QStringLiteral("MaxRange"), QStringLiteral("SwitchToLowFreqBelowRange")};

bool isHdx100()
{
    return SystemInformation::instance()->isHdx100;
}

QString channelGroup(int channel)
{
    return channel == 1 ? QStringLiteral("TransducerSetup1") : QStringLiteral("TransducerSetup2");
}

// The result can be null, so callers test it before connecting.
EnumPropertyInfo* setupEnum(const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(property, group);
}

ESSetup* setupRoot()
{
    return ESDataClass::instance()->getSetup();
}

ESOptionsSetup* optionsSetup()
{
    return setupRoot()->getSetupSetup()->OptionsSetup();
}

EsTransducerSetup* transducerSetup(int channel)
{
    ESTransducerSelectSetup* channels = setupRoot()->getSetupSetup()->TransducerSelectSetup();
    // Any number but 1 means channel 2, as in channelGroup, so the button names and the setup
    // objects stay paired.
    return channel == 1 ? channels->TransducerSetup1() : channels->TransducerSetup2();
}

// The junction box is told "_" so that the same list, when it comes again, is announced again.
void resetAvailableSetupsList()
{
    // Sending takes only the property's name, so the value has to be in the object first. The same
    // order holds for the other requests on this page.
    optionsSetup()->setAvailableSetupsList(emptySetupList);
    optionsSetup()->serializeSinglePropertyByName(QStringLiteral("AvailableSetupsList"));
}

// The picker's numbered places write their number in the buttons' black, which hardly reads on the blue face
// the picker's sheet gives them: it is lightened there until it reads. The places whose own sheet gives them
// the green starboard face keep the black, which reads on it. A checked place has its own text colour.
void makeConnectorNumbersReadable(QWidget* picker)
{
    const QColor blueFace(85, 32, 232);
    const QColor starboardFace(68, 230, 50);
    // Builds one rule for each of the texts 1 to 6, matched by the button's text property, for
    // example QPushButton[text="3"]:!checked, with a colour worked out against the given face.
    const auto numbersOn = [](const QColor& face) {
        QString rules;
        for (int number = 1; number <= 6; ++number)
            rules += ReadableText::rule(QStringLiteral("QPushButton[text=\"%1\"]:!checked").arg(number), Qt::black, face);
        return rules;
    };
    ReadableText::append(picker, numbersOn(blueFace));
    const QString starboardSheet = QStringLiteral("background-color: rgb(68, 230, 50);");
    for (QPushButton* place : picker->findChildren<QPushButton*>()) {
        // The starboard places are recognised by this exact text in their own sheet, so a change
        // of spacing or colour in the form must be made here too. Rules on the place itself win
        // over those of the picker above it.
        if (place->styleSheet().contains(starboardSheet))
            ReadableText::append(place, numbersOn(starboardFace));
    }
}
} // namespace

ESSetupSetupScreen::ESSetupSetupScreen(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ESSetupSetupScreen)
{
    ui->setupUi(this);
    // The runtime pages follow the channels' positions, and the primary channel's rules hold, whether this page
    // is built or not.
    ChannelPositionFollower::keep(this);
    PrimaryChannelRule::keep(this);
    // Setting titles and page captions keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);
    initRowLabels();
    ui->stacked_es_st_setup->setCurrentIndex(0);
    createConnections();
    on_stacked_es_st_setup_currentChanged(0);
    disableButton(ui->es_st_Acoustics_OptionsSetup_btn);
    ui->holder_widget->setEditMode(true);
    makeConnectorNumbersReadable(ui->holder_widget);
    // These only show values.
    disableButton(ui->es_st_TransceiverSerialNumber_OptionsSetup_btn_s);
    disableButton(ui->es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s);
    disableButton(ui->es_st_TranscieverHardwareVersion_OptionsSetup_btn_s);
    adjustScrollAreas();
    ui->transducerStack->setCurrentIndex(0);
}

ESSetupSetupScreen::~ESSetupSetupScreen()
{
    delete ui;
}

void ESSetupSetupScreen::initialize()
{
    // A second run would add another selector and timer and connect the restore button twice, so
    // one press would send two requests.
    if (initialized)
        return;
    initialized = true;
    createSetupRestoreSelector();
}

// Layout

void ESSetupSetupScreen::alignSettingRow(QLabel* label, const QString& text, QWidget* button)
{
    // A row whose label or button is not on the form is passed over.
    if (!label || !button)
        return;
    label->setText(text);
    // The button's column is fixed and its height follows the label: a label at y 100 puts its
    // button at (165, 111). Both positions count from the parent, so the two must share one.
    button->move(165, label->y() + 11);
    button->raise();
}

void ESSetupSetupScreen::initRowLabels()
{
    // The rows come from the tables that also write the form (forms/make_setup_forms.py).
    for (const EsSetupSetupRows::GeneralRow& row : EsSetupSetupRows::generalRows)
        alignSettingRow(findChild<QLabel*>(row.label), row.text, findChild<QWidget*>(row.button));
    for (int channel : {1, 2}) {
        int k = 0;
        for (const EsSetupSetupRows::TransducerRow& row : EsSetupSetupRows::transducerRows) {
            // The label number is the row's place in the table, counted from 0: the third row of
            // channel 2 belongs to label_trans2_2. Inserting or moving a table row therefore
            // shifts the labels that the later rows use.
            const QString label = QStringLiteral("label_trans%1_%2").arg(channel).arg(k++);
            alignSettingRow(findChild<QLabel*>(label), row.text, channelButton(row.property, channel));
        }
    }
}

void ESSetupSetupScreen::adjustScrollAreas()
{
    // The first main row stands for the height of every row on both pages. Its base size, where
    // set, gives the base height; otherwise the present height serves for both.
    const int rowHeight = ui->label_main_0->height();
    const int baseRowHeight = ui->label_main_0->baseSize().height() > 0 ? ui->label_main_0->baseSize().height()
                                                                        : rowHeight;
    // Sets the present and the base height together, so that both hold the same number of rows.
    // Ten rows of 60 with a base of 40 give a height of 600 and a base height of 400. A missing
    // base width is taken from the present width.
    auto fit = [](QWidget* widget, int rows, int height, int baseHeight) {
        widget->resize(widget->width(), rows * height);
        const int baseWidth = widget->baseSize().width() > 0 ? widget->baseSize().width() : widget->width();
        widget->setBaseSize(baseWidth, rows * baseHeight);
    };
    for (QWidget* widget : {static_cast<QWidget*>(ui->transducerStack), static_cast<QWidget*>(ui->grpBox_page_b),
                            ui->scrollAreaWidgetContents_3})
        fit(widget, transducerPageRows, rowHeight, baseRowHeight);
    fit(ui->scrollAreaWidgetContents_2, mainPageRows, rowHeight, baseRowHeight);
}

QPushButton* ESSetupSetupScreen::channelButton(const QString& property, int channel) const
{
    // For MaxRange and channel 2 this looks for es_st_MaxRange_TransducerSetup2_btn. It gives null
    // when the form has no such button, which alignSettingRow, enableButton and disableButton
    // accept.
    return findChild<QPushButton*>("es_st_" + property + "_" + channelGroup(channel) + "_btn");
}

void ESSetupSetupScreen::disableButton(QPushButton* button)
{
    if (!button)
        return;
    button->setDisabled(true);
    // Replaces the button's whole own sheet, so a style given to it in the form is lost;
    // enableButton does the same with its own colours.
    button->setStyleSheet(disabledStyle);
}

void ESSetupSetupScreen::enableButton(QPushButton* button)
{
    if (!button)
        return;
    button->setEnabled(true);
    button->setStyleSheet(enabledStyle);
}

// Connections and rules

void ESSetupSetupScreen::createConnections()
{
    connect(ui->es_st_page_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESSetupSetupScreen::navigationButtonClicked);
    connect(ui->transducer_navigation_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESSetupSetupScreen::transducerNavigationButtonClicked);

    // Made after the start has shown every setting (in a setup menu built later), the page takes the settings'
    // rules at once.
    for (int channel : {1, 2}) {
        if (EnumPropertyInfo* part = setupEnum(QStringLiteral("PartNumber"), channelGroup(channel))) {
            // The signal carries only the part's text, so the lambda adds the channel. With this
            // page as context the connection ends when the page is destroyed.
            connect(part, &PropertyInfo::valueChanged, this,
                    [this, channel](const QString& value) { transducerPartNumChanged(value, channel); });
            transducerPartNumChanged(part->getCurrentDisplayText(), channel);
        }
    }
    // Made after the start has shown every setting (in a setup menu built later), the page shows the vessel
    // chosen at once.
    if (EnumPropertyInfo* vessel = setupEnum(QStringLiteral("VesselImage"), QStringLiteral("OptionsSetup"))) {
        connect(vessel, &PropertyInfo::valueChanged, this, &ESSetupSetupScreen::showVesselPictures);
        showVesselPictures(vessel->getCurrentDisplayText());
    }

    connect(optionsSetup(), &ESOptionsSetup::SpeedOfSoundChanged, this, &ESSetupSetupScreen::speedOfSoundEnumChanged);
    connect(optionsSetup(), &ESOptionsSetup::SwitchChannelBasedOnDepthChanged, this,
            &ESSetupSetupScreen::switchChannelBasedOnDepthChanged);
    speedOfSoundEnumChanged(optionsSetup()->SpeedOfSound());
    switchChannelBasedOnDepthChanged(optionsSetup()->SwitchChannelBasedOnDepth());
    connect(ui->stacked_es_st_setup, &QStackedWidget::currentChanged, this, &ESSetupSetupScreen::multliplexedPopUpMsg);
}

void ESSetupSetupScreen::speedOfSoundEnumChanged(int value)
{
    // Only value 2 lets the user type a speed of sound; any other choice locks the field.
    if (value == 2)
        enableButton(ui->es_st_UserDefinedSpeedOfSound_OptionsSetup_btn);
    else
        disableButton(ui->es_st_UserDefinedSpeedOfSound_OptionsSetup_btn);
}

// 0 is "ON": the depths at which the channels are switched can then be set.
void ESSetupSetupScreen::switchChannelBasedOnDepthChanged(int value)
{
    for (QPushButton* button : {ui->es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn,
                                ui->es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn}) {
        if (value == 0)
            enableButton(button);
        else
            disableButton(button);
    }
}

void ESSetupSetupScreen::showVesselPictures(const QString& vessel)
{
    ui->boat_plan_image_label->setPixmap(VesselPictures::load(vessel, QStringLiteral("_plan.png")));
    ui->boat_side_image_label->setPixmap(VesselPictures::load(vessel, QStringLiteral("_side.png")));
}

void ESSetupSetupScreen::disablePartDependentButtons(int channel)
{
    for (const QString& property : partDependentProperties)
        disableButton(channelButton(property, channel));
}

void ESSetupSetupScreen::transducerPartNumChanged(QString part_num, int channel)
{
    // Everything is locked first, so the branches below only have to open buttons and nothing
    // stays open from the part chosen before.
    disablePartDependentButtons(channel);
    // Exactly "Other" opens all five settings. A longer text containing "Other" opens only power
    // and range, TRB50200 opens only the low-frequency switch range, and any other part leaves all
    // five locked.
    if (part_num.contains(QLatin1String("Other"))) {
        if (part_num == QLatin1String("Other")) {
            enableButton(channelButton(QStringLiteral("SensorFrequencyHigh"), channel));
            enableButton(channelButton(QStringLiteral("SensorFrequencyLow"), channel));
            enableButton(channelButton(QStringLiteral("SwitchToLowFreqBelowRange"), channel));
        }
        enableButton(channelButton(QStringLiteral("MaxPowerPercentage"), channel));
        enableButton(channelButton(QStringLiteral("MaxRange"), channel));
    } else if (part_num == QLatin1String("TRB50200")) {
        enableButton(channelButton(QStringLiteral("SwitchToLowFreqBelowRange"), channel));
    }
}

// Navigation and titles

void ESSetupSetupScreen::navigationButtonClicked(QAbstractButton* button)
{
    if (auto* window = qobject_cast<BaseScreen*>(this->window())) {
        // The connection is unique because the page may be left without the way back; a later
        // click then adds no second one.
        connect(window, &BaseScreen::configButtonClicked, this, &ESSetupSetupScreen::navigateBackToNavigationPage,
                Qt::UniqueConnection);
        window->setInnerSetupPageOpen(true);
    }
    const QString name = button->objectName();
    if (name == QLatin1String("main_setup_btn")) {
        ui->stacked_es_st_setup->setCurrentIndex(1);
    } else if (name.contains(QLatin1String("transducer_setup_btn"))) {
        if (isHdx100()) {
            const int channel = OptionIndex::read(setupRoot()->getTestScreenSetup(), "SensorChannelNumber");
            // The channel number is used directly as the index of the sub-page. The matching
            // button is only checked, which sends no click, so the stack has to be set here as
            // well.
            ui->transducerStack->setCurrentIndex(channel);
            if (channel != 0)
                ui->transducer_2_navigation_btn->setChecked(true);
            else
                ui->transducer_1_navigation_btn->setChecked(true);
        }
        ui->stacked_es_st_setup->setCurrentIndex(2);
        // Arms the interference warning, which the next change to another page uses up.
        transducerPageVisited = true;
    }
}

void ESSetupSetupScreen::navigateBackToNavigationPage()
{
    if (auto* window = qobject_cast<BaseScreen*>(this->window())) {
        disconnect(window, &BaseScreen::configButtonClicked, this, &ESSetupSetupScreen::navigateBackToNavigationPage);
        window->setInnerSetupPageOpen(false);
    }
    // This change of page also sends the new title and, after a visit to the transducer page, runs
    // the interference check.
    ui->stacked_es_st_setup->setCurrentIndex(0);
}

void ESSetupSetupScreen::on_stacked_es_st_setup_currentChanged(int arg1)
{
    // The index is -1 when a stack has no page; widget() then gives null and no title is sent.
    if (QWidget* page = ui->stacked_es_st_setup->widget(arg1))
        emit signalRightTitleLabelText(page->accessibleDescription());
}

void ESSetupSetupScreen::transducerNavigationButtonClicked(QAbstractButton* btn)
{
    const QString name = btn->objectName();
    if (name.contains(QLatin1String("transducer_1")))
        ui->transducerStack->setCurrentIndex(0);
    else if (name.contains(QLatin1String("transducer_2")))
        ui->transducerStack->setCurrentIndex(1);
}

void ESSetupSetupScreen::connectorSelected(QString connector)
{
    // Clicking the navigation button, rather than setting the stack, moves the checked state along
    // with the sub-page through transducerNavigationButtonClicked. Connectors other than 1 and 2
    // change nothing.
    if (connector == QLatin1String("1"))
        ui->transducer_1_navigation_btn->click();
    else if (connector == QLatin1String("2"))
        ui->transducer_2_navigation_btn->click();
}

// Warns once per visit of the transducer page, when it is left, about two channels of one frequency pinging
// at the same time.
void ESSetupSetupScreen::multliplexedPopUpMsg(int index)
{
    if (index == 2 || !transducerPageVisited)
        return;
    // Cleared before the dialog is looked up, so a visit counts as used even if there is no window
    // to warn in.
    transducerPageVisited = false;
    auto* window = qobject_cast<BaseScreen*>(this->window());
    CustomDialog* dialog = window ? window->getCustomDialog() : nullptr;
    if (!dialog)
        return;
    const bool sameFrequency = transducerSetup(1)->SensorFrequency() == transducerSetup(2)->SensorFrequency();
    // Equal frequencies alone do not warn: PingingMultiplexed must also be 1. In every other case
    // the window's shared dialog is hidden.
    if (sameFrequency && setupRoot()->getTestScreenSetup()->getPingingMultiplexed() == 1)
        dialog->showDialogWithButtons(interferenceWarning, QStringLiteral("i"), QString(), QStringLiteral("OK"), 0);
    else
        dialog->hide();
}

// Saved setups on the junction box

void ESSetupSetupScreen::createSetupRestoreSelector()
{
    setupSelector = new OptionSelector(this);
    // The list dialog belongs to the main window, so this page must already be inside that window
    // when initialize() is called; otherwise the selector is given no dialog.
    if (auto* window = qobject_cast<BaseScreen*>(this->window())) {
        if (SetupLongPressScreen* list = window->getSetupLongPressScreen())
            setupSelector->setDialog(list);
    }
    setupSelector->setTitle(setupListTitle);
    setupListTimer = new QTimer(this);
    setupListTimer->setObjectName(QStringLiteral("setupListTimer"));
    setupListTimer->setSingleShot(true);
    setupListTimer->setInterval(setupListWaitMs);
    // Running out of time does the same cleaning up as an answer, so a list that comes later opens
    // nothing.
    connect(setupListTimer, &QTimer::timeout, this, &ESSetupSetupScreen::disconnectFromAvailableSetupsListSig);
    connect(setupSelector, &OptionSelector::optionSelectedSig, this, &ESSetupSetupScreen::sendSetupNameToJb);
    connect(ui->SetupRestore_btn, &QPushButton::clicked, this, &ESSetupSetupScreen::restoreSetupButtonClicked);
}

void ESSetupSetupScreen::restoreSetupButtonClicked()
{
    ESOptionsSetup* options = optionsSetup();
    // Connected before the request goes out, so that no answer can be missed. Pressing again while
    // waiting keeps the one connection and starts the ten seconds anew.
    connect(options, &ESOptionsSetup::AvailableSetupsListChanged, this, &ESSetupSetupScreen::showSetupSelectionDialog,
            Qt::UniqueConnection);
    options->setRequestAvailableSetupsList(1);
    options->serializeSinglePropertyByName(QStringLiteral("RequestAvailableSetupsList"));
    setupListTimer->start();
    qDebug().noquote() << "Btn clicked";
}

void ESSetupSetupScreen::showSetupSelectionDialog(QString setups_str)
{
    qDebug().noquote() << "setups list changed: " + setups_str;
    // Must come before the list is reset below: that reset changes the same property and would
    // call this slot again.
    disconnectFromAvailableSetupsListSig();
    if (setups_str == emptySetupList)
        return;
    resetAvailableSetupsList();
    // "?" alone: the junction box has no saved setup.
    const QStringList names = setups_str == QLatin1String("?") ? QStringList() : setups_str.split(QLatin1Char('?'));
    // "Harbour?Deep" gives two names to choose from, while "?" gives an empty list instead of the
    // two empty names a split would make.
    setupSelector->openDialog(names);
}

void ESSetupSetupScreen::disconnectFromAvailableSetupsListSig()
{
    // The page can be hidden before initialize() has made the timer.
    if (setupListTimer)
        setupListTimer->stop();
    ESOptionsSetup* options = optionsSetup();
    disconnect(options, &ESOptionsSetup::AvailableSetupsListChanged, this,
               &ESSetupSetupScreen::showSetupSelectionDialog);
    // The request flag goes back to 0 in this object only; it is not sent.
    options->setRequestAvailableSetupsList(0);
    qDebug().noquote() << "disconnected";
}

void ESSetupSetupScreen::sendSetupNameToJb(QString stp_name)
{
    optionsSetup()->setSetupRestore(stp_name);
    optionsSetup()->serializeSinglePropertyByName(QStringLiteral("SetupRestore"));
    qDebug().noquote() << "Sent setup name to JB: " + stp_name;
}

void ESSetupSetupScreen::hideEvent(QHideEvent* event)
{
    // Leaving the page ends the wait, so a late list does not open over another screen.
    disconnectFromAvailableSetupsListSig();
    QWidget::hideEvent(event);
}

// Restart and factory restore

// The dialog lies in the layer of the window's dimming overlay, which is kept above it: like every other
// dialog it is dimmed with the screen.
void ESSetupSetupScreen::on_reset_btn_clicked()
{
    // Without an overlay the dialog is placed directly in the window.
    QWidget* layer = window();
    if (QWidget* overlay = layer->findChild<QWidget*>(QStringLiteral("brightness_widget")))
        layer = overlay->parentWidget();
    resetDialog = new SystemResetDialog(layer);
    connect(resetDialog, &SystemResetDialog::optionClicked, this, &ESSetupSetupScreen::systemResetOptionClicked);
    resetDialog->show();
    resetDialog->raise();
    // Comes after the dialog has been raised, or the dialog would lie above the overlay and stay
    // undimmed.
    if (auto* window = qobject_cast<BaseScreen*>(this->window()))
        window->raiseBrightnessWidget();
}

void ESSetupSetupScreen::systemResetOptionClicked(SystemResetOption option)
{
    switch (option) {
    case Restart:
        // The cast gives null for a missing handler or one of another type, and then no restart is
        // sent.
        if (auto* reboot = qobject_cast<HandlerPtlvReboot*>(
                NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), QStringLiteral("REBOOT"))))
            reboot->sendReboot(QStringLiteral("C"));
        break;
    case RestoreExceptIO:
    case RestoreAll:
        restoreAfterLogin(option);
        break;
    case Cancel:
        break;
    }
    // The sender is the dialog when its signal led here; in a direct call there is none, and the
    // stored dialog is used.
    auto* dialog = qobject_cast<SystemResetDialog*>(sender());
    if (!dialog)
        dialog = resetDialog;
    if (dialog) {
        dialog->hide();
        // The dialog may still be inside the signal that called this slot, so its deletion waits
        // for the event loop.
        dialog->deleteLater();
    }
}

void ESSetupSetupScreen::restoreAfterLogin(SystemResetOption option)
{
    const QString property = option == RestoreAll ? QStringLiteral("RestoreAllSetups")
                                                  : QStringLiteral("RestoreAllSetupsExceptIO");
    SetupPropertyInfo* info =
        ESDataInfoClass::instance()->getSetupDataInfo()->getSetupPropertyInfo(property, QStringLiteral("KX70Setup"));
    SetupValueInterface* login = SetupValueInterface::instance();
    // A setting without info counts as needing a login, and the check below then stops the
    // restore. A protected setting with the user already logged in, or an unprotected one, is
    // restored at once.
    const bool needsLogin = !info || (info->isProtected() && !login->isLoggedIn());
    if (!needsLogin) {
        restoreFactorySettings(option);
        return;
    }
    auto* window = qobject_cast<BaseScreen*>(this->window());
    PasswordWidget* pad = window ? window->getPasswordWidget() : nullptr;
    if (!info || !pad)
        return; // no way to log in: nothing is restored
    // The choice is kept until the pad answers. A second choice made meanwhile replaces it, and
    // the unique connections keep one login from restoring twice.
    pendingRestore = option;
    connect(pad, &PasswordWidget::login, this, &ESSetupSetupScreen::carryOutPendingRestore, Qt::UniqueConnection);
    connect(pad, &PasswordWidget::cancel, this, &ESSetupSetupScreen::dropPendingRestore, Qt::UniqueConnection);
    // Asked last, so that the choice and both connections are in place whenever the pad answers.
    login->askForLoginIfNeeded(info);
}

void ESSetupSetupScreen::carryOutPendingRestore()
{
    // Copied first, because dropPendingRestore sets the stored choice to Cancel.
    const SystemResetOption option = pendingRestore;
    dropPendingRestore();
    restoreFactorySettings(option);
}

void ESSetupSetupScreen::dropPendingRestore()
{
    pendingRestore = Cancel;
    if (auto* window = qobject_cast<BaseScreen*>(this->window())) {
        if (PasswordWidget* pad = window->getPasswordWidget()) {
            // The pad serves the whole window: if these connections stayed, a later login for some
            // other setting would call the restore again.
            disconnect(pad, &PasswordWidget::login, this, &ESSetupSetupScreen::carryOutPendingRestore);
            disconnect(pad, &PasswordWidget::cancel, this, &ESSetupSetupScreen::dropPendingRestore);
        }
    }
}

// The central object restores the display's own settings on the change; the junction box on the record.
void ESSetupSetupScreen::restoreFactorySettings(SystemResetOption option)
{
    // Only the two restore options write and send anything; Restart and Cancel pass through
    // without effect.
    ESKX70Setup* unit = setupRoot()->getKX70Setup();
    if (option == RestoreExceptIO) {
        unit->setRestoreAllSetupsExceptIO(1);
        unit->serializeSinglePropertyByName(QStringLiteral("RestoreAllSetupsExceptIO"));
    } else if (option == RestoreAll) {
        unit->setRestoreAllSetups(1);
        unit->serializeSinglePropertyByName(QStringLiteral("RestoreAllSetups"));
    }
}
