/*
 * Drives the calibration wizard through the setters of the shared calibration and transducer
 * settings, and reads back its pages, captions, buttons, table and the records it sends. The
 * settings outlive a wizard, so init() puts them in a known state and then binds a fresh wizard to
 * them. Changes reach the screen at different times: button states and progress at once, result
 * rows only after settle(), pages and captions at once or at the end of a frame, which the tests
 * end by hand. In the other direction, a button press sends a record and leaves the setting as it
 * was.
 */
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "CalibrationFixture.h"
#include "core/PacedAction.h"
#include "NamedChild.h"
#include "diagnostics/SnrCalibrationWidget.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"

using namespace CalibrationFixture;

// The SNR calibration wizard bound to the settings of the data tree: its form, its pages by status, the
// commands it sends, the enabling of its buttons, its texts and its result table.
class TestSnrCalibrationWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after every test function, and again for each data
    // row, so no wizard is carried over from one row to the next.
    void init();
    void cleanup();

    void pagesInStatusOrder();
    void panels_data();
    void panels();
    void formTexts_data();
    void formTexts();
    void resultsTable();
    void progressBar();
    void channelLabelsFollowThePosition();
    void status_data();
    void status();
    void waitingDropsOnlyTheRows();
    void statusBurstShowsItsLastPage_data();
    void statusBurstShowsItsLastPage();
    void waitingDropsTheRowsBeforeItsPage();
    void commands_data();
    void commands();
    void twoQuickStartsSendTwoRecords();
    void nextButton_data();
    void nextButton();
    void depthButtons_data();
    void depthButtons();
    void deselectedChannelEnabledByPositionChange();
    void depthButtonOfOtherChannelsUntouched();
    void depthText_data();
    void depthText();
    void resultsArriveLater();
    void onlyTheCalibratedChannelsHaveRows_data();
    void onlyTheCalibratedChannelsHaveRows();
    void rowsFollowTheChannelSelection();
    void bindingEndsWithTheWizard();

private:
    // Searches below the wizard under test alone. A test with a second wizard has to look up that
    // one's buttons itself, as bindingEndsWithTheWizard() does.
    template <typename T>
    T* child(const QString& name)
    {
        return namedChild<T>(wizard.data(), name);
    }
    QStackedWidget* pages() { return child<QStackedWidget>("stackedWidget"); }

    QScopedPointer<SnrCalibrationWidget> wizard;
};

void TestSnrCalibrationWidget::init()
{
    settle();
    // In the selection settings 0 means that the channel is calibrated and 1 that it is not, so
    // both channels start out selected.
    calibration()->setCh1Selected(0);
    calibration()->setCh2Selected(0);
    // Any depth from 0.001 up makes a depth button show the value instead of "Enter Depth";
    // depthText() relies on this starting point.
    calibration()->setManDepthCh1(5.0);
    calibration()->setManDepthCh2(5.0);
    // The row titles expected further down, such as "Fwd / 50 kHz" for channel 1 and "Aft / 38
    // kHz" for channel 2, rest on these two placements. Both channels count as connected, so their
    // depth buttons start enabled.
    placeTransducer(1, 0, 0, 1);
    placeTransducer(2, 1, 1, 2);
    // The wizard is made after the settings are in place, so it meets them as its starting state
    // and not as a series of changes.
    wizard.reset(new SnrCalibrationWidget);
    wizard->setSnrCalibrationSetup(calibration());
    wizard->setTransducerSetups(transducers());
}

void TestSnrCalibrationWidget::cleanup()
{
    // The wizard goes before the settings are settled, so nothing that settle() does can still act
    // on its widgets.
    wizard.reset();
    settle();
}

void TestSnrCalibrationWidget::pagesInStatusOrder()
{
    const QStringList names = {"page_waiting", "page_channel_selection", "page_manual_depth_entry",
                               "page_ready", "page_running", "page_finished"};
    QCOMPARE(FOUND(pages())->count(), names.size());
    // The page index is the status number itself. A page inserted or moved in the form would shift
    // the statuses to wrong pages.
    for (int status = 0; status < names.size(); ++status)
        QCOMPARE(FOUND(pages())->widget(status)->objectName(), names.at(status));
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QVERIFY(FOUND(pages())->widget(0)->children().isEmpty());
}

