#include "screens/BaseScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

#include "alerts/AlarmWidget.h"
#include "core/ApplicationClock.h"
#include "core/ApplicationRestart.h"
#include "core/DimmingController.h"
#include "core/PacedAction.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/EchoScopeWidget.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "diagnostics/SnrCalibrationWidget.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/ModelInterfaceContainer.h"
#include "propertyinfo/SetupDataInfo.h"
#include "screens/BuildWhenPlaced.h"
#include "screens/ChannelPositionFollower.h"
#include "screens/PrimaryChannelRule.h"
#include "screens/RuntimeScreens.h"
#include "screens/RuntimeWidgetES.h"
#include "screens/SetupScreens.h"
#include "screens/StandbyCoverPainting.h"
#include "screens/ThemeBeforePolish.h"
#include "screens/ThemeStyleSheet.h"
#include "ui_BaseScreen.h"
#include "widgets/BrightnessSliderWrapper.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/DimmingPresetController.h"
#include "widgets/KeptButtonFace.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/LaterOverlays.h"
#include "widgets/LongPressMenuScreen.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/ReadableText.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/RuntimeWidget.h"
#include "widgets/ThemeColorSingleton.h"
#include "widgets/TextFitting.h"
#include "widgets/TintedArrow.h"

QString BaseScreen::current_system_page_index = QStringLiteral("0");
QString BaseScreen::current_system_index = QStringLiteral("0");

namespace {
const int clockIntervalMs = 2000;
const int configHoldMs = 2000;
const int inactivityMs = 120000;
const int unitButtonLockMs = 1500;
const int standbyHoldMs = 2000;
const int standbyTapLevel = 8;
const int runtimePage = 1;
const int setupPage = 0;
const QString setupTitle = QStringLiteral("ES System Setup");
const QString productTitle = QStringLiteral("HDX200 EchoSounder");

QTimer* namedTimer(QObject* parent, const char* name, int interval, bool singleShot)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

QList<ESRuntimeScreenSetup*> runtimePageSetups()
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    return {local->getRuntimeScreenSetupA(), local->getRuntimeScreenSetupB(), local->getRuntimeScreenSetupC()};
}

// The flags the start-up will give the window: frameless when the program was started so.
Qt::WindowFlags startUpWindowFlags(const QWidget* parent)
{
    if (!parent && globalWindowOptions().frameless)
        return Qt::Window | Qt::FramelessWindowHint;
    return Qt::WindowFlags();
}

} // namespace

