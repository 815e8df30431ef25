/*
 * Runs the runtime pages A, B and C: turns them, shows and hides their information column and
 * bottom bars, and follows the settings behind both. build() makes the form once, at construction
 * or when a parent arrives. The buttons of pages B and C may be made later; work meant for them is
 * held as steps and replayed then. Turning a page shows the information again and, in the main
 * window stack, starts a timer whose timeout hides what is not set to "Fix". Moving into the setup
 * preview scales the child widgets, and moving out restores them.
 */
#include "screens/RuntimeScreens.h"

#include <QEvent>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

#include "core/PacedAction.h"
#include "core/ReceivedInputScope.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "screens/BaseScreen.h"
#include "screens/BuildWhenPlaced.h"
#include "screens/RuntimeWidgetES.h"
#include "setup/TransducerFrequencySelector.h"
#include "ui_RuntimeScreens.h"
#include "widgets/BrightnessSliderWrapper.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/ReadableText.h"
#include "widgets/CustomDialog.h"
#include "widgets/CustomLayout.h"
#include "screens/RuntimePressFilter.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/RuntimeWidget.h"
#include "widgets/ThemeColorSingleton.h"
#include "widgets/TintedArrow.h"

namespace {
const int infoHideMs = 5000;
const int pageCount = 3;
// Index of page C, which is kept out of navigation when isHdx100() is true.
const int pageC = 2;
const QString previewHolderMark = QStringLiteral("Runtime Setup Screen");
const QString excludeMark = QStringLiteral("ExcludeFromCL");
// These two marks are kept in a bar's accessible description; showBars() shows a bar only if it
// carries "ON".
const QString barShown = QStringLiteral("ON");
const QString barHidden = QStringLiteral("off");
// moveToParent() uses the inverses on the way back: 1 / 0.625 = 1.6 and 1 / 0.75 = 1.333.
const double previewWidthRatio = 0.625;
const double previewHeightRatio = 0.75;
const QStringList pageLetters = {"A", "B", "C"};
// A bar's place in bottom_bars is page * 3 + bar number - 1, so BottomBar2 of page C is at 2 * 3 +
// 2 - 1 = 7.
const int barsPerPage = 3;
// Steps held for the buttons of pages B and C until they are built.
const int laterStepsHeld = 64;

// The buttons of pages B and C in their form's order; "es_rt_<choice>_RuntimeScreenSetup<page>_btn_<number>".
struct LaterButton {
    const char* choice;
    QRect geometry;
};
const LaterButton laterButtons[] = {
    {"BottomBar2", QRect(179, 378, 170, 63)},   {"Information4", QRect(630, 192, 170, 63)},
    {"Information1", QRect(630, 0, 170, 63)},   {"Information5", QRect(630, 256, 170, 63)},
    {"BottomBar1", QRect(6, 378, 170, 63)},     {"BottomBar3", QRect(352, 378, 170, 63)},
    {"Information2", QRect(630, 64, 170, 63)},  {"Information3", QRect(630, 128, 170, 63)},
};

bool isHdx100()
{
    return SystemInformation::instance()->isHdx100;
}

// Page 1 gives "RuntimeScreenSetupB". The page must be 0 to 2, as at() does not accept an index
// outside the list.
QString pageGroup(int page)
{
    return "RuntimeScreenSetup" + pageLetters.at(page);
}

// The result may be null, so callers test it before use.
EnumPropertyInfo* localEnum(const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getEnumPropertyInfo(property, group);
}

// The page setups with the operator's own Information1 to Information3, kept while the automatic functions
// are off (the settings then hold power, gain and TVG). Shared by the whole program.
struct AutoFunctionsState {
    QList<ESRuntimeScreenSetup*> pages;
    // Runs parallel to pages: entry i holds the three values of pages[i].
    QList<QList<int>> saved_informations;
    bool auto_functions_off = false;
};

// The static is made on the first call and lives until the program ends, so each RuntimeScreens
// object works on the same state.
AutoFunctionsState* autoFunctionsState()
{
    static AutoFunctionsState state;
    return &state;
}

QList<int> informations(const ESRuntimeScreenSetup* page)
{
    return {page->getInformation1(), page->getInformation2(), page->getInformation3()};
}

// Needs a list of at least three values, in the order informations() returns them.
void writeInformations(ESRuntimeScreenSetup* page, const QList<int>& values)
{
    page->setInformation1(values.at(0));
    page->setInformation2(values.at(1));
    page->setInformation3(values.at(2));
}
} // namespace

// Builds at once or leaves the object an empty shell until event() sees a parent. In the second
// case later_buttons_wait also puts off the buttons of pages B and C.
RuntimeScreens::RuntimeScreens(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::RuntimeScreens)
    , info_hide_timer(new QTimer(this))
{
    if (BuildWhenPlaced::buildsNow(parent))
        build();
    else
        later_buttons_wait = true;
}

// Qt sends ParentChange after the parent has changed, so parentWidget() is already the new one
// here. Losing the parent builds nothing, and later moves find the form built.
bool RuntimeScreens::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget())
        build();
    return QWidget::event(event);
}

