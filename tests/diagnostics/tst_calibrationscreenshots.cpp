#include <QDir>
#include <QImage>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "CalibrationFixture.h"
#include "Screenshot.h"
#include "diagnostics/SnrCalibrationWidget.h"
#include "diagnostics/TestResultsWidget.h"

using namespace CalibrationFixture;

// Pictures of the SNR calibration wizard on each of its pages and of the test results window, written to the
// working folder and, when ECHO_SCREENSHOT_DIR names a folder, there too.
class TestCalibrationScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wizardPages_data();
    void wizardPages();
    void resultsWindow();
};


void TestCalibrationScreenshots::initTestCase()
{
    placeTransducer(1, 0, 0, 1);
    placeTransducer(2, 1, 1, 2);
    calibration()->setManDepthCh1(12.5);
    calibration()->setManDepthCh2(0.0);
    calibration()->setCh2Selected(1);
    settle();
}

void TestCalibrationScreenshots::wizardPages_data()
{
    QTest::addColumn<int>("status");
    for (int status = 1; status <= 5; ++status)
        QTest::newRow(qPrintable("snr_wizard_page_" + QString::number(status))) << status;
}

void TestCalibrationScreenshots::wizardPages()
{
    QFETCH(int, status);
    SnrCalibrationWidget wizard;
    wizard.setSnrCalibrationSetup(calibration());
    wizard.setTransducerSetups(transducers());
    transducer(2)->setPosition(2);
    transducer(2)->setPosition(1);
    calibration()->setCh2Selected(1);
    calibration()->setManDepthCh2(0.0);
    calibration()->setProgress(55);
    if (status == 5) {
        calibration()->setCh1LowResult("37.0_41.5_G_Ok");
        calibration()->setCh1HighResult("37.0_38.2_D_Weak.echo");
        calibration()->setCh2LowResult("37.0_00.0_U_Bottom.lost");
        settle();
        QCOMPARE(wizard.findChild<QTableView*>("results_table_view")->model()->rowCount(), 3);
    }
    calibration()->setStatus(status);
    QCOMPARE(wizard.findChild<QStackedWidget*>("stackedWidget")->currentIndex(), status);
    wizard.resize(800, 260);
    saveRenderedScreenshot(&wizard, QTest::currentDataTag());
    calibration()->setStatus(0);
}

void TestCalibrationScreenshots::resultsWindow()
{
    TestResultsWidget window;
    calibration()->setCh1LowSavedRes("37.0_41.5_G_Ok");
    calibration()->setCh1HighSavedRes("37.0_36.0_P_Low.signal");
    calibration()->setCh2LowSavedRes("37.0_38.2_D_Ok");
    calibration()->setCh2HighSavedRes("37.0_00.0_U_Bottom.lost");
    int channel = 0;
    for (NoiseSelfTestResults* set : {noiseResults(1, true), noiseResults(1, false), noiseResults(2, true),
                                      noiseResults(2, false)}) {
        set->setExternalNoiseMin(0.4 + channel);
        set->setExternalNoiseAvg(1.2 + channel);
        set->setExternalNoiseMax(3.5 + channel);
        set->setExternalNoisePeakMax(7.25 + channel);
        set->setTestDateTime("20_Dec_09_(18:59:49)");
        ++channel;
    }
    settle();
    QCOMPARE(window.findChild<QTableView*>("noise_tableview")->model()->rowCount(), 4);
    QCOMPARE(window.findChild<QTableView*>("snr_tableview")->model()->rowCount(), 4);
    window.resize(800, 448);
    saveRenderedScreenshot(&window, "test_results_window");
}

QTEST_MAIN(TestCalibrationScreenshots)
#include "tst_calibrationscreenshots.moc"