BaseScreen::BaseScreen(ES_Alerts* alerts, DimmingController* dimming, QWidget* parent)
    : QWidget(parent, startUpWindowFlags(parent))
    , ui(new Ui::BaseScreen)
    , dimming_controller(dimming)
{
    // The window's widgets are styled in the theme in force from their first polish on.
    themeBeforePolish = new ThemeBeforePolish(this);
    // The runtime pages take their switching and the channels' setting names from the positions, which the
    // setup menu's transducer page sets: they follow them whether that page is built or not.
    ChannelPositionFollower::keep(this);
    // The primary channel's rules hold from the start, whether the setup pages are built or not.
    PrimaryChannelRule::keep(this);
    // Received dimming commands and the runtime pages' echo colours are followed from the start, whether the
    // dimming page is built or not.
    new DimmingPresetController(this);
    {
        // The setup menu and the runtime pages build their widgets once the form has put them into the
        // screen stack; the overlays that the first page does not show wait longer.
        BuildWhenPlaced inPlace;
        LaterOverlays overlaysWait;
        ui->setupUi(this);
    }
    // The setup menu, which the first page does not show, is built after the window's first painting (or at the
    // first use of anything below it): made then, it is styled and scaled as if made with the window.
    connect(ui->setup_screens, &SetupScreens::aboutToBuild, this, [this] {
        buildLaterOverlays();
        buildingLaterWidgets();
        buildEntryScreens();
    });
    connect(ui->setup_screens, &SetupScreens::builtNow, this, &BaseScreen::setupMenuBuiltNow);
    // So are the buttons of runtime pages B and C.
    connect(ui->runtime_screens, &RuntimeScreens::aboutToBuildLaterButtons, this, &BaseScreen::buildingLaterWidgets);
    connect(ui->runtime_screens, &RuntimeScreens::laterButtonsBuilt, this, &BaseScreen::laterRuntimeButtonsBuilt);
    // So are the calibration wizard and the options overlay, in their places of the form, before the menu (whose
    // pages bind some of the wizard's settings as well) or at their first showing.
    connect(ui->snr_calibration_widget, &SnrCalibrationWidget::aboutToBuild, this, &BaseScreen::buildingLaterWidgets);
    connect(ui->snr_calibration_widget, &SnrCalibrationWidget::builtNow, this,
            [this] { laterOverlayBuilt(ui->snr_calibration_widget); });
    connect(ui->long_press_menu, &LongPressMenuScreen::aboutToBuild, this, &BaseScreen::buildingLaterWidgets);
    connect(ui->long_press_menu, &LongPressMenuScreen::builtNow, this,
            [this] { laterOverlayBuilt(ui->long_press_menu); });
    // The depth unit lies over the echogram and is painted with every frame of it: its face is kept, drawn again
    // only when it changes. Kept before its text is fitted, the face is drawn as fitted.
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, KeptButtonFace::keep(ui->unit_button),
            &KeptButtonFace::forget);
    // The collapsed alert icons blink over the header twice a second: the transducer button under them keeps its
    // face, and the left title (a kept drawing label, in the form) its text's drawing. The clock is drawn anew:
    // copied from a drawing, the edges of its first figure would come out a few steps apart.
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged,
            KeptButtonFace::keep(ui->transducer_button), &KeptButtonFace::forget);
    // The header's titles and the depth unit keep their whole text in their fixed rectangles.
    for (QWidget* text : {static_cast<QWidget*>(ui->title_label_left), static_cast<QWidget*>(ui->title_label_right),
                          static_cast<QWidget*>(ui->unit_button)})
        TextFitter::keepWhole(text);
    // The depth unit lies on its translucent face over the echogram, and the config button's hover grey is light:
    // where a theme colour hardly shows on them, the text takes that colour moved in lightness.
    ui->unit_button->setStyleSheet(ui->unit_button->styleSheet()
                                   + CustomColorDefinitions::readableThemeRules(
                                       QStringLiteral("QPushButton"),
                                       EchogramColorPalettes().facesOverInactiveColors(
                                           {QColor(120, 120, 120, 60), QColor(120, 120, 120, 140)})));
    ui->config_button->setStyleSheet(ui->config_button->styleSheet()
                                     + CustomColorDefinitions::readableThemeRules(
                                         QStringLiteral("QPushButton"), {QColor(100, 100, 100)},
                                         QStringLiteral(":hover")));

    ui->warning_message_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->warning_message_label->setTextFormat(Qt::PlainText);
    // The simulation strip's speed read-out and buttons write in the theme colour on the strip's white: each
    // theme's colour is darkened there until it reads.
    ReadableText::append(ui->simulation_control_widget,
                         ReadableText::themeRules(QStringLiteral("QLabel"), Qt::white)
                             + ReadableText::themeRules(QStringLiteral("QPushButton"), Qt::white));
    ui->simulation_control_widget->hide();
    saved_depth_references = depthReferences();

    const int w = width();
    const int h = height();
    design_size = size();
    brightness_slider_wrapper =
        new BrightnessSliderWrapper(ui->brightness_slider, ui->brightness_inc_button, ui->brightness_red_button,
                                    ui->brightness_value_label, false, this, true);
    brightness_slider_wrapper->hide();
    alarm_widget = new AlarmWidget(alerts, ui->custom_layout, ui->brightness_widget);
    alarm_widget->hide();
    alarm_widget->setBaseSize(int(0.45 * w), int(0.4 * h));
    alarm_widget->resize(int(0.45 * w), int(0.4 * h));
    alarm_widget->move(int(0.3 * w), 0);
    alarm_widget->updateIconSizes();
    // The header ends where the screens below it begin.
    alarm_widget->setHeaderBottom(ui->stacked_basescreen->y());
    clock_timer = namedTimer(this, "clock_timer", clockIntervalMs, false);
    clock_timer->start();
    config_hold_timer = namedTimer(this, "config_hold_timer", configHoldMs, true);
    inactivity_timer = namedTimer(this, "inactivity_timer", inactivityMs, false);
    unit_button_timer = namedTimer(this, "unit_button_timer", unitButtonLockMs, true);

    ModelInterfaceContainer* models = ModelInterfaceContainer::instance();
    models->setCustomDialog(ui->custom_dialog);
    models->setLongPressMenuScreen(ui->long_press_menu);
    models->setSetupLongPressScreen(ui->setup_long_press_menu);
    models->createRuntimeButtonInfos(findChildren<RuntimeScreenButton*>(QRegularExpression("es_rt_Information")));
    models->createBottomBarInfos(findChildren<RuntimeScreenButton*>(QRegularExpression("es_rt_BottomBar")));

    ui->runtime_screens->setTransducerPressReceiver(ui->transducer_button);
    inner_menu_stack = nullptr;
    ui->custom_dialog->hide();
    ui->snr_calibration_widget->hide();
    ESSetup* setup = ESDataClass::instance()->getSetup();
    ui->snr_calibration_widget->setSnrCalibrationSetup(setup->getSnrCalibSetup());
    ui->snr_calibration_widget->setTransducerSetups(setup->getSetupSetup()->TransducerSelectSetup());
    ui->runtime_screens->getStackedEsRuntime()->setCurrentIndex(0);
    qApp->installEventFilter(this);
    ui->brightness_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Clear, as its form makes it, until the backlight goes below half.
    ui->brightness_widget->setAttribute(Qt::WA_NoSystemBackground, overlay_alpha == 0);
    ui->brightness_widget->raise();
    ui->standby_dimming_slider_holder->hide();
    ui->title_label_left->setText(productTitle);
    ui->stacked_basescreen->setCurrentIndex(runtimePage);
    ui->runtime_screens->getStackedSystems()->setCurrentIndex(current_system_index.toInt());
    reloadUpAndDownArrowIcons(Bright_Green);
    ui->arrow_down->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->arrow_up->setAttribute(Qt::WA_TransparentForMouseEvents);

    applyThemeStyleSheets();

    connect(config_hold_timer, &QTimer::timeout, this, &BaseScreen::on_config_button_released);
    connect(alarm_widget, &AlarmWidget::changeDisplayDimming, this, &BaseScreen::adjustBrightnessToAlarmState);
    connect(clock_timer, &QTimer::timeout, this, &BaseScreen::repaintClockLabel);
    connect(ui->setup_screens, &SetupScreens::sigEnteredInnerMenu, this, &BaseScreen::slotEnteredInnerMenu);
    connect(ui->setup_screens, &SetupScreens::signalRightTitleLabelText, this, [this](const QString& text) {
        if (ui->setup_screens->isVisible())
            ui->title_label_right->setText(text);
    });
    connect(ui->setup_screens, &SetupScreens::signalLeftTitleLabelText, ui->title_label_left, &QLabel::setText);
    connect(ui->runtime_screens, &RuntimeScreens::signalRightTitleLabelText, this, [this](const QString& text) {
        if (ui->runtime_screens->isVisible() && !ui->runtime_screens->isInSetupPreview())
            ui->title_label_right->setText(text);
    });
    connect(inactivity_timer, &QTimer::timeout, this, &BaseScreen::goDirectlyToRuntimeScreen);
    connect(alarm_widget, &AlarmWidget::navigateToDiagnosticSetup, this, &BaseScreen::goToDiagnosticSetupScreen);
    // The runtime views are built in the form, before the alert panel: they place their read-outs beside its
    // images once it exists, and again whenever the images move.
    const auto placeReadouts = [this] {
        for (SingleES_TransducerRuntimeWidget* view : findChildren<SingleES_TransducerRuntimeWidget*>())
            view->placeReadouts();
    };
    connect(alarm_widget, &AlarmWidget::collapsedImagesAreaChanged, this, placeReadouts);
    connect(alarm_widget, &AlarmWidget::listOpenChanged, this, [this] {
        if (simulation_control_shown)
            showSimulationControl();
    });
    placeReadouts();
    connect(brightness_slider_wrapper, &BrightnessSliderWrapper::sliderHidden, ui->standby_dimming_slider_holder,
            &QWidget::hide);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &BaseScreen::reloadUpAndDownArrowIcons);
    snr_calibration_frame = new PacedAction([this] { showSnrCalibrationStatus(); }, PacedAction::frameIntervalMs,
                                            QStringLiteral("snrCalibrationFrameTimer"), this);
    connect(setup->getSnrCalibSetup(), &SnrCalibrationSetup::StatusChanged, this,
            &BaseScreen::setSnrCalibrationStatus);
    unit_text = ui->unit_button->text();
    unit_frame = new PacedAction([this] { showUnit(); }, PacedAction::frameIntervalMs,
                                 QStringLiteral("unitFrameTimer"), this);
    connect(unit_button_timer, &QTimer::timeout, this, &BaseScreen::enableUnitButton);
}