// The geometries are relative to the page. The selection and finished panels start higher, at 36
// instead of 79, and are taller by the same 43, so all five end at the same height: 36 + 224 = 79
// + 181 = 260.
void TestSnrCalibrationWidget::panels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("icon");
    QTest::newRow("channel selection") << "channel_selection_widget" << "page_channel_selection"
                                       << QRect(30, 36, 741, 224) << "icon_label_4";
    QTest::newRow("manual depth") << "manual_depth_entry_widget" << "page_manual_depth_entry"
                                  << QRect(30, 79, 741, 181) << "icon_label_5";
    QTest::newRow("ready") << "ready_widget" << "page_ready" << QRect(30, 79, 741, 181) << "icon_label";
    QTest::newRow("running") << "running_widget" << "page_running" << QRect(30, 79, 741, 181) << "icon_label_2";
    QTest::newRow("finished") << "finished_widget" << "page_finished" << QRect(30, 36, 741, 224) << "icon_label_3";
}

// Each panel lies on its page, with the information icon over its top-left corner and above it.
void TestSnrCalibrationWidget::panels()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(QRect, geometry);
    QFETCH(QString, icon);
    QWidget* panel = FOUND(child<QWidget>(name));
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget()->objectName(), page);
    QCOMPARE(panel->geometry(), geometry);
    QCOMPARE(panel->property("frameColored"), QVariant(false));
    QLabel* iconLabel = FOUND(child<QLabel>(icon));
    QVERIFY(iconLabel);
    QCOMPARE(iconLabel->parentWidget(), panel->parentWidget());
    QCOMPARE(iconLabel->size(), QSize(51, 51));
    // The panel's corner must lie inside the 51 by 51 icon, so the icon overlaps the panel and
    // does not merely sit beside it.
    QVERIFY(iconLabel->geometry().contains(geometry.topLeft()));
    QVERIFY(!iconLabel->pixmap(Qt::ReturnByValue).isNull());
    const QObjectList siblings = panel->parentWidget()->children();
    // Qt paints siblings in the order of the child list, so a later index means that the icon is
    // drawn over the panel.
    QVERIFY(siblings.indexOf(iconLabel) > siblings.indexOf(panel));
}

void TestSnrCalibrationWidget::formTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString cancel = "Cancel\nCalibration";
    QTest::newRow("selection") << "channel_selection_label" << "Select which transducers to calibrate:";
    QTest::newRow("manual") << "manual_depth_entry_label_5" << "Please enter the current depth for active channel(s).";
    QTest::newRow("click") << "manual_depth_entry_label_6" << "Click to enter depth below transducer";
    QTest::newRow("caption 1") << "manual_depth_entry_label_7" << "Ch 1 Depth";
    QTest::newRow("caption 2") << "manual_depth_entry_label_8" << "Ch 2 Depth";
    QTest::newRow("ready") << "ready_label_1"
                           << "System has tried to detect bottom on selected channel(s). \nIf detected depth on "
                              "either channel is incorrect, \nplease enter the correct depth(s) again.\nStart "
                              "calibration if depth(s) are detected correctly.";
    QTest::newRow("ready click") << "ready_label_2" << "Click to enter depth(s)";
    QTest::newRow("running") << "running_label"
                             << "Calibration is running, please wait...\nIf system starts showing incorrect depth "
                                "on selected channel(s), please restart or cancel the calibration.";
    QTest::newRow("note") << "finished_note_label"
                          << "\"Unacceptable\" results will be ignored if calibration is accepted.";
    QTest::newRow("next") << "next_btn" << "Next";
    QTest::newRow("cancel 4") << "cancel_btn_4" << cancel;
    QTest::newRow("cancel 3") << "cancel_btn_3" << cancel;
    QTest::newRow("cancel") << "cancel_btn" << cancel;
    QTest::newRow("cancel 5") << "cancel_btn_5" << cancel;
    QTest::newRow("reject") << "cancel_btn_6" << "Reject\nCalibration";
    QTest::newRow("change depths") << "manual_entry_btn" << "Change \nDepth(s)";
    QTest::newRow("start") << "start_btn" << "Start\nCalibration";
    QTest::newRow("restart") << "restart_btn" << "Restart\nCalibration";
    QTest::newRow("restart 2") << "restart_btn_2" << "Restart\nCalibration";
    QTest::newRow("accept") << "accept_btn" << "Accept\nCalibration";
}

