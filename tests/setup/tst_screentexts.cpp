#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "ScreenChecks.h"
#include "widgets/ThemeColorSingleton.h"

// Every screen the setup menu reaches shows each of its texts whole, in every theme and at both supported
// display sizes. One main window is built per size; the themes are switched in it as the operator switches
// them, and each screen is opened by its buttons from the setup menu's start page.
class TestScreenTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void wholeTexts_data();
    void wholeTexts();

private:
    void backToMenu();
    QScopedPointer<MainWindow> f;
};

namespace {
const QStringList themes = {"bright_green", "green", "pale_green", "bright_yellow", "yellow", "pale_yellow"};

// The screens by name, each with the buttons that lead to it from the setup menu's start page.
const QList<QPair<QString, QStringList>> screens = {
    {"setup_menu", {}},
    {"runtime_setup_page_a", {"es_runtime_setup_btn", "page_a_btn"}},
    {"runtime_setup_page_b", {"es_runtime_setup_btn", "page_b_btn"}},
    {"runtime_setup_page_c", {"es_runtime_setup_btn", "page_c_btn"}},
    {"alert_setup", {"es_alert_setup_btn"}},
    {"diagnostics_simulation", {"es_diagnostics_setup_btn", "page_simulation_btn"}},
    {"diagnostics_sensor", {"es_diagnostics_setup_btn", "page_sensor_btn"}},
    {"diagnostics_pinging", {"es_diagnostics_setup_btn", "page_pinging_btn"}},
    {"diagnostics_auto_functions", {"es_diagnostics_setup_btn", "page_auto_functions_btn"}},
    {"diagnostics_advanced", {"es_diagnostics_setup_btn", "page_advanced_btn"}},
    {"es_setup_main", {"es_es_setup_btn", "main_setup_btn"}},
    {"es_setup_transducer_1", {"es_es_setup_btn", "transducer_setup_btn", "transducer_1_navigation_btn"}},
    {"es_setup_transducer_2", {"es_es_setup_btn", "transducer_setup_btn", "transducer_2_navigation_btn"}},
    {"communications", {"es_comms_setup_btn"}},
    {"history", {"es_history_setup_btn"}},
    {"auxiliary", {"es_aux_setup_btn"}},
    {"junction_box", {"es_kx70_setup_btn"}},
    {"logging", {"es_logging_setup_btn"}},
    {"logging_history", {"es_logging_setup_btn", "history_setup_btn"}},
    {"logging_input", {"es_logging_setup_btn", "communications_setup_btn", "input_nav_btn"}},
    {"logging_output", {"es_logging_setup_btn", "communications_setup_btn", "output_nav_btn"}},
    {"logging_errors", {"es_logging_setup_btn", "communications_setup_btn", "error_nav_btn"}},
    {"control_unit", {"dur210_setup_screens_btn"}},
    {"control_unit_general", {"dur210_setup_screens_btn", "cu_setup_setup_btn"}},
    {"control_unit_remote_dimming", {"dur210_setup_screens_btn", "cu_remotedimming_setup_btn"}},
    {"control_unit_network", {"dur210_setup_screens_btn", "cu_network_setup_btn"}},
    {"print_setup", {"es_print_setup_btn"}},
};
} // namespace

void TestScreenTexts::initTestCase()
{
    fixScreenClock();
}

void TestScreenTexts::cleanupTestCase()
{
    f.reset();
}

// Back from any screen to the setup menu's start page, as the operator goes: by the config button.
void TestScreenTexts::backToMenu()
{
    for (int press = 0; press < 4 && f->setupSystems()->currentIndex() != 0; ++press)
        f->shortPressConfig();
    QCOMPARE(f->setupSystems()->currentIndex(), 0);
    if (f->stack("stacked_basescreen")->currentIndex() != 0)
        f->shortPressConfig();
    QCOMPARE(f->stack("stacked_basescreen")->currentIndex(), 0);
}

void TestScreenTexts::wholeTexts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("path");
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (int theme = 0; theme < themes.size(); ++theme)
            for (const auto& screen : screens)
                QTest::newRow(qPrintable(QString("%1x%2_%3_%4")
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(themes[theme], screen.first)))
                    << size << theme << screen.second;
}

void TestScreenTexts::wholeTexts()
{
    QFETCH(QSize, size);
    QFETCH(int, theme);
    QFETCH(QStringList, path);
    if (!f || f->window.size() != size) {
        f.reset();
        ThemeColorSingleton::instance()->setColor(Green);
        f.reset(new MainWindow);
        f->window.resize(size);
        f->show();
        f->window.initialize();
        QCOMPARE(f->window.size(), size);
    }
    if (ThemeColorSingleton::instance()->getColorEnum() != enum_ColorPalette(theme))
        ThemeColorSingleton::instance()->setColor(enum_ColorPalette(theme));
    backToMenu();
    for (const QString& button : path) {
        QPushButton* next = f->button(button);
        QVERIFY(next);
        next->click();
    }
    // Painted once, as the crew member sees it.
    f->window.grab();
    verifyTextsFit(&f->window);
}

QTEST_MAIN(TestScreenTexts)
#include "tst_screentexts.moc"
