#include <QDir>
#include <QStyle>
#include <QHeaderView>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>

#include "CalibrationFixture.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "Screenshot.h"
#include "diagnostics/SnrCalibrationWidget.h"
#include "diagnostics/TestResultsWidget.h"

using namespace CalibrationFixture;

namespace {

const QColor frameBorder(170, 170, 170);
const QColor buttonFace(130, 130, 130);
const QColor pressedButtonFace(95, 95, 95);
const QColor disabledButtonFace(75, 75, 75);
const QColor green(82, 255, 96);

QRect cellArea(const QTableView* table, const QModelIndex& index, const QWidget* root)
{
    const QRect cell = table->visualRect(index);
    return QRect(table->viewport()->mapTo(root, cell.topLeft()), cell.size());
}

void verifyColour(const QImage& picture, const QString& what, const QRect& area, const QColor& expected,
                  int tolerance = 2)
{
    const QColor found = mostCommonColour(picture, area);
    QVERIFY2(colourNear(found, expected, tolerance),
             qPrintable(QString("%1 is %2, expected %3").arg(what, rgbText(found), rgbText(expected))));
}

// The cells whose text is wider than the part of their column inside the table, with the item view's text
// margins.
QStringList cutCells(const QTableView* table)
{
    QStringList cut;
    const QAbstractItemModel* model = table->model();
    const QFontMetrics metrics(table->font());
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString text = model->data(model->index(row, column)).toString();
            const int needed = metrics.horizontalAdvance(text) + margins;
            const int available = std::min(table->columnWidth(column),
                                           table->viewport()->width() - table->columnViewportPosition(column));
            if (needed > available)
                cut << QString("\"%1\" needs %2, has %3").arg(text).arg(needed).arg(available);
        }
    }
    return cut;
}

// The background of a "Status" cell by its grade, over the table's black.
QColor statusCellColour(const QString& status)
{
    if (status == "Decent")
        return blendedOver(QColor(255, 255, 102, 35), Qt::black);
    if (status == "Poor")
        return blendedOver(QColor(255, 128, 0, 75), Qt::black);
    if (status == "Unacceptable")
        return blendedOver(QColor(255, 0, 0, 90), Qt::black);
    return Qt::black;
}

// Every "Status" cell of the table in the colour of its grade, every other cell on the table's black.
void verifyGradeColours(const QImage& picture, const QTableView* table, const QWidget* root)
{
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString status = model->data(model->index(row, 2)).toString();
        for (int column = 0; column < model->columnCount(); ++column) {
            verifyColour(picture, QString("row %1 (%2) column %3").arg(row).arg(status).arg(column),
                         cellArea(table, model->index(row, column), root),
                         column == 2 ? statusCellColour(status) : QColor(Qt::black));
        }
    }
}

} // namespace

// Pictures of the SNR calibration wizard on each of its pages and of the test results window, written to the
// working folder and, when ECHO_SCREENSHOT_DIR names a folder, there too. Each picture is checked for what it
// must show: the page's widgets wholly on the panel, no text cut off but the known ones, and the colours of
// the panels, buttons, progress bar and graded results.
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
    // The page's panel, the widgets it must show and a button to hold down.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("pressed");
    const QStringList rows[] = {
        {"channel_selection_widget", "channel_selection_label", "ch1_selection_label", "ch1_selection_btn",
         "ch2_selection_label", "ch2_selection_btn", "next_btn", "cancel_btn_4", "icon_label_4"},
        {"manual_depth_entry_widget", "manual_depth_entry_label_5", "manual_depth_entry_label_6",
         "manual_depth_entry_label_7", "manual_depth_entry_label_8", "dpt_ch1_btn", "dpt_ch2_btn", "cancel_btn_3",
         "icon_label_5"},
        {"ready_widget", "ready_label_1", "ready_label_2", "start_btn", "manual_entry_btn", "cancel_btn",
         "icon_label"},
        {"running_widget", "running_label", "progressBar", "restart_btn", "cancel_btn_5", "icon_label_2"},
        {"finished_widget", "results_table_view", "finished_note_label", "accept_btn", "cancel_btn_6",
         "restart_btn_2", "icon_label_3"},
    };
    const char* pressed[] = {"next_btn", "cancel_btn_3", "start_btn", "restart_btn", "accept_btn"};
    for (int status = 1; status <= 5; ++status)
        QTest::newRow(qPrintable("snr_wizard_page_" + QString::number(status)))
            << status << rows[status - 1].first() << rows[status - 1] << pressed[status - 1];
}

