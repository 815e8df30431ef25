#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <ctime>

#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "PaintCounter.h"
#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/EchoScopeWidget.h"
#include "alerts/AlarmWidget.h"
#include "nmea/SignalEmitter.h"
#include "data/SerializableClass.h"
#include "screens/RuntimeScreens.h"
#include "screens/RuntimeWidgetES.h"
#include "screens/SetupScreens.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "widgets/BrightnessSliderWrapper.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/CustomLayout.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/KeyEventInfo.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/ThemeColorSingleton.h"

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    // On the shared window.
    void configButton_data();
    void configButton();
    void inactivityReturn();
    void depthUnitButton();
    void depthUnitFollowsTheFrame();
    void snrCalibration();
    void directNavigation();
    void titles();
    void warningMessageIsPlainText();
    void touchBeep_data();
    void touchBeep();
    void brightness_data();
    void brightness();
    void overlayDarkensWhite();
    void alarmMinimum_data();
    void alarmMinimum();
    void raiseToAlarmLevel_data();
    void raiseToAlarmLevel();
    void standbyCover();
    void standbyTapShowsLevelSlider();
    void standbyHoldWakesUp();
    void standbyHoldWithSliderShown();
    void standbyCoverLooks_data();
    void standbyCoverLooks();
    void standbyRepaintStopsAtCover();
    // On a window of their own (see ownWindowFunctions), last so that a full run builds the shared window once.
    void construction();
    void initializeOnce();
    void clock_data();
    void clock();
    void resize_data();
    void resize();

private:
    void buildSharedWindow();
    void resetSharedWindow();

    // The shared window as it was built, for the reset between functions.
    struct AsBuilt {
        QString titleLeft, titleRight, unitText, warningText, overlaySheet, levelText;
        bool warningHidden = false;
        int levelValue = 0, dimming = 0, runtimePage = 0, runtimeSystem = 0, setupSystem = 0, setupMenu = 0,
            esSetupPage = 0;
    } built;
    // Program-wide settings some functions change, as they were before the first function.
    QList<int> depthValues;
    int scalesDepth = 0;
    enum_ColorPalette theme = Green;
    enum_ColorPalette previewTheme = Green;

    MainWindow* f = nullptr;
    QScopedPointer<MainWindow> holder;
};

namespace {
QDateTime fixedUtc()
{
    return QDateTime(QDate(2026, 3, 1), QTime(5, 4, 0), Qt::UTC);
}
QDateTime noTime()
{
    return QDateTime();
}
// Every file below the working folder with its size and time of last change.
QStringList savedFiles()
{
    QStringList files;
    QDirIterator it(".", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << it.filePath() + " " + QString::number(it.fileInfo().size()) + " "
                     + it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
    }
    files.sort();
    return files;
}
ESRuntimeScreenSetup* pageSetup(const char* letter)
{
    return ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(letter);
}
QList<ESRuntimeScreenSetup*> pageSetups()
{
    return {pageSetup("A"), pageSetup("B"), pageSetup("C")};
}
ESOptionsSetup* optionsSetup()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}
// The timer as it stands some time after it was started: only `left` ms remain, the interval unchanged.
// Its registration with the event dispatcher is replaced; a QTimer::start puts the whole interval back.
void runDown(QTimer* timer, int left)
{
    QVERIFY(timer->isActive());
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(timer->thread());
    QVERIFY(dispatcher);
    QVERIFY(dispatcher->unregisterTimer(timer->timerId()));
    dispatcher->registerTimer(timer->timerId(), left, Qt::PreciseTimer, timer);
}

// Functions that build a window of their own: construction checks a window just built, initializeOnce the
// first initialize() (the shared window is never initialised), clock a clock that has not ticked yet (each
// row), resize changes the size, which rescales every widget of the window and sets the program-wide scale
// factors. The shared window goes before them, so that one main window is alive at a time as in the program:
// each window built hands its keyboard, password pad and dialog to the program-wide setting models, which
// keep them after it has gone.
const QSet<QByteArray> ownWindowFunctions = {"construction", "initializeOnce", "clock", "resize"};
const int standbyLevel = 13;  // the window's standby level when built
const int normalLevel = 128;  // its normal level
} // namespace

void TestMainWindow::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
    depthValues.clear();
    for (ESRuntimeScreenSetup* page : pageSetups())
        depthValues << page->getDepthValue();
    scalesDepth = optionsSetup()->ScalesDepth();
    theme = ThemeColorSingleton::instance()->getColorEnum();
    previewTheme = ThemeColorSingleton::instance()->getPreviewColorEnum();
}

// Every function on the shared window starts with it shown on the runtime pages as built. It is built by
// the first function that uses it, and again after a function that needed a window of its own.
void TestMainWindow::init()
{
    BaseScreen::setCurrentSystemIndex("0");
    BaseScreen::setCurrentSystemPageIndex("0");
    if (ThemeColorSingleton::instance()->getColorEnum() != theme)
        ThemeColorSingleton::instance()->setColor(theme);
    if (ThemeColorSingleton::instance()->getPreviewColorEnum() != previewTheme)
        ThemeColorSingleton::instance()->setPreviewColor(previewTheme);
    if (ownWindowFunctions.contains(QTest::currentTestFunction())) {
        f = nullptr;
        holder.reset();
        return;
    }
    if (holder)
        resetSharedWindow();
    else
        buildSharedWindow();
}

void TestMainWindow::cleanupTestCase()
{
    f = nullptr;
    holder.reset();
}

void TestMainWindow::buildSharedWindow()
{
    holder.reset(new MainWindow);
    f = holder.data();
    f->show();
    QWidget* levelPopup = FOUND(f->widget("standby_dimming_slider_holder"));
    built.titleLeft = f->text("title_label_left");
    built.titleRight = f->text("title_label_right");
    built.unitText = FOUND(f->button("unit_button"))->text();
    built.warningText = f->text("warning_message_label");
    built.warningHidden = FOUND(f->widget("warning_message_label"))->isHidden();
    built.overlaySheet = f->overlaySheet();
    built.levelText = NAMED_CHILD(QLabel, levelPopup, "brightness_value_label")->text();
    built.levelValue = NAMED_CHILD(QSlider, levelPopup, "brightness_slider")->value();
    built.dimming = f->dimming.brightness();
    built.runtimePage = FOUND(f->stack("stacked_ES_runtime"))->currentIndex();
    built.runtimeSystem = f->window.getRuntimeScreens()->getStackedSystems()->currentIndex();
    built.setupSystem = FOUND(f->setupSystems())->currentIndex();
    built.setupMenu = FOUND(f->stack("stacked_setup_menus"))->currentIndex();
    built.esSetupPage = FOUND(f->stack("stacked_es_setup"))->currentIndex();
}