void RuntimeScreens::build()
{
    if (built)
        return;
    // Set before the work because buildLaterButtons(), called at the end, calls build() again and
    // must return from it at once.
    built = true;
    ui->setupUi(this);

    ui->es_runtime_1->setupForPage("A");
    ui->es_runtime_2->setupForPage("B");
    if (isHdx100())
        ui->es_runtime_3->hide();
    else
        ui->es_runtime_3->setupForPage("C");

    // Has to exist before the runtime stack is first turned, since the slot for its currentChanged
    // signal uses the selector without a null test.
    frequency_selector = new TransducerFrequencySelector(this);
    connect(frequency_selector, &TransducerFrequencySelector::signalRightTitleLableText, this,
            &RuntimeScreens::signalRightTitleLabelText);
    frequency_selector->setTransducerChannel("1");

    // Unscaled sizes taken from the form before anything resizes it. Both heights come from the
    // same holder, so hiding the side information widens the echogram but leaves its height alone.
    full_width = width();
    full_height = ui->es_runtime_holder_1->height();
    narrow_width = ui->es_runtime_holder_1->width();
    narrow_height = ui->es_runtime_holder_1->height();

    info_hide_timer->setObjectName("info_hide_timer");
    info_hide_timer->setSingleShot(true);
    info_hide_timer->setInterval(infoHideMs);

    brightness_wrapper = new BrightnessSliderWrapper(ui->brightness_slider, ui->brightness_inc_button,
                                                     ui->brightness_red_button, ui->brightness_value_label, false,
                                                     this, false);

    // One list of flags for each system page, one flag for each page of its inner stack, all on at
    // first. A system page without an inner stack still gets an empty list, so the index into
    // show_pages matches stacked_systems.
    for (int i = 0; i < ui->stacked_systems->count(); ++i) {
        QList<bool> flags;
        if (auto* stack = ui->stacked_systems->widget(i)->findChild<QStackedWidget*>())
            for (int page = 0; page < stack->count(); ++page)
                flags.append(true);
        show_pages.append(flags);
    }

    bottom_bars = {ui->es_rt_BottomBar1_RuntimeScreenSetupA_btn_1, ui->es_rt_BottomBar2_RuntimeScreenSetupA_btn_1,
                   ui->es_rt_BottomBar3_RuntimeScreenSetupA_btn_1};
    // Null entries hold the places of the bars of pages B and C, so that indexes stay fixed
    // whether or not those bars exist yet.
    for (int i = barsPerPage; i < pageCount * barsPerPage; ++i)
        bottom_bars.append(nullptr);

    press_filter = new RuntimePressFilter(this);
    // findChildren() sees just the widgets made so far; makeLaterButtons() installs the filter on
    // the later ones.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(press_filter);
    for (RuntimeWidgetES* page : findChildren<RuntimeWidgetES*>())
        page->installEventFilter(press_filter);

    for (RuntimeScreenButton* bar : findChildren<RuntimeScreenButton*>(QRegularExpression("es_rt_BottomBar")))
        bar->setTitleBackground();
    // Mouse presses on these labels pass through to what lies beneath them.
    for (QWidget* label : {static_cast<QWidget*>(ui->arrow_down), static_cast<QWidget*>(ui->arrow_up),
                           static_cast<QWidget*>(ui->arrow_left), static_cast<QWidget*>(ui->arrow_right),
                           static_cast<QWidget*>(ui->transp_label_3), static_cast<QWidget*>(ui->transp_label_4)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // "Brightness" and "Transducer" lie on their rows' grey, under which a touched button keeps its hover face:
    // where a theme colour hardly shows there, they take that colour moved in lightness.
    const QColor row_grey(93, 93, 93);
    const QString readable_captions = CustomColorDefinitions::readableThemeRules(
        QStringLiteral("QLabel"),
        {row_grey, CustomColorDefinitions::paintedOver(QColor(130, 130, 130, 120), row_grey)});
    for (QLabel* caption : {ui->transp_label_3, ui->transp_label_4})
        ReadableText::append(caption, readable_captions);
    ui->brightness_slider->hide();
    ui->brightness_value_label->hide();
    // The index arrives as text counted from 1. Text that is no number becomes 0, then -1, and
    // fails the range test, leaving the form's own page in place.
    const int system_page = BaseScreen::getCurrentSystemPageIndex().toInt() - 1;
    if (system_page >= 0 && system_page < ui->stacked_systems->count())
        ui->stacked_systems->setCurrentIndex(system_page);
    ui->page_ES->setAccessibleName(ui->stacked_ES_runtime->currentWidget()->accessibleName());
    ui->transducer_select_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->transducer_select_label->hide();
    ui->transducer_select_button->hide();
    // No settings slot marks the first bar of a page, so it gets its mark by hand; without it
    // showBars() would pass it over.
    ui->es_rt_BottomBar1_RuntimeScreenSetupA_btn_1->setAccessibleDescription(barShown);

    // Starting colour of the arrows, until the theme singleton announces another.
    reloadBrightnessAndNavigationIcons(Bright_Green);
    // Comes after the timer, selector and bar list are made, because the connections and their
    // slots use them.
    connectSettings();
    if (!later_buttons_wait)
        buildLaterButtons();
}

// Makes the buttons of pages B and C once, building the form first if need be. Callers may call it
// freely: after the first time it returns at once.
void RuntimeScreens::buildLaterButtons()
{
    build();
    if (later_buttons_built)
        return;
    // The two signals are sent just when the buttons were put off, not when they are made as part
    // of an immediate build.
    const bool later = later_buttons_wait;
    if (later)
        emit aboutToBuildLaterButtons();
    QList<RuntimeScreenButton*> made;
    makeLaterButtons(&made);
    // Set before the replay: alsoToLaterButtons() then holds nothing more, and the steps act
    // directly on the new buttons.
    later_buttons_built = true;
    // What was done to the bars and the echogram holders of pages B and C meanwhile is done again, in its order,
    // now that their buttons lie above the holders as the form put them.
    const QList<std::function<void()>> steps = steps_for_later_buttons;
    steps_for_later_buttons.clear();
    for (const std::function<void()>& step : steps)
        step();
    // Made in a page shown already, a button that nothing hid is shown with it.
    for (RuntimeScreenButton* button : qAsConst(made))
        if (button->parentWidget()->isVisible() && !button->testAttribute(Qt::WA_WState_ExplicitShowHide))
            button->show();
    if (later)
        emit laterButtonsBuilt(made);
}

// Creates 16 buttons, eight for each of pages B and C, and hands them back through made. Their
// pages own them as Qt parents.
void RuntimeScreens::makeLaterButtons(QList<RuntimeScreenButton*>* made)
{
    // Page B comes first, then page C, so the parent is pages[page - 1].
    const QList<QWidget*> pages = {ui->page_RuntimeScreenSetupB, ui->page};
    for (int page = 1; page < pageCount; ++page) {
        // The number at the end is the page counted from 1: the second bar of page B is
        // "es_rt_BottomBar2_RuntimeScreenSetupB_btn_2".
        const QString page_name = "RuntimeScreenSetup" + pageLetters.at(page) + "_btn_" + QString::number(page + 1);
        for (const LaterButton& later : laterButtons) {
            auto* button = new RuntimeScreenButton(pages.at(page - 1));
            const QString choice = QLatin1String(later.choice);
            button->setObjectName("es_rt_" + choice + "_" + page_name);
            button->setGeometry(later.geometry);
            if (choice.startsWith(QLatin1String("BottomBar")))
                bottom_bars[page * barsPerPage + choice.right(1).toInt() - 1] = button;
            made->append(button);
        }
    }
    for (RuntimeScreenButton* button : qAsConst(*made)) {
        if (bottom_bars.contains(button))
            button->setTitleBackground();
        // Repeats what build() did for the buttons of page A, since its search ran before these
        // existed.
        for (QPushButton* push : button->findChildren<QPushButton*>())
            push->installEventFilter(press_filter);
        // The buttons made with the pages took each theme colour the window announced since.
        if (theme_announced)
            QMetaObject::invokeMethod(button, "reloadUpAndDownArrowIcons", Q_ARG(enum_ColorPalette, announced_theme));
    }
    // As on page A, the first bar of pages B and C has no slot to mark it.
    bottom_bars[barsPerPage]->setAccessibleDescription(barShown);
    bottom_bars[2 * barsPerPage]->setAccessibleDescription(barShown);
}

// Called after a step has been done on the widgets that exist. While the later buttons are
// missing, the step is also kept for the replay; once they exist, the caller has already reached
// them and there is nothing to keep.
void RuntimeScreens::alsoToLaterButtons(const std::function<void()>& step)
{
    if (later_buttons_built)
        return;
    steps_for_later_buttons.append(step);
    // A window that does not paint for long, while settings keep coming, builds the buttons rather than hold
    // ever more steps for them.
    if (steps_for_later_buttons.size() >= laterStepsHeld)
        buildLaterButtons();
}

// Entries 3 to 8 of bottom_bars, which are null until the later buttons are made.
QList<RuntimeScreenButton*> RuntimeScreens::laterBottomBars() const
{
    return bottom_bars.mid(barsPerPage);
}

// Page A's holder is left out: its buttons were there from the start, so its stacking needs no
// replay.
QList<QWidget*> RuntimeScreens::laterPageHolders() const
{
    return {ui->es_runtime_holder_2, ui->es_runtime_holder_3};
}

// Builds the later buttons before turning to any page but the first, so that page B or C does not
// appear without them.
void RuntimeScreens::showRuntimePage(QStackedWidget* stack, int index)
{
    if (index > 0)
        buildLaterButtons();
    stack->setCurrentIndex(index);
}

RuntimeScreens::~RuntimeScreens()
{
    // Frees just the struct of pointers; the widgets are children of this object and Qt deletes
    // them.
    delete ui;
}

// Must run once per object, as build() ensures: the connections are not unique, and a second run
// would call each slot twice per change.
void RuntimeScreens::connectSettings()
{
    using Slot = void (RuntimeScreens::*)(QString);
    const Slot information_slots[pageCount] = {&RuntimeScreens::InformationsAFixedChanged,
                                               &RuntimeScreens::informationsBFixedChanged,
                                               &RuntimeScreens::informationsCFixedChanged};
    const Slot bottom_bars_slots[pageCount] = {&RuntimeScreens::bottomBarsAFixedChanged,
                                               &RuntimeScreens::bottomBarsBFixedChanged,
                                               &RuntimeScreens::bottomBarsCFixedChanged};
    // Column 0 is for BottomBar2 and column 1 for BottomBar3, which is why the loop below adds 2
    // to the index.
    const Slot bar_slots[pageCount][2] = {{&RuntimeScreens::bottomBar2AChanged, &RuntimeScreens::bottomBar3AChanged},
                                          {&RuntimeScreens::bottomBar2BChanged, &RuntimeScreens::bottomBar3BChanged},
                                          {&RuntimeScreens::bottomBar2CChanged, &RuntimeScreens::bottomBar3CChanged}};
    ESDataInfoClass* infos = ESDataInfoClass::instance();
    for (int page = 0; page < pageCount; ++page) {
        const QString group = pageGroup(page);
        if (EnumPropertyInfo* information = localEnum("Information", group)) {
            // The present value is read here because valueChanged reports just later changes.
            information_fixed[page] = information->getCurrentValue() == QLatin1String("Fix");
            connect(information, &PropertyInfo::valueChanged, this, information_slots[page]);
        }
        if (EnumPropertyInfo* bars = localEnum("BottomBars", group)) {
            bottom_bars_fixed[page] = bars->getCurrentValue() == QLatin1String("Fix");
            connect(bars, &PropertyInfo::valueChanged, this, bottom_bars_slots[page]);
        }
        for (int bar = 0; bar < 2; ++bar)
            if (SetupPropertyInfo* info = infos->getSetupPropertyInfo("ls", "BottomBar" + QString::number(bar + 2), group))
                connect(info, &PropertyInfo::valueChanged, this, bar_slots[page][bar]);
    }

    ESSetup* setup = ESDataClass::instance()->getSetup();
    if (isHdx100())
        connect(setup->getTestScreenSetup(), &ESTestScreenSetup::SensorChannelNumberChanged, this,
                &RuntimeScreens::channelChanged);
    connect(info_hide_timer, &QTimer::timeout, this, &RuntimeScreens::bottomAndSideInfoTimerTimeout);
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    const QList<ESRuntimeScreenSetup*> page_setups = {local->getRuntimeScreenSetupA(), local->getRuntimeScreenSetupB(),
                                                      local->getRuntimeScreenSetupC()};
    for (int page = 0; page < pageCount; ++page) {
        // Page C is switched off for the first system and its ShowPageChanged is not connected, so
        // that setting cannot switch it on again.
        if (page == pageC && isHdx100()) {
            if (!show_pages.isEmpty() && show_pages[0].size() > pageC)
                show_pages[0][pageC] = false;
            continue;
        }
        // The setting counts the other way round from the flag: 0 means the page is shown.
        connect(page_setups[page], &ESRuntimeScreenSetup::ShowPageChanged, this,
                [this, page](int v) { showPageChanged(v == 0, page); });
    }
    // The action reads auto_functions_requested when it runs, not when it is requested, so the
    // last value received wins.
    auto_functions_frame = new PacedAction([this]() { applyAutoFunctions(auto_functions_requested); },
                                           PacedAction::frameIntervalMs, "autoFunctionsFrameTimer", this);
    connect(setup->getSetupSetup()->OptionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this,
            &RuntimeScreens::autoFunctionsChanged);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &RuntimeScreens::reloadBrightnessAndNavigationIcons);
    // Remembers the last colour for makeLaterButtons(), whose buttons did not exist when it was
    // announced.
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            [this](enum_ColorPalette color) {
                theme_announced = true;
                announced_theme = color;
            });
}

