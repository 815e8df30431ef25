#include <QDir>
#include <QStackedWidget>
#include <QtTest>

#include "AlarmPanelFixture.h"

// Pictures of the main window with the alert panel for review: written into the working folder and, when
// SCREENSHOT_DIR names a folder, there too.
class TestAlarmWidgetScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void collapsed();
    void expanded();
    void muteAndSimulation();

private:
    void save(const QString& name);
    QScopedPointer<AlarmPanelWindow> f;
};

void TestAlarmWidgetScreenshots::initTestCase()
{
    AlarmPanelWindow::diagnostics()->setSimulateDepth(0);
    f.reset(new AlarmPanelWindow);
    f->show();
    f->window.initialize();
    f->widget<QStackedWidget>("stacked_basescreen")->setCurrentIndex(1);
}

void TestAlarmWidgetScreenshots::cleanup()
{
    f->reset();
}

void TestAlarmWidgetScreenshots::save(const QString& name)
{
    QVERIFY(f->panel->isVisible());
    const QImage image = f->window.grab().toImage();
    QCOMPARE(image.size(), QSize(800, 480));
    QVERIFY(image.save(name + ".png"));
    const QString extra = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!extra.isEmpty())
        QVERIFY(QDir(extra).exists() && image.save(QDir(extra).filePath(name + ".png")));
}

void TestAlarmWidgetScreenshots::collapsed()
{
    f->set(0, 0, 0, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->received();
    save("alert_panel_collapsed");
}

void TestAlarmWidgetScreenshots::expanded()
{
    f->set(0, 0, 0, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->set(2, 0, 2, "Bottom Lost");
    f->received();
    f->openList();
    save("alert_panel_expanded");
}

void TestAlarmWidgetScreenshots::muteAndSimulation()
{
    AlarmPanelWindow::diagnostics()->setSource(0);
    AlarmPanelWindow::testScreen()->setSensorMute(0);
    AlarmPanelWindow::diagnostics()->setSimulateDepth(1);
    save("alert_panel_mute_and_simulation");
}

QTEST_MAIN(TestAlarmWidgetScreenshots)
#include "tst_alarmwidgetscreenshots.moc"
