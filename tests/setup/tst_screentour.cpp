#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "EventualWait.h"
#include "../screens/MainWindowFixture.h"
#include "ControlUnitFixtures.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "PaintedTexts.h"
#include "ScreenChecks.h"
#include "SetupScreenPaths.h"
#include "TextEntryOpening.h"
#include "alerts/AlarmWidget.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ES_Alerts.h"
#include "data/RemoteDimmingSetup.h"
#include "data/SerializableAlertInfo.h"
#include "data/ESSetup.h"
#include "data/SnrCalibrationSetup.h"
#include "EchosounderSetupScreenFixture.h"
#include "widgets/NetworkSelectWidget.h"
#include "screens/RuntimeScreens.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "setup/VesselPictures.h"
#include "widgets/OutlinedTextLabel.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "widgets/CustomDialog.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/ThemeColorSingleton.h"

// A tour of the main window as the crew sees it: built as the central object builds it (the data root from its files in
// the working folder, its alert table, every setting shown by its descriptor, the theme applied as at start once the
// window is shown, the delivered vessel pictures) with an alarm and a warning active, so that the collapsed alert panel
// shows both its icons, at both supported display sizes (one window per size, the themes switched in it). Every screen
// the setup menu reaches, the echosounder setup's navigation page, the history graph and table, the login pad, the text
// entry screen (by the junction box's address), the expanded alert panel, the simulation strip, the noise-test results
// window and the SNR calibration window are opened by their buttons or their settings as the crew opens them; the
// runtime pages are shown in turn, the system tiles the window builds (the menu does not reach them in this
// configuration) by their page, and the start-up network choice window on its own. The pointer rests where the last
// touch left it, as on a touch screen, so that the button touched last shows its hover colours. On each screen every
// visible text must show whole in its own rectangle, no widget stacked above (the alert panel's icons included) may
// paint over it, it must stand out from its background by a contrast of at least 3 to 1 on the painted picture, every
// text a widget paints itself must lie within the room it is painted in, and the white backgrounds must be painted. On
// the runtime pages every depth read-out must lie whole on the page, uncovered; the echosounder setup's general and
// transducer pages show the vessel.
// The tour runs once more at each size with the simulation strip shown, as a technician sees the screens: the
// strip lies in a row of its own under the header, over no text, beside the alert images and out of the way of
// the open alert list; the screens below it are shortened by its row.
class TestScreenTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tour_data();
    void tour();
    void networkChoice();

private:
    void buildWindow(const QSize& size);
    void backToMenu();
    void answerMessage();
    void restPointerOn(const QWidget* widget);
    void holdIconsLit();
    QStringList depthReadoutFaults(const QWidget* page);
    QStringList missingVesselPictures(const QImage& image, const QString& shows);
    QStringList whiteBackground(const QImage& image, const QWidget* widget);
    const QWidget* stripAbove(const QWidget* widget) const;
    struct Window {
        DimmingController dimming;
        BaseScreen window{ESDataClass::instance()->alerts, &dimming};
    };
    QScopedPointer<Window> f;
};

namespace {
// What the tour opens beyond the setup screens.
const QString loginPad = "login_pad";
const QString textEntry = "text_entry";
const QString alertPanel = "alert_panel_expanded";
const QString simulationStrip = "simulation_strip";
const QString echoScope = "diagnostics_echo_scope";
const QString testResults = "diagnostics_test_results";
const QString snrCalibration = "snr_calibration";
const QString systemTiles = "system_tiles";
const QString runtimePage = "runtime_page";

void setAlert(int index, int priority, int state, const QString& text)
{
    SerializableAlertInfo* entry = ESDataClass::instance()->alerts->alertList().at(index);
    entry->setAlertPriority(priority);
    entry->setAlertState(state);
    entry->setAlertText(text);
}

// The vessel pictures a page of the echosounder setup shows: the general page the vessel's plan and side, the
// transducer page its plan under the channels' places.
QStringList vesselPicturesOn(const QString& shows)
{
    if (shows == "page_es_es_setup/page_a")
        return {"boat_plan_image_label", "boat_side_image_label"};
    if (shows == "page_es_es_setup/pageA" || shows == "page_es_es_setup/pageB")
        return {"boat_image_label"};
    return {};
}

// The colour most opaque pixels of the picture have, the light ones aside: the vessel's own.
QColor vesselColour(const QPixmap& picture)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255 && !colourNear(QColor(pixel), Qt::white, 40))
                ++counts[pixel];
        }
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    return QColor::fromRgba(most);
}
} // namespace