void TestSnrCalibrationWidget::formTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = FOUND(child<QWidget>(name));
    QVERIFY(widget);
    // Reading "text" as a property serves labels and buttons alike, so one table can hold both.
    QCOMPARE(widget->property("text").toString(), text);
    // Buttons use 14 points, labels 13.
    QCOMPARE(widget->font().pointSize(), qobject_cast<QPushButton*>(widget) ? 14 : 13);
}

void TestSnrCalibrationWidget::resultsTable()
{
    QTableView* table = FOUND(child<QTableView>("results_table_view"));
    // A result is needed first: without a row the vertical header has no section 0 whose resize
    // mode could be asked below.
    calibration()->setCh2HighResult("37.0_40.0_G_Ok");
    settle();
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->parentWidget()->objectName(), QString("finished_widget"));
    QCOMPARE(table->geometry(), QRect(40, 10, 651, 151));
    checkResultTableLook(table);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    QCOMPARE(table->verticalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(table->horizontalHeader()->font().weight(), int(QFont::Bold));
    QCOMPARE(headerTexts(table->model(), Qt::Horizontal), QStringList({"Old SNR", "New SNR", "Status", "Comment"}));
}

void TestSnrCalibrationWidget::progressBar()
{
    SnrCalibrationWidget unbound;
    // 24 is what an unbound wizard shows. Binding replaces it with the value of the setting, here
    // 0, without waiting for a change.
    QCOMPARE(NAMED_CHILD(QProgressBar, &unbound, "progressBar")->value(), 24);
    QCOMPARE(FOUND(child<QProgressBar>("progressBar"))->value(), 0);
    calibration()->setProgress(55);
    QCOMPARE(FOUND(child<QProgressBar>("progressBar"))->value(), 55);
    QCOMPARE(FOUND(child<QProgressBar>("progressBar"))->text(), QString("55%"));
}

// The captions name the positions: a channel's first change at once, further ones within the frame when it ends.
void TestSnrCalibrationWidget::channelLabelsFollowThePosition()
{
    // Ends the caption frames by hand instead of waiting for their timers. The two timers are
    // found by name, one for each channel, and the parent of each is the PacedAction that holds
    // the caption back.
    const auto endCaptionFrames = [this] {
        for (QTimer *timer : FOUND(child<QLabel>("ch1_selection_label"))
                                 ->window()
                                 ->findChildren<QTimer *>(QRegularExpression("^channel_caption_[12]_frame_timer$"))) {
            if (auto *frame = qobject_cast<PacedAction *>(timer->parent()))
                frame->flush();
        }
    };
    // Closes frames that may still be open from the setup, so that the next change of a position
    // counts as the first after a quiet.
    endCaptionFrames();
    // Both captions still read alike although the channels are placed at different positions; the
    // changes of position below rewrite them.
    QCOMPARE(FOUND(child<QLabel>("ch1_selection_label"))->text(), QString("FWD / 50 kHz"));
    QCOMPARE(FOUND(child<QLabel>("ch2_selection_label"))->text(), QString("FWD / 50 kHz"));
    transducer(1)->setPosition(3);
    QCOMPARE(FOUND(child<QLabel>("ch1_selection_label"))->text(), QString("Strb (Channel 1)"));
    // The positions alternate between 2 for even i and 0 for odd i. The last one, i = 99, sets 0,
    // which is why the caption reads "Fwd" once the frame ends.
    for (int i = 0; i < 100; ++i)
        transducer(1)->setPosition(i % 2 == 0 ? 2 : 0);
    // Channel 2 has a frame of its own, so its first change shows at once although the frame of
    // channel 1 is still open.
    transducer(2)->setPosition(3);
    QCOMPARE(FOUND(child<QLabel>("ch1_selection_label"))->text(), QString("Strb (Channel 1)"));
    QCOMPARE(FOUND(child<QLabel>("ch2_selection_label"))->text(), QString("Strb (Channel 2)"));
    endCaptionFrames();
    QCOMPARE(FOUND(child<QLabel>("ch1_selection_label"))->text(), QString("Fwd (Channel 1)"));
    QCOMPARE(FOUND(child<QLabel>("ch2_selection_label"))->text(), QString("Strb (Channel 2)"));
    // Nothing is left for the next frame.
    endCaptionFrames();
    QCOMPARE(FOUND(child<QLabel>("ch1_selection_label"))->text(), QString("Fwd (Channel 1)"));
}