// Puts back what the functions change, each only when changed.
void TestMainWindow::resetSharedWindow()
{
    BaseScreen& window = f->window;

    // Standby: its level back while the cover is up, then out of standby with the cover deleted.
    auto* cover = window.findChild<QPushButton*>("standby_button");
    if (cover && !cover->isHidden()) {
        if (window.getCurrentBrightness() != standbyLevel)
            window.setCurrentBrightness(standbyLevel, false);
        window.setStandbyMode(false);
    }
    if (cover)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.findChild<QPushButton*>("standby_button"));
    // The level popup of the standby cover: hidden, its idle count stopped, its slider and label as built.
    QWidget* levelPopup = FOUND(f->widget("standby_dimming_slider_holder"));
    if (!levelPopup->isHidden())
        levelPopup->hide();
    auto* wrapper = FOUND(window.findChild<BrightnessSliderWrapper*>(QString(), Qt::FindDirectChildrenOnly));
    if (QTimer* idle = wrapper->findChild<QTimer*>("noActivityTimer"); idle && idle->isActive())
        idle->stop();

    // Brightness: no alarm lift, the normal level, the overlay and the backlight level as built.
    window.setAlarmActive(false);
    if (window.getCurrentBrightness() != normalLevel)
        window.setCurrentBrightness(normalLevel, false);
    if (f->overlaySheet() != built.overlaySheet)
        FOUND(f->widget("brightness_widget"))->setStyleSheet(built.overlaySheet);
    if (f->dimming.brightness() != built.dimming)
        f->dimming.setBrightness(built.dimming);
    auto* levelSlider = NAMED_CHILD(QSlider, levelPopup, "brightness_slider");
    if (levelSlider->value() != built.levelValue) {
        const QSignalBlocker quiet(levelSlider);
        levelSlider->setValue(built.levelValue);
    }
    auto* levelLabel = NAMED_CHILD(QLabel, levelPopup, "brightness_value_label");
    if (levelLabel->text() != built.levelText)
        levelLabel->setText(built.levelText);

    // The SNR calibration ended, which restores the pages' depth values it zeroed; then the values as before
    // the first function.
    SnrCalibrationSetup* calibration = ESDataClass::instance()->getSetup()->getSnrCalibSetup();
    if (calibration->getStatus() != 0)
        calibration->setStatus(0);
    endCalibrationFrames(window);
    const QList<ESRuntimeScreenSetup*> pages = pageSetups();
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i]->getDepthValue() != depthValues[i])
            pages[i]->setDepthValue(depthValues[i]);

    // Navigation: no inner setup page open, no echo scope shown, no inner menu stack (the one the functions
    // hand over lives on their stack), the config button up; then back to the runtime pages as the hold of
    // the config button goes there, and every stack on its page as built.
    window.setInnerSetupPageOpen(false);
    EchoScopeWidget* scope = window.getEchoScopeWidget();
    if (!scope->isHidden())
        scope->hide();
    emit scope->scopeDisplayed(false);
    emit FOUND(f->widget<SetupScreens>("setup_screens"))->sigEnteredInnerMenu(nullptr);
    if (QTimer* hold = FOUND(f->timer("config_hold_timer")); hold->isActive())
        hold->stop();
    if (FOUND(f->button("config_button"))->isDown())
        FOUND(f->button("config_button"))->setDown(false);
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 1 || FOUND(f->button("config_button"))->text() != "Config"
        || FOUND(f->button("unit_button"))->isHidden() || FOUND(f->button("transducer_button"))->isHidden()
        || FOUND(f->setupSystems())->currentIndex() != built.setupSystem
        || FOUND(f->stack("stacked_setup_menus"))->currentIndex() != built.setupMenu)
        QVERIFY(QMetaObject::invokeMethod(&window, "goDirectlyToRuntimeScreen"));
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 1);
    const QList<QPair<QStackedWidget*, int>> stacks = {
        {FOUND(f->setupSystems()), built.setupSystem},
        {FOUND(f->stack("stacked_setup_menus")), built.setupMenu},
        {FOUND(f->stack("stacked_es_setup")), built.esSetupPage},
        {FOUND(f->stack("stacked_ES_runtime")), built.runtimePage},
        {window.getRuntimeScreens()->getStackedSystems(), built.runtimeSystem}};
    for (const auto& stack : stacks)
        if (stack.first->currentIndex() != stack.second)
            stack.first->setCurrentIndex(stack.second);
    if (QTimer* inactivity = FOUND(f->timer("inactivity_timer")); inactivity->isActive())
        inactivity->stop();

    // Header: the unit button enabled with its text as built and the depth unit as before; the titles.
    if (QTimer* unitLock = FOUND(f->timer("unit_button_timer")); unitLock->isActive())
        expire(unitLock);
    if (optionsSetup()->ScalesDepth() != scalesDepth)
        optionsSetup()->setScalesDepth(scalesDepth);
    if (FOUND(f->button("unit_button"))->text() != built.unitText)
        window.unitChanged(built.unitText);
    // A frame that shows a held-back unit starts the next one: quiet once that one ends with nothing held.
    for (QTimer* unitFrame = FOUND(f->timer("unitFrameTimer")); unitFrame->isActive();)
        expire(unitFrame);
    if (f->text("title_label_left") != built.titleLeft)
        FOUND(f->widget<QLabel>("title_label_left"))->setText(built.titleLeft);
    if (f->text("title_label_right") != built.titleRight)
        FOUND(f->widget<QLabel>("title_label_right"))->setText(built.titleRight);

    // The warning message label as built.
    auto* warning = FOUND(f->widget<QLabel>("warning_message_label"));
    if (warning->text() != built.warningText)
        warning->setText(built.warningText);
    if (warning->isHidden() != built.warningHidden)
        warning->setHidden(built.warningHidden);
}

