#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "../screens/MainWindowFixture.h"
#include "ControlUnitFixtures.h"
#include "ImageSamples.h"
#include "PaintedTexts.h"
#include "ScreenChecks.h"
#include "SetupScreenPaths.h"
#include "alerts/AlarmWidget.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ES_Alerts.h"
#include "data/RemoteDimmingSetup.h"
#include "data/SerializableAlertInfo.h"
#include "widgets/CustomDialog.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/ThemeColorSingleton.h"

// A tour of the main window as the crew sees it: built as the central object builds it (the data root from
// its files in the working folder, its alert table, the theme applied as at start once the window is shown)
// with an alarm and a warning active, at both supported display sizes (one window per size, the themes
// switched in it). Every screen the setup menu reaches, the login pad, the expanded alert panel and the
// simulation strip are opened by their buttons as the crew opens them; on each, every visible text must show
// whole in its own rectangle, no widget stacked above may paint over it, every text a widget paints itself
// must lie within the room it is painted in, and the white backgrounds must be painted.
class TestScreenTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tour_data();
    void tour();

private:
    void buildWindow(const QSize& size);
    void backToMenu();
    void answerMessage();
    QStringList whiteBackground(const QImage& image, const QWidget* widget);
    struct Window {
        DimmingController dimming;
        BaseScreen window{ESDataClass::instance()->alerts, &dimming};
    };
    QScopedPointer<Window> f;
};

namespace {
// What the tour opens beyond the setup screens.
const QString loginPad = "login_pad";
const QString alertPanel = "alert_panel_expanded";
const QString simulationStrip = "simulation_strip";
const QString echoScope = "diagnostics_echo_scope";

void setAlert(int index, int priority, int state, const QString& text)
{
    SerializableAlertInfo* entry = ESDataClass::instance()->alerts->alertList().at(index);
    entry->setAlertPriority(priority);
    entry->setAlertState(state);
    entry->setAlertText(text);
}
} // namespace

void TestScreenTour::initTestCase()
{
    fixScreenClock();
}

void TestScreenTour::cleanupTestCase()
{
    f.reset();
}

// As the program starts: the window built and initialised, shown, the dimming setup's preset and palette
// emitted once more, then the window takes the screen's size (as a maximised window does).
void TestScreenTour::buildWindow(const QSize& size)
{
    f.reset();
    f.reset(new Window);
    f->window.initialize();
    f->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->window));
    RemoteDimmingSetup* dimming = ESDataClass::instance()->getLocalSetup()->getDimmingSetup();
    emit dimming->DimmingPresetChanged(dimming->getDimmingPreset());
    emit dimming->ColorPaletteChanged(dimming->getColorPalette());
    f->window.resize(size);
    QCOMPARE(f->window.size(), size);
    // An alarm and a warning, neither acknowledged.
    setAlert(0, 0, 0, "Shallow Water");
    setAlert(1, 1, 0, "Deep Water");
    emit ESDataClass::instance()->alerts->dataReceivedFromCommunication();
}

// Back from any screen to the setup menu's start page, as the operator goes: by the config button.
void TestScreenTour::backToMenu()
{
    QStackedWidget* systems = named<QStackedWidget>(named(&f->window, "setup_screens"), "stacked_systems");
    QStackedWidget* base = named<QStackedWidget>(&f->window, "stacked_basescreen");
    QPushButton* config = named<QPushButton>(&f->window, "config_button");
    answerMessage();
    const auto shortPress = [config] {
        QTest::mousePress(config, Qt::LeftButton);
        QTest::mouseRelease(config, Qt::LeftButton);
    };
    for (int press = 0; press < 4 && systems->currentIndex() != 0; ++press)
        shortPress();
    QCOMPARE(systems->currentIndex(), 0);
    if (base->currentIndex() != 0)
        shortPress();
    QCOMPARE(base->currentIndex(), 0);
}

// A message a screen put up is answered as the crew answers it: once its buttons take touches, by the button
// it shows.
void TestScreenTour::answerMessage()
{
    QWidget* dialog = f->window.getCustomDialog();
    if (!dialog || !dialog->isVisible())
        return;
    expire(named<QTimer>(dialog, "button_disable_timer"));
    for (const char* name : {"cancel_btn", "ok_btn"}) {
        QPushButton* button = named<QPushButton>(dialog, name);
        if (button->isVisible()) {
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
    }
    QVERIFY(!dialog->isVisible());
}

// Where the widget's own background shows (no visible child over it) and the grab is not white.
QStringList TestScreenTour::whiteBackground(const QImage& image, const QWidget* widget)
{
    QRegion background(visibleArea(&f->window, widget));
    for (const QWidget* below : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (below->isVisibleTo(&f->window))
            background -= visibleArea(&f->window, below);
    int wrong = 0;
    QPoint first;
    for (const QRect& rect : background) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (!colourNear(image.pixelColor(x, y), Qt::white, 2) && wrong++ == 0)
                    first = QPoint(x, y);
    }
    if (wrong == 0)
        return {};
    return {QString("%1: background not white at %2 pixels, first at %3,%4: %5")
                .arg(widgetCheckName(widget))
                .arg(wrong)
                .arg(first.x())
                .arg(first.y())
                .arg(rgbText(image.pixelColor(first)))};
}

void TestScreenTour::tour_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QString>("extra");
    QList<SetupScreenPath> screens = setupScreenPaths();
    screens << SetupScreenPath{echoScope,
                               {"es_diagnostics_setup_btn", "page_scope_btn"},
                               "echo_scope_widget"}
            << SetupScreenPath{loginPad, {"es_alert_setup_btn"}, "page_es_alert_setup"}
            << SetupScreenPath{alertPanel, {}, "runtime_screens"}
            << SetupScreenPath{simulationStrip, {}, "runtime_screens"};
    // Each screen once per size, the themes taking turns from screen to screen (shifted between the sizes), so
    // that every theme is seen on several screens at each size; every screen's texts are checked in every
    // theme by the screen-text test.
    const QStringList themes = themeNames();
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (int index = 0; index < screens.size(); ++index) {
            const int theme = (index + (size.width() == 800 ? 0 : 3)) % themes.size();
            const SetupScreenPath& screen = screens[index];
            QTest::newRow(qPrintable(QString("%1x%2_%3_%4")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(themes[theme], screen.name)))
                << size << theme << screen.buttons << screen.shows
                << (QStringList{loginPad, alertPanel, simulationStrip, echoScope}.contains(screen.name) ? screen.name
                                                                                                   : QString());
        }
}