BaseScreen::~BaseScreen()
{
    qApp->removeEventFilter(this);
    // Children report their hiding while they are torn down, when this is no longer a main window: the scope
    // directly, the dimming page through the theme colour it puts back.
    if (ui->setup_screens->isBuilt())
        getEchoScopeWidget()->disconnect(this);
    ThemeColorSingleton::instance()->disconnect(this);
    delete ui;
}

void BaseScreen::initialize()
{
    if (initialized)
        return;
    initialized = true;
    ui->runtime_screens->initialize();
    ui->setup_screens->initialize();
    setCurrentBrightness(brightness, false);
}

void BaseScreen::buildSetupMenu()
{
    ui->runtime_screens->buildLaterButtons();
    buildLaterOverlays();
    ui->setup_screens->build();
}

void BaseScreen::buildLaterOverlays()
{
    ui->snr_calibration_widget->build();
    ui->long_press_menu->build();
}

bool BaseScreen::areLaterOverlaysBuilt() const
{
    return ui->snr_calibration_widget->isBuilt() && ui->long_press_menu->isBuilt();
}

void BaseScreen::laterOverlayBuilt(QWidget* overlay)
{
    laterWidgetsBuilt(overlay->findChildren<QWidget*>());
    ui->custom_layout->recordLaterWidgets(overlay);
}