void TestMainWindow::construction()
{
    // The state right after construction: a window just built (see ownWindowFunctions).
    MainWindow own;
    // Every scroll area carries its scroll bars' style of the design size from the start: on a screen of that
    // size the layout styles none of them again, content and all.
    QCOMPARE(CustomLayout::getScaleFactor(), 1.0);
    const QString designScrollBars = CustomLayout::scrollBarStyleSheet();
    const QList<QScrollArea*> areas = FOUND(own.widget("custom_layout"))->findChildren<QScrollArea*>();
    QVERIFY(areas.size() > 20);
    for (QScrollArea* area : areas)
        QVERIFY2(area->styleSheet() == designScrollBars, qPrintable(area->objectName()));
    // Shown, every widget of the window built that the layout scales carries the theme in force: a later switch
    // to it restyles none.
    QWidget* background = FOUND(own.widget("custom_layout"));
    const QList<QPointer<QWidget>> built = [background] {
        QList<QPointer<QWidget>> widgets;
        for (QWidget* widget : background->findChildren<QWidget*>())
            widgets.append(widget);
        return widgets;
    }();
    own.show();
    const QString theme = CustomColorDefinitions::getColorName(ThemeColorSingleton::instance()->getColorEnum());
    for (const QPointer<QWidget>& widget : built) {
        if (widget && widget->accessibleDescription() != QLatin1String("ExcludeFromCL"))
            QVERIFY2(widget->property(ThemeColorSingleton::themeProperty).toString() == theme,
                     qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
    }
    QCOMPARE(own.window.objectName(), QString("BaseScreen"));
    QCOMPARE(own.window.size(), QSize(800, 480));
    QCOMPARE(own.window.windowTitle(), QString("Trelvik Span Series"));
    QCOMPARE(FOUND(own.stack("stacked_basescreen"))->currentIndex(), 1);
    QCOMPARE(own.text("title_label_left"), QString("HDX200 EchoSounder"));
    QCOMPARE(own.text("title_label_right"), QString("Fwd /50 kHz"));
    QCOMPARE(FOUND(own.button("config_button"))->text(), QString("Config"));
    QCOMPARE(FOUND(own.button("unit_button"))->text(), QString("m"));
    // The window's own level popup; the runtime pages carry controls of the same names.
    QWidget* level_popup = FOUND(own.widget("standby_dimming_slider_holder"));
    QCOMPARE(NAMED_CHILD(QLabel, level_popup, "brightness_value_label")->text(), QString("100%"));
    auto* slider = NAMED_CHILD(QSlider, level_popup, "brightness_slider");
    QCOMPARE(slider->value(), 128);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 255);

    for (const char* name : {"custom_dialog", "color_theme_screen", "snr_calibration_widget",
                             "simulation_control_widget", "standby_dimming_slider_holder"})
        QVERIFY2(FOUND(own.widget(name))->isHidden(), name);
    QWidget* layout = FOUND(own.widget("custom_layout"));
    for (QWidget* full : {static_cast<QWidget*>(layout->findChild<KeyBoardScreen*>()),
                          static_cast<QWidget*>(layout->findChild<PasswordWidget*>())}) {
        QVERIFY(full);
        QVERIFY(full->isHidden());
        QCOMPARE(full->geometry(), QRect(0, 0, 800, 480));
    }
    auto* panel = FOUND(layout->findChild<AlarmWidget*>());
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->geometry(), QRect(240, 0, 360, 192));

    for (const char* name : {"warning_message_label", "brightness_widget", "arrow_up", "arrow_down"})
        QVERIFY2(FOUND(own.widget(name))->testAttribute(Qt::WA_TransparentForMouseEvents), name);
    QWidget* topmost = nullptr;
    for (QObject* child : layout->children())
        if (child->isWidgetType())
            topmost = static_cast<QWidget*>(child);
    QCOMPARE(topmost, FOUND(own.widget("brightness_widget")));
}

void TestMainWindow::initializeOnce()
{
    // The first initialize() of a window (see ownWindowFunctions).
    MainWindow own;
    own.show();
    own.dimming.setBrightness(40);
    QSignalSpy applied(&own.window, &BaseScreen::brightnessChanged);
    own.window.initialize();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 128);
    QCOMPARE(own.dimming.brightness(), 128);
    own.dimming.setBrightness(40);
    own.window.initialize();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(own.dimming.brightness(), 40);
}

void TestMainWindow::configButton_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("setupSystem");
    QTest::addColumn<QString>("configText");
    QTest::addColumn<int>("backRequests");
    QTest::addColumn<bool>("headerButtonsShown");

    QTest::newRow("runtime pages, short press") << "runtime" << 0 << 0 << "Back" << 0 << false;
    QTest::newRow("setup start page, short press") << "setup start" << 1 << 0 << "Config" << 0 << true;
    QTest::newRow("held in setup until the hold timer runs out") << "hold" << 1 << 0 << "Config" << 0 << true;
    QTest::newRow("inner setup page open") << "inner page" << 0 << 1 << "Back" << 1 << false;
    QTest::newRow("echo scope shown") << "scope" << 0 << 1 << "Back" << 0 << false;
    QTest::newRow("inner menu stack, first press") << "inner stack" << 0 << 1 << "Back" << 0 << false;
    QTest::newRow("inner menu stack, second press") << "inner stack twice" << 0 << 0 << "Back" << 0 << false;
}

