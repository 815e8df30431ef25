#include <QDir>
#include <QStackedWidget>
#include <QtTest>

#include "AlarmPanelFixture.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "widgets/ThemeColorSingleton.h"

// Pictures of the main window with the alert panel, kept to inspect: written into the working folder and, when
// SCREENSHOT_DIR names a folder, there too. Each picture is also checked: every text fits its widget, the
// panel's rows and buttons lie wholly in the window, and the images, rows and buttons have their colours.
class TestAlarmWidgetScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void collapsed();
    void expanded();
    void expandedButtonsInside();
    void muteAndSimulation();

private:
    QImage save(const QString& name);
    QRect inWindow(const QRect& panelArea) const;
    QScopedPointer<AlarmPanelWindow> f;
};

// The image of the given colour fills the area: its colour a fifth in from the left, clear of the symbol.
#define VERIFY_IMAGE(image, area, colour)                                                                            \
    QCOMPARE((image).pixelColor((area).x() + (area).width() / 5, (area).center().y()), QColor(colour))

namespace {

// The pixels of area outside the images that differ between the two pictures.
QStringList differences(const QImage& picture, const QImage& below, const QRect& area, const QRegion& images)
{
    QStringList found;
    for (int y = area.top(); y <= area.bottom() && found.size() < 5; ++y)
        for (int x = area.left(); x <= area.right() && found.size() < 5; ++x)
            if (!images.contains(QPoint(x, y)) && picture.pixel(x, y) != below.pixel(x, y))
                found << QString("(%1, %2)").arg(x).arg(y);
    return found;
}

// The two slots of the collapsed panel at half size: 54 pixels wide each, from (15, 15).
const QRect slot0(15, 15, 54, 54);
const QRect slot1(69, 15, 54, 54);

} // namespace

void TestAlarmWidgetScreenshots::initTestCase()
{
    AlarmPanelWindow::diagnostics()->setSimulateDepth(0);
    f.reset(new AlarmPanelWindow);
    f->show();
    f->window.initialize();
    FOUND(f->widget<QStackedWidget>("stacked_basescreen"))->setCurrentIndex(1);
    // The theme in force at start, as the dimming presets apply it when the program starts.
    ThemeColorSingleton::instance()->setColor(Green);
}

void TestAlarmWidgetScreenshots::cleanup()
{
    f->reset();
}

QImage TestAlarmWidgetScreenshots::save(const QString& name)
{
    const QImage image = f->window.grab().toImage();
    [&] {
        QVERIFY(f->panel->isVisible());
        QCOMPARE(image.size(), QSize(800, 480));
        QVERIFY(image.save(name + ".png"));
        const QString extra = qEnvironmentVariable("SCREENSHOT_DIR");
        if (!extra.isEmpty())
            QVERIFY(QDir(extra).exists() && image.save(QDir(extra).filePath(name + ".png")));
    }();
    return image;
}

QRect TestAlarmWidgetScreenshots::inWindow(const QRect& panelArea) const
{
    return panelArea.translated(f->panel->mapTo(&f->window, QPoint(0, 0)));
}

void TestAlarmWidgetScreenshots::collapsed()
{
    const QImage below = f->window.grab().toImage();
    f->set(0, 0, 0, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->received();
    const QImage image = save("alert_panel_collapsed");
    if (QTest::currentTestFailed())
        return;
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"alarm_widget", "indicator_button"});
    // The panel at the top, 30 % in.
    QCOMPARE(f->panel->mapTo(&f->window, QPoint(0, 0)), QPoint(240, 0));
    // The unacknowledged alarm's image, then the warning's, side by side at half size; no background, so
    // the runtime page shows through everywhere else.
    VERIFY_IMAGE(image, inWindow(slot0), AlertImage::alarm[0]);
    VERIFY_IMAGE(image, inWindow(slot1), AlertImage::warning[0]);
    const QStringList changed = differences(image, below, inWindow(f->panel->rect()),
                                            QRegion(inWindow(slot0)) + QRegion(inWindow(slot1)));
    QVERIFY2(changed.isEmpty(), qPrintable("panel background drawn at " + changed.join(", ")));
}

