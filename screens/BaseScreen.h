#ifndef BASESCREEN_H
#define BASESCREEN_H

#include <QList>
#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>

#include "widgets/enum_ColorPalette.h"

namespace Ui {
class BaseScreen;
}
class AlarmWidget;
class BrightnessSliderWrapper;
class CommunicationInformationTable;
class CustomDialog;
class DimmingController;
class ESHistoryScreen;
class ES_Alerts;
class EchoScopeWidget;
class KeyBoardScreen;
class PacedAction;
class ThemeBeforePolish;
class PasswordWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class RuntimeScreenButton;
class RuntimeScreens;
class SetupLongPressScreen;
class StandbyCoverPainting;

// The one top-level window (design size 800 x 480): the header strip, the screen stack with the setup menu
// (page 0) and the runtime pages (page 1), the shared overlays, the brightness control with its dimming
// overlay, and the standby cover. It is an event filter on the application: every mouse press restarts the
// setup inactivity timer, and presses on buttons and runtime pages ask for the touch beep.
class BaseScreen : public QWidget
{
    Q_OBJECT
public:
    // A window without parent is made frameless from the start when the program was started with
    // "frameless-window" (globalWindowOptions): the start-up's later request for a frameless window then
    // finds it so already, where changing the flags of the built window would polish every screen again.
    explicit BaseScreen(ES_Alerts* alerts = nullptr, DimmingController* dimming = nullptr,
                        QWidget* parent = nullptr);
    ~BaseScreen() override;

    // Once: initialises the runtime pages and the setup menu and applies the normal brightness.
    void initialize();
    // The window takes its screen's available geometry itself: without a window manager nothing else sizes it.
    // Done before the window is first shown, its screens are scaled once, to that size.
    void takeAvailableScreenGeometry();
    // Maximised: the screen's available geometry, then a window manager, when there is one, is asked to
    // maximise the window.
    void showMaximizedOnScreen();

    // The setup menu and the buttons of runtime pages B and C, which the first page does not show, are built in
    // the time after the window's first painting, or at once when anything below them is asked for first; the
    // menu's getters here build it as well.
    void buildSetupMenu();
    // Builds the setup menu now when the window has painted; otherwise it is built after its first painting.
    void buildSetupMenuOncePainted();
    bool isSetupMenuBuilt() const;
    // The calibration wizard and the options overlay, built with the setup menu, just before it.
    bool areLaterOverlaysBuilt() const;
    // Runs the work once the setup menu is built: at once when it is, otherwise when it is, while context lives.
    void whenSetupMenuBuilt(QObject* context, const std::function<void()>& work);

    CustomDialog* getCustomDialog() const;
    RuntimeScreens* getRuntimeScreens() const;
    SetupLongPressScreen* getSetupLongPressScreen() const;
    QPushButton* getTransducerButton() const;
    PasswordWidget* getPasswordWidget() const;
    CommunicationInformationTable* getCommunicationInformationTable() const;
    EchoScopeWidget* getEchoScopeWidget() const;
    ESHistoryScreen* getHistoryScreen() const;

    // The text is shown as it is, never as markup.
    void showWarningMessage(const QString& text);
    void hideWarningMessage();
    // Both reached by name from the echogram views, which know the window only as its top-level widget.
    Q_INVOKABLE void moveUnitButton(const QPoint& position);
    // The part of the window that the alert panel's collapsed images take, lit or not; the views keep their
    // read-outs out of it.
    Q_INVOKABLE QRect alertImagesArea() const;
    void setInnerSetupPageOpen(bool open) { inner_setup_page_open = open; }
    // Shows the simulation strip in a row of its own under the header (the screens below shortened by it), from
    // then on above the dimming overlay (the alert panel stays under it) except under the standby cover, which
    // lies over it as over everything else until wake-up; while the alert list is open, which reaches into the
    // strip's row, the strip is hidden.
    void showSimulationControl();
    void setAlarmActive(bool active) { alarm_active = active; }

    // The level in force: the standby level in standby, the normal level otherwise.
    double getCurrentBrightness() const;
    // The standby cover is up and the standby level in force.
    bool isInStandby() const { return standby_mode; }
    void setCurrentBrightness(int value, bool keep_alarm_minimum);
    void setStandbyMode(bool on);
    Q_INVOKABLE void raiseBrightnessToAlarmLevel();