// Needs build() to have run, since the brightness wrapper and the frequency selector are made
// there. The flag keeps a second call from connecting everything twice.
void RuntimeScreens::initialize()
{
    if (initialized)
        return;
    initialized = true;
    brightness_wrapper->setFollowBrightnessChanges(true);
    SetupDataInfo* setup = ESDataInfoClass::instance()->getSetupDataInfo();
    for (const QString& channel : {QStringLiteral("1"), QStringLiteral("2")}) {
        if (EnumPropertyInfo* frequency = setup->getEnumPropertyInfo("SensorFrequency", "TransducerSetup" + channel))
            connect(frequency, &PropertyInfo::valueChanged, this, [this, channel]() {
                // A bound selector already follows its channel's frequency: one title per change.
                if (frequency_selector->getTransducerChannel() == channel && !frequency_selector->hasPressReceiver())
                    frequency_selector->followFrequency();
            });
    }
    // When the selected connector changes, the selector moves to that channel, whichever page is
    // shown.
    if (EnumPropertyInfo* selected = localEnum("SelectedConnectorOnRuntimeScreen", "OtherLocalSettings"))
        connect(selected, &PropertyInfo::valueChanged, frequency_selector,
                &TransducerFrequencySelector::setTransducerChannel);
}

QStackedWidget* RuntimeScreens::getStackedSystems() const
{
    return ui->stacked_systems;
}

