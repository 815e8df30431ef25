/*
 * Drives the diagnostics screens into known states, renders them and compares the pictures with
 * fixed colours and positions. A typical test builds a fresh screen, clicks a button or sets a
 * data value, saves a picture, then reads that picture back under the same name and samples
 * patches of it. Patch positions are either written down for an 800 by 448 screen or taken from
 * the live widgets, so the widget they are measured against must be the one that was rendered. The
 * data singleton outlives the single tests, so those that change it put the value back through a
 * scope guard, which also runs when a check fails.
 */
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>

#include "NamedChild.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESRuntime.h"
#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "diagnostics/EchoScopeWidget.h"
#include "diagnostics/EviromentalTestScreen.h"
#include "widgets/CustomDialog.h"
#include "widgets/ThemeColorSingleton.h"

#include "DiagnosticsFixtures.h"
#include "EchoScopeFixtures.h"
#include "ImageSamples.h"
#include "ScreenChecks.h"
#include "Screenshot.h"


// A patch of a picture and the colour that must cover most of it: a widget's own background under its text.
struct Swatch
{
    // Names the patch in the failure message; it plays no part in the comparison.
    QString what;
    QRect area; // in the coordinates of the saved picture
    QColor colour;
};
// QTest keeps column values as metatypes, so the vector must be declared before addColumn can use
// it. The macro has to stand at global scope after the complete struct, which is why Swatch lies
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(QVector<Swatch>)

namespace {

// Rows alternate between the light and the dark grey, but which one comes first differs from
// section to section, so each expected patch names its shade.
const QColor lightRow(206, 206, 206);
const QColor darkRow(149, 149, 149);
// Serves two purposes: the bars above the sections and, in pages(), the faces of the read-only
// setting buttons.
const QColor header(109, 109, 109);
const QColor uncheckedBarButton(195, 195, 195);

// Samples the colour that occurs most often, so text drawn over the patch does no harm as long as
// background covers more pixels than any other colour. QVERIFY2 returns from this helper alone: a
// mismatch fails the test, but the caller goes on and the remaining patches are still compared.
void verifySwatch(const QImage& picture, const Swatch& swatch, int tolerance = 2)
{
    const QColor found = mostCommonColour(picture, swatch.area);
    QVERIFY2(colourNear(found, swatch.colour, tolerance),
             qPrintable(QString("%1 is %2, expected %3").arg(swatch.what, rgbText(found), rgbText(swatch.colour))));
}

// The cell's rectangle in the coordinates of root.
QRect cellArea(const QTableView* table, const QModelIndex& index, const QWidget* root)
{
    // visualRect counts from the viewport, not from the table's own corner, so the viewport does
    // the mapping; mapping from the table would leave out its header and frame. The root must be
    // an ancestor of the viewport.
    const QRect cell = table->visualRect(index);
    return QRect(table->viewport()->mapTo(root, cell.topLeft()), cell.size());
}

// Holds six buttons while pages_data() has five rows: the scope button opens the echo scope, which
// echoScope() tests, yet it must still appear unchecked in the bar on the other pages.
const QStringList barButtons = {"page_simulation_btn", "page_scope_btn",  "page_sensor_btn",
                                "page_pinging_btn",    "page_auto_functions_btn", "page_advanced_btn"};

} // namespace

// Pictures of the diagnostics screen's five pages, the running self-test box, the results window and the echo
// scope over it, and of the environmental test page; written to the working folder and, when
// ECHO_SCREENSHOT_DIR names a folder, there too. Each picture is checked for what it must show: the widgets
// wholly on the screen, no text cut off but the known ones, and the colours of the form's looks.
class DiagnosticsScreenshotsTest : public QObject
{
    Q_OBJECT

private:
    // The screen under a message box of its own size, as in the main window.
    struct Host
    {
        // Must stay the first member: the initialisers below pass its address as parent, and
        // members are built in the order of declaration. As the parent it also deletes the screen
        // and the dialog, so the two pointers need no delete.
        QWidget window;
        ESDiagnosticsSetupScreen* screen;
        CustomDialog* dialog;
        // The dialog is created after the screen and therefore stacks above it, as a later child
        // is drawn over its earlier siblings.
        Host()
            : screen(new ESDiagnosticsSetupScreen(&window))
            , dialog(new CustomDialog(&window))
        {
            // The written-down patch positions assume this size; changing it means measuring them
            // again.
            window.resize(800, 448);
            dialog->setGeometry(window.rect());
            // A child that was hidden explicitly stays hidden when its parent is shown, so the box
            // is absent from a picture until something opens it.
            dialog->hide();
            screen->setCustomDialog(dialog);
            window.show();
        }
    };

private slots:
    // QTest pairs this with pages() by name and runs that function once for each row. The row's
    // tag is also the name of the saved picture, so it must differ from the other picture names or
    // one would overwrite the other.
    void pages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QVector<Swatch>>("swatches");
        // Setting buttons made read-only displays: grey (109, 109, 109) faces.
        QTest::addColumn<QStringList>("readOnly");