void BaseScreen::buildSetupMenuOncePainted()
{
    if (firstPaintingBegun)
        buildSetupMenu();
}

bool BaseScreen::isSetupMenuBuilt() const
{
    return ui->setup_screens->isBuilt();
}

void BaseScreen::whenSetupMenuBuilt(QObject* context, const std::function<void()>& work)
{
    if (isSetupMenuBuilt())
        work();
    else
        connect(this, &BaseScreen::setupMenuBuilt, context, work);
}

void BaseScreen::buildEntryScreens()
{
    if (keyboard_screen)
        return;
    keyboard_screen = new KeyBoardScreen(ui->custom_layout);
    password_widget = new PasswordWidget(ui->custom_layout);
    for (QWidget* screen : {static_cast<QWidget*>(keyboard_screen), static_cast<QWidget*>(password_widget)}) {
        screen->setBaseSize(design_size);
        screen->resize(design_size);
        screen->move(0, 0);
        screen->hide();
        // Where they lay when made with the window: under the alert panel and the dimming overlay.
        screen->stackUnder(alarm_widget);
    }
    ModelInterfaceContainer* models = ModelInterfaceContainer::instance();
    models->setKeyboard(keyboard_screen);
    models->setPasswordWidget(password_widget);
    connect(keyboard_screen->getKeyboard(), &QVirtualKeyboard::keyPressed, this, &BaseScreen::buzzerTouchBeep);
    connect(password_widget->getKeyboard(), &QVirtualKeyboard::keyPressed, this, &BaseScreen::buzzerTouchBeep);
}

void BaseScreen::setupMenuBuiltNow()
{
    QList<QWidget*> widgets = ui->setup_screens->findChildren<QWidget*>();
    for (QWidget* screen : {static_cast<QWidget*>(keyboard_screen), static_cast<QWidget*>(password_widget)})
        widgets << screen << screen->findChildren<QWidget*>();
    laterWidgetsBuilt(widgets);
    ui->custom_layout->recordLaterWidgets(ui->setup_screens);
    for (QWidget* screen : {static_cast<QWidget*>(keyboard_screen), static_cast<QWidget*>(password_widget)}) {
        // Sized as the window's resizing sizes them, once the design is recorded; before, the first resize does.
        if (ui->custom_layout->recordLaterWidgets(screen))
            screen->resize(size());
    }
    if (EchoScopeWidget* scope = ui->setup_screens->getEchoScopeWidget())
        connect(scope, &EchoScopeWidget::scopeDisplayed, this, &BaseScreen::echoScopeVisibilityChanged);
    emit setupMenuBuilt();
}

void BaseScreen::buildingLaterWidgets()
{
    laterWidgetsTheme = new ThemeBeforePolish(this);
    ui->custom_layout->holdDesignScale();
}

void BaseScreen::laterWidgetsBuilt(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets)
        ThemeStyleSheet::applyTo(widget);
    laterWidgetsTheme->themeUnpolishedWidgets();
    // The widgets are polished in the theme in force when they are first shown, as those made with the window
    // were: polishing every page of the setup menu now would keep a megabyte of style for pages never opened.
    delete laterWidgetsTheme;
    laterWidgetsTheme = nullptr;
}

void BaseScreen::laterRuntimeButtonsBuilt(const QList<RuntimeScreenButton*>& buttons)
{
    QList<QWidget*> widgets;
    QList<RuntimeScreenButton*> information;
    QList<RuntimeScreenButton*> bottom_bars;
    for (RuntimeScreenButton* button : buttons) {
        widgets << button << button->findChildren<QWidget*>();
        (button->objectName().startsWith(QLatin1String("es_rt_Information")) ? information : bottom_bars) << button;
    }
    laterWidgetsBuilt(widgets);
    for (RuntimeScreenButton* button : buttons)
        ui->custom_layout->recordLaterWidgets(button);
    ModelInterfaceContainer* models = ModelInterfaceContainer::instance();
    models->createRuntimeButtonInfos(information, true);
    models->createBottomBarInfos(bottom_bars, true);
}