void TestAlarmWidgetScreenshots::expanded()
{
    f->set(0, 0, 0, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->set(2, 0, 2, "Bottom Lost");
    f->received();
    f->openList();
    const QImage image = save("alert_panel_expanded");
    if (QTest::currentTestFailed())
        return;
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"alarm_widget", "alert_label_0", "alert_label_1", "alert_label_2", "ack_button_0",
                                    "ack_button_1", "ack_button_2", "exit_button", "help_button", "up_button",
                                    "down_button"});
    // The list fills the panel of 45 % by 40 % of the window.
    const QRect panel = areaIn(&f->window, f->panel);
    QCOMPARE(panel, QRect(240, 0, 360, 192));
    // A grey box in a dark frame; in each row the entry's image, its text in white and its button: light
    // grey while the entry awaits acknowledgement, whitish once acknowledged.
    QCOMPARE(mostCommonColour(image, panel), QColor(84, 84, 84));
    for (const QPoint edge : {QPoint(1, 96), QPoint(358, 96), QPoint(180, 1), QPoint(180, 190)})
        QCOMPARE(image.pixelColor(panel.topLeft() + edge), QColor(40, 40, 40));
    const QColor images[3] = {AlertImage::alarm[0], AlertImage::warning[0], AlertImage::alarm[2]};
    const int imageTops[3] = {9, 51, 92};
    const QColor buttons[3] = {QColor(190, 190, 190), QColor(190, 190, 190), QColor(235, 235, 235)};
    for (int row = 0; row < 3; ++row) {
        VERIFY_IMAGE(image, inWindow(QRect(18, imageTops[row], 32, 32)), images[row]);
        const QRect label = areaIn(&f->window, FOUND(f->label(row)));
        QVERIFY2(pixelsNear(image, label, Qt::white, 0) >= 20, qPrintable(FOUND(f->label(row))->text()));
        const QRect button = areaIn(&f->window, FOUND(f->ackButton(row)));
        QCOMPARE(mostCommonColour(image, button), buttons[row]);
    }
}

// The expanded panel keeps its place and size and lays "Exit", the arrows and "?" out wholly inside itself:
// its dark frame shows along the whole lower edge, under the buttons too, and their texts fit.
void TestAlarmWidgetScreenshots::expandedButtonsInside()
{
    f->set(0, 0, 0, "Shallow Water");
    f->received();
    f->openList();
    const QImage image = save("alert_panel_expanded_buttons");
    if (QTest::currentTestFailed())
        return;
    const QRect panel = areaIn(&f->window, f->panel);
    QCOMPARE(panel, QRect(240, 0, 360, 192));
    const QStringList buttons = {"exit_button", "up_button", "down_button", "help_button"};
    VERIFY_SHOWN_WHOLE(f->panel, buttons);
    for (const QString& name : buttons) {
        const QRect button = areaIn(&f->window, NAMED_CHILD(QWidget, f->panel, name));
        const QRect below(button.left(), panel.bottom() - 1, button.width(), 2);
        QVERIFY2(!below.intersects(button), qPrintable(name + " reaches the panel's lower edge"));
        QCOMPARE(pixelsNear(image, below, QColor(40, 40, 40), 0), below.width() * below.height());
    }
    verifyTextsFit(f->panel);
}

void TestAlarmWidgetScreenshots::muteAndSimulation()
{
    const QImage below = f->window.grab().toImage();
    AlarmPanelWindow::diagnostics()->setSource(0);
    AlarmPanelWindow::testScreen()->setSensorMute(0);
    AlarmPanelWindow::diagnostics()->setSimulateDepth(1);
    const QImage image = save("alert_panel_mute_and_simulation");
    if (QTest::currentTestFailed())
        return;
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"alarm_widget"});
    // Without alarms and warnings the muted sensor takes the first slot and the simulation the second; the
    // 106 pixel images are drawn at 53, and nothing else of the panel.
    const QRect mute(15, 15, 53, 53);
    const QRect simulation(69, 15, 53, 53);
    VERIFY_IMAGE(image, inWindow(mute), AlertImage::mute);
    VERIFY_IMAGE(image, inWindow(simulation), AlertImage::simulator);
    const QStringList changed = differences(image, below, inWindow(f->panel->rect()),
                                            QRegion(inWindow(mute)) + QRegion(inWindow(simulation)));
    QVERIFY2(changed.isEmpty(), qPrintable("panel background drawn at " + changed.join(", ")));
}

QTEST_MAIN(TestAlarmWidgetScreenshots)
#include "tst_alarmwidgetscreenshots.moc"