void TestSnrCalibrationWidget::status_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("page");
    for (int status = 0; status <= 5; ++status)
        QTest::newRow(qPrintable(QString::number(status))) << status << status;
    // Statuses outside 0 to 5 have no page; the wizard then stays on page 3, where status() put it
    // before.
    QTest::newRow("6") << 6 << 3;
    QTest::newRow("-1") << -1 << 3;
}

void TestSnrCalibrationWidget::status()
{
    QFETCH(int, status);
    QFETCH(int, page);
    // Starts from a page other than 0, so that a status without a page can be told from one that
    // falls back to the first page.
    showStatus(wizard.data(), 3);
    showStatus(wizard.data(), status);
    QCOMPARE(FOUND(pages())->currentIndex(), page);
}

void TestSnrCalibrationWidget::waitingDropsOnlyTheRows()
{
    showStatus(wizard.data(), 5);
    calibration()->setProgress(80);
    calibration()->setCh1LowResult("37.0_00.0_U_Bottom.lost");
    settle();
    QTableView* table = FOUND(child<QTableView>("results_table_view"));
    QCOMPARE(table->model()->rowCount(), 1);
    // The wizard is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the label itself was hidden.
    QVERIFY(!FOUND(child<QLabel>("finished_note_label"))->isHidden());
    showStatus(wizard.data(), 0);
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(table->model()->rowCount(), 0);
    // Waiting takes away the rows but leaves the note and the progress at their last values.
    QVERIFY(!FOUND(child<QLabel>("finished_note_label"))->isHidden());
    QCOMPARE(FOUND(child<QProgressBar>("progressBar"))->value(), 80);
}

void TestSnrCalibrationWidget::statusBurstShowsItsLastPage_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("cycle");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pageChanges");
    // Page 0 gives way to 1 at once. The last record, index 999, is status 2 and shows when the
    // frame ends, which makes two changes for 1000 records.
    QTest::newRow("alternating") << 0 << QList<int>{1, 2} << 1000 << 2;
    QTest::newRow("repeated") << 3 << QList<int>{3} << 1000 << 0;
    // Status 1 is already on screen and is also the last one, so page 3 in between is not shown.
    QTest::newRow("changed and back") << 1 << QList<int>{1, 3, 1} << 3 << 0;
    // The last record has index 998, and 998 % 3 = 2 picks -1, which has no page, so page 4 stays.
    QTest::newRow("no page among them") << 4 << QList<int>{4, 6, -1} << 999 << 0;
}

// Statuses closer together than a frame: the first after a quiet shows its page at once, the last shows its
// page when the frame ends, none in between.
void TestSnrCalibrationWidget::statusBurstShowsItsLastPage()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, cycle);
    QFETCH(int, records);
    QFETCH(int, pageChanges);
    showStatus(wizard.data(), shown);
    // Ends any frame opened by showing the start page; otherwise the first status of the burst
    // would wait instead of showing at once.
    endPageFrame(wizard.data());
    QSignalSpy changes(FOUND(pages()), &QStackedWidget::currentChanged);

    calibration()->setStatus(cycle.first());
    QCOMPARE(pages()->currentIndex(), cycle.first());
    for (int i = 1; i < records; ++i)
        calibration()->setStatus(cycle.at(i % cycle.size()));
    // Before the frame ends, at most the first status may have switched the page.
    QVERIFY(changes.count() <= 1);
    endPageFrame(wizard.data());

    const int last = cycle.at((records - 1) % cycle.size());
    // A last status outside 0 to 5 leaves the page from before the burst.
    QCOMPARE(pages()->currentIndex(), last >= 0 && last <= 5 ? last : shown);
    QCOMPARE(changes.count(), pageChanges);
}

// The results that arrive after Waiting belong to the next run: Waiting drops the rows when it arrives, also
// while its page waits for the end of the frame.
void TestSnrCalibrationWidget::waitingDropsTheRowsBeforeItsPage()
{
    showStatus(wizard.data(), 5);
    endPageFrame(wizard.data());
    calibration()->setCh1LowResult("37.0_41.0_G_Ok");
    settle();
    QTableView* table = FOUND(child<QTableView>("results_table_view"));
    QCOMPARE(table->model()->rowCount(), 1);

    // Repeats the status on screen to open a frame, so that the Waiting that follows has to wait
    // for its end.
    calibration()->setStatus(5);
    calibration()->setStatus(0);
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(FOUND(pages())->currentIndex(), 5);
    // This result belongs to the next run and arrives while page 5 is still in front. When the
    // frame ends and page 0 appears, the rows must not be dropped a second time, or this one would
    // be lost.
    calibration()->setCh1LowResult("37.0_42.0_G_Ok");
    settle();
    endPageFrame(wizard.data());
    QCOMPARE(pages()->currentIndex(), 0);
    QCOMPARE(table->model()->rowCount(), 1);
}

