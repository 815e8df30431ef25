/*
 * Checks a results window by changing shared settings and then reading the window's table models.
 * The fixture's transducer, calibration and noise objects outlive a single test, so init() puts
 * them back to a state without results before it makes a new window. A test then changes settings,
 * calls settle() to let the queued refresh run, and compares row titles and cell texts. Checks
 * placed before settle() prove that a change is not shown at once, while the noise type button
 * acts without that wait. The last stage covers bursts of changes, where model resets are counted
 * as frames are held open and ended.
 */
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "CalibrationFixture.h"
#include "FramesHeldOpen.h"
#include "NamedChild.h"
#include "diagnostics/TestResultsWidget.h"

using namespace CalibrationFixture;

// The window of saved SNR calibration results and noise self-test results, fed by the settings of the data
// tree.
class TestTestResultsWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each data
    // row of a function with a matching _data slot, so no window is carried from one row to the
    // next.
    void init();
    void cleanup();

    void newWindowIsEmpty();
    void geometry_data();
    void geometry();
    void tables_data();
    void tables();
    void noiseTypeButtonSwitchesTheValues();
    void noiseRowsOfConnectedTestedChannels();
    void noiseRowsByTestTimeAndFrequencies_data();
    void noiseRowsByTestTimeAndFrequencies();
    void noiseValuesNarrowedToSinglePrecision_data();
    void noiseValuesNarrowedToSinglePrecision();
    void savedResultChangesItsRowLater();
    void positionChangeRereadsTheSavedResults();
    void changesWithinAFrameShownOnce();
    void closeHidesTheWindow();

private:
    QTableView* table(const char* name) { return namedChild<QTableView>(window.data(), name); }
    // The model is fetched through the view on each call and the view is not checked for null, so
    // this relies on init() having found both tables.
    QAbstractItemModel* noise() { return table("noise_tableview")->model(); }
    QAbstractItemModel* snr() { return table("snr_tableview")->model(); }

    QScopedPointer<TestResultsWidget> window;
};

namespace {
// Gives the eight values of a set distinct numbers, so a swapped column or noise type shows up.
// The steps are quarters, which binary floating point holds exactly, so the two-decimal texts are
// certain: base 1.0 gives 1.25 to 2.00 for external and 11.25 to 12.00 for internal noise.
void setNoise(NoiseSelfTestResults* set, double base)
{
    set->setExternalNoiseMin(base + 0.25);
    set->setExternalNoiseAvg(base + 0.5);
    set->setExternalNoiseMax(base + 0.75);
    set->setExternalNoisePeakMax(base + 1.0);
    set->setInternalNoiseMin(base + 10.25);
    set->setInternalNoiseAvg(base + 10.5);
    set->setInternalNoiseMax(base + 10.75);
    set->setInternalNoisePeakMax(base + 11.0);
}

// Whether a channel counts as tested is carried by the text of its test time: a date text means
// tested, "Not_Tested" means not.
void setTested(int channel, bool low, bool tested)
{
    noiseResults(channel, low)->setTestDateTime(tested ? QStringLiteral("20_Dec_09_(18:59:49)")
                                                       : QStringLiteral("Not_Tested"));
}
} // namespace

void TestTestResultsWidget::init()
{
    // Work still queued by earlier changes runs before the settings are reset and the new window
    // exists.
    settle();
    for (int channel : {1, 2}) {
        for (bool low : {true, false}) {
            setTested(channel, low, false);
            setNoise(noiseResults(channel, low), 0.0);
        }
    }
    // A saved result is four fields split by underscores: old SNR, new SNR, a status letter and a
    // comment with dots for spaces. The letter N gives no row, so the SNR table stays empty until
    // a test saves another status.
    calibration()->setCh1LowSavedRes("37.0_37.0_N_Bottom.lost");
    calibration()->setCh1HighSavedRes("37.0_37.0_N_Bottom.lost");
    calibration()->setCh2LowSavedRes("37.0_37.0_N_Bottom.lost");
    calibration()->setCh2HighSavedRes("37.0_37.0_N_Bottom.lost");
    // The second argument is the position: 0 is "Fwd" and 4 is not connected. The last two pick
    // the low and high frequencies by index; on channel 1 index 0 reads 200 kHz and index 1 reads
    // 50 kHz, so "low" names a slot and not the smaller number.
    placeTransducer(1, 0, 0, 1);
    placeTransducer(2, 4, 1, 2);
    settle();
    window.reset(new TestResultsWidget);
    // The tables that noise() and snr() read; a missing one has failed the test function, which is then skipped.
    if (!table("noise_tableview") || !table("snr_tableview"))
        return;
}