CustomDialog* BaseScreen::getCustomDialog() const
{
    return ui->custom_dialog;
}

RuntimeScreens* BaseScreen::getRuntimeScreens() const
{
    return ui->runtime_screens;
}

PasswordWidget* BaseScreen::getPasswordWidget() const
{
    ui->setup_screens->build();
    return password_widget;
}

SetupLongPressScreen* BaseScreen::getSetupLongPressScreen() const
{
    return ui->setup_long_press_menu;
}

QPushButton* BaseScreen::getTransducerButton() const
{
    return ui->transducer_button;
}

CommunicationInformationTable* BaseScreen::getCommunicationInformationTable() const
{
    return ui->setup_screens->getCommunicationInformationWidget();
}

EchoScopeWidget* BaseScreen::getEchoScopeWidget() const
{
    return ui->setup_screens->getEchoScopeWidget();
}

ESHistoryScreen* BaseScreen::getHistoryScreen() const
{
    return ui->setup_screens->getHistoryScreen();
}

void BaseScreen::showWarningMessage(const QString& text)
{
    ui->warning_message_label->setText(text);
    ui->warning_message_label->show();
    ui->warning_message_label->raise();
    ui->brightness_widget->raise();
}

void BaseScreen::hideWarningMessage()
{
    ui->warning_message_label->hide();
}

void BaseScreen::moveUnitButton(const QPoint& position)
{
    ui->unit_button->move(position);
}

QRect BaseScreen::alertImagesArea() const
{
    if (!alarm_widget)
        return QRect();
    const QRect area = alarm_widget->collapsedImagesArea();
    return area.translated(alarm_widget->parentWidget()->mapTo(this, QPoint(0, 0)));
}

void BaseScreen::showSimulationControl()
{
    // The strip takes a row of its own under the header, right of the alert panel's images at every size: the
    // screens below are shortened by the row, so that the strip lies over no title, button or page. The row
    // stays while the strip steps aside for the open list, which reaches into it. It never hides an alert.
    ui->custom_layout->setInsertedRow(ui->simulation_control_widget);
    ui->simulation_control_widget->setVisible(!alarm_widget || !alarm_widget->isListOpen());
    if (standby_button)
        ui->simulation_control_widget->stackUnder(standby_button);
    else
        ui->simulation_control_widget->raise();
    simulation_control_shown = true;
}

QString BaseScreen::getCurrentSystemIndex()
{
    return current_system_index;
}

void BaseScreen::setCurrentSystemIndex(const QString& index)
{
    current_system_index = index;
}

QString BaseScreen::getCurrentSystemPageIndex()
{
    return current_system_page_index;
}

void BaseScreen::setCurrentSystemPageIndex(const QString& index)
{
    current_system_page_index = index;
}

void BaseScreen::raiseBrightnessWidget()
{
    ui->brightness_widget->show();
    ui->brightness_widget->raise();
    if (simulation_control_shown)
        showSimulationControl();
}

void BaseScreen::repaintClockLabel()
{
    QDateTime now;
    if (isLocalTimeZoneUsed()) {
        clock_suffix = QStringLiteral("LOC");
        now = currentLocalDateTime();
    } else if (isUtcCorrectionUsed()) {
        clock_suffix = QStringLiteral("<i>UTC</i>");
        now = currentUtcDateTime();
    } else {
        clock_suffix.clear();
        now = currentLocalDateTime();
    }
    clock_time = now.time();

    const bool first_form = clock_colon_phase;
    clock_colon_phase = !clock_colon_phase;
    if (!clock_time.isValid()) {
        ui->clock_label->setText(first_form ? QString() : QStringLiteral("  :  "));
        return;
    }
    if (first_form)
        ui->clock_label->setText(clock_time.toString("HH") + " " + clock_time.toString("mm") + " " + clock_suffix);
    else
        ui->clock_label->setText(clock_time.toString("HH:mm") + " " + clock_suffix);
}

void BaseScreen::unitChanged(const QString& value)
{
    if (value == unit_text)
        return;
    unit_text = value;
    unit_frame->request();
}

void BaseScreen::showUnit()
{
    if (ui->unit_button->text() != unit_text)
        ui->unit_button->setText(unit_text);
}

void BaseScreen::on_config_button_pressed()
{
    config_hold_timer->start();
}

void BaseScreen::on_config_button_released()
{
    if (!config_hold_timer->isActive()) {
        goDirectlyToRuntimeScreen();
        return;
    }
    config_hold_timer->stop();
    handleConfigShortPress();
}