void TestSnrCalibrationWidget::commands_data()
{
    // The page is the one the button lies on and must be in front for the click to reach it.
    // Different buttons share a command: all four cancel buttons and the reject button send
    // Cancel, both restart buttons send InitCalib, and Next and Change Depths send
    // GoToManualDepthEntry.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("property");
    QTest::newRow("start") << "start_btn" << 3 << "Start";
    QTest::newRow("accept") << "accept_btn" << 5 << "AcceptCalib";
    QTest::newRow("change depths") << "manual_entry_btn" << 3 << "GoToManualDepthEntry";
    QTest::newRow("next") << "next_btn" << 1 << "GoToManualDepthEntry";
    QTest::newRow("cancel 4") << "cancel_btn_4" << 1 << "Cancel";
    QTest::newRow("cancel 3") << "cancel_btn_3" << 2 << "Cancel";
    QTest::newRow("cancel") << "cancel_btn" << 3 << "Cancel";
    QTest::newRow("cancel 5") << "cancel_btn_5" << 4 << "Cancel";
    QTest::newRow("reject") << "cancel_btn_6" << 5 << "Cancel";
    QTest::newRow("restart") << "restart_btn" << 4 << "InitCalib";
    QTest::newRow("restart 2") << "restart_btn_2" << 5 << "InitCalib";
}

// A press sends the command as 1 while the setting itself stays 0 and announces nothing.
void TestSnrCalibrationWidget::commands()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QFETCH(QString, property);
    showStatus(wizard.data(), page);
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    QSignalSpy status(calibration(), &SnrCalibrationSetup::StatusChanged);
    // The signal names depend on the data row, so they are put together at run time. The leading
    // "2" is the code that Qt's SIGNAL() macro puts before a signature.
    QSignalSpy changed(calibration(), qPrintable("2" + property + "Changed(int)"));
    QSignalSpy command(calibration(), qPrintable("2" + property + "Command()"));
    // A spy on a signal that does not exist stays at 0, so without this check a misspelt name
    // would pass the zero counts below.
    QVERIFY(changed.isValid() && command.isValid());

    QTest::mouseClick(FOUND(child<QPushButton>(button)), Qt::LeftButton);

    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), "Type_Setup,SingleProperty,ESSetup,SnrCalibSetup," + property + "=1");
    // The setting keeps 0, so the 1 exists only in the record. The next press therefore sends
    // again, as twoQuickStartsSendTwoRecords() checks.
    QCOMPARE(calibration()->property(qPrintable(property)).toInt(), 0);
    QCOMPARE(status.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(command.count(), 0);
}

void TestSnrCalibrationWidget::twoQuickStartsSendTwoRecords()
{
    showStatus(wizard.data(), 3);
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    QTest::mouseClick(FOUND(child<QPushButton>("start_btn")), Qt::LeftButton);
    QTest::mouseClick(FOUND(child<QPushButton>("start_btn")), Qt::LeftButton);
    // Neither press is merged with the other or swallowed, although nothing has answered the
    // first.
    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.at(1).at(0).toString(), QString("Type_Setup,SingleProperty,ESSetup,SnrCalibSetup,Start=1"));
}

void TestSnrCalibrationWidget::nextButton_data()
{
    // The columns hold the raw settings, where 0 means yes, so Next is disabled only for 1 and 1.
    QTest::addColumn<int>("ch1");
    QTest::addColumn<int>("ch2");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both no") << 1 << 1 << false;
    QTest::newRow("channel 1 yes") << 0 << 1 << true;
    QTest::newRow("channel 2 yes") << 1 << 0 << true;
    QTest::newRow("both yes") << 0 << 0 << true;
}