void TestCalibrationScreenshots::wizardPages()
{
    QFETCH(int, status);
    QFETCH(QString, panel);
    QFETCH(QStringList, shown);
    QFETCH(QString, pressed);
    SnrCalibrationWidget wizard;
    wizard.setSnrCalibrationSetup(calibration());
    wizard.setTransducerSetups(transducers());
    transducer(2)->setPosition(2);
    transducer(2)->setPosition(1);
    calibration()->setCh2Selected(1);
    calibration()->setManDepthCh2(0.0);
    calibration()->setProgress(55);
    if (status == 5) {
        // Both channels calibrated, so that the table holds three graded rows, one of them unacceptable.
        calibration()->setCh2Selected(0);
        calibration()->setCh1LowResult("37.0_41.5_G_Ok");
        calibration()->setCh1HighResult("37.0_38.2_D_Weak.echo");
        calibration()->setCh2LowResult("37.0_00.0_U_Bottom.lost");
        settle();
        QCOMPARE(NAMED_CHILD(QTableView, &wizard, "results_table_view")->model()->rowCount(), 3);
    }
    showStatus(&wizard, status);
    QCOMPARE(NAMED_CHILD(QStackedWidget, &wizard, "stackedWidget")->currentIndex(), status);
    wizard.resize(800, 260);
    saveRenderedScreenshot(&wizard, QTest::currentDataTag());

    VERIFY_SHOWN_WHOLE(&wizard, shown);
    verifyTextsFit(&wizard);

    const QImage picture = savedPicture(QTest::currentDataTag());
    const QRect frame = areaIn(&wizard, NAMED_CHILD(QWidget, &wizard, panel));
    verifyColour(picture, "panel border", QRect(frame.left(), frame.top() + 60, 5, 60), frameBorder);
    // The left edge of the panel inside its border, below the icon, holds nothing but the panel's fill.
    verifyColour(picture, "panel", QRect(frame.left() + 6, frame.top() + 70, 3, 40),
                 blendedOver(QColor(40, 40, 40, 240), backdrop));

    auto* held = NAMED_CHILD(QPushButton, &wizard, pressed);
    const QRect heldArea = areaIn(&wizard, held);
    verifyColour(picture, pressed + " released", heldArea, buttonFace);
    held->setDown(true);
    const QImage pressedPicture = rendered(&wizard);
    held->setDown(false);
    verifyColour(pressedPicture, pressed + " pressed", heldArea.adjusted(2, 2, -2, -2), pressedButtonFace);
    // Its border turns green while held.
    verifyColour(pressedPicture, pressed + " pressed border",
                 QRect(heldArea.left(), heldArea.center().y() - 5, 1, 10), green);

    if (status == 2) {
        // Channel 2 is not selected: its depth button is disabled and shows "Enter Depth" for a depth of 0.
        verifyColour(picture, "dpt_ch1_btn", areaIn(&wizard, NAMED_CHILD(QWidget, &wizard, "dpt_ch1_btn")), buttonFace);
        verifyColour(picture, "dpt_ch2_btn", areaIn(&wizard, NAMED_CHILD(QWidget, &wizard, "dpt_ch2_btn")),
                     disabledButtonFace);
        QCOMPARE(NAMED_CHILD(QPushButton, &wizard, "dpt_ch2_btn")->text(), QString("Enter Depth"));
    }
    if (status == 4) {
        // 55 of 100: the green chunk up to a little over half the bar, the light grey groove after it.
        const QRect bar = areaIn(&wizard, NAMED_CHILD(QProgressBar, &wizard, "progressBar"));
        verifyColour(picture, "progress chunk",
                     QRect(bar.left() + 10, bar.top() + 4, bar.width() / 5, bar.height() - 8), green);
        verifyColour(picture, "progress groove",
                     QRect(bar.left() + bar.width() * 7 / 10, bar.top() + 4, bar.width() / 5, bar.height() - 8),
                     QColor(200, 200, 200));
    }
    if (status == 5)
        verifyGradeColours(picture, NAMED_CHILD(QTableView, &wizard, "results_table_view"), &wizard);
    showStatus(&wizard, 0);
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
    QCOMPARE(NAMED_CHILD(QTableView, &window, "noise_tableview")->model()->rowCount(), 4);
    QCOMPARE(NAMED_CHILD(QTableView, &window, "snr_tableview")->model()->rowCount(), 4);
    window.resize(800, 448);
    saveRenderedScreenshot(&window, "test_results_window");

    VERIFY_SHOWN_WHOLE(&window, {"top_widget", "noise_lbl", "noise_tableview", "snr_lbl", "snr_tableview",
                               "noise_type_lbl", "noise_type_btn", "close_btn", "icon_label_3"});
    verifyTextsFit(&window);

    const QImage picture = savedPicture("test_results_window");
    const QRect frame = areaIn(&window, NAMED_CHILD(QWidget, &window, "top_widget"));
    verifyColour(picture, "frame border", QRect(frame.left(), frame.top() + 100, 5, 200), frameBorder);
    verifyColour(picture, "Close button", areaIn(&window, NAMED_CHILD(QWidget, &window, "close_btn")), buttonFace);
    verifyColour(picture, "noise type button", areaIn(&window, NAMED_CHILD(QWidget, &window, "noise_type_btn")),
                 buttonFace);
    auto* noise = NAMED_CHILD(QTableView, &window, "noise_tableview");
    auto* snr = NAMED_CHILD(QTableView, &window, "snr_tableview");
    for (const QTableView* table : {noise, snr}) {
        verifyColour(picture, table->objectName() + " column titles", areaIn(&window, table->horizontalHeader()),
                     QColor(149, 149, 149));
        verifyColour(picture, table->objectName() + " row titles", areaIn(&window, table->verticalHeader()),
                     QColor(149, 149, 149));
    }
    // Noise values on the table's black; the SNR "Status" cells in their grade's colour.
    for (int row = 0; row < noise->model()->rowCount(); ++row) {
        for (int column = 0; column < noise->model()->columnCount(); ++column)
            verifyColour(picture, QString("noise row %1 column %2").arg(row).arg(column),
                         cellArea(noise, noise->model()->index(row, column), &window), Qt::black);
    }
    verifyGradeColours(picture, snr, &window);

    QVERIFY2(cutCells(noise).isEmpty(), qPrintable(cutCells(noise).join("; ")));
    QVERIFY2(cutCells(snr).isEmpty(), qPrintable(cutCells(snr).join("; ")));
}

QTEST_MAIN(TestCalibrationScreenshots)
#include "tst_calibrationscreenshots.moc"