void BaseScreen::handleConfigShortPress()
{
    QStackedWidget* setup_systems = ui->setup_screens->getStackedSystems();
    if (inner_setup_page_open) {
        emit configButtonClicked();
    } else if (echo_scope_visible) {
        hideEchoScope();
    } else if (ui->stacked_basescreen->currentIndex() == runtimePage) {
        ui->unit_button->hide();
        goToMainSetupScreen();
    } else if (setup_systems->currentIndex() != 0 && inner_menu_stack) {
        inner_menu_stack->setCurrentIndex(0);
        inner_menu_stack = nullptr;
    } else if (setup_systems->currentIndex() != 0) {
        goToMainSetupScreen();
        ui->setup_screens->viewPreviouslySelectedSystem();
    } else {
        goToRuntimeScreen();
    }
}

void BaseScreen::hideEchoScope()
{
    if (EchoScopeWidget* scope = getEchoScopeWidget())
        scope->hide();
}

void BaseScreen::enableUnitButton()
{
    ui->unit_button->setEnabled(true);
}

void BaseScreen::on_unit_button_released()
{
    ui->unit_button->setEnabled(false);
    unit_button_timer->start();
    if (EnumPropertyInfo* unit =
            ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo("ScalesDepth", "OptionsSetup"))
        unit->setNextValue(false);
}

QList<int> BaseScreen::depthReferences() const
{
    QList<int> values;
    for (ESRuntimeScreenSetup* page : runtimePageSetups())
        values << page->getDepthValue();
    return values;
}

void BaseScreen::writeDepthReferences(const QList<int>& values)
{
    const QList<ESRuntimeScreenSetup*> pages = runtimePageSetups();
    for (int i = 0; i < pages.size() && i < values.size(); ++i)
        pages[i]->setDepthValue(values[i]);
}

void BaseScreen::setSnrCalibrationStatus(int status)
{
    snr_calibration_status = status;
    snr_calibration_frame->request();
}

bool BaseScreen::runtimePagesInFront() const
{
    return ui->stacked_basescreen->currentIndex() == runtimePage && !inner_setup_page_open && !echo_scope_visible;
}

void BaseScreen::showSnrCalibrationStatus()
{
    if (snr_calibration_status != 0) {
        snr_calibration_active = true;
        if (depth_references_restored) {
            depth_references_restored = false;
            saved_depth_references = depthReferences();
            writeDepthReferences({0, 0, 0});
        }
        // Each of these steps leaves a wizard already shown over the runtime pages as it is; only another
        // screen in front is left, which rebuilds the setup menu on the way.
        ui->snr_calibration_widget->show();
        ui->snr_calibration_widget->stackUnder(ui->brightness_widget);
        if (!runtimePagesInFront())
            goDirectlyToRuntimeScreen();
        ui->runtime_screens->showPageC();
        return;
    }
    depth_references_restored = true;
    if (snr_calibration_active) {
        snr_calibration_active = false;
        writeDepthReferences(saved_depth_references);
        ui->snr_calibration_widget->hide();
    }
}

void BaseScreen::goToMainSetupScreen()
{
    goToSetupMenu(current_system_page_index.toInt());
    ui->title_label_right->setText(setupTitle);
}

void BaseScreen::goToRuntimeScreen()
{
    ui->stacked_basescreen->setCurrentIndex(runtimePage);
    ui->runtime_screens->getStackedSystems()->setCurrentIndex(current_system_page_index.toInt());
    ui->config_button->setText("Config");
    ui->transducer_button->show();
    ui->unit_button->show();
    ui->title_label_left->setText(productTitle);
}

void BaseScreen::goToSetupMenu(int index)
{
    ui->transducer_button->hide();
    ui->stacked_basescreen->setCurrentIndex(setupPage);
    ui->setup_screens->getStackedSystems()->setCurrentIndex(0);
    ui->setup_screens->getStackedSetupMenus()->setCurrentIndex(index);
    ui->config_button->setText("Back");
}

void BaseScreen::goToHigherLevelSetupScreen()
{
    if (!inner_menu_stack)
        return;
    inner_menu_stack->setCurrentIndex(0);
    inner_menu_stack = nullptr;
}

void BaseScreen::goDirectlyToRuntimeScreen()
{
    if (inner_setup_page_open)
        emit configButtonClicked();
    if (echo_scope_visible)
        hideEchoScope();
    goToMainSetupScreen();
    goToRuntimeScreen();
}

void BaseScreen::goToDiagnosticSetupScreen()
{
    if (inner_setup_page_open)
        emit configButtonClicked();
    if (echo_scope_visible)
        hideEchoScope();
    ui->unit_button->hide();
    goToMainSetupScreen();
    ui->setup_screens->openDiagnosticsSetup();
}