void TestSnrCalibrationWidget::nextButton()
{
    QFETCH(int, ch1);
    QFETCH(int, ch2);
    QFETCH(bool, enabled);
    QPushButton* next = FOUND(child<QPushButton>("next_btn"));
    // Both channels are taken out first, so an enabled button afterwards must come from the
    // selections of the data row and not from the starting state.
    calibration()->setCh1Selected(1);
    calibration()->setCh2Selected(1);
    QVERIFY(!next->isEnabled());
    calibration()->setCh1Selected(ch1);
    calibration()->setCh2Selected(ch2);
    QCOMPARE(next->isEnabled(), enabled);
}

void TestSnrCalibrationWidget::depthButtons_data()
{
    // Position 4 stands for a transducer that is not connected. Once the selection is set, the
    // button is enabled only if the channel is both connected and selected.
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("1 connected, selected") << 1 << 2 << 0 << true;
    QTest::newRow("1 not connected, selected") << 1 << 4 << 0 << false;
    QTest::newRow("1 connected, deselected") << 1 << 2 << 1 << false;
    QTest::newRow("2 not connected, selected") << 2 << 4 << 0 << false;
    QTest::newRow("2 connected, deselected") << 2 << 3 << 1 << false;
    QTest::newRow("2 connected, selected") << 2 << 3 << 0 << true;
}

// The position is set first, then the selection, as an operator would.
void TestSnrCalibrationWidget::depthButtons()
{
    QFETCH(int, channel);
    QFETCH(int, position);
    QFETCH(int, selected);
    QFETCH(bool, enabled);
    QPushButton* depth = FOUND(child<QPushButton>(channel == 1 ? "dpt_ch1_btn" : "dpt_ch2_btn"));
    QPushButton* other = FOUND(child<QPushButton>(channel == 1 ? "dpt_ch2_btn" : "dpt_ch1_btn"));
    transducer(channel)->setPosition(position);
    if (channel == 1)
        calibration()->setCh1Selected(selected);
    else
        calibration()->setCh2Selected(selected);
    QCOMPARE(depth->isEnabled(), enabled);
    // init() left the other channel connected and selected, so its button must still be enabled.
    QVERIFY(other->isEnabled());
}

// The position rule runs after the selection rule and looks at the position alone.
void TestSnrCalibrationWidget::deselectedChannelEnabledByPositionChange()
{
    QPushButton* depth = FOUND(child<QPushButton>("dpt_ch2_btn"));
    calibration()->setCh2Selected(1);
    QVERIFY(!depth->isEnabled());
    transducer(2)->setPosition(2);
    QVERIFY(depth->isEnabled());
    // The setting already holds 1, yet setting it again runs the selection rule, which disables
    // the button that the position change had enabled.
    calibration()->setCh2Selected(1);
    QVERIFY(!depth->isEnabled());
    transducer(2)->setPosition(4);
    QVERIFY(!depth->isEnabled());
}

void TestSnrCalibrationWidget::depthButtonOfOtherChannelsUntouched()
{
    calibration()->setCh1Selected(1);
    calibration()->setCh2Selected(1);
    // The position changes enable both buttons although both channels are deselected. A rerun of
    // the selection rule on either would therefore show as a disabled button.
    transducer(1)->setPosition(2);
    transducer(2)->setPosition(3);
    QVERIFY(FOUND(child<QPushButton>("dpt_ch1_btn"))->isEnabled());
    QVERIFY(FOUND(child<QPushButton>("dpt_ch2_btn"))->isEnabled());
    // Channel numbers other than 1 and 2 must be ignored and not be taken for one of the two.
    for (int channel : {0, 3, -1})
        wizard->updateDepthButtonEnabled(channel);
    QVERIFY(FOUND(child<QPushButton>("dpt_ch1_btn"))->isEnabled());
    QVERIFY(FOUND(child<QPushButton>("dpt_ch2_btn"))->isEnabled());
}

void TestSnrCalibrationWidget::depthText_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("depth");
    QTest::addColumn<bool>("entered");
    QTest::newRow("channel 1 zero") << "ManDepthCh1" << "dpt_ch1_btn" << 0.0 << false;
    // The limit is 0.001 and belongs to the entered depths: 0.0009 still reads "Enter Depth",
    // while 0.001 shows a value.
    QTest::newRow("channel 1 below a millimetre") << "ManDepthCh1" << "dpt_ch1_btn" << 0.0009 << false;
    QTest::newRow("channel 1 a millimetre") << "ManDepthCh1" << "dpt_ch1_btn" << 0.001 << true;
    QTest::newRow("channel 2 below a millimetre") << "ManDepthCh2" << "dpt_ch2_btn" << 0.0009 << false;
    QTest::newRow("channel 2 metres") << "ManDepthCh2" << "dpt_ch2_btn" << 12.5 << true;
}