void TestMainWindow::configButton()
{
    QFETCH(QString, situation);
    QFETCH(int, screen);
    QFETCH(int, setupSystem);
    QFETCH(QString, configText);
    QFETCH(int, backRequests);
    QFETCH(bool, headerButtonsShown);

    auto* setup = FOUND(f->widget<SetupScreens>("setup_screens"));
    QStackedWidget* esStack = FOUND(f->stack("stacked_es_setup"));
    auto* menu = FOUND(f->widget<SystemMenuWidgetContainer>("system_select_widget"));
    if (situation != "runtime")
        f->shortPressConfig();
    if (situation == "inner page" || situation == "scope" || situation.startsWith("inner stack"))
        FOUND(f->button("es_kx70_setup_btn"))->click();
    if (situation == "inner page")
        f->window.setInnerSetupPageOpen(true);
    if (situation == "scope") {
        // The diagnostics page keeps its scope hidden until the operator opens it.
        f->window.getEchoScopeWidget()->show();
        emit f->window.getEchoScopeWidget()->scopeDisplayed(true);
    }
    QStackedWidget inner;
    for (int i = 0; i < 3; ++i)
        inner.addWidget(new QWidget);
    if (situation.startsWith("inner stack")) {
        inner.setCurrentIndex(2);
        emit setup->sigEnteredInnerMenu(&inner);
        menu->selectSystem(5);
    }
    if (situation == "inner stack twice")
        f->shortPressConfig();
    const int scopeHidesBefore = f->window.getEchoScopeWidget()->isHidden();

    QSignalSpy back(&f->window, &BaseScreen::configButtonClicked);
    QSignalSpy rightTitles(setup, &SetupScreens::signalRightTitleLabelText);
    if (situation == "hold") {
        QTest::mousePress(FOUND(f->button("config_button")), Qt::LeftButton);
        expire(FOUND(f->timer("config_hold_timer")));
        QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 1);
        FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(1);
        QTest::mouseRelease(FOUND(f->button("config_button")), Qt::LeftButton);
    } else {
        f->shortPressConfig();
    }

    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), screen);
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), setupSystem);
    QCOMPARE(FOUND(f->button("config_button"))->text(), configText);
    QCOMPARE(back.count(), backRequests);
    QCOMPARE(FOUND(f->button("unit_button"))->isVisible(), headerButtonsShown);
    QCOMPARE(FOUND(f->button("transducer_button"))->isVisible(), headerButtonsShown);
    QCOMPARE(FOUND(f->timer("inactivity_timer"))->isActive(), screen == 0);
    if (screen == 0) {
        QCOMPARE(FOUND(f->timer("inactivity_timer"))->interval(), 120000);
        QCOMPARE(FOUND(f->stack("stacked_setup_menus"))->currentIndex(), 0);
    } else {
        QCOMPARE(f->text("title_label_left"), QString("HDX200 EchoSounder"));
    }
    if (situation == "runtime")
        QCOMPARE(f->text("title_label_right"), QString("ES System Setup"));
    if (situation == "scope") {
        QVERIFY(!scopeHidesBefore);
        QVERIFY(f->window.getEchoScopeWidget()->isHidden());
        QCOMPARE(esStack->currentWidget()->objectName(), QString("page_es_kx70_setup"));
    }
    if (situation == "inner stack")
        QCOMPARE(inner.currentIndex(), 0);
    if (situation == "inner stack twice") {
        QCOMPARE(f->text("title_label_right"), QString("ES System Setup"));
        QCOMPARE(menu->getSelectedSystem(), 0);
    }
}

void TestMainWindow::inactivityReturn()
{
    f->shortPressConfig();
    QTimer* inactivity = FOUND(f->timer("inactivity_timer"));
    QVERIFY(inactivity->isActive());
    // Most of the two minutes have gone; a press anywhere, also on a label, gives them all back.
    runDown(inactivity, 5000);
    QVERIFY(inactivity->remainingTime() <= 5000);
    QTest::mousePress(FOUND(f->widget("clock_label")), Qt::LeftButton);
    QVERIFY(inactivity->isActive());
    QVERIFY2(inactivity->remainingTime() > 110000, qPrintable(QString::number(inactivity->remainingTime())));
    QCOMPARE(inactivity->interval(), 120000);
    QTest::mouseRelease(FOUND(f->widget("clock_label")), Qt::LeftButton);

    f->window.setInnerSetupPageOpen(true);
    QSignalSpy back(&f->window, &BaseScreen::configButtonClicked);
    expire(inactivity);
    QCOMPARE(back.count(), 1);
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 1);
    QVERIFY(!inactivity->isActive());
}

void TestMainWindow::clock_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("system clock") << "plain" << "05 04 " << "05:04 ";
    QTest::newRow("local offset in use") << "local" << "07 04 LOC" << "07:04 LOC";
    QTest::newRow("UTC correction in use") << "utc" << "05 04 <i>UTC</i>" << "05:04 <i>UTC</i>";
    QTest::newRow("no valid time") << "invalid" << "" << "  :  ";
}

void TestMainWindow::clock()
{
    QFETCH(QString, base);
    QFETCH(QString, first);
    QFETCH(QString, second);
    setUtcToLocalOffsetValid(false);
    setUtcCorrectionValid(false);
    setSystemUtcClock(base == "invalid" ? &noTime : &fixedUtc);
    if (base == "local") {
        setUtcToLocalOffsetSeconds(7200);
        setUtcToLocalOffsetValid(true);
    }
    setUtcCorrectionValid(base == "utc");
    // A window of its own whose clock has not ticked yet; its ticks are driven here.
    MainWindow fresh;
    QTimer* ticks = FOUND(fresh.timer("clock_timer"));
    QVERIFY(ticks->isActive());
    QCOMPARE(ticks->interval(), 2000);
    ticks->stop();

    fresh.window.repaintClockLabel();
    QCOMPARE(fresh.text("clock_label"), first);
    fresh.window.repaintClockLabel();
    QCOMPARE(fresh.text("clock_label"), second);
    fresh.window.repaintClockLabel();
    QCOMPARE(fresh.text("clock_label"), first);

    setUtcToLocalOffsetValid(false);
    setUtcCorrectionValid(false);
    setSystemUtcClock(nullptr);
}

void TestMainWindow::depthUnitButton()
{
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    options->setScalesDepth(0);
    QPushButton* unit = FOUND(f->button("unit_button"));
    QTest::mouseClick(unit, Qt::LeftButton);
    QVERIFY(!unit->isEnabled());
    QCOMPARE(options->ScalesDepth(), 1);
    QCOMPARE(FOUND(f->timer("unit_button_timer"))->interval(), 1500);
    expire(FOUND(f->timer("unit_button_timer")));
    QVERIFY(unit->isEnabled());
    f->window.unitChanged("ft");
    QCOMPARE(unit->text(), QString("ft"));
    options->setScalesDepth(0);
}