        // Caption rows are 64 high, section headers 31; a row's button covers a part of its caption.
        QTest::newRow("diagnostics_simulation")
            << "page_simulation_btn" << "page"
            << QStringList{"info_widget", "info_widget_2", "grpBox_es_diagnostics_setup",
                           "es_st_SimulateDepth_DiagnosticsSetup_btn", "es_st_Depth_DiagnosticsSetup_btn",
                           "es_st_TestAlarm_DiagnosticsSetup_btn", "btn_NoiseSelfTest", "btn_SnrCalib",
                           "btn_ShowResults"}
            << QVector<Swatch>{{"first row, Simulate Depth", {509, 0, 291, 64}, lightRow},
                               {"second row, Depth", {509, 64, 291, 64}, darkRow},
                               {"sixth row, Show Noise and Calib Results", {509, 320, 291, 64}, darkRow}}
            << QStringList();
        // The two columns do not share their row edges: the left rows meet at y = 62, while the
        // right first row starts at 2 and ends at 64. The patches in the right column are 268 wide
        // and stop at x = 780, leaving out the last 20 pixels of the screen.
        QTest::newRow("diagnostics_sensor")
            << "page_sensor_btn" << "page_2"
            << QStringList{"es_st_RestartTransceiver_TestScreenSetup_btn",
                           "es_st_TransceiverRebootCounter_TestScreenSetup_btn",
                           "es_st_ResetCounter_TestScreenSetup_btn",
                           "es_st_HoursSinceCounterReset_TestScreenSetup_btn",
                           "es_st_HoursSinceTransceiverReboot_TestScreenSetup_btn",
                           "es_st_SensorChannelNumber_TestScreenSetup_btn",
                           "es_st_SensorOutputPower_TransducerSetup1_btn"}
            << QVector<Swatch>{{"left first row, Restart Transceiver", {0, 0, 291, 62}, lightRow},
                               {"left second row, Transceiver Reboot Counter", {0, 62, 291, 64}, darkRow},
                               {"right first row, Measure From", {512, 2, 268, 62}, lightRow}}
            << QStringList{"es_st_SensorChannelNumber_TestScreenSetup_btn",
                           "es_st_SensorSampleNumber_TransducerSetup1_btn",
                           "es_st_SensorSampleNumber_TransducerSetup2_btn",
                           "es_st_SensorSamplingResolution_TransducerSetup1_btn"};
        // With a row from 2 to 64 and the next starting at 64, both patches stay within their own
        // row and neither picks up the neighbour's shade.
        QTest::newRow("diagnostics_pinging")
            << "page_pinging_btn" << "page_4"
            << QStringList{"es_st_PingingSequence_TestScreenSetup_btn",
                           "es_st_Ch1PingingOn_TestScreenSetup_btn", "es_st_Ch2PingingOn_TestScreenSetup_btn",
                           "es_st_Ch1SinglePing_TestScreenSetup_btn", "es_st_Ch2SinglePing_TestScreenSetup_btn"}
            << QVector<Swatch>{{"first row, Ping sequence", {512, 2, 268, 62}, lightRow},
                               {"second row, Ch1 pinging", {512, 64, 268, 64}, darkRow}}
            << QStringList();
        // The second header follows from 291 to 322, and its row begins exactly there (291 + 31 =
        // 322). The row directly under each header is light on this page.
        QTest::newRow("diagnostics_auto_functions")
            << "page_auto_functions_btn" << "page_5"
            << QStringList{"es_st_SignalMaxLowerLimitPercentage_GainSetup_btn",
                           "es_st_SignalMaxUpperLimitPercentage_GainSetup_btn",
                           "es_st_PulseWidthAutoFunction_OptionsSetup_btn", "es_st_TransducerPartNumber_btn",
                           "es_st_Depth1_Freq200k210kSetup_btn"}
            << QVector<Swatch>{{"header Gain Auto Function", {1, 0, 290, 31}, header},
                               {"gain first row", {2, 33, 268, 62}, lightRow},
                               {"header Pulse Width Auto Function", {1, 291, 290, 31}, header},
                               {"pulse width row", {0, 322, 291, 64}, lightRow},
                               {"frequency selector row", {512, 2, 268, 62}, lightRow},
                               {"first row of the 200/210 kHz page", {512, 66, 268, 62}, darkRow}}
            << QStringList();
        // Here the first row under Bottom Detection is dark while the first under DPT Max and
        // Noise Detection is light, so a shade cannot be worked out from the row's place under its
        // header.
        QTest::newRow("diagnostics_advanced")
            << "page_advanced_btn" << "page_advanced"
            << QStringList{"es_st_BottomDetectionAmplifyShallowestIndex_DiagnosticsSetup_btn",
                           "es_st_DptMax_DiagnosticsSetup_btn", "es_st_UseSelfTestResults_DiagnosticsSetup_btn",
                           "es_st_LoggingToDisk_TestScreenSetup_btn_2"}
            << QVector<Swatch>{{"header Bottom Detection", {0, 0, 290, 31}, header},
                               {"first bottom detection row", {1, 33, 268, 62}, darkRow},
                               {"header DPT Max", {0, 291, 290, 31}, header},
                               {"DPT Max row", {0, 322, 290, 64}, lightRow},
                               {"header Noise Detection", {510, 0, 290, 31}, header},
                               {"first noise detection row", {512, 33, 268, 62}, lightRow}}
            << QStringList();
    }

    // Opens one page through its bar button and checks first the widgets, then the picture. A new
    // Host for every row keeps the page chosen by one row from leaking into the next.
    void pages()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QStringList, shown);
        QFETCH(QVector<Swatch>, swatches);
        QFETCH(QStringList, readOnly);
        Host host;
        QTest::mouseClick(NAMED_CHILD(QPushButton, host.screen, button), Qt::LeftButton);
        // Saved before the checks, because a failing QCOMPARE leaves the function at once and the
        // picture is most useful exactly then.
        saveRenderedScreenshot(host.screen, QTest::currentDataTag());

        QCOMPARE(NAMED_CHILD(QStackedWidget, host.screen, "stackedWidget")->currentWidget()->objectName(), page);
        VERIFY_SHOWN_WHOLE(host.screen, barButtons + shown);
        verifyTextsFit(host.screen);

        const QImage picture = savedPicture(QTest::currentDataTag());
        for (const Swatch& swatch : swatches)
            verifySwatch(picture, swatch);
        // These areas come from the live widgets in the coordinates of host.screen, which match
        // the picture because host.screen is what was rendered.
        for (const QString& name : readOnly)
            verifySwatch(picture, {name, areaIn(host.screen, NAMED_CHILD(QWidget, host.screen, name)), header});
        // The bar shows the page's own button checked, the others (and the scope button) in the unchecked grey.
        for (const QString& name : barButtons) {
            // The two limits differ on purpose: the page's own button must be more than 10 away
            // from the unchecked grey, the others within 2 of it. A face of (200, 200, 200), 5 off
            // from 195, fails either way, so a slightly wrong grey cannot pass as checked.
            const QColor face = mostCommonColour(picture, areaIn(host.screen, NAMED_CHILD(QPushButton, host.screen, name)));
            if (name == button)
                QVERIFY2(!colourNear(face, uncheckedBarButton, 10), qPrintable(name + " is drawn unchecked"));
            else
                QVERIFY2(colourNear(face, uncheckedBarButton, 2), qPrintable(name + " is " + rgbText(face)));
        }
    }

    // The voltage table marks a value outside its limits with a half-transparent (180, 180, 85) background,
    // a value inside them with none; names and values are written in the theme colour.
    void voltageLimits_data()
    {
        // One value below, one inside and one above the limits, so that both ends of the range are
        // covered; the bool says whether the cell should stay unmarked.
        QTest::addColumn<double>("volts");
        QTest::addColumn<bool>("inside");
        QTest::newRow("diagnostics_display_24v_below_limits") << 20.5 << false;
        QTest::newRow("diagnostics_display_24v_inside_limits") << 24.5 << true;
        QTest::newRow("diagnostics_display_24v_above_limits") << 28.5 << false;
    }

    void voltageLimits()
    {
        QFETCH(double, volts);
        QFETCH(bool, inside);
        Host host;
        ESRuntime* runtime = ESDataClass::instance()->getRuntime();
        // Set up before the reading is changed, so a check that fails halfway still leaves no
        // valid voltage behind for later tests. It is declared after host and so runs before the
        // screen is destroyed.
        const auto noReading = qScopeGuard([runtime] {
            runtime->setCu24V(0.0);
            runtime->setPropertyValid("Cu24V", false);
        });
        runtime->setPropertyValid("Cu24V", true);
        runtime->setCu24V(volts);
        saveRenderedScreenshot(host.screen, QTest::currentDataTag());

        const QImage picture = savedPicture(QTest::currentDataTag());
        const auto* table = NAMED_CHILD(QWidget, host.screen, "info_widget")->findChild<QTableWidget*>();
        QVERIFY(table);
        QCOMPARE(table->item(0, 0)->text().trimmed(), QString("Display 24V Measurement"));
        // The value is shown with one decimal, so 20.5 must read "20.5 V". Unlike the name in
        // column 0 it is compared untrimmed, so stray blanks fail.
        QCOMPARE(table->item(0, 2)->text(), QString::number(volts, 'f', 1) + " V");
        // An alpha of 128 out of 255 puts each channel about midway between the marking colour and
        // the backdrop. The picture holds only the blended result, so the expected colour has to
        // be blended the same way.
        const QColor limitBackground = blendedOver(QColor(180, 180, 85, 128), backdrop);
        verifySwatch(picture, {"24 V value cell", cellArea(table, table->model()->index(0, 2), host.screen),
                               inside ? backdrop : limitBackground});
        // The 5 V value has no limits: never marked.
        verifySwatch(picture, {"5 V value cell", cellArea(table, table->model()->index(1, 2), host.screen), backdrop});
        const QColor theme = ThemeColorSingleton::instance()->getColor();
        // Counts pixels instead of taking the most common colour, since the text covers less of
        // the cell than its background. The wide tolerance of 24 lets in softened glyph edges, and
        // more than 10 hits are required so that a few stray pixels do not count as text.
        for (int column : {0, 2}) {
            const QRect cell = cellArea(table, table->model()->index(0, column), host.screen);
            int inTheme = 0;
            // The bounds are inclusive because QRect's bottom() and right() name the last pixel
            // inside the rectangle.
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x)
                    inTheme += colourNear(picture.pixelColor(x, y), theme, 24) ? 1 : 0;
            }
            QVERIFY2(inTheme > 10,
                     qPrintable(QString("column %1 has %2 pixels in the theme colour").arg(column).arg(inTheme)));
        }
    }

    // Starts the self-test through the setup data rather than the button, and expects the screen
    // to answer by opening the box and disabling its own button.
    void runningSelfTest()
    {
        Host host;
        ESDiagnosticsSetup* diagnostics = ESDataClass::instance()->getSetup()->getDiagnosticsSetup();
        // Runs before host is destroyed, so the screen and the dialog still exist when the value
        // returns to 0.
        const auto testOver = qScopeGuard([diagnostics] { diagnostics->setNoiseSelfTest(0); });
        diagnostics->setNoiseSelfTest(1);
        // No events are processed between the setter and this check, so the box must open within
        // the call itself.
        QVERIFY(host.dialog->isVisible());
        // The window is rendered, not the screen, because the dialog is the screen's sibling and
        // would be missing from a picture of the screen alone. The areas below are therefore
        // measured against the window too.
        saveRenderedScreenshot(&host.window, "diagnostics_self_test_running");

        QCOMPARE(host.dialog->geometry(), host.window.rect());
        VERIFY_SHOWN_WHOLE(host.dialog, {"dialog_widget", "label", "cancel_btn", "icon_label"});
        // The box has an OK button, but it must stay hidden while the test runs, leaving Cancel as
        // the choice offered.
        QCOMPARE(notShownWhole(host.dialog, {"ok_btn"}), QStringList{"ok_btn: hidden"});
        VERIFY_SHOWN_WHOLE(&host.window, {"btn_NoiseSelfTest"});
        verifyTextsFit(&host.window);

        const QImage picture = savedPicture("diagnostics_self_test_running");
        const QRect frame = areaIn(&host.window, NAMED_CHILD(QWidget, host.dialog, "dialog_widget"));
        // A strip 5 pixels wide along the left edge, started 60 pixels down to keep clear of the
        // corner.
        verifySwatch(picture, {"frame border", QRect(frame.left(), frame.top() + 60, 5, 100), QColor(170, 170, 170)});
        // The lower left of the frame lies over the backdrop and the voltage names.
        verifySwatch(picture, {"frame over the screen", QRect(frame.left() + 10, frame.bottom() - 60, 200, 50),
                               blendedOver(QColor(40, 40, 40, 240), backdrop)});
        verifySwatch(picture, {"Cancel Test button", areaIn(&host.window, NAMED_CHILD(QWidget, host.dialog, "cancel_btn")),
                               QColor(130, 130, 130)});
        QCOMPARE(NAMED_CHILD(QPushButton, host.screen, "btn_NoiseSelfTest")->text(), QString("Running"));
        QVERIFY(!NAMED_CHILD(QPushButton, host.screen, "btn_NoiseSelfTest")->isEnabled());
    }

    // The simulation page shows its two tables and nothing of the form's placeholder label beneath them (its
    // black "TextLabel" showed between the voltage rows), and the voltage table shows all ten rows whole.
    void simulationPageShowsOnlyItsTables()
    {
        Host host;
        QTest::mouseClick(NAMED_CHILD(QPushButton, host.screen, "page_simulation_btn"), Qt::LeftButton);
        saveRenderedScreenshot(host.screen, "diagnostics_simulation_tables");
        const QImage picture = savedPicture("diagnostics_simulation_tables");

        auto* placeholder = NAMED_CHILD(QLabel, host.screen, "status_label");
        // Makes sure the label still holds its placeholder text; otherwise finding no black in its
        // area would prove nothing about it being covered.
        QCOMPARE(placeholder->text(), QString("TextLabel"));
        // Left of the settings group nothing is black: the tables write in the theme colour on the backdrop.
        const QRect left = areaIn(host.screen, placeholder).adjusted(0, 0, -4, 0);
        QCOMPARE(pixelsNear(picture, left, Qt::black, 12), 0);

        auto* table = NAMED_CHILD(QWidget, host.screen, "info_widget")->findChild<QTableWidget*>();
        QVERIFY(table);
        // Checked before row 9 is read: item() returns null for a cell that does not exist, and a
        // failed QCOMPARE leaves the function before that pointer is used.
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(table->item(9, 0)->text().trimmed(), QString("Transceiver Transmitted DC"));
        // The row is compared with the viewport in the viewport's own coordinates, so no mapping
        // is needed. In the message, bottom() + 1 is the row's end: a row at 270 that is 30 high
        // has its bottom at 299 and is reported as ending at 300.
        const QRect lastRow = table->visualRect(table->model()->index(9, 0));
        QVERIFY2(table->viewport()->rect().contains(lastRow),
                 qPrintable(QString("last row ends at %1 in a table %2 high")
                                .arg(lastRow.bottom() + 1)
                                .arg(table->viewport()->height())));
    }

    void resultsWindow()
    {
        Host host;
        QTest::mouseClick(NAMED_CHILD(QPushButton, host.screen, "btn_ShowResults"), Qt::LeftButton);
        saveRenderedScreenshot(host.screen, "diagnostics_results_window");

        auto* results = NAMED_CHILD(QWidget, host.screen, "test_result_widget");
        VERIFY_SHOWN_WHOLE(host.screen, {"test_result_widget"});
        // The window must cover the screen exactly, with no strip of the page left visible around
        // it.
        QCOMPARE(areaIn(host.screen, results), QRect(0, 0, 800, 448));
        VERIFY_SHOWN_WHOLE(results, {"top_widget", "noise_lbl", "noise_tableview", "snr_lbl", "snr_tableview",
                                   "noise_type_lbl", "noise_type_btn", "close_btn", "icon_label_3"});
        verifyTextsFit(results);

        const QImage picture = savedPicture("diagnostics_results_window");
        const QRect frame = areaIn(host.screen, NAMED_CHILD(QWidget, results, "top_widget"));
        verifySwatch(picture, {"frame border", QRect(frame.left(), frame.top() + 100, 5, 200), QColor(170, 170, 170)});
        verifySwatch(picture, {"Close button", areaIn(host.screen, NAMED_CHILD(QWidget, results, "close_btn")),
                               QColor(130, 130, 130)});
        for (const char* name : {"noise_tableview", "snr_tableview"}) {
            auto* table = NAMED_CHILD(QTableView, results, name);
            // The viewport excludes the header, so the black of the empty rows and the grey of the
            // column titles are sampled separately.
            const QRect viewport = areaIn(host.screen, table->viewport());
            // No results yet: the empty table shows its black background.
            verifySwatch(picture, {QString(name) + " rows", viewport, Qt::black});
            verifySwatch(picture, {QString(name) + " column titles",
                                   areaIn(host.screen, table->horizontalHeader()), QColor(149, 149, 149)});
        }
    }

    // Feeds the scope a ping whose trace can be predicted, then checks the layout, the drawn trace
    // and the pressed look of a button.
    void echoScope()
    {
        Host host;
        QTest::mouseClick(NAMED_CHILD(QPushButton, host.screen, "page_scope_btn"), Qt::LeftButton);
        QVERIFY(host.screen->echoScopeWidget()->isVisible());
        // One ping of channel 1 whose samples all lie at half the signal range.
        EchoScopeWidget* scope = host.screen->echoScopeWidget();
        EchoScopeProbe probe(*scope);
        EchoScopeFixtures::RawRecipe ping;
        const int level = probe.fullScaleCounts() / 2;
        // Equal samples draw a flat line, so one height holds for the whole width of the plot.
        ping.samples = QVector<quint16>(2500, quint16(level));
        scope->setDataBuffer(ping.bytes(), EchoScopeFixtures::infoText({}), 0);
        // The order matters: the data goes in first, the image is then brought up to date, and
        // only after that is the picture taken.
        probe.updateImage();
        saveRenderedScreenshot(host.screen, "diagnostics_echo_scope");

        QCOMPARE(areaIn(host.screen, scope), QRect(0, 0, 800, 448));
        const QStringList shownButtons = {"channelButton", "defaultSensorSettingsButton", "showOptionsButton",
                                          "signalRangeButton", "autoSignalRangeButton", "otherChannelButton",
                                          "dataTypeButton", "receiveDataButton"};
        VERIFY_SHOWN_WHOLE(host.screen, QStringList{"echo_scope_widget"} + shownButtons);
        // Only the display group shows on the right edge.
        for (const char* name : {"depthRangeButton", "gainButton", "calibrateSnrButton", "lowFreqSnrButton"})
            QCOMPARE(notShownWhole(scope, {name}), QStringList{QString(name) + ": hidden"});
        // Each button on its own: their title and value labels share their names.
        for (const QString& name : shownButtons)
            verifyTextsFit(NAMED_CHILD(QWidget, scope, name));
        // A two-line title keeps its line break as the rich-text label lays it out (a bare line break would be
        // read as a blank).
        QTextDocument title;
        title.setHtml(
            NAMED_CHILD(QLabel, NAMED_CHILD(QWidget, scope, "defaultSensorSettingsButton"), "text_label")->text());
        QCOMPARE(title.toPlainText(), QString("Set Default\nSensor Settings"));

        const QImage picture = savedPicture("diagnostics_echo_scope");
        const int left = probe.leftMargin();
        // Picture rows count downwards, so the signal's height is subtracted from the plot's. With
        // a plot 400 high and a full scale of 1000, the level is 500, the height 500 * 400 / 1000
        // = 200 and traceY 200; rows 199 and 200 must then be blue.
        const int traceY = probe.plotHeight() - level * probe.plotHeight() / probe.fullScaleCounts();
        // The raw trace in blue (0, 0, 255), two pixels wide, across the plot left of the buttons.
        for (int x = left + 20; x < 640; x += 37) {
            for (int y : {traceY - 1, traceY}) {
                // Compared exactly, without a tolerance: both rows must be fully blue, so a line
                // softened into its neighbours fails.
                const QColor trace = picture.pixelColor(x, y);
                QVERIFY2(trace == QColor(0, 0, 255),
                         qPrintable(QString("trace at %1,%2 is %3").arg(x).arg(y).arg(rgbText(trace))));
            }
        }
        verifySwatch(picture, {"plot below the trace", QRect(left + 20, traceY + 20, 400, 40), QColor(248, 248, 248)});
        verifySwatch(picture, {"settings panel", QRect(460, 120, 190, 70), QColor(245, 245, 255)});

        // A held push area lays its translucent grey over the title's background; released it is transparent.
        auto* channelFace = NAMED_CHILD(QPushButton, NAMED_CHILD(QWidget, scope, "channelButton"), "single_btn");
        // A small patch near the left edge of the button's face, beside the title, so that the
        // background dominates it.
        const QRect beside(areaIn(host.screen, channelFace).topLeft() + QPoint(4, 10), QSize(16, 20));
        const QColor released = mostCommonColour(picture, beside);
        QVERIFY2(colourNear(released, QColor(63, 63, 63), 0), qPrintable("released button is " + rgbText(released)));
        channelFace->setDown(true);
        // Rendered anew, because the saved picture shows the button released. setDown() changes
        // the look without emitting pressed or released signals, so the button's action does not
        // run.
        const QColor pressed = mostCommonColour(rendered(host.screen), beside);
        channelFace->setDown(false);
        // Blends over the colour measured just before. From 63, the grey 70 at alpha 150 gives 63
        // + 7 * 150 / 255, about 67 in each channel: a small step, hence the tolerance of 0.
        QVERIFY2(colourNear(pressed, blendedOver(QColor(70, 70, 70, 150), released), 0),
                 qPrintable("pressed button is " + rgbText(pressed)));
    }

    void environmentalPage()
    {
        // Stands alone as its own top-level widget, without Host, since no message box is involved
        // here.
        EviromentalTestScreen screen;
        screen.show();
        saveRenderedScreenshot(&screen, "enviromental_test_page");

        const QStringList buttons = {"es_st_TestDepthLimitH_TestScreenSetup_btn",
                                     "es_st_TestDepthLimitL_TestScreenSetup_btn",
                                     "es_st_LedDepthIndication_TestScreenSetup_btn",
                                     "es_st_LoadTestSettings_TestScreenSetup_btn",
                                     "es_st_Nmea1MirrorToOutput_TestScreenSetup_btn",
                                     "es_st_Nmea2MirrorToOutput_TestScreenSetup_btn",
                                     "es_st_Nmea3MirrorToOutput_TestScreenSetup_btn"};
        VERIFY_SHOWN_WHOLE(&screen, buttons);
        verifyTextsFit(&screen);

        // Seven rows from the top of the page (the stack lies at 2, 2), dark and light by turns from a dark one.
        const QImage picture = savedPicture("enviromental_test_page");
        // Listed one by one because the spacing is uneven: most steps are 64, but 192 to 255 is
        // 63.
        const int rowTops[] = {0, 64, 128, 192, 255, 319, 383};
        for (int row = 0; row < 7; ++row) {
            // The last row would run from 385 to 449, past the end of the picture. Intersecting it
            // with a height of 447 cuts that patch to 62 pixels and leaves the other rows
            // unchanged.
            const QRect caption(511, 2 + rowTops[row], 289, 64);
            verifySwatch(picture, {"row " + QString::number(row + 1), caption & QRect(0, 0, 800, 447),
                                   row % 2 == 0 ? darkRow : lightRow});
        }
    }
};

// Supplies main() with an application object and runs the private slots as tests. As the Q_OBJECT
// class is defined in a .cpp file, its moc output has to be included after the class, as the next
// line does.
QTEST_MAIN(DiagnosticsScreenshotsTest)
#include "tst_diagnosticsscreenshots.moc"