void TestSnrCalibrationWidget::depthText()
{
    QFETCH(QString, property);
    QFETCH(QString, button);
    QFETCH(double, depth);
    QFETCH(bool, entered);
    QPushButton* depthButton = FOUND(child<QPushButton>(button));
    SetupPropertyInfo* info =
        ESDataInfoClass::instance()->getSetupDataInfo()->getSetupPropertyInfo(property, "SnrCalibSetup");
    // Keeps the text shown for the 5.0 of init(), so the test does not depend on how a depth is
    // formatted.
    const QString valueText = depthButton->text();
    QVERIFY(valueText != "Enter Depth");
    calibration()->setProperty(qPrintable(property), depth);
    QCOMPARE(depthButton->text() == "Enter Depth", !entered);
    // Going back to 5.0 must bring back the very same text, also after "Enter Depth" has taken its
    // place.
    calibration()->setProperty(qPrintable(property), 5.0);
    QCOMPARE(depthButton->text(), valueText);
    // The descriptor of the setting must still point to the button after its text has changed.
    QCOMPARE(info->getButton(), depthButton);
}

void TestSnrCalibrationWidget::resultsArriveLater()
{
    showStatus(wizard.data(), 2);
    QTableView* table = FOUND(child<QTableView>("results_table_view"));
    QLabel* note = FOUND(child<QLabel>("finished_note_label"));
    calibration()->setCh1LowResult("37.0_00.0_U_Bottom.lost");
    // A result is not in the table as soon as it is set; the row appears with settle().
    QCOMPARE(table->model()->rowCount(), 0);
    settle();
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->headerData(0, Qt::Vertical).toString(), QString("Fwd / 200 kHz"));
    QVERIFY(!note->isHidden());
    calibration()->setCh1LowResult("37.0_41.0_G_Ok");
    settle();
    QCOMPARE(table->model()->data(table->model()->index(0, 2)).toString(), QString("Good"));
    // The Good text replaced the only Unacceptable one, so the note about unacceptable results has
    // nothing left to refer to. The page stays where the status put it, since results do not
    // switch pages.
    QVERIFY(note->isHidden());
    QCOMPARE(FOUND(pages())->currentIndex(), 2);
}

void TestSnrCalibrationWidget::onlyTheCalibratedChannelsHaveRows_data()
{
    QTest::addColumn<int>("ch1Selected");
    QTest::addColumn<int>("ch2Selected");
    QTest::addColumn<QStringList>("titles");
    // Within a channel the row of the High result comes before that of the Low one, and channel 1
    // comes before channel 2.
    QTest::newRow("channel 1") << 0 << 1 << QStringList({"Fwd / 50 kHz", "Fwd / 200 kHz"});
    QTest::newRow("channel 2") << 1 << 0 << QStringList({"Aft / 38 kHz", "Aft / 50 kHz"});
    QTest::newRow("both") << 0 << 0
                          << QStringList({"Fwd / 50 kHz", "Fwd / 200 kHz", "Aft / 38 kHz", "Aft / 50 kHz"});
}

// The junction box keeps result texts for a channel it did not calibrate (the defaults, graded Unacceptable),
// and a whole calibration object it sends refills them after the status has gone back to Waiting: the table
// of the run that follows shows only the channels that run calibrated.
void TestSnrCalibrationWidget::onlyTheCalibratedChannelsHaveRows()
{
    QFETCH(int, ch1Selected);
    QFETCH(int, ch2Selected);
    QFETCH(QStringList, titles);
    const QString graded = "37.0_41.0_G_Ok";
    const QString stale = "37.0_00.0_U_Bottom.lost";
    QTableView* table = FOUND(child<QTableView>("results_table_view"));
    calibration()->setCh1Selected(ch1Selected);
    calibration()->setCh2Selected(ch2Selected);
    showStatus(wizard.data(), 0);
    // The results come after Waiting has dropped the rows, and the channel left out gets the stale
    // text. If its rows were kept, they would show up in the titles and bring out the note.
    calibration()->setCh1LowResult(ch1Selected == 0 ? graded : stale);
    calibration()->setCh1HighResult(ch1Selected == 0 ? graded : stale);
    calibration()->setCh2LowResult(ch2Selected == 0 ? graded : stale);
    calibration()->setCh2HighResult(ch2Selected == 0 ? graded : stale);
    settle();
    showStatus(wizard.data(), 5);
    settle();
    QCOMPARE(FOUND(pages())->currentIndex(), 5);
    QCOMPARE(headerTexts(table->model(), Qt::Vertical), titles);
    for (int row = 0; row < titles.size(); ++row)
        QCOMPARE(rowTexts(table->model(), row), QStringList({"37.0", "41.0", "Good", "Ok"}));
    // The stale texts are graded U, so a hidden note shows that they do not count either.
    QVERIFY(FOUND(child<QLabel>("finished_note_label"))->isHidden());
}