QStackedWidget* RuntimeScreens::getStackedEsRuntime() const
{
    return ui->stacked_ES_runtime;
}

// The preview is recognised by a mark on the parent widget, so the answer changes as soon as
// setParent() has run.
bool RuntimeScreens::isInSetupPreview() const
{
    return parentWidget() && parentWidget()->accessibleDescription() == previewHolderMark;
}

// Being a direct child of a stacked widget is what counts; just there are the holders narrowed for
// the side information and the hiding timer started.
bool RuntimeScreens::inMainWindowStack() const
{
    return qobject_cast<QStackedWidget*>(parentWidget()) != nullptr;
}

// A receiver that is not a button is passed on as null by the cast.
void RuntimeScreens::setTransducerPressReceiver(QWidget* receiver)
{
    frequency_selector->setPressReceiver(qobject_cast<QAbstractButton*>(receiver));
}

int RuntimeScreens::getInformationButtonWidth() const
{
    return ui->es_rt_Information1_RuntimeScreenSetupA_btn_1->width();
}

// Information column and bottom bars.

QList<QWidget*> RuntimeScreens::echogramHolders() const
{
    return {ui->es_runtime_holder_1, ui->es_runtime_holder_2, ui->es_runtime_holder_3};
}

// Takes unscaled sizes. The real size is scaled and cut to whole pixels, while the base size keeps
// the unscaled numbers. With a factor of 1.5, a width of 401 becomes 601.
void RuntimeScreens::fitHolders(int w, int h)
{
    for (QWidget* holder : echogramHolders()) {
        holder->resize(int(w * CustomLayout::getScaleFactorX()), int(h * CustomLayout::getScaleFactorY()));
        holder->setBaseSize(w, h);
    }
}