// Units received in a burst: the first is shown at once, the last one when the frame ends; one equal to what
// is shown costs no paint and starts no frame.
void TestMainWindow::depthUnitFollowsTheFrame()
{
    QPushButton* unit = FOUND(f->button("unit_button"));
    QTimer* frame = FOUND(f->timer("unitFrameTimer"));
    QCOMPARE(frame->interval(), 40);
    // Frames end only when the test ends them, however long the event loop takes.
    frame->setInterval(24 * 3600 * 1000);
    const auto frameBack = qScopeGuard([frame] { frame->setInterval(40); });
    QCOMPARE(unit->text(), QString("m"));
    // The button lets the echogram show through: held still, the echogram's own repaints are not counted.
    const SiblingsHeldStill echogramStill(unit);
    QCoreApplication::processEvents();
    PaintCounter counted(unit);

    QStringList shown;
    for (const char* received : {"ft", "m", "ft", "m", "ft"}) {
        f->window.unitChanged(received);
        QCoreApplication::processEvents();
        shown << unit->text();
    }
    QCOMPARE(shown, QStringList({"ft", "ft", "ft", "ft", "ft"}));
    QCOMPARE(counted.paints, 1);
    f->window.unitChanged("m");
    expire(frame);
    QCoreApplication::processEvents();
    QCOMPARE(unit->text(), QString("m"));
    QCOMPARE(counted.paints, 2);

    // The frame after ends with nothing held back; the same unit again and again changes nothing.
    expire(frame);
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        f->window.unitChanged("m");
        QCoreApplication::processEvents();
    }
    QCOMPARE(counted.paints, 2);
    QVERIFY(!frame->isActive());

    // Changed and changed back within a frame: shown at once, back at the frame's end.
    f->window.unitChanged("ft");
    f->window.unitChanged("m");
    QCoreApplication::processEvents();
    QCOMPARE(unit->text(), QString("ft"));
    expire(frame);
    QCoreApplication::processEvents();
    QCOMPARE(unit->text(), QString("m"));
    QCOMPARE(counted.paints, 4);
}

void TestMainWindow::snrCalibration()
{
    QList<ESRuntimeScreenSetup*> pages = {pageSetup("A"), pageSetup("B"), pageSetup("C")};
    const QList<int> references = {1, 2, 1};
    for (int i = 0; i < 3; ++i)
        pages[i]->setDepthValue(references[i]);
    QList<QSharedPointer<QSignalSpy>> changes;
    for (ESRuntimeScreenSetup* page : pages)
        changes << QSharedPointer<QSignalSpy>::create(page, &ESRuntimeScreenSetup::DepthValueChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    const QStringList filesBefore = savedFiles();
    SnrCalibrationSetup* calibration = ESDataClass::instance()->getSetup()->getSnrCalibSetup();
    f->shortPressConfig();

    calibration->setStatus(1);
    endCalibrationFrames(f->window);
    QWidget* wizard = FOUND(f->widget("snr_calibration_widget"));
    QVERIFY(wizard->isVisible());
    const QObjectList order = FOUND(f->widget("custom_layout"))->children();
    QCOMPARE(order.indexOf(wizard) + 1, order.indexOf(FOUND(f->widget("brightness_widget"))));
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 1);
    QCOMPARE(FOUND(f->stack("stacked_ES_runtime"))->currentIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages[i]->getDepthValue(), 0);
        QCOMPARE(changes[i]->count(), 1);
        QCOMPARE(changes[i]->at(0).at(0).toInt(), 0);
    }

    calibration->setStatus(2);
    endCalibrationFrames(f->window);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(changes[i]->count(), 1);

    calibration->setStatus(0);
    endCalibrationFrames(f->window);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages[i]->getDepthValue(), references[i]);
        QCOMPARE(changes[i]->count(), 2);
    }
    QVERIFY(wizard->isHidden());
    calibration->setStatus(0);
    endCalibrationFrames(f->window);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(changes[i]->count(), 2);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(savedFiles(), filesBefore);
}

void TestMainWindow::directNavigation()
{
    QMetaObject::invokeMethod(&f->window, "navigateDirect", Q_ARG(QString, "page_es_kx70_setup"));
    QCOMPARE(FOUND(f->stack("stacked_es_setup"))->currentWidget()->objectName(), QString("page_es_kx70_setup"));
    QCOMPARE(FOUND(f->setupSystems())->currentWidget()->objectName(), QString("page_ES"));
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);

    QTest::ignoreMessage(QtDebugMsg, "navigateDirect: no widget named page_nowhere");
    QMetaObject::invokeMethod(&f->window, "navigateDirect", Q_ARG(QString, "page_nowhere"));
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);
    QCOMPARE(FOUND(f->stack("stacked_es_setup"))->currentWidget()->objectName(), QString("page_es_kx70_setup"));

    FOUND(f->window.findChild<AlarmWidget*>())->navigateToDiagnosticSetup();
    QVERIFY(FOUND(f->button("unit_button"))->isHidden());
    QCOMPARE(FOUND(f->stack("stacked_es_setup"))->currentWidget()->objectName(), QString("page_es_diagnostics_setup"));
    QCOMPARE(f->text("title_label_right"), QString("ES Diagnostics Setup"));
}

void TestMainWindow::titles()
{
    auto* setup = FOUND(f->widget<SetupScreens>("setup_screens"));
    auto* runtime = f->window.getRuntimeScreens();
    emit setup->signalRightTitleLabelText("from setup while hidden");
    QCOMPARE(f->text("title_label_right"), QString("Fwd /50 kHz"));
    emit runtime->signalRightTitleLabelText("Fwd/50 Khz");
    QCOMPARE(f->text("title_label_right"), QString("Fwd/50 Khz"));
    emit setup->signalLeftTitleLabelText("DBT: 12.3 m");
    QCOMPARE(f->text("title_label_left"), QString("DBT: 12.3 m"));

    f->shortPressConfig();
    emit runtime->signalRightTitleLabelText("from runtime while hidden");
    QCOMPARE(f->text("title_label_right"), QString("ES System Setup"));
    emit setup->signalRightTitleLabelText("ES Alert Setup");
    QCOMPARE(f->text("title_label_right"), QString("ES Alert Setup"));
}