void TestScreenTour::initTestCase()
{
    fixScreenClock();
    // The pictures the program is delivered with, of the vessel chosen.
    VesselPictures::setFolder(QDir(TEST_DATA_DIR "/../../../Resources/vessel_pictures").absolutePath());
    QVERIFY(QFile::exists(VesselPictures::path("Tanker", "_plan.png")));
}

void TestScreenTour::cleanupTestCase()
{
    f.reset();
    VesselPictures::setFolder(QString());
}

// As the program starts: the window built and initialised, shown, every stored setting announced, the dimming
// setup's preset and palette emitted once more, then the window takes the screen's size (as a maximised window does).
void TestScreenTour::buildWindow(const QSize& size)
{
    f.reset();
    f.reset(new Window);
    f->window.initialize();
    // Every descriptor shows its setting in the window just built, as the central object has them do: the
    // vessel pictures and the channels' places among them.
    refreshDescriptorTrees();
    f->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->window));
    // The start announces every stored setting once the window shows, so each page shows its value.
    ESDataClass::instance()->getSetup()->emitAllNotifySignals();
    RemoteDimmingSetup* dimming = ESDataClass::instance()->getLocalSetup()->getDimmingSetup();
    emit dimming->DimmingPresetChanged(dimming->getDimmingPreset());
    emit dimming->ColorPaletteChanged(dimming->getColorPalette());
    f->window.resize(size);
    QCOMPARE(f->window.size(), size);
    // An alarm and a warning, neither acknowledged.
    setAlert(0, 0, 0, "Shallow Water");
    setAlert(1, 1, 0, "Deep Water");
    emit ESDataClass::instance()->alerts->dataReceivedFromCommunication();
    QCOMPARE(FOUND(f->window.findChild<AlarmWidget*>())->indicatorIconCount(), 2);
    setupEnum("VesselImage", "OptionsSetup")->setCurrentValueToDisplay("Tanker");
    // The setup menu is built once the window has painted.
    QTRY_VERIFY_WITH_TIMEOUT(f->window.isSetupMenuBuilt(), eventualWaitMs);
    // The system tiles the window builds for its grid.
    QVERIFY(SystemSetupWidgetContainer::getSystemCount() > 0);
}

// The pointer of a touch screen stays where the last touch left it: whatever lies there now is hovered.
void TestScreenTour::restPointerOn(const QWidget* widget)
{
    // From the window's far corner, so that the pointer comes onto it even where it already rested.
    const QPoint at = widget->mapTo(&f->window, widget->rect().center());
    QTest::mouseMove(f->window.windowHandle(), QPoint(f->window.width() - 1, f->window.height() - 1));
    QTest::mouseMove(f->window.windowHandle(), at);
}

// The collapsed panel's icons blink while their alerts await acknowledgement: they are held in their lit
// phase, so that every picture shows them.
void TestScreenTour::holdIconsLit()
{
    AlarmWidget* panel = f->window.findChild<AlarmWidget*>();
    QTimer* blink = NAMED_CHILD(QTimer, panel, "blink_timer");
    const auto lit = [panel] {
        QImage image(panel->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        panel->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) >= 128)
                    return true;
        return false;
    };
    blink->stop();
    if (!lit())
        expire(blink);
    QVERIFY2(lit(), "the alert panel shows no icon");
}