// Lowering the holders puts them under the buttons of their pages, which uncovers the information
// column. Outside the main window stack the holders keep their size.
void RuntimeScreens::showSideInfo()
{
    side_info_shown = true;
    ui->stacked_systems->lower();
    for (QWidget* holder : echogramHolders())
        holder->lower();
    alsoToLaterButtons([this] {
        for (QWidget* holder : laterPageHolders())
            holder->lower();
    });
    if (inMainWindowStack())
        fitHolders(narrow_width, narrow_height);
}

// Raising the holders and widening them lets the echogram cover the information column; the
// column's buttons themselves are not hidden.
void RuntimeScreens::hideSideInfo()
{
    side_info_shown = false;
    ui->stacked_systems->raise();
    for (QWidget* holder : echogramHolders())
        holder->raise();
    alsoToLaterButtons([this] {
        for (QWidget* holder : laterPageHolders())
            holder->raise();
    });
    fitHolders(full_width, full_height);
    // The raised holders now cover the bars as well, so bars that should stay are raised above
    // them again.
    if (bottom_info_shown)
        showBottomInfo();
}

void RuntimeScreens::showBottomInfo()
{
    bottom_info_shown = true;
    showBars(bottom_bars);
    alsoToLaterButtons([this] { showBars(laterBottomBars()); });
}

// Passes over bars not made yet and bars marked off. The raise() is needed because hideSideInfo()
// may have put the holders on top.
void RuntimeScreens::showBars(const QList<RuntimeScreenButton*>& bars)
{
    for (RuntimeScreenButton* bar : bars) {
        if (bar && bar->accessibleDescription() == barShown) {
            bar->show();
            bar->raise();
        }
    }
}

void RuntimeScreens::hideBottomInfo()
{
    bottom_info_shown = false;
    hideBars(bottom_bars);
    alsoToLaterButtons([this] { hideBars(laterBottomBars()); });
}

// Leaves the marks alone, so that showBars() still knows which bars to bring back.
void RuntimeScreens::hideBars(const QList<RuntimeScreenButton*>& bars)
{
    for (RuntimeScreenButton* bar : bars)
        if (bar)
            bar->hide();
}

// The side comes first, as it lowers the holders before the bars are raised. start() on a running
// timer begins the full 5000 ms again. In the preview the timer is not started here, so the
// information stays.
void RuntimeScreens::showBottomAndSideInfo()
{
    showSideInfo();
    showBottomInfo();
    if (inMainWindowStack())
        info_hide_timer->start();
}

// Looks at the settings of the page shown at the moment of the timeout. With "Fix" for the bars
// alone, the echogram widens over the column and the bars are raised back above it.
void RuntimeScreens::bottomAndSideInfoTimerTimeout()
{
    const int page = ui->stacked_ES_runtime->currentIndex();
    if (page < 0 || page >= pageCount)
        return;
    if (!information_fixed[page])
        hideSideInfo();
    if (!bottom_bars_fixed[page])
        hideBottomInfo();
}

// Stores the choice and changes nothing on screen; the next timeout acts on it. The other five
// slots of this kind do the same for their page and setting.
void RuntimeScreens::InformationsAFixedChanged(QString informations)
{
    information_fixed[0] = informations == QLatin1String("Fix");
}

void RuntimeScreens::informationsBFixedChanged(QString informations)
{
    information_fixed[1] = informations == QLatin1String("Fix");
}

void RuntimeScreens::informationsCFixedChanged(QString informations)
{
    information_fixed[2] = informations == QLatin1String("Fix");
}

void RuntimeScreens::bottomBarsAFixedChanged(QString bottom_bars_setting)
{
    bottom_bars_fixed[0] = bottom_bars_setting == QLatin1String("Fix");
}

void RuntimeScreens::bottomBarsBFixedChanged(QString bottom_bars_setting)
{
    bottom_bars_fixed[1] = bottom_bars_setting == QLatin1String("Fix");
}

void RuntimeScreens::bottomBarsCFixedChanged(QString bottom_bars_setting)
{
    bottom_bars_fixed[2] = bottom_bars_setting == QLatin1String("Fix");
}

// A bar not made yet has its change held with index and text, and the same method runs again once
// the bar exists. A text containing "None", in any case, hides the bar and marks it off, so that
// showBars() does not bring it back.
void RuntimeScreens::markBottomBar(int index, const QString& information)
{
    RuntimeScreenButton* bar = bottom_bars.value(index);
    if (!bar) {
        alsoToLaterButtons([this, index, information] { markBottomBar(index, information); });
        return;
    }
    const bool none = information.contains(QLatin1String("None"), Qt::CaseInsensitive);
    bar->setVisible(!none);
    bar->setAccessibleDescription(none ? barHidden : barShown);
}