// A channel taken out of the calibration loses its rows at once; taken in again, it shows the results that
// arrive for it.
void TestSnrCalibrationWidget::rowsFollowTheChannelSelection()
{
    QTableView* table = FOUND(child<QTableView>("results_table_view"));
    QLabel* note = FOUND(child<QLabel>("finished_note_label"));
    calibration()->setCh1LowResult("37.0_41.0_G_Ok");
    calibration()->setCh1HighResult("37.0_38.0_D_Ok");
    calibration()->setCh2LowResult("37.0_00.0_U_Bottom.lost");
    // N is no grade, so this result makes no row and three rows remain from four texts.
    calibration()->setCh2HighResult("37.0_00.0_N_Bottom.lost");
    settle();
    QCOMPARE(headerTexts(table->model(), Qt::Vertical), QStringList({"Fwd / 50 kHz", "Fwd / 200 kHz", "Aft / 50 kHz"}));
    QVERIFY(!note->isHidden());

    // No settle() comes before the checks, so the rows go together with the selection. They take
    // the only Unacceptable result with them, which hides the note.
    calibration()->setCh2Selected(1);
    QCOMPARE(headerTexts(table->model(), Qt::Vertical), QStringList({"Fwd / 50 kHz", "Fwd / 200 kHz"}));
    QVERIFY(note->isHidden());
    calibration()->setCh1Selected(1);
    QCOMPARE(table->model()->rowCount(), 0);

    calibration()->setCh2Selected(0);
    // Selecting the channel again does not bring back its earlier rows; they need a new result.
    QCOMPARE(table->model()->rowCount(), 0);
    // The text is the same as the one sent before the channel was taken out, and it still counts
    // as a new arrival.
    calibration()->setCh2LowResult("37.0_00.0_U_Bottom.lost");
    settle();
    QCOMPARE(headerTexts(table->model(), Qt::Vertical), QStringList({"Aft / 50 kHz"}));
    QCOMPARE(rowTexts(table->model(), 0), QStringList({"37.0", "00.0", "Unacceptable", "Bottom lost"}));
    QVERIFY(!note->isHidden());
}

// The descriptors live as long as the data tree: a wizard that goes leaves none of its buttons with them,
// and leaves a later wizard's buttons bound.
void TestSnrCalibrationWidget::bindingEndsWithTheWizard()
{
    SetupDataInfo* info = ESDataInfoClass::instance()->getSetupDataInfo();
    // The second wizard is bound after the first, so the descriptors now point to its buttons.
    // When the first goes, it may clear only entries that are still its own.
    QScopedPointer<SnrCalibrationWidget> second(new SnrCalibrationWidget);
    second->setSnrCalibrationSetup(calibration());
    second->setTransducerSetups(transducers());
    wizard.reset();
    QCOMPARE(info->getSetupPropertyInfo("ManDepthCh1", "SnrCalibSetup")->getButton(),
             second->findChild<QPushButton*>("dpt_ch1_btn"));
    second.reset();
    for (const char* property : {"ManDepthCh1", "ManDepthCh2", "Ch1Selected", "Ch2Selected"})
        QCOMPARE(info->getSetupPropertyInfo(property, "SnrCalibSetup")->getButton(), nullptr);
    // With both wizards gone, these changes must not reach a deleted button. The depths 0.0 and
    // 7.0 lie on either side of the limit that decides between "Enter Depth" and a value.
    calibration()->setManDepthCh1(0.0);
    calibration()->setManDepthCh2(7.0);
    calibration()->setCh1Selected(1);
    calibration()->setCh2Selected(1);
}

QTEST_MAIN(TestSnrCalibrationWidget)
#include "tst_snrcalibrationwidget.moc"