void BaseScreen::on_stacked_basescreen_currentChanged(int index)
{
    if (alarm_widget)
        alarm_widget->setOverRuntimePages(index == runtimePage);
    if (index == runtimePage)
        inactivity_timer->stop();
    else
        inactivity_timer->start();
}

void BaseScreen::navigateDirect(const QString& path)
{
    ui->runtime_screens->buildLaterButtons();
    QWidget* target = ui->custom_layout->findChild<QWidget*>(path);
    if (!target && !(isSetupMenuBuilt() && areLaterOverlaysBuilt())) {
        buildSetupMenu();
        target = ui->custom_layout->findChild<QWidget*>(path);
    }
    if (!target) {
        qDebug().noquote() << "navigateDirect: no widget named" << path;
        return;
    }
    QWidget* child = target;
    for (QWidget* parent = target->parentWidget(); parent && parent != this; parent = parent->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            const int index = stack->indexOf(child);
            if (index >= 0)
                stack->setCurrentIndex(index);
            if (stack == ui->stacked_basescreen)
                break;
        }
        child = parent;
    }
}

bool BaseScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->stacked_basescreen && event->type() == QEvent::Move && alarm_widget)
        alarm_widget->setHeaderBottom(ui->stacked_basescreen->y());
    // The first painting of the window done, the setup menu is built in the time that follows it.
    if (event->type() == QEvent::Paint && !firstPaintingBegun && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        firstPaintingBegun = true;
        QTimer::singleShot(0, this, &BaseScreen::buildSetupMenu);
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // What a press may open (the text entry and the login pad, from a runtime page too) is built with the menu.
    buildSetupMenu();
    if (inactivity_timer->isActive())
        inactivity_timer->start();
    if (qobject_cast<QPushButton*>(watched) || qobject_cast<RuntimeWidgetES*>(watched)
        || qobject_cast<RuntimeWidget*>(watched))
        emit buzzerTouchBeep();
    return false;
}

void BaseScreen::takeAvailableScreenGeometry()
{
    if (QScreen* own = screen())
        setGeometry(own->availableGeometry());
}

void BaseScreen::showMaximizedOnScreen()
{
    takeAvailableScreenGeometry();
    showMaximized();
}

void BaseScreen::showEvent(QShowEvent* event)
{
    // Shown, the window has polished what it shows; what it skipped takes the theme now, and widgets made later
    // take it from the switches.
    if (themeBeforePolish)
        themeBeforePolish->themeUnpolishedWidgets();
    delete themeBeforePolish;
    themeBeforePolish = nullptr;
    QWidget::showEvent(event);
}

void BaseScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout takes the design geometry of the screens before the window sizes some of them itself.
    ui->custom_layout->recordDesignGeometry();
    if (keyboard_screen) {
        keyboard_screen->resize(size());
        password_widget->resize(size());
    }
    placeAlarmWidget();
    // The standby cover covers the whole window at every size. Resized, it no longer looks as the rendering it
    // was painted from and paints itself; it is not rendered anew here, where rendering it would deliver the
    // resize a window not yet shown still holds back, to this very function.
    if (standby_button)
        standby_button->setFixedSize(size());
}

void BaseScreen::placeAlarmWidget()
{
    alarm_widget->setFixedSize(int(0.45 * width()), int(0.4 * height()));
    alarm_widget->move(int(0.3 * width()), 0);
}

void BaseScreen::closeEvent(QCloseEvent* event)
{
    emit aboutToClose();
    QWidget::closeEvent(event);
}

// Brightness, standby and alert dimming.

double BaseScreen::getCurrentBrightness() const
{
    return standby_mode ? standby_brightness : brightness;
}

void BaseScreen::applyBrightness(int level, bool allow_below_alarm_minimum)
{
    if (alarm_active && level < alarm_min_brightness && !allow_below_alarm_minimum)
        level = alarm_min_brightness;
    const int alpha = level < 50 ? int(210.0 - 4.2 * level) : 0;
    if (alpha > 0 || overlay_alpha > 0)
        ui->brightness_widget->setStyleSheet("background-color : rgba(0, 0, 0, " + QString::number(alpha) + ");");
    // The overlay lies over the whole window and is painted with every frame of the echogram: clear, its background
    // would blend nothing into every pixel of it.
    ui->brightness_widget->setAttribute(Qt::WA_NoSystemBackground, alpha == 0);
    overlay_alpha = alpha;
    if (dimming_controller)
        dimming_controller->setBrightness(level);
    emit brightnessChanged(level);
}