// The indexes follow page * 3 + bar number - 1: 1 and 2 belong to page A, 4 and 5 to page B, 7 and
// 8 to page C.
void RuntimeScreens::bottomBar2AChanged(QString information)
{
    markBottomBar(1, information);
}

void RuntimeScreens::bottomBar3AChanged(QString information)
{
    markBottomBar(2, information);
}

void RuntimeScreens::bottomBar2BChanged(QString information)
{
    markBottomBar(4, information);
}

void RuntimeScreens::bottomBar3BChanged(QString information)
{
    markBottomBar(5, information);
}

void RuntimeScreens::bottomBar2CChanged(QString information)
{
    markBottomBar(7, information);
}

void RuntimeScreens::bottomBar3CChanged(QString information)
{
    markBottomBar(8, information);
}

// Pages and navigation.

bool RuntimeScreens::pageShown(int page) const
{
    // Reads the flags of the first system; a page outside them counts as not shown.
    return !show_pages.isEmpty() && page >= 0 && page < show_pages[0].size() && show_pages[0][page];
}

void RuntimeScreens::showPageChanged(bool show_page, int page)
{
    if (show_pages.isEmpty() || page < 0 || page >= show_pages[0].size())
        return;
    show_pages[0][page] = show_page;
    // Nothing has to move unless the page being switched off is the current one.
    if (show_page || page != current_page)
        return;
    current_page = pageShown(0) ? 0 : 1;
    // In the preview the stack stays where it is; showEvent() turns it to current_page at the next
    // showing.
    if (!isInSetupPreview())
        showRuntimePage(ui->stacked_ES_runtime, current_page);
}

// Steps through the inner stack of the current system, passing over pages that are switched off.
// With page B off, +1 from page A tries 1, then stops at 2.
void RuntimeScreens::navigate(int step)
{
    const int system_page = ui->stacked_systems->currentIndex();
    QWidget* system = ui->stacked_systems->currentWidget();
    auto* stack = system ? system->findChild<QStackedWidget*>() : nullptr;
    if (!stack || stack->count() == 0 || system_page < 0 || system_page >= show_pages.size())
        return;
    const QList<bool>& shown = show_pages[system_page];
    const int count = stack->count();
    const int start = stack->currentIndex();
    int candidate = start;
    // One full turn at most: with every page switched off the arrows stay on the current page.
    for (int tried = 0; tried < count; ++tried) {
        // Adding count before the second remainder keeps the result from going negative: from page
        // 0 of 3 with step -1, -1 % 3 is -1, and (-1 + 3) % 3 is 2.
        candidate = ((candidate + step) % count + count) % count;
        // A page without a flag is treated like one that is switched off.
        if (candidate < shown.size() && shown[candidate])
            break;
        if (tried == count - 1)
            candidate = start;
    }
    showRuntimePage(stack, candidate);
    // Sent for systems whose object name contains "es", even when the search ended on the page it
    // began with.
    if (system->objectName().contains(QLatin1String("es"), Qt::CaseInsensitive))
        emit changeEchogramSource(candidate);
    // Here each page stands for a channel, so the setting follows the page: page 0 writes
    // "Channel_1".
    if (isHdx100())
        if (EnumPropertyInfo* channel =
                ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo("SensorChannelNumber",
                                                                                     "TestScreenSetup"))
            channel->setCurrentValueToDisplay("Channel_" + QString::number(candidate + 1));
}

void RuntimeScreens::navigateLeft()
{
    navigate(-1);
}

void RuntimeScreens::navigateRight()
{
    navigate(+1);
}

void RuntimeScreens::on_navigate_left_button_pressed()
{
}

// setupUi() connects this slot by its name, so it must keep matching the button's object name. The
// page turns on release, not on press.
void RuntimeScreens::on_navigate_left_button_released()
{
    navigateLeft();
}

void RuntimeScreens::on_navigate_right_button_pressed()
{
}

void RuntimeScreens::on_navigate_right_button_released()
{
    navigateRight();
}

void RuntimeScreens::channelChanged(int channel)
{
    if (!isHdx100())
        return;
    // The channel is used as the page index as it stands, so 0 shows page A.
    showRuntimePage(ui->stacked_ES_runtime, channel);
    // Set here as well because the stack's own slot does not run when the index is unchanged and
    // leaves current_page alone in the preview.
    current_page = channel;
}

void RuntimeScreens::showPageC()
{
    if (!pageShown(pageC))
        return;
    QWidget* system = ui->stacked_systems->currentWidget();
    if (auto* stack = system ? system->findChild<QStackedWidget*>() : nullptr)
        showRuntimePage(stack, pageC);
}

// Pages A and B are tied to channels 1 and 2. Other pages take the connector selected in the
// settings, or "1" if that setting is not found.
QString RuntimeScreens::titleChannel(int page) const
{
    if (page == 0)
        return QStringLiteral("1");
    if (page == 1)
        return QStringLiteral("2");
    EnumPropertyInfo* selected = localEnum("SelectedConnectorOnRuntimeScreen", "OtherLocalSettings");
    return selected ? selected->getCurrentValueToDisplay() : QStringLiteral("1");
}

void RuntimeScreens::on_stacked_ES_runtime_currentChanged(int index)
{
    // Shown by whoever else turns the stack, page B or C gets its buttons now, before its first painting.
    if (index > 0)
        buildLaterButtons();
    showBottomAndSideInfo();
    frequency_selector->setTransducerChannel(titleChannel(ui->stacked_ES_runtime->currentIndex()));
    // Paging inside the preview must not replace the page that is remembered for the main window.
    if (!isInSetupPreview())
        current_page = ui->stacked_ES_runtime->currentIndex();
}

