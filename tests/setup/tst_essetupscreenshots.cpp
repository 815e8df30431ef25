#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "screens/RuntimeScreens.h"

// Pictures of the echosounder setup pages in the main window for review: written into the working folder and,
// when SCREENSHOT_DIR names a folder, there too.
class TestEsSetupScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void settingPages_data();
    void settingPages();
    void runtimePageSetup_data();
    void runtimePageSetup();
    void loggingPages();
    void simulationStrip();

private:
    void open(const QString& menuButton);
    void leave();
    void save(const QString& name);
    QScopedPointer<MainWindow> f;
};

void TestEsSetupScreenshots::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    if (f->stack("stacked_basescreen")->currentIndex() != 0)
        f->shortPressConfig();
}

void TestEsSetupScreenshots::cleanupTestCase()
{
    f.reset();
}

void TestEsSetupScreenshots::open(const QString& menuButton)
{
    QCOMPARE(f->setupSystems()->currentIndex(), 0);
    f->button(menuButton)->click();
}

void TestEsSetupScreenshots::leave()
{
    f->shortPressConfig();
    QCOMPARE(f->setupSystems()->currentIndex(), 0);
}

void TestEsSetupScreenshots::save(const QString& name)
{
    saveWindowPicture(f->window, name);
}

void TestEsSetupScreenshots::settingPages_data()
{
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<int>("channelPresses");
    QTest::newRow("alert_setup") << "es_alert_setup_btn" << 0;
    QTest::newRow("communications_cu_nmea_1") << "es_comms_setup_btn" << 4;
    QTest::newRow("auxiliary_setup") << "es_aux_setup_btn" << 0;
    QTest::newRow("junction_box_setup") << "es_kx70_setup_btn" << 0;
    QTest::newRow("print_setup") << "es_print_setup_btn" << 0;
}

void TestEsSetupScreenshots::settingPages()
{
    QFETCH(QString, menuButton);
    QFETCH(int, channelPresses);
    open(menuButton);
    for (int i = 0; i < channelPresses; ++i)
        f->button("ComNumber_btn")->click();
    save(QTest::currentDataTag());
    // The selector wraps: seven presses in all bring it back to the first channel.
    for (int i = channelPresses; channelPresses && i < 7; ++i)
        f->button("ComNumber_btn")->click();
    leave();
}

void TestEsSetupScreenshots::runtimePageSetup_data()
{
    QTest::addColumn<QString>("pageButton");
    QTest::newRow("runtime_setup_page_a") << "page_a_btn";
    QTest::newRow("runtime_setup_page_c") << "page_c_btn";
}

// The live runtime pages lent to the setup as its preview; given back before the case ends.
void TestEsSetupScreenshots::runtimePageSetup()
{
    QFETCH(QString, pageButton);
    open("es_runtime_setup_btn");
    f->button(pageButton)->click();
    save(QTest::currentDataTag());
    leave();
    f->shortPressConfig();
    QVERIFY(!f->window.getRuntimeScreens()->isInSetupPreview());
    f->shortPressConfig();
    QCOMPARE(f->stack("stacked_basescreen")->currentIndex(), 0);
}

void TestEsSetupScreenshots::loggingPages()
{
    open("es_logging_setup_btn");
    save("logging_navigation");
    f->button("communications_setup_btn")->click();
    f->button("error_nav_btn")->click();
    save("logging_communications_error");
    f->button("input_nav_btn")->click();
    f->shortPressConfig();
    leave();
}

void TestEsSetupScreenshots::simulationStrip()
{
    f->window.showSimulationControl();
    save("simulation_strip");
}

QTEST_MAIN(TestEsSetupScreenshots)
#include "tst_essetupscreenshots.moc"