void BaseScreen::setCurrentBrightness(int value, bool keep_alarm_minimum)
{
    if (standby_mode)
        standby_brightness = value;
    else
        brightness = value;
    if (keep_alarm_minimum && brightness < alarm_min_brightness)
        applyBrightness(alarm_min_brightness, false);
    else
        applyBrightness(value, false);
}

void BaseScreen::setStandbyMode(bool on)
{
    if (on && !standby_button) {
        standby_mode = true;
        alarm_widget->setStandby(true);
        standby_hold_timer = namedTimer(this, "standby_hold_timer", standbyHoldMs, true);
        standby_button = new QPushButton(ui->custom_layout);
        standby_button->setObjectName("standby_button");
        standby_button->setFocusPolicy(Qt::NoFocus);
        standby_button->setFixedSize(size());
        standby_button->setStyleSheet("QPushButton{ background: black; border: transparent; text-align: center; "
                                      "color: rgb(40, 40, 40);}");
        standby_button->setText("STANDBY\n(press and hold\nto activate)");
        QFont font = standby_button->font();
        font.setPixelSize(85);
        standby_button->setFont(font);
        standby_button->show();
        // Opaque, so that the window's repaints in standby stop at the cover instead of painting every screen
        // beneath it first; painted from the rendering of the first cover, its large text drawn once.
        if (!standby_cover_painting)
            standby_cover_painting = new StandbyCoverPainting(this);
        standby_cover_painting->watch(standby_button);
        standby_button->raise();
        ui->brightness_widget->raise();
        applyBrightness(standby_brightness, true);
        brightness_slider_wrapper->setBrightness(standby_brightness, false, true);
        connect(standby_button, &QPushButton::pressed, this, &BaseScreen::standbyButtonPressed);
        connect(standby_button, &QPushButton::released, this, &BaseScreen::standbyButtonReleased);
        connect(standby_hold_timer, &QTimer::timeout, this, &BaseScreen::standbyButtonReleased);
    } else if (!on && standby_button) {
        standby_mode = false;
        alarm_widget->setStandby(false);
        // Leaving standby is usually asked for from within the cover's own release or the timer's own
        // expiry, so both are deleted once that delivery has ended.
        standby_hold_timer->stop();
        standby_hold_timer->disconnect(this);
        standby_button->disconnect(this);
        standby_button->hide();
        standby_button->deleteLater();
        standby_hold_timer->deleteLater();
        standby_button = nullptr;
        standby_hold_timer = nullptr;
        if (simulation_control_shown)
            showSimulationControl();
        applyBrightness(brightness, false);
    }
}

void BaseScreen::standbyButtonPressed()
{
    if (!standby_mode || !standby_hold_timer)
        return;
    standby_hold_timer->start();
}

void BaseScreen::standbyButtonReleased()
{
    if (!standby_mode || !standby_hold_timer)
        return;
    if (!standby_hold_timer->isActive()) {
        if (ui->standby_dimming_slider_holder->isHidden()) {
            standby_hold_timer->stop();
            ui->standby_dimming_slider_holder->hide();
            emit systemWakeUpSignal();
        }
        return;
    }
    if (standby_brightness == 0) {
        setCurrentBrightness(standbyTapLevel, false);
        brightness_slider_wrapper->setBrightness(standby_brightness, false, true);
    }
    ui->standby_dimming_slider_holder->show();
    ui->standby_dimming_slider_holder->raise();
    brightness_slider_wrapper->showBrightnessSlider();
    ui->brightness_widget->raise();
}

void BaseScreen::adjustBrightnessToAlarmState(bool active)
{
    alarm_active = active;
    if (brightness >= alarm_min_brightness)
        return;
    // The lift holds under the standby cover too; when the alert clears, the level in force comes back.
    if (active)
        applyBrightness(alarm_min_brightness, false);
    else
        applyBrightness(standby_mode ? standby_brightness : brightness, false);
}

void BaseScreen::raiseBrightnessToAlarmLevel()
{
    if (brightness >= alarm_min_brightness)
        return;
    setCurrentBrightness(alarm_min_brightness, false);
    emit brightnessManuallyChangedToAlarmLevel(int(alarm_min_brightness / 2.56));
}

// Theme colours.

void BaseScreen::applyThemeStyleSheets()
{
    // Sheets set while the window was built are expanded already (ThemeBeforePolish); this finds the rest.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        ThemeStyleSheet::applyTo(widget);
}

void BaseScreen::reloadUpAndDownArrowIcons(enum_ColorPalette color_enum)
{
    const QColor color = CustomColorDefinitions::getColor(color_enum);
    ui->arrow_down->setPixmap(tintedArrow(":/Resources/arrow_down", color));
    ui->arrow_up->setPixmap(tintedArrow(":/Resources/arrow_up", color));
}