// Every depth read-out of the runtime page that is not wholly on the page or that a widget stacked above (the
// alert panel's icons included) paints over.
QStringList TestScreenTour::depthReadoutFaults(const QWidget* page)
{
    QStringList faults;
    const auto* panel = f->window.findChild<AlarmWidget*>();
    int shown = 0;
    for (const QWidget* view : page->findChildren<SingleES_TransducerRuntimeWidget*>()) {
        if (!view->isVisibleTo(&f->window))
            continue;
        const OutlinedTextLabel* depth = view->findChild<OutlinedTextLabel*>("depthLabel");
        const QString name = widgetCheckName(view) + "/" + (depth ? widgetCheckName(depth) : QString("depthLabel"));
        if (!depth || !depth->isVisibleTo(&f->window)) {
            faults << name + ": not shown";
            continue;
        }
        ++shown;
        const QRect whole = areaIn(&f->window, depth);
        const QRect seen = visibleArea(&f->window, depth);
        if (seen != whole)
            faults << QString("%1 \"%2\": %3,%4 %5x%6 of it shown")
                          .arg(name, depth->text())
                          .arg(seen.x())
                          .arg(seen.y())
                          .arg(seen.width())
                          .arg(seen.height());
        for (const auto& cover : coversOver(&f->window, depth, seen, {panel}))
            faults << QString("%1 \"%2\" covered by %3 at %4,%5 %6x%7")
                          .arg(name, depth->text(), widgetCheckName(cover.first))
                          .arg(cover.second.x())
                          .arg(cover.second.y())
                          .arg(cover.second.width())
                          .arg(cover.second.height());
    }
    if (shown == 0)
        faults << "no depth read-out shown";
    return faults;
}

// Every vessel picture of the page shown that the painted picture does not show: the label without a picture,
// or the vessel's colour on less than a tenth of it.
QStringList TestScreenTour::missingVesselPictures(const QImage& image, const QString& shows)
{
    QStringList faults;
    for (const QString& name : vesselPicturesOn(shows)) {
        const QLabel* label = f->window.findChild<QLabel*>(name);
        if (!label || !label->isVisible()) {
            faults << name + ": not shown";
            continue;
        }
        const QPixmap picture = label->pixmap(Qt::ReturnByValue);
        if (picture.isNull()) {
            faults << widgetCheckName(label) + ": no vessel picture";
            continue;
        }
        const QRect seen = visibleArea(&f->window, label);
        const QColor vessel = vesselColour(picture);
        const int painted = pixelsNear(image, seen, vessel, 2);
        if (painted * 10 < seen.width() * seen.height())
            faults << QString("%1: the vessel's %2 on %3 of its %4 pixels")
                          .arg(widgetCheckName(label), rgbText(vessel))
                          .arg(painted)
                          .arg(seen.width() * seen.height());
    }
    return faults;
}