void TestMainWindow::warningMessageIsPlainText()
{
    f->window.showWarningMessage("<b>CU: 1.0</b>");
    auto* warning = FOUND(f->widget<QLabel>("warning_message_label"));
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(), QString("<b>CU: 1.0</b>"));
    QCOMPARE(warning->textFormat(), Qt::PlainText);
    const QObjectList order = FOUND(f->widget("custom_layout"))->children();
    QVERIFY(order.indexOf(warning) < order.indexOf(FOUND(f->widget("brightness_widget"))));
    QVERIFY(order.indexOf(warning) > order.indexOf(FOUND(f->widget("stacked_basescreen"))));
    f->window.hideWarningMessage();
    QVERIFY(warning->isHidden());
}

void TestMainWindow::touchBeep_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("beeps");
    QTest::newRow("config button") << "config" << 1;
    QTest::newRow("runtime page") << "runtime page" << 1;
    QTest::newRow("label") << "label" << 0;
    QTest::newRow("key of the text entry keyboard") << "entry key" << 1;
    QTest::newRow("key of the login pad") << "login key" << 1;
}

void TestMainWindow::touchBeep()
{
    QFETCH(QString, target);
    QFETCH(int, beeps);
    QSignalSpy beep(&f->window, &BaseScreen::buzzerTouchBeep);
    QSignalSpy clicked(FOUND(f->button("config_button")), &QPushButton::clicked);
    if (target == "config") {
        QTest::mouseClick(FOUND(f->button("config_button")), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    } else if (target == "runtime page") {
        QTest::mousePress(FOUND(f->window.findChild<RuntimeWidgetES*>()), Qt::LeftButton, {}, QPoint(300, 200));
    } else if (target == "label") {
        QTest::mousePress(FOUND(f->widget("clock_label")), Qt::LeftButton);
    } else {
        QWidget* layout = FOUND(f->widget("custom_layout"));
        QVirtualKeyboard* keyboard = target == "entry key" ? FOUND(layout->findChild<KeyBoardScreen*>())->getKeyboard()
                                                           : FOUND(layout->findChild<PasswordWidget*>())->getKeyboard();
        emit keyboard->keyPressed(KeyEventInfo());
    }
    QCOMPARE(beep.count(), beeps);
}

void TestMainWindow::brightness_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("128 to 0") << 128 << 0 << 210 << true;
    QTest::newRow("0 to 13") << 0 << 13 << 155 << true;
    QTest::newRow("13 to 45") << 13 << 45 << 21 << true;
    QTest::newRow("49, the last dimmed level") << 128 << 49 << 4 << true;
    QTest::newRow("45 to 128 clears the overlay") << 45 << 128 << 0 << true;
    QTest::newRow("128 to 255 leaves the overlay") << 128 << 255 << 0 << false;
}

void TestMainWindow::brightness()
{
    QFETCH(int, before);
    QFETCH(int, level);
    QFETCH(int, alpha);
    QFETCH(bool, rewritten);
    f->window.setCurrentBrightness(before, false);
    int styleEvents = 0;
    struct StyleCounter : QObject {
        int* count;
        explicit StyleCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::StyleChange)
                ++*count;
            return false;
        }
    } counter(&styleEvents);
    FOUND(f->widget("brightness_widget"))->installEventFilter(&counter);
    QSignalSpy applied(&f->window, &BaseScreen::brightnessChanged);

    f->window.setCurrentBrightness(level, false);
    QCOMPARE(f->overlaySheet(), overlayStyle(alpha));
    QCOMPARE(styleEvents > 0, rewritten);
    QCOMPARE(f->dimming.brightness(), level);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), level);
    QCOMPARE(f->window.getCurrentBrightness(), double(level));
}

void TestMainWindow::overlayDarkensWhite()
{
    f->window.setCurrentBrightness(0, false);
    QWidget* overlay = FOUND(f->widget("brightness_widget"));
    QImage image(overlay->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QColor pixel = image.pixelColor(400, 240);
    QVERIFY2(qAbs(pixel.red() - 45) <= 1 && qAbs(pixel.green() - 45) <= 1 && qAbs(pixel.blue() - 45) <= 1,
             qPrintable(pixel.name()));
}

// An alert lifts a normal level below the minimum to the minimum, under the standby cover too; when it
// clears, the level in force comes back: the normal one, or the standby one while the cover is up.
void TestMainWindow::alarmMinimum_data()
{
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("standby"); // -1: no standby cover
    QTest::addColumn<QList<int>>("applied");
    QTest::addColumn<int>("alphaAfter"); // -1: the overlay as before the alert
    QTest::newRow("normal 12") << 12 << -1 << QList<int>{20, 12} << 159;
    QTest::newRow("normal 128") << 128 << -1 << QList<int>{} << -1;
    QTest::newRow("normal 10, standby 13") << 10 << 13 << QList<int>{20, 13} << 155;
    QTest::newRow("normal 10, standby 40") << 10 << 40 << QList<int>{20, 40} << 42;
    QTest::newRow("normal 128, standby 13") << 128 << 13 << QList<int>{} << -1;
}

void TestMainWindow::alarmMinimum()
{
    QFETCH(int, normal);
    QFETCH(int, standby);
    QFETCH(QList<int>, applied);
    QFETCH(int, alphaAfter);
    auto* panel = FOUND(f->window.findChild<AlarmWidget*>());
    f->window.setCurrentBrightness(normal, false);
    if (standby >= 0) {
        f->window.setStandbyMode(true);
        f->window.setCurrentBrightness(standby, false);
    }
    const QString sheetBefore = f->overlaySheet();
    QSignalSpy changes(&f->window, &BaseScreen::brightnessChanged);

    emit panel->changeDisplayDimming(true);
    if (!applied.isEmpty())
        QCOMPARE(f->overlaySheet(), overlayStyle(126));
    emit panel->changeDisplayDimming(false);

    QList<int> levels;
    for (const QList<QVariant>& change : changes)
        levels << change.at(0).toInt();
    QCOMPARE(levels, applied);
    QCOMPARE(f->overlaySheet(), alphaAfter < 0 ? sheetBefore : overlayStyle(alphaAfter));
    if (!applied.isEmpty())
        QCOMPARE(f->dimming.brightness(), applied.last());
}

void TestMainWindow::raiseToAlarmLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("applied");
    QTest::addColumn<int>("reported");
    QTest::newRow("below the minimum") << 5 << 20 << 7;
    QTest::newRow("at the minimum") << 20 << -1 << -1;
}