// Turns back to the remembered page, which the preview may have left. The rest repeats the stack's
// slot because Qt sends no currentChanged when the index stays the same, and because hideEvent()
// stopped the timer.
void RuntimeScreens::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showRuntimePage(ui->stacked_ES_runtime, current_page);
    showBottomAndSideInfo();
    frequency_selector->setTransducerChannel(titleChannel(ui->stacked_ES_runtime->currentIndex()));
}

void RuntimeScreens::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Leaving the main window remembers the page on show. Leaving the preview changes the page
    // only if the remembered one has been switched off, trying A first and then B.
    if (!isInSetupPreview()) {
        current_page = ui->stacked_ES_runtime->currentIndex();
    } else if (!pageShown(current_page)) {
        if (pageShown(0)) {
            current_page = 0;
            ui->stacked_ES_runtime->setCurrentIndex(0);
        } else if (pageShown(1)) {
            current_page = 1;
            showRuntimePage(ui->stacked_ES_runtime, 1);
        } else {
            showRuntimePage(ui->stacked_ES_runtime, current_page);
        }
    }
    // A hidden screen needs no timeout; showEvent() starts a full period again where the timer
    // applies.
    info_hide_timer->stop();
}

void RuntimeScreens::on_transducer_select_button_clicked()
{
}

// Automatic channel switching and automatic functions.

void RuntimeScreens::askAboutChannelSwitching(const QString& question, void (RuntimeScreens::*answer)())
{
    // Without a BaseScreen as the top window there is no dialog to use, so the question is
    // dropped.
    auto* main_window = qobject_cast<BaseScreen*>(window());
    if (!main_window)
        return;
    CustomDialog* dialog = main_window->getCustomDialog();
    // Asking again before an answer must not connect the same slot twice, or one OK would run it
    // twice.
    connect(dialog, &CustomDialog::okButtonClicked, this, answer, Qt::UniqueConnection);
    connect(dialog, &CustomDialog::cancelButtonClicked, this, &RuntimeScreens::destroyConnectionsToChannelSwitchingDialog,
            Qt::UniqueConnection);
    dialog->showDialog(question, "q", 0);
}

void RuntimeScreens::show_TurningOff_AutoChannelSwitchingDialog()
{
    askAboutChannelSwitching("Do you want to turn off automatic channel switching?",
                             &RuntimeScreens::turnOff_AutoChannelSwitching);
}

void RuntimeScreens::show_TurningOn_AutoChannelSwitchingDialog()
{
    askAboutChannelSwitching("Do you want to turn on automatic channel switching?",
                             &RuntimeScreens::turnOn_AutoChannelSwitching);
}

// Removes both possible answers, whichever was asked, as disconnecting one that is not there does
// no harm. A connection left behind would let a later OK in the same dialog change channel
// switching again.
void RuntimeScreens::destroyConnectionsToChannelSwitchingDialog()
{
    auto* main_window = qobject_cast<BaseScreen*>(window());
    if (!main_window)
        return;
    CustomDialog* dialog = main_window->getCustomDialog();
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &RuntimeScreens::turnOff_AutoChannelSwitching);
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &RuntimeScreens::turnOn_AutoChannelSwitching);
    disconnect(dialog, &CustomDialog::cancelButtonClicked, this,
               &RuntimeScreens::destroyConnectionsToChannelSwitchingDialog);
}

// Both answers end here: 0 turns the switching on and 1 turns it off. The value is set before it
// is serialized, so the new one is what gets written.
void RuntimeScreens::setChannelSwitching(int value)
{
    destroyConnectionsToChannelSwitchingDialog();
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    options->setSwitchChannelBasedOnDepth(value);
    options->serializeSinglePropertyByName("SwitchChannelBasedOnDepth");
}

void RuntimeScreens::turnOff_AutoChannelSwitching()
{
    setChannelSwitching(1);
}

void RuntimeScreens::turnOn_AutoChannelSwitching()
{
    setChannelSwitching(0);
}

// Each switch rewrites Information1 to Information3 of the three pages, and every button bound to them binds
// anew: a flood of the received setting switches the pages once a frame, to the state last received. A burst
// that ends where it began leaves the pages as they are. A switch made here (the operator's) is done at once.
void RuntimeScreens::autoFunctionsChanged(int v)
{
    // Stored before anything else, because the paced action applies this member and not an
    // argument.
    auto_functions_requested = v;
    if (ReceivedInputScope::isActive()) {
        auto_functions_frame->request();
        return;
    }
    // The member already holds v, so a held request carried out here could apply nothing else, and
    // the next line would then find no change to make.
    auto_functions_frame->flush();
    applyAutoFunctions(v);
}

