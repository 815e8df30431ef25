#include <QTest>

#include "MainWindowFixture.h"
#include "widgets/ThemeColorSingleton.h"

// Pictures of the main window for review: written into the working folder and, when SCREENSHOT_DIR names a
// folder, there too.
class TestMainWindowScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void themes_data();
    void themes();
    void standbyCover();
    void dimmed();

private:
    void save(const QString& name);
    QScopedPointer<MainWindow> f;
};

void TestMainWindowScreenshots::initTestCase()
{
    f.reset(new MainWindow);
    f->show();
    f->window.initialize();
}

void TestMainWindowScreenshots::save(const QString& name)
{
    saveWindowPicture(f->window, name);
}

void TestMainWindowScreenshots::themes_data()
{
    QTest::addColumn<int>("palette");
    const QStringList names = {"bright_green", "green", "pale_green", "bright_yellow", "yellow", "pale_yellow"};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names[i])) << i;
}

void TestMainWindowScreenshots::themes()
{
    QFETCH(int, palette);
    const QString name = QTest::currentDataTag();
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));
    f->stack("stacked_basescreen")->setCurrentIndex(1);
    f->widget("standby_dimming_slider_holder")->show();
    save("runtime_" + name);
    f->widget("standby_dimming_slider_holder")->hide();
    f->shortPressConfig();
    save("setup_menu_" + name);
    f->shortPressConfig();
}

void TestMainWindowScreenshots::standbyCover()
{
    f->window.setStandbyMode(true);
    save("standby_cover");
    f->window.setStandbyMode(false);
}

void TestMainWindowScreenshots::dimmed()
{
    f->window.setCurrentBrightness(13, false);
    save("dimmed_13");
    f->window.setCurrentBrightness(128, false);
}

QTEST_MAIN(TestMainWindowScreenshots)
#include "tst_mainwindowscreenshots.moc"