void TestTestResultsWidget::cleanup()
{
    // The window goes first, so the changes still queued are not delivered to it when settle()
    // runs.
    window.reset();
    settle();
}

void TestTestResultsWidget::newWindowIsEmpty()
{
    // There is no settle() before these checks, so they see the models as the constructor left
    // them.
    QCOMPARE(snr()->rowCount(), 0);
    QCOMPARE(noise()->rowCount(), 0);
    QCOMPARE(headerTexts(snr(), Qt::Horizontal), QStringList({"Old SNR", "New SNR", "Status", "Comment"}));
    QCOMPARE(headerTexts(noise(), Qt::Horizontal), QStringList({"Min [mV]", "Avg [mV]", "Max [mV]", "Peak [mV]"}));
    QCOMPARE(NAMED_CHILD(QPushButton, window.data(), "noise_type_btn")->text(), QString("External"));
}

void TestTestResultsWidget::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::newRow("top") << "top_widget" << "TestResultsWidget" << QRect(20, 23, 771, 421) << "";
    QTest::newRow("close") << "close_btn" << "top_widget" << QRect(620, 360, 141, 51) << "Close";
    QTest::newRow("noise table") << "noise_tableview" << "top_widget" << QRect(30, 40, 561, 151) << "";
    QTest::newRow("snr table") << "snr_tableview" << "top_widget" << QRect(30, 230, 561, 151) << "";
    QTest::newRow("noise type") << "noise_type_btn" << "top_widget" << QRect(610, 90, 141, 51) << "External";
    QTest::newRow("noise type label") << "noise_type_lbl" << "top_widget" << QRect(610, 60, 141, 31) << "Noise Type";
    QTest::newRow("snr label") << "snr_lbl" << "top_widget" << QRect(30, 200, 561, 31) << "SNR Calibration Status";
    QTest::newRow("noise label") << "noise_lbl" << "top_widget" << QRect(30, 10, 561, 31) << "Noise Test Status";
    QTest::newRow("icon") << "icon_label_3" << "TestResultsWidget" << QRect(0, 0, 51, 51) << "";
}

void TestTestResultsWidget::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QWidget* widget = NAMED_CHILD(QWidget, window.data(), name);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), rect);
    // A table view has no "text" property; the invalid variant turns into an empty string, which
    // matches the empty text in its data row.
    QCOMPARE(widget->property("text").toString(), text);
}

void TestTestResultsWidget::tables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stretchLast");
    QTest::newRow("snr") << "snr_tableview" << true;
    QTest::newRow("noise") << "noise_tableview" << false;
}