// Back from any screen to the setup menu's start page, as the operator goes: by the config button.
void TestScreenTour::backToMenu()
{
    QStackedWidget* systems = NAMED_CHILD(QStackedWidget, NAMED_CHILD(QWidget, &f->window, "setup_screens"), "stacked_systems");
    QStackedWidget* base = NAMED_CHILD(QStackedWidget, &f->window, "stacked_basescreen");
    QPushButton* config = NAMED_CHILD(QPushButton, &f->window, "config_button");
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
    expire(NAMED_CHILD(QTimer, dialog, "button_disable_timer"));
    for (const char* name : {"cancel_btn", "ok_btn"}) {
        QPushButton* button = NAMED_CHILD(QPushButton, dialog, name);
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
    if (const QWidget* strip = stripAbove(widget))
        background -= visibleArea(&f->window, strip);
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

// The simulation strip, when it is shown and lies above the widget.
const QWidget* TestScreenTour::stripAbove(const QWidget* widget) const
{
    const QWidget* strip = f->window.findChild<QWidget*>("simulation_control_widget");
    if (!strip || strip == widget || !strip->isVisible() || !paintsAbove(strip, widget))
        return nullptr;
    return strip;
}

void TestScreenTour::tour_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("step"); // the runtime page, or the calibration's status
    QTest::addColumn<bool>("strip"); // the simulation strip shown
    struct Stop {
        SetupScreenPath screen;
        QString extra;
        int step = 0;
    };
    QList<Stop> stops;
    for (const SetupScreenPath& screen : setupScreenPaths())
        stops << Stop{screen, QString()};
    stops << Stop{{"es_setup_navigate", {"es_es_setup_btn"}, "page_es_es_setup/page_navigate"}, QString()}
          << Stop{{"history_graph", {"es_history_setup_btn", "page_graph_btn"}, "es_history_screen/page_graph"},
                  QString()}
          << Stop{{"history_table", {"es_history_setup_btn", "page_table_btn"}, "es_history_screen/page_table"},
                  QString()}
          << Stop{{echoScope, {"es_diagnostics_setup_btn", "page_scope_btn"}, "echo_scope_widget"}, echoScope}
          << Stop{{testResults, {"es_diagnostics_setup_btn", "page_simulation_btn", "btn_ShowResults"},
                   "test_result_widget"},
                  testResults}
          << Stop{{loginPad, {"es_alert_setup_btn"}, "page_es_alert_setup"}, loginPad}
          << Stop{{textEntry, {"es_kx70_setup_btn"}, "page_es_kx70_setup"}, textEntry}
          << Stop{{alertPanel, {}, "runtime_screens"}, alertPanel}
          << Stop{{simulationStrip, {}, "runtime_screens"}, simulationStrip}
          << Stop{{systemTiles, {}, "system_setup"}, systemTiles};
    for (int page = 0; page < 3; ++page)
        stops << Stop{{runtimePage + "_" + QChar('a' + page), {}, "runtime_screens"}, runtimePage, page};
    // The calibration's first page and its results.
    for (int status : {1, 5})
        stops << Stop{{snrCalibration + "_" + QString::number(status), {}, "snr_calibration_widget"},
                      snrCalibration,
                      status};
    // Each screen once per size, the themes taking turns from screen to screen (shifted between the sizes), so
    // that every theme is seen on several screens at each size; every screen's texts are checked in every
    // theme by the screen-text test.
    // Then the tour once more with the strip shown (the strip's own stop aside), the themes shifted again.
    const QStringList themes = themeNames();
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (bool strip : {false, true})
            for (int index = 0; index < stops.size(); ++index) {
                const Stop& stop = stops[index];
                if (strip && stop.extra == simulationStrip)
                    continue;
                const int theme = (index + (size.width() == 800 ? 0 : 3) + (strip ? 1 : 0)) % themes.size();
                QTest::newRow(qPrintable(QString("%1x%2_%3_%4%5")
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(themes[theme], stop.screen.name, strip ? "_with_strip" : "")))
                    << size << theme << stop.screen.buttons << stop.screen.shows << stop.extra << stop.step << strip;
            }
}

void TestScreenTour::tour()
{
    QFETCH(QSize, size);
    QFETCH(int, theme);
    QFETCH(QStringList, path);
    QFETCH(QString, shows);
    QFETCH(QString, extra);
    QFETCH(int, step);
    QFETCH(bool, strip);
    if (!f || f->window.size() != size)
        buildWindow(size);
    if (QTest::currentTestFailed())
        return;
    // Shown as the simulation option shows it, from the first stop of the run on.
    if (strip)
        f->window.showSimulationControl();
    if (ThemeColorSingleton::instance()->getColorEnum() != enum_ColorPalette(theme))
        ThemeColorSingleton::instance()->setColor(enum_ColorPalette(theme));
    backToMenu();
    // On the menu itself the entry touched last before coming back, the lighter grey of the first one.
    QWidget* touched = NAMED_CHILD(QWidget, &f->window, path.isEmpty() && extra.isEmpty() ? "es_runtime_setup_btn" : "config_button");
    for (const QString& name : path) {
        QPushButton* next = NAMED_CHILD(QPushButton, &f->window, name);
        QVERIFY(next);
        QVERIFY2(next->isVisible(), qPrintable(name + " is not shown"));
        next->click();
        touched = next;
    }
    QStringList faults;
    // A message the screen put up is read first, then answered; the screen is judged beneath it.
    if (QWidget* dialog = f->window.getCustomDialog(); dialog && dialog->isVisible()) {
        for (const ClippedText& clipped : clippedTexts(dialog))
            faults << "cut in the message: " + clipped.describe();
        // Once its buttons take touches.
        expire(NAMED_CHILD(QTimer, dialog, "button_disable_timer"));
        const QImage message = f->window.grab().toImage();
        QVERIFY(message.save(QString(QTest::currentDataTag()) + "_message.png"));
        for (const FaintText& faint : faintTexts(message, &f->window, dialog))
            faults << "faint in the message: " + faint.describe();
        answerMessage();
    }
    QWidget* scope = &f->window;
    QWidget* runtimeView = nullptr;
    const auto toRuntime = [this] {
        QTest::mouseClick(NAMED_CHILD(QPushButton, &f->window, "config_button"), Qt::LeftButton);
    };
    if (extra == echoScope || extra == testResults) {
        // The scope and the results window lie over the whole diagnostics screen: the pages beneath are not
        // seen.
        scope = NAMED_CHILD(QWidget, &f->window, shows);
    } else if (extra == alertPanel) {
        toRuntime();
        scope = f->window.findChild<AlarmWidget*>();
        QTest::mouseClick(NAMED_CHILD(QPushButton, scope, "indicator_button"), Qt::LeftButton);
    } else if (extra == simulationStrip) {
        toRuntime();
        f->window.showSimulationControl();
        scope = NAMED_CHILD(QWidget, &f->window, "simulation_control_widget");
    } else if (extra == textEntry) {
        // By the junction box's address, as the operator opens it.
        touched = NAMED_CHILD(QPushButton, &f->window, "es_st_IP_KX70Setup_btn_s");
        scope = FOUND(openTextEntry(f->window, static_cast<QPushButton*>(touched)));
    } else if (extra == loginPad) {
        PasswordWidget* pad = f->window.getPasswordWidget();
        pad->show();
        pad->raise();
        pad->getKeyboard()->show();
        pad->getKeyboard()->raise();
        scope = pad;
    } else if (extra == systemTiles) {
        QStackedWidget* systems = NAMED_CHILD(QStackedWidget, NAMED_CHILD(QWidget, &f->window, "setup_screens"), "stacked_systems");
        systems->setCurrentWidget(NAMED_CHILD(QWidget, systems, "system_setup_page"));
        touched = SystemSetupWidgetContainer::getSystemWidgets().value(0);
    } else if (extra == runtimePage) {
        toRuntime();
        RuntimeScreens* runtime = f->window.getRuntimeScreens();
        runtime->getStackedEsRuntime()->setCurrentIndex(step);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        runtimeView = runtime->getStackedEsRuntime()->currentWidget();
    } else if (extra == snrCalibration) {
        SnrCalibrationSetup* calibration = ESDataClass::instance()->getSetup()->getSnrCalibSetup();
        if (step == 5) {
            calibration->setCh1LowResult("37.0_41.5_G_Ok");
            calibration->setCh1HighResult("37.0_38.2_D_Weak.echo");
            calibration->setCh2LowResult("37.0_00.0_U_Bottom.lost");
        }
        calibration->setStatus(step);
        endCalibrationFrames(f->window);
        scope = NAMED_CHILD(QWidget, &f->window, "snr_calibration_widget");
    }
    restPointerOn(touched);
    if (touched->isVisible() && QApplication::widgetAt(touched->mapToGlobal(touched->rect().center())) == touched
        && !touched->underMouse())
        faults << widgetCheckName(touched) + ": not hovered where the pointer rests";
    if (extra != alertPanel)
        holdIconsLit();
    // Painted once, as the crew member sees it.
    const QImage image = f->window.grab().toImage();
    // Kept in the working folder to inspect.
    QVERIFY(image.save(QString(QTest::currentDataTag()) + ".png"));
    const QWidget* reached = widgetAt(&f->window, shows);
    if (!reached || !reached->isVisible())
        faults << shows + ": not shown, the screen was not reached";
    const QWidget* panel = f->window.findChild<AlarmWidget*>();
    for (const ClippedText& clipped : clippedTexts(scope))
        faults << "cut: " + clipped.describe();
    for (const CoveredText& covered : coveredTexts(&f->window, scope, {panel}))
        faults << covered.describe();
    if (const QWidget* shownStrip = stripAbove(panel); shownStrip && panel->isVisible()) {
        const QRect alerts = extra == alertPanel ? areaIn(&f->window, panel) : f->window.alertImagesArea();
        if (areaIn(&f->window, shownStrip).intersects(alerts))
            faults << "the simulation strip lies over the alert panel";
    }
    for (const FaintText& faint : faintTexts(image, &f->window, scope))
        faults << "faint: " + faint.describe();
    for (const CutPaintedText& cut : cutPaintedTexts(scope))
        faults << cut.describe();
    if (runtimeView)
        faults << depthReadoutFaults(runtimeView);
    faults << missingVesselPictures(image, shows);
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
    if (extra == loginPad || extra == textEntry) {
        if (areaIn(&f->window, scope) != f->window.rect())
            faults << QString("%1 covers %2,%3 %4x%5 of the window")
                          .arg(extra)
                          .arg(areaIn(&f->window, scope).x())
                          .arg(areaIn(&f->window, scope).y())
                          .arg(scope->width())
                          .arg(scope->height());
        faults << whiteBackground(image, scope);
        scope->hide();
    } else if (extra == simulationStrip) {
        faults << whiteBackground(image, scope);
        // Shown once, the strip keeps its row for good: the stops after it see a window built anew.
        scope->hide();
        f.reset();
    } else if (extra == alertPanel) {
        QTest::mouseClick(NAMED_CHILD(QPushButton, scope, "exit_button"), Qt::LeftButton);
    } else if (extra == testResults) {
        NAMED_CHILD(QPushButton, scope, "close_btn")->click();
    } else if (extra == snrCalibration) {
        ESDataClass::instance()->getSetup()->getSnrCalibSetup()->setStatus(0);
        endCalibrationFrames(f->window);
    } else if (extra == runtimePage) {
        f->window.getRuntimeScreens()->getStackedEsRuntime()->setCurrentIndex(0);
    }
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
}

// The start-up window in which the operator confirms the network interface: a window of its own, shown before
// the main window exists and drawn alike at every display size.
void TestScreenTour::networkChoice()
{
    f.reset();
    NetworkSelectWidget chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const QImage image = chooser.grab().toImage();
    QVERIFY(image.save(QString("network_choice.png")));
    QStringList faults;
    for (const ClippedText& clipped : clippedTexts(&chooser))
        faults << "cut: " + clipped.describe();
    for (const CoveredText& covered : coveredTexts(&chooser, &chooser))
        faults << covered.describe();
    for (const FaintText& faint : faintTexts(image, &chooser, &chooser))
        faults << "faint: " + faint.describe();
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
}

QTEST_MAIN(TestScreenTour)
#include "tst_screentour.moc"
