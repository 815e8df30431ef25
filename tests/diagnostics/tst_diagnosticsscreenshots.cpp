#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "data/ESDiagnosticsSetup.h"
#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "diagnostics/EchoScopeWidget.h"
#include "diagnostics/EviromentalTestScreen.h"
#include "widgets/CustomDialog.h"

#include "DiagnosticsFixtures.h"
#include "Screenshot.h"

using DiagnosticsFixtures::child;

// Pictures of the diagnostics screen's five pages, the running self-test box, the results window and the echo
// scope over it, and of the environmental test page; written to the working folder and, when
// ECHO_SCREENSHOT_DIR names a folder, there too.
class DiagnosticsScreenshotsTest : public QObject
{
    Q_OBJECT

private:
    // The screen under a message box of its own size, as in the main window.
    struct Host
    {
        QWidget window;
        ESDiagnosticsSetupScreen* screen;
        CustomDialog* dialog;
        Host()
            : screen(new ESDiagnosticsSetupScreen(&window))
            , dialog(new CustomDialog(&window))
        {
            window.resize(800, 448);
            dialog->setGeometry(window.rect());
            dialog->hide();
            screen->setCustomDialog(dialog);
            window.show();
        }
    };

private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("diagnostics_simulation") << "page_simulation_btn";
        QTest::newRow("diagnostics_sensor") << "page_sensor_btn";
        QTest::newRow("diagnostics_pinging") << "page_pinging_btn";
        QTest::newRow("diagnostics_auto_functions") << "page_auto_functions_btn";
        QTest::newRow("diagnostics_advanced") << "page_advanced_btn";
    }

    void pages()
    {
        QFETCH(QString, button);
        Host host;
        QTest::mouseClick(child<QPushButton>(host.screen, button), Qt::LeftButton);
        saveRenderedScreenshot(host.screen, QTest::currentDataTag());
    }

    void runningSelfTest()
    {
        Host host;
        ESDiagnosticsSetup* diagnostics = ESDataClass::instance()->getSetup()->getDiagnosticsSetup();
        diagnostics->setNoiseSelfTest(1);
        QVERIFY(host.dialog->isVisible());
        saveRenderedScreenshot(&host.window, "diagnostics_self_test_running");
        diagnostics->setNoiseSelfTest(0);
    }

    void resultsWindow()
    {
        Host host;
        QTest::mouseClick(child<QPushButton>(host.screen, "btn_ShowResults"), Qt::LeftButton);
        saveRenderedScreenshot(host.screen, "diagnostics_results_window");
    }

    void echoScope()
    {
        Host host;
        QTest::mouseClick(child<QPushButton>(host.screen, "page_scope_btn"), Qt::LeftButton);
        QVERIFY(host.screen->echoScopeWidget()->isVisible());
        saveRenderedScreenshot(host.screen, "diagnostics_echo_scope");
    }

    void environmentalPage()
    {
        EviromentalTestScreen screen;
        screen.show();
        saveRenderedScreenshot(&screen, "enviromental_test_page");
    }
};

QTEST_MAIN(DiagnosticsScreenshotsTest)
#include "tst_diagnosticsscreenshots.moc"
