#ifndef RUNTIMESCREENS_H
#define RUNTIMESCREENS_H

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

#include "widgets/enum_ColorPalette.h"

namespace Ui {
class RuntimeScreens;
}
class BrightnessSliderWrapper;
class PacedAction;
class QAbstractButton;
class QStackedWidget;
class QTimer;
class RuntimePressFilter;
class RuntimeScreenButton;
class TransducerFrequencySelector;

// The runtime pages of the echosounder: page A (channel 1), page B (channel 2) and page C (both), each with
// its echograms, a column of five information buttons and three bottom bars. It decides which page is
// shown and which pages the arrows visit, hides the column and the bars 5 s after the last touch where the
// page's settings say "Slide", hides bottom bars set to "None", names the shown channel in the main window's
// right title and tints the arrows in the theme colour. The runtime-page setup screen borrows it, scaled,
// as its preview (moveToParent).
class RuntimeScreens : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeScreens(QWidget* parent = nullptr);
    ~RuntimeScreens() override;
    // Builds the pages now if they are not built yet (see BuildWhenPlaced).
    void build();
    // The buttons of pages B and C, which the first page does not show. A screen that builds at once builds them
    // with the rest; one built in place in the main window's form leaves them until this is called (the window
    // calls it after its first painting) or until page B or C is shown or the pages move into the setup preview.
    // Built then, they end as if built with the pages.
    void buildLaterButtons();
    bool areLaterButtonsBuilt() const { return later_buttons_built; }

    // Once; a second call does nothing.
    void initialize();
    QStackedWidget* getStackedSystems() const;
    QStackedWidget* getSystemsStack() const { return getStackedSystems(); }
    QStackedWidget* getStackedEsRuntime() const;
    int getCurrentChannel() const { return current_page; }
    bool isSideInfoShown() const { return side_info_shown; }
    // True while the pages sit in the runtime-page setup screen's preview holder.
    bool isInSetupPreview() const;
    void showBottomAndSideInfo();
    // Page C, when it is switched on.
    void showPageC();
    // The header button whose presses act on the shown channel's frequency.
    void setTransducerPressReceiver(QWidget* receiver);
    int getInformationButtonWidth() const;
    // Into the preview holder (scaled down) or back into the main window (as before the move in).
    void moveToParent(QWidget* new_parent);

public slots:
    // The echograms widen over the information column.
    void hideSideInfo();

signals:
    void makeChange(QAbstractButton* button);
    void changeEchogramSource(int index);
    void signalLeftTitleLabelText(QString text);
    void signalRightTitleLabelText(QString text);
    // Around the later building of the buttons of pages B and C (not when they are built with the rest).
    void aboutToBuildLaterButtons();
    void laterButtonsBuilt(const QList<RuntimeScreenButton*>& buttons);

private slots:
    void show_TurningOff_AutoChannelSwitchingDialog();
    void show_TurningOn_AutoChannelSwitchingDialog();
    void destroyConnectionsToChannelSwitchingDialog();
    void turnOff_AutoChannelSwitching();
    void turnOn_AutoChannelSwitching();
    // Received in floods: the pages follow the last state once a frame ("autoFunctionsFrameTimer").
    void autoFunctionsChanged(int v);
    void on_navigate_left_button_pressed();
    void on_navigate_left_button_released();
    void navigateLeft();
    void on_navigate_right_button_pressed();
    void on_navigate_right_button_released();
    void navigateRight();
    void on_stacked_ES_runtime_currentChanged(int);
    void bottomAndSideInfoTimerTimeout();
    void hideBottomInfo();
    void InformationsAFixedChanged(QString informations);
    void informationsBFixedChanged(QString informations);
    void informationsCFixedChanged(QString informations);
    void bottomBarsAFixedChanged(QString bottom_bars);
    void bottomBarsBFixedChanged(QString bottom_bars);
    void bottomBarsCFixedChanged(QString bottom_bars);
    void bottomBar2AChanged(QString information);
    void bottomBar3AChanged(QString information);
    void bottomBar2BChanged(QString information);
    void bottomBar3BChanged(QString information);
    void bottomBar2CChanged(QString information);
    void bottomBar3CChanged(QString information);
    void on_transducer_select_button_clicked();
    void reloadBrightnessAndNavigationIcons(enum_ColorPalette color_enum);
    void channelChanged(int channel);
    void showPageChanged(bool show_page, int page);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct SavedPlacement {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };

    void connectSettings();
    void showSideInfo();
    void showBottomInfo();
    // The bar at the index of bottom_bars (page * 3 + bar).
    void markBottomBar(int index, const QString& information);
    void showBars(const QList<RuntimeScreenButton*>& bars);
    void hideBars(const QList<RuntimeScreenButton*>& bars);
    QList<RuntimeScreenButton*> laterBottomBars() const;
    QList<QWidget*> laterPageHolders() const;
    // Done now to what of pages B and C is built, and again to their buttons once they are built.
    void alsoToLaterButtons(const std::function<void()>& step);
    void makeLaterButtons(QList<RuntimeScreenButton*>* made);
    // Page `index` of the runtime stack, its buttons built first.
    void showRuntimePage(QStackedWidget* stack, int index);
    bool inMainWindowStack() const;
    QList<QWidget*> echogramHolders() const;
    void fitHolders(int w, int h);
    // One step of the arrows: +1 right, -1 left, skipping switched-off pages.
    void navigate(int step);
    bool pageShown(int page) const;
    QString titleChannel(int page) const;
    void askAboutChannelSwitching(const QString& question, void (RuntimeScreens::*answer)());
    void setChannelSwitching(int value);
    void applyAutoFunctions(int v);
    void rescaleDescendants(double width_ratio, double height_ratio, bool restore_saved);

    Ui::RuntimeScreens* ui;
    bool built = false;
    BrightnessSliderWrapper* brightness_wrapper = nullptr;
    QTimer* info_hide_timer = nullptr;
    bool side_info_shown = true;
    bool information_fixed[3] = {true, true, true};
    bool bottom_info_shown = true;
    bool bottom_bars_fixed[3] = {true, true, true};
    // The three bars of pages A, B and C in turn; those of B and C null until built.
    QList<RuntimeScreenButton*> bottom_bars;
    bool later_buttons_wait = false;
    bool later_buttons_built = false;
    QList<std::function<void()>> steps_for_later_buttons;
    // The theme colour the window announced since the pages were built, which the buttons made then took.
    bool theme_announced = false;
    enum_ColorPalette announced_theme = Bright_Green;
    RuntimePressFilter* press_filter = nullptr;
    bool initialized = false;
    TransducerFrequencySelector* frequency_selector = nullptr;
    PacedAction* auto_functions_frame = nullptr;
    int auto_functions_requested = 0;
    int full_width = 0;
    int full_height = 0;
    int narrow_width = 0;
    int narrow_height = 0;
    QList<QList<bool>> show_pages;
    int current_page = 0;
    QList<SavedPlacement> placement_before_preview;
};

#endif // RUNTIMESCREENS_H