void RuntimeScreens::applyAutoFunctions(int v)
{
    AutoFunctionsState* state = autoFunctionsState();
    if (state->pages.isEmpty()) {
        ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
        state->pages = {local->getRuntimeScreenSetupA(), local->getRuntimeScreenSetupB(),
                        local->getRuntimeScreenSetupC()};
        for (ESRuntimeScreenSetup* page : qAsConst(state->pages))
            state->saved_informations.append(informations(page));
        // Stores the opposite of the requested state so that the first call gets past the test
        // below. For v = 1 it stores false, and the switch to off is then carried out.
        state->auto_functions_off = v == 0;
    }
    const bool switched_off = v != 0;
    // A repeated value has to stop here: switching off twice would save 19, 13 and 14 over the
    // operator's own choices. It also stops a second RuntimeScreens object that receives the same
    // change, since the state is shared.
    if (switched_off == state->auto_functions_off)
        return;
    for (int i = 0; i < state->pages.size(); ++i) {
        if (switched_off) {
            // Read before the page is overwritten two steps below; afterwards the operator's
            // values could no longer be had from it.
            state->saved_informations[i] = informations(state->pages[i]);
            // Saved meanwhile, the page keeps the operator's choice in its file.
            state->pages[i]->setOperatorInformations(state->saved_informations[i]);
            writeInformations(state->pages[i], {19, 13, 14});
        } else {
            state->pages[i]->setOperatorInformations({});
            writeInformations(state->pages[i], state->saved_informations[i]);
        }
    }
    state->auto_functions_off = switched_off;
}

// Theme.

void RuntimeScreens::reloadBrightnessAndNavigationIcons(enum_ColorPalette color_enum)
{
    const QColor color = CustomColorDefinitions::getColor(color_enum);
    ui->arrow_left->setPixmap(tintedArrow(":/Resources/arrow_left", color));
    ui->arrow_right->setPixmap(tintedArrow(":/Resources/arrow_right", color));
    ui->arrow_up->setPixmap(tintedArrow(":/Resources/arrow_up", color));
    ui->arrow_down->setPixmap(tintedArrow(":/Resources/arrow_down", color));
}

// Preview placement.

void RuntimeScreens::moveToParent(QWidget* new_parent)
{
    // Running on for the same parent would scale the widgets a second time.
    if (new_parent == parentWidget())
        return;
    // The preview shows every page, scaled with everything on it.
    buildLaterButtons();
    // Gives the holders their narrow size first, so that the scaling starts from it even if the
    // side information was hidden.
    fitHolders(narrow_width, narrow_height);
    // Qt hides a widget when its parent changes, so it has to be shown again afterwards.
    setParent(new_parent);
    if (new_parent)
        resize(new_parent->size());
    RuntimeWidget::setScaleFactorX(previewWidthRatio);
    RuntimeWidget::setScaleFactorY(previewHeightRatio);
    RuntimeWidget::setScaleFactor(previewWidthRatio);
    // Tests the new parent, so it must come after setParent(). A parent without the preview mark
    // is taken as a return from the preview: the factors go back to 1.0 and the widgets grow
    // again.
    if (isInSetupPreview()) {
        rescaleDescendants(previewWidthRatio, previewHeightRatio, false);
        return;
    }
    RuntimeWidget::setScaleFactorX(1.0);
    RuntimeWidget::setScaleFactorY(1.0);
    RuntimeWidget::setScaleFactor(1.0);
    rescaleDescendants(1.6, 1.3333333333333333, true);
}

// Scales child widgets at any depth, or gives them back their saved placement. Each call into the
// preview records what the widgets had before, and the call coming back uses that record up.
void RuntimeScreens::rescaleDescendants(double width_ratio, double height_ratio, bool restore_saved)
{
    // Geometry and font are recorded for the whole tree before anything is changed, because
    // resizing a parent can move its children.
    QList<SavedPlacement> before;
    const QList<QWidget*> descendants = findChildren<QWidget*>();
    for (QWidget* widget : descendants) {
        // Leaves out the marked widget itself; its children are still in the list and are scaled.
        if (widget->accessibleDescription() == excludeMark)
            continue;
        before.append({widget, widget->geometry(), widget->font()});
    }
    // Coming back, a widget that went in is given back exactly what it had: rounding up and down and
    // truncated pixel fonts would otherwise shift and shrink the pages a little more on every visit.
    QHash<QWidget*, int> saved_index;
    // Stays empty on the way in, so each widget is then scaled by the ratios. On the way back,
    // widgets without a record are also scaled.
    if (restore_saved)
        for (int i = 0; i < placement_before_preview.size(); ++i)
            if (placement_before_preview[i].widget)
                saved_index.insert(placement_before_preview[i].widget, i);
    for (const SavedPlacement& entry : qAsConst(before)) {
        QWidget* widget = entry.widget;
        const auto saved = saved_index.constFind(widget);
        if (saved != saved_index.constEnd()) {
            const SavedPlacement& original = placement_before_preview.at(*saved);
            widget->setGeometry(original.geometry);
            widget->setFont(original.font);
            continue;
        }
        const QRect g = entry.geometry;
        // Sizes are rounded: a button of 170 by 63 becomes 106 by 47 in the preview, from 106.25
        // and 47.25.
        const int w = qRound(g.width() * width_ratio);
        const int h = qRound(g.height() * height_ratio);
        widget->resize(w, h);
        widget->setGeometry(qRound(g.x() * width_ratio), qRound(g.y() * height_ratio), w, h);
        QFont font = widget->font();
        // The pixel size is cut, not rounded: 15 becomes 9, and 9 * 1.6 would give back just 14. A
        // font set in points reports -1, which never comes out above 0, so it is left alone.
        const int pixels = int(font.pixelSize() * width_ratio);
        if (pixels > 0) {
            font.setPixelSize(pixels);
            widget->setFont(font);
        }
    }
    // The record serves one return; the next move into the preview makes a new one.
    if (restore_saved)
        placement_before_preview.clear();
    else
        placement_before_preview = before;
}