    static QString getCurrentSystemIndex();
    static void setCurrentSystemIndex(const QString& index);
    static QString getCurrentSystemPageIndex();
    static void setCurrentSystemPageIndex(const QString& index);

signals:
    void setupMenuBuilt();
    void buzzerTouchBeep();
    void aboutToClose();
    void brightnessManuallyChangedToAlarmLevel(int brightness);
    void systemWakeUpSignal();
    void configButtonClicked();
    void brightnessChanged(int brightness);

public slots:
    // Keeps the mouse-transparent dimming overlay above a dialog or overlay that was just raised.
    void raiseBrightnessWidget();
    void repaintClockLabel();
    // The depth unit received: kept at once, shown at once or within a burst once a frame with the last one.
    void unitChanged(const QString& value);

private slots:
    void on_config_button_pressed();
    void on_config_button_released();
    void adjustBrightnessToAlarmState(bool active);
    void enableUnitButton();
    void on_unit_button_released();
    void echoScopeVisibilityChanged(bool is_visible) { echo_scope_visible = is_visible; }
    // The junction box's calibration status: the last one received is shown at once, or within a burst once a
    // frame.
    void setSnrCalibrationStatus(int status);
    void goToMainSetupScreen();
    void goToRuntimeScreen();
    void goToSetupMenu(int index);
    void goToHigherLevelSetupScreen();
    void goDirectlyToRuntimeScreen();
    void goToDiagnosticSetupScreen();
    void on_stacked_basescreen_currentChanged(int index);
    void standbyButtonPressed();
    void standbyButtonReleased();
    void reloadUpAndDownArrowIcons(enum_ColorPalette color_enum);

protected slots:
    void slotEnteredInnerMenu(QStackedWidget* stack) { inner_menu_stack = stack; }
    // Shows the descendant with that object name: every stack between it and the screen stack is switched
    // to the branch that holds it.
    void navigateDirect(const QString& path);
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void handleConfigShortPress();
    void hideEchoScope();
    // The text entry screen and the login pad, which only the setup menu's settings and a runtime page's long press
    // open: built with the setup menu.
    void buildEntryScreens();
    // Styles and scales the setup menu just built, as the window's other screens, and connects to it.
    void setupMenuBuiltNow();
    // The overlays of the form that the first page does not show; each, built, is styled and scaled as the
    // window's others.
    void buildLaterOverlays();
    void laterOverlayBuilt(QWidget* overlay);
    // Widgets made after the window: they take the theme in force from their first polish on, in the design scale
    // of the window, until laterWidgetsBuilt styles them as the window's others.
    void buildingLaterWidgets();
    void laterWidgetsBuilt(const QList<QWidget*>& widgets);
    // Styles, scales and binds the buttons of runtime pages B and C just built, as the buttons of page A.
    void laterRuntimeButtonsBuilt(const QList<RuntimeScreenButton*>& buttons);
    void applyBrightness(int level, bool allow_below_alarm_minimum);
    // Expands the theme markers and the hover spelling in the style sheet of every widget below the window.
    void applyThemeStyleSheets();
    void placeAlarmWidget();
    void writeDepthReferences(const QList<int>& values);
    // The SNR calibration mode for the last status received.
    void showSnrCalibrationStatus();
    // The depth unit last received on the unit button.
    void showUnit();
    // The runtime pages, not the setup menu nor anything opened in it.
    bool runtimePagesInFront() const;
    QList<int> depthReferences() const;

    Ui::BaseScreen* ui;
    // Until the window is first shown (every widget polished then).
    ThemeBeforePolish* themeBeforePolish;
    // While the setup menu is built.
    ThemeBeforePolish* laterWidgetsTheme = nullptr;
    // The window has begun its first painting, after which the setup menu is built.
    bool firstPaintingBegun = false;
    // The window's size in its form, for which the screens made later are designed.
    QSize design_size;
    DimmingController* dimming_controller;
    KeyBoardScreen* keyboard_screen = nullptr;
    PasswordWidget* password_widget = nullptr;
    AlarmWidget* alarm_widget = nullptr;
    BrightnessSliderWrapper* brightness_slider_wrapper = nullptr;
    QTimer* clock_timer = nullptr;
    QTimer* config_hold_timer = nullptr;
    QTimer* inactivity_timer = nullptr;
    QTimer* unit_button_timer = nullptr;
    bool clock_colon_phase = true;
    QTime clock_time;
    QString clock_suffix;
    QStackedWidget* inner_menu_stack = nullptr;
    bool inner_setup_page_open = false;
    bool echo_scope_visible = false;
    bool initialized = false;
    bool simulation_control_shown = false;
    QList<int> saved_depth_references;
    bool snr_calibration_active = false;
    bool depth_references_restored = true;
    int snr_calibration_status = 0;
    PacedAction* snr_calibration_frame = nullptr;
    QString unit_text;
    PacedAction* unit_frame = nullptr;

    int brightness = 128;
    int standby_brightness = 13;
    int alarm_min_brightness = 20;
    int overlay_alpha = 0;
    bool alarm_active = false;
    bool standby_mode = false;
    QPushButton* standby_button = nullptr;
    QTimer* standby_hold_timer = nullptr;
    StandbyCoverPainting* standby_cover_painting = nullptr;

    static QString current_system_page_index;
    static QString current_system_index;
};

#endif // BASESCREEN_H