void TestScreenTour::tour()
{
    QFETCH(QSize, size);
    QFETCH(int, theme);
    QFETCH(QStringList, path);
    QFETCH(QString, shows);
    QFETCH(QString, extra);
    if (!f || f->window.size() != size)
        buildWindow(size);
    if (QTest::currentTestFailed())
        return;
    if (ThemeColorSingleton::instance()->getColorEnum() != enum_ColorPalette(theme))
        ThemeColorSingleton::instance()->setColor(enum_ColorPalette(theme));
    backToMenu();
    for (const QString& name : path) {
        QPushButton* next = named<QPushButton>(&f->window, name);
        QVERIFY(next);
        QVERIFY2(next->isVisible(), qPrintable(name + " is not shown"));
        next->click();
    }
    QStringList faults;
    // A message the screen put up is read first, then answered; the screen is judged beneath it.
    if (QWidget* dialog = f->window.getCustomDialog(); dialog && dialog->isVisible()) {
        for (const ClippedText& clipped : clippedTexts(dialog))
            faults << "cut in the message: " + clipped.describe();
        answerMessage();
    }
    QWidget* scope = &f->window;
    if (extra == echoScope) {
        // The scope lies over the whole diagnostics screen: the pages beneath are not seen.
        scope = named(&f->window, shows);
    } else if (extra == alertPanel) {
        QTest::mouseClick(named<QPushButton>(&f->window, "config_button"), Qt::LeftButton);
        scope = f->window.findChild<AlarmWidget*>();
        QTest::mouseClick(named<QPushButton>(scope, "indicator_button"), Qt::LeftButton);
    } else if (extra == simulationStrip) {
        QTest::mouseClick(named<QPushButton>(&f->window, "config_button"), Qt::LeftButton);
        f->window.showSimulationControl();
        scope = named(&f->window, "simulation_control_widget");
    } else if (extra == loginPad) {
        PasswordWidget* pad = f->window.getPasswordWidget();
        pad->show();
        pad->raise();
        pad->getKeyboard()->show();
        pad->getKeyboard()->raise();
        scope = pad;
    }
    // Painted once, as the crew member sees it.
    const QImage image = f->window.grab().toImage();
    // Kept in the working folder for review.
    QVERIFY(image.save(QString(QTest::currentDataTag()) + ".png"));
    const QWidget* reached = widgetAt(&f->window, shows);
    if (!reached || !reached->isVisible())
        faults << shows + ": not shown, the screen was not reached";
    for (const ClippedText& clipped : clippedTexts(scope))
        faults << "cut: " + clipped.describe();
    for (const CoveredText& covered : coveredTexts(&f->window, scope))
        faults << covered.describe();
    for (const CutPaintedText& cut : cutPaintedTexts(scope))
        faults << cut.describe();
    // Painted again, the screen changes no font: a text fitted anew at every paint keeps the program busy.
    struct FontChanges : QObject {
        QStringList widgets;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::FontChange && watched->isWidgetType())
                widgets << widgetCheckName(static_cast<QWidget*>(watched));
            return false;
        }
    } changes;
    qApp->installEventFilter(&changes);
    f->window.repaint();
    f->window.repaint();
    qApp->removeEventFilter(&changes);
    if (!changes.widgets.isEmpty())
        faults << "fonts change at every paint: " + changes.widgets.join(", ");
    if (extra == loginPad) {
        if (areaIn(&f->window, scope) != f->window.rect())
            faults << QString("login pad covers %1,%2 %3x%4 of the window")
                          .arg(areaIn(&f->window, scope).x())
                          .arg(areaIn(&f->window, scope).y())
                          .arg(scope->width())
                          .arg(scope->height());
        faults << whiteBackground(image, scope);
        scope->hide();
    } else if (extra == simulationStrip) {
        faults << whiteBackground(image, scope);
        scope->hide();
    } else if (extra == alertPanel) {
        QTest::mouseClick(named<QPushButton>(scope, "exit_button"), Qt::LeftButton);
    }
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
}

QTEST_MAIN(TestScreenTour)
#include "tst_screentour.moc"