void TestMainWindow::raiseToAlarmLevel()
{
    QFETCH(int, level);
    QFETCH(int, applied);
    QFETCH(int, reported);
    f->window.setCurrentBrightness(level, false);
    QSignalSpy changes(&f->window, &BaseScreen::brightnessChanged);
    QSignalSpy manual(&f->window, &BaseScreen::brightnessManuallyChangedToAlarmLevel);
    f->window.raiseBrightnessToAlarmLevel();
    QCOMPARE(changes.count(), applied < 0 ? 0 : 1);
    QCOMPARE(manual.count(), reported < 0 ? 0 : 1);
    if (applied >= 0) {
        QCOMPARE(changes.at(0).at(0).toInt(), applied);
        QCOMPARE(manual.at(0).at(0).toInt(), reported);
    }
}

// Whether the window is resized once shown or before it is first shown, the keyboard screen and the login pad
// cover exactly the window, with their keyboards inside it, and the alert panel keeps its share of the window; the
// standby cover of a window in standby covers exactly the window too.
void TestMainWindow::resize_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<bool>("standby");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("panel");
    QTest::newRow("shown, then 1024x600") << true << false << QSize(1024, 600) << QRect(307, 0, 460, 240);
    QTest::newRow("1280x768, then shown") << false << false << QSize(1280, 768) << QRect(384, 0, 576, 307);
    QTest::newRow("in standby, 1280x768, then shown") << false << true << QSize(1280, 768) << QRect(384, 0, 576, 307);
}

void TestMainWindow::resize()
{
    QFETCH(bool, shownFirst);
    QFETCH(bool, standby);
    QFETCH(QSize, size);
    QFETCH(QRect, panel);
    // Another size for a window of its own (see ownWindowFunctions).
    MainWindow own;
    // The layout's scale factors are the program's, and windows use them while they are built: the design
    // size back at the end, for the windows built after this one.
    struct DesignSizeBack {
        BaseScreen& window;
        ~DesignSizeBack() { window.resize(800, 480); }
    } designSizeBack{own.window};
    if (shownFirst)
        own.show();
    if (standby)
        own.window.setStandbyMode(true);
    own.window.resize(size);
    if (!shownFirst)
        own.show();
    QCOMPARE(own.window.size(), size);
    QWidget* layout = FOUND(own.widget("custom_layout"));
    const QRect whole(QPoint(0, 0), size);
    if (standby) {
        QWidget* cover = FOUND(own.widget("standby_button"));
        QCOMPARE(QRect(cover->mapTo(&own.window, QPoint(0, 0)), cover->size()), whole);
        own.window.setStandbyMode(false);
    }
    QWidget* keyboardScreen = FOUND(layout->findChild<KeyBoardScreen*>());
    QWidget* pad = FOUND(layout->findChild<PasswordWidget*>());
    for (QWidget* screen : {keyboardScreen, pad}) {
        screen->show();
        screen->raise();
        QCOMPARE(QRect(screen->mapTo(&own.window, QPoint(0, 0)), screen->size()), whole);
        auto* keyboard = FOUND(screen->findChild<QVirtualKeyboard*>());
        const QRect keys(keyboard->mapTo(&own.window, QPoint(0, 0)), keyboard->size());
        QVERIFY2(whole.contains(keys), qPrintable(QString("%1: keyboard at %2,%3 %4x%5")
                                                     .arg(screen->metaObject()->className())
                                                     .arg(keys.x()).arg(keys.y()).arg(keys.width())
                                                     .arg(keys.height())));
        screen->hide();
    }
    auto* alarms = FOUND(layout->findChild<AlarmWidget*>());
    QCOMPARE(alarms->minimumSize(), panel.size());
    QCOMPARE(alarms->maximumSize(), panel.size());
    QCOMPARE(alarms->pos(), panel.topLeft());
}

void TestMainWindow::standbyCover()
{
    f->window.setCurrentBrightness(12, false);
    emit FOUND(f->window.findChild<AlarmWidget*>())->changeDisplayDimming(true);
    QSignalSpy applied(&f->window, &BaseScreen::brightnessChanged);
    f->window.setStandbyMode(true);

    auto* cover = NAMED_CHILD(QPushButton, &f->window, "standby_button");
    QCOMPARE(cover->size(), QSize(800, 480));
    QCOMPARE(cover->focusPolicy(), Qt::NoFocus);
    QCOMPARE(cover->text(), QString("STANDBY\n(press and hold\nto activate)"));
    QCOMPARE(cover->font().pixelSize(), 85);
    QCOMPARE(cover->styleSheet(), QString("QPushButton{ background: black; border: transparent; text-align: center; "
                                          "color: rgb(40, 40, 40);}"));
    const QObjectList order = FOUND(f->widget("custom_layout"))->children();
    QCOMPARE(order.indexOf(cover) + 1, order.indexOf(FOUND(f->widget("brightness_widget"))));
    QCOMPARE(order.last(), static_cast<QObject*>(FOUND(f->widget("brightness_widget"))));
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 13);
    QCOMPARE(f->dimming.brightness(), 13);
    QImage image(cover->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    cover->render(&image);
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::black));

    f->window.setStandbyMode(true);
    QCOMPARE(f->window.findChildren<QPushButton*>("standby_button").size(), 1);
    QCOMPARE(applied.count(), 1);
}