void TestTestResultsWidget::tables()
{
    QFETCH(QString, name);
    QFETCH(bool, stretchLast);
    QTableView* view = table(qPrintable(name));
    // Both tables need a row here, because the vertical header has a section 0 to ask about only
    // when the model has a row.
    setTested(1, true, true);
    calibration()->setCh1LowSavedRes("37.0_40.0_G_Ok");
    settle();
    // One saved SNR result makes one SNR row, but a test time on the low slot alone brings noise
    // rows for both frequencies of the channel.
    QCOMPARE(view->model()->rowCount(), stretchLast ? 1 : 2);
    checkResultTableLook(view);
    QCOMPARE(view->horizontalHeader()->sectionResizeMode(0),
             stretchLast ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    QCOMPARE(view->horizontalHeader()->stretchLastSection(), stretchLast);
    QCOMPARE(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(view->verticalHeader()->font().weight(), int(QFont::Bold));
}

void TestTestResultsWidget::noiseTypeButtonSwitchesTheValues()
{
    setTested(1, true, true);
    setNoise(noiseResults(1, true), 1.0);
    settle();
    QCOMPARE(rowTexts(noise(), 0), QStringList({"1.25", "1.50", "1.75", "2.00"}));
    QPushButton* type = NAMED_CHILD(QPushButton, window.data(), "noise_type_btn");
    // The spy starts after settle(), so it counts just the resets caused by the clicks: one for
    // each switch, done before mouseClick() returns.
    QSignalSpy resets(noise(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(type, Qt::LeftButton);
    QCOMPARE(type->text(), QString("Internal"));
    QCOMPARE(rowTexts(noise(), 0), QStringList({"11.25", "11.50", "11.75", "12.00"}));
    QCOMPARE(resets.count(), 1);
    QTest::mouseClick(type, Qt::LeftButton);
    QCOMPARE(type->text(), QString("External"));
    QCOMPARE(rowTexts(noise(), 0), QStringList({"1.25", "1.50", "1.75", "2.00"}));
    QCOMPARE(resets.count(), 2);
}

void TestTestResultsWidget::noiseRowsOfConnectedTestedChannels()
{
    setTested(1, true, true);
    setTested(1, false, true);
    // Channel 2 is tested too but sits at position 4, so it must add no rows.
    setTested(2, true, true);
    setTested(2, false, true);
    setNoise(noiseResults(1, false), 3.0);
    QCOMPARE(noise()->rowCount(), 0);
    settle();
    QCOMPARE(headerTexts(noise(), Qt::Vertical), QStringList({"Fwd / 200 kHz", "Fwd / 50 kHz"}));
    // Row 1 is the high slot, filled from base 3.0. Noise rows list the low slot before the high
    // one, the reverse of the SNR table.
    QCOMPARE(rowTexts(noise(), 1), QStringList({"3.25", "3.50", "3.75", "4.00"}));
    // Row 2 is one past the end; both the title and the cell must come back as invalid variants.
    QVERIFY(!noise()->headerData(2, Qt::Vertical).isValid());
    QVERIFY(!noise()->data(noise()->index(2, 0)).isValid());
}

void TestTestResultsWidget::noiseRowsByTestTimeAndFrequencies_data()
{
    QTest::addColumn<bool>("lowTested");
    QTest::addColumn<bool>("highTested");
    QTest::addColumn<int>("highIndex");
    QTest::addColumn<QStringList>("titles");
    // Index 2 is 38 kHz, the same as the low slot, so the two slots share a single row.
    QTest::newRow("equal frequencies") << true << true << 2 << QStringList({"Aft / 38 kHz"});
    // The low slot's test time decides for the channel: without it there are no rows, even though
    // the high slot is tested.
    QTest::newRow("only high tested") << false << true << 0 << QStringList();
    QTest::newRow("only low tested") << true << false << 0 << QStringList({"Aft / 38 kHz", "Aft / 200 kHz"});
}

// The second channel at "Aft" with the low frequency 38 kHz; the first channel not connected.
void TestTestResultsWidget::noiseRowsByTestTimeAndFrequencies()
{
    QFETCH(bool, lowTested);
    QFETCH(bool, highTested);
    QFETCH(int, highIndex);
    QFETCH(QStringList, titles);
    placeTransducer(1, 4, 0, 1);
    placeTransducer(2, 1, 2, highIndex);
    setTested(2, true, lowTested);
    setTested(2, false, highTested);
    settle();
    QCOMPARE(headerTexts(noise(), Qt::Vertical), titles);
}

void TestTestResultsWidget::noiseValuesNarrowedToSinglePrecision_data()
{
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("text");
    // The text shows which precision was rounded. As a double, 4.005 lies just under the half and
    // would give 4.00; as a float it lies just above and gives 4.01. For 0.005 it is the other way
    // round: the double would give 0.01, the float gives 0.00.
    QTest::newRow("4.005") << 4.005 << "4.01";
    QTest::newRow("0.005") << 0.005 << "0.00";
    QTest::newRow("65535") << 65535.0 << "65535.00";
}

void TestTestResultsWidget::noiseValuesNarrowedToSinglePrecision()
{
    QFETCH(double, average);
    QFETCH(QString, text);
    setTested(1, true, true);
    noiseResults(1, true)->setExternalNoiseAvg(average);
    settle();
    QCOMPARE(noise()->data(noise()->index(0, 1)).toString(), text);
}

void TestTestResultsWidget::savedResultChangesItsRowLater()
{
    // Moves channel 2 from not connected to "Aft", so that both channels have SNR rows.
    placeTransducer(2, 1, 1, 2);
    calibration()->setCh1LowSavedRes("37.0_40.0_G_Ok");
    calibration()->setCh1HighSavedRes("37.0_39.0_D_Ok");
    calibration()->setCh2LowSavedRes("37.0_38.0_P_Ok");
    calibration()->setCh2HighSavedRes("37.0_00.0_U_Bottom.lost");
    settle();
    // The order is channel 1 high, channel 1 low, channel 2 high, channel 2 low, which makes row 2
    // the one that setCh2HighSavedRes() changes below.
    QCOMPARE(headerTexts(snr(), Qt::Vertical),
             QStringList({"Fwd / 50 kHz", "Fwd / 200 kHz", "Aft / 38 kHz", "Aft / 50 kHz"}));
    QList<QStringList> before;
    for (int row = 0; row < 4; ++row)
        before << rowTexts(snr(), row);

    calibration()->setCh2HighSavedRes("37.0_44.0_G_New.value");
    QCOMPARE(rowTexts(snr(), 2), before.at(2));
    settle();
    QCOMPARE(rowTexts(snr(), 2), QStringList({"37.0", "44.0", "Good", "New value"}));
    for (int row : {0, 1, 3})
        QCOMPARE(rowTexts(snr(), row), before.at(row));
}

// The saved texts are read when the queued refresh runs, so texts that arrived unannounced show too.
void TestTestResultsWidget::positionChangeRereadsTheSavedResults()
{
    // The window's own first reading, as it is made, is done.
    settle();
    {
        // The blocker mutes the change signals just for this scope, so the texts are stored but
        // the window is not told and the table is still empty after the next settle().
        const QSignalBlocker quiet(calibration());
        calibration()->setCh1LowSavedRes("37.0_40.0_G_Low");
        calibration()->setCh1HighSavedRes("37.0_00.0_U_High");
    }
    settle();
    QCOMPARE(snr()->rowCount(), 0);
    transducer(1)->setPosition(2);
    QCOMPARE(snr()->rowCount(), 0);
    settle();
    QCOMPARE(headerTexts(snr(), Qt::Vertical), QStringList({"Port / 50 kHz", "Port / 200 kHz"}));
    QCOMPARE(rowTexts(snr(), 0), QStringList({"37.0", "00.0", "Unacceptable", "High"}));
    QCOMPARE(rowTexts(snr(), 1), QStringList({"37.0", "40.0", "Good", "Low"}));
}

// A flood of position changes, as a junction box may send them, rebuilds each table at once for the first and
// once more when the frame ends, with the last position.
void TestTestResultsWidget::changesWithinAFrameShownOnce()
{
    const FramesHeldOpen held;
    setTested(1, true, true);
    calibration()->setCh1LowSavedRes("37.0_40.0_G_Ok");
    settle();
    // The spies are made after settle(), so the resets from the setup above are not counted.
    QSignalSpy noiseResets(noise(), &QAbstractItemModel::modelReset);
    QSignalSpy snrResets(snr(), &QAbstractItemModel::modelReset);
    transducer(1)->setPosition(2);
    QCoreApplication::processEvents();
    QCOMPARE(noiseResets.count(), 1);
    QCOMPARE(snrResets.count(), 2); // the low and the high frequency's rows
    QCOMPARE(headerTexts(noise(), Qt::Vertical), QStringList({"Port / 200 kHz", "Port / 50 kHz"}));

    // The position was 2, so starting with 1 makes each call a real change. The loop ends on 2,
    // the position already shown; the final 3 differs from it, so the titles can prove that the
    // last value wins.
    for (int i = 0; i < 1000; ++i)
        transducer(1)->setPosition(i % 2 == 0 ? 1 : 2);
    transducer(1)->setPosition(3);
    QCoreApplication::processEvents();
    // Events were processed, yet the counts and the "Port" titles have not moved: the 1001 changes
    // wait for the end of the frame.
    QCOMPARE(noiseResets.count(), 1);
    QCOMPARE(snrResets.count(), 2);
    QCOMPARE(headerTexts(noise(), Qt::Vertical), QStringList({"Port / 200 kHz", "Port / 50 kHz"}));

    endResultFrames();
    QCOMPARE(noiseResets.count(), 2);
    QCOMPARE(snrResets.count(), 4);
    QCOMPARE(headerTexts(noise(), Qt::Vertical), QStringList({"Strb / 200 kHz", "Strb / 50 kHz"}));
    QCOMPARE(headerTexts(snr(), Qt::Vertical), QStringList({"Strb / 200 kHz"}));
    // Nothing more is held back: the frame ends without work.
    endResultFrames();
    QCOMPARE(noiseResets.count(), 2);
    QCOMPARE(snrResets.count(), 4);
}

void TestTestResultsWidget::closeHidesTheWindow()
{
    // A window that was never shown also reports isHidden(), so it has to be shown first for the
    // check after the click to mean anything.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QTest::mouseClick(NAMED_CHILD(QPushButton, window.data(), "close_btn"), Qt::LeftButton);
    QVERIFY(window->isHidden());
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file, and it must follow the class
// definition.
QTEST_MAIN(TestTestResultsWidget)
#include "tst_testresultswidget.moc"