void TestMainWindow::standbyTapShowsLevelSlider()
{
    f->window.setStandbyMode(true);
    f->window.setCurrentBrightness(0, false);
    QCOMPARE(f->window.getCurrentBrightness(), 0.0);
    auto* cover = NAMED_CHILD(QPushButton, &f->window, "standby_button");
    QTimer* hold = FOUND(f->timer("standby_hold_timer"));
    QSignalSpy wake(&f->window, &BaseScreen::systemWakeUpSignal);
    QSignalSpy applied(&f->window, &BaseScreen::brightnessChanged);

    QTest::mousePress(cover, Qt::LeftButton);
    QVERIFY(hold->isActive());
    QTest::mouseRelease(cover, Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 8);
    QCOMPARE(f->window.getCurrentBrightness(), 8.0);
    QWidget* holder = FOUND(f->widget("standby_dimming_slider_holder"));
    QVERIFY(holder->isVisible());
    const QObjectList order = FOUND(f->widget("custom_layout"))->children();
    QCOMPARE(order.indexOf(holder) + 1, order.indexOf(FOUND(f->widget("brightness_widget"))));

    expire(hold);
    QCOMPARE(wake.count(), 0);
    QVERIFY(holder->isVisible());
}

void TestMainWindow::standbyHoldWakesUp()
{
    f->window.setCurrentBrightness(128, false);
    f->window.setStandbyMode(true);
    QPointer<QPushButton> cover = NAMED_CHILD(QPushButton, &f->window, "standby_button");
    QPointer<QTimer> hold = FOUND(f->timer("standby_hold_timer"));
    QSignalSpy wake(&f->window, &BaseScreen::systemWakeUpSignal);
    QSignalSpy applied(&f->window, &BaseScreen::brightnessChanged);
    // As the central object answers: it leaves standby at once (for this function only).
    QObject central;
    connect(&f->window, &BaseScreen::systemWakeUpSignal, &central, [this] { f->window.setStandbyMode(false); });

    QTest::mousePress(cover, Qt::LeftButton);
    expire(hold);
    QCOMPARE(wake.count(), 1);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 128);
    QCOMPARE(f->overlaySheet(), overlayStyle(0));
    QVERIFY(!f->window.findChild<QPushButton*>("standby_button", Qt::FindChildrenRecursively)
             || f->window.findChild<QPushButton*>("standby_button")->isHidden());
    QVERIFY(cover);
    QTest::mouseRelease(cover, Qt::LeftButton);
    QCOMPARE(wake.count(), 1);
    QCOMPARE(applied.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!cover);
    QVERIFY(!hold);
}

void TestMainWindow::standbyHoldWithSliderShown()
{
    f->window.setStandbyMode(true);
    auto* cover = NAMED_CHILD(QPushButton, &f->window, "standby_button");
    QSignalSpy wake(&f->window, &BaseScreen::systemWakeUpSignal);
    QTest::mouseClick(cover, Qt::LeftButton);
    QVERIFY(FOUND(f->widget("standby_dimming_slider_holder"))->isVisible());
    expire(FOUND(f->timer("standby_hold_timer")));
    QTest::mousePress(cover, Qt::LeftButton);
    expire(FOUND(f->timer("standby_hold_timer")));
    QTest::mouseRelease(cover, Qt::LeftButton);
    QCOMPARE(wake.count(), 0);
}

// Each standby makes a new cover, painted from the rendering of the first: it looks as a push button of the
// same make painting itself, also after a change of theme, and pressed.
void TestMainWindow::standbyCoverLooks_data()
{
    QTest::addColumn<int>("standbysBefore");
    QTest::addColumn<bool>("themeChanged");
    QTest::addColumn<bool>("down");
    QTest::newRow("first cover") << 0 << false << false;
    QTest::newRow("third cover") << 2 << false << false;
    QTest::newRow("after a change of theme") << 1 << true << false;
    QTest::newRow("held down") << 1 << false << true;
}

void TestMainWindow::standbyCoverLooks()
{
    QFETCH(int, standbysBefore);
    QFETCH(bool, themeChanged);
    QFETCH(bool, down);
    for (int i = 0; i < standbysBefore; ++i) {
        f->window.setStandbyMode(true);
        QVERIFY(f->window.grab().size().isValid());
        f->window.setStandbyMode(false);
    }
    if (themeChanged)
        ThemeColorSingleton::instance()->setColor(theme == Green ? Yellow : Green);
    f->window.setStandbyMode(true);
    auto* cover = NAMED_CHILD(QPushButton, &f->window, "standby_button");
    cover->setDown(down);

    QCOMPARE(cover->parentWidget(), FOUND(f->widget("custom_layout")));
    const QImage expected = standbyCoverAsMade(cover);
    const QImage shown = renderedOnWhite(cover);
    // Qt's own paints of the large text differ by a level of grey at some edge pixels from one time to another.
    const int largestDifference = largestColourDifference(shown, expected);
    QVERIFY2(largestDifference >= 0 && largestDifference <= 2, qPrintable(QString::number(largestDifference)));
    QVERIFY(cover->testAttribute(Qt::WA_OpaquePaintEvent));
    // Black with the dark grey text.
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::black));
    int textPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            textPixels += shown.pixelColor(x, y) == QColor(40, 40, 40);
    QVERIFY2(textPixels > 1000, qPrintable(QString::number(textPixels)));
    cover->setDown(false);
}

// In standby the window's repaints paint the cover and the overlay, not the screens beneath; after wake-up the
// screens are painted again and no cover is left.
void TestMainWindow::standbyRepaintStopsAtCover()
{
    QWidget* screens = FOUND(f->widget("stacked_basescreen"));
    QVERIFY(screens->isVisible());
    f->window.setStandbyMode(true);
    QPointer<QPushButton> cover = NAMED_CHILD(QPushButton, &f->window, "standby_button");
    PaintCounter beneath(screens);
    PaintCounter covering(cover);
    PaintCounter overlay(FOUND(f->widget("brightness_widget")));
    f->window.repaint();
    QCOMPARE(beneath.paints, 0);
    QCOMPARE(covering.paints, 1);
    QCOMPARE(overlay.paints, 1);

    f->window.setStandbyMode(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!cover);
    f->window.repaint();
    QCOMPARE(beneath.paints, 1);
    QVERIFY(!f->window.findChild<QPushButton*>("standby_button"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
