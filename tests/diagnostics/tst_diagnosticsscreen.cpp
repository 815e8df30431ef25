/*
 * Drives the finished diagnostics screen as a user and as the junction box would, by clicking its
 * buttons and by changing or signalling values in the shared setup tree. Each test gets a new
 * screen and message box, but the setup tree is a singleton that outlives them, so init puts the
 * values that the tests depend on back first. Effects are read from three places: widget state,
 * the stored setup values and the records gathered by SentRecords. Tests whose result depends on
 * construction build a second, local screen.
 */
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "NamedChild.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "diagnostics/EchoScopeWidget.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/PropertyInfo.h"
#include "widgets/CustomDialog.h"

#include "DiagnosticsFixtures.h"
#include "EchoScopeFixtures.h"

#include <ctime>

using DiagnosticsFixtures::ProductIdentity;
using EchoScopeFixtures::SentRecords;

namespace {
// Reaches the one setup tree of the process. A value set through it stays for later tests unless
// init resets it.
ESSetup* setup()
{
    return ESDataClass::instance()->getSetup();
}

// The exact texts expected in the outgoing records; the two self-test records differ only in the
// value after the equals sign.
const QString selfTestOn = QStringLiteral("Type_Setup,SingleProperty,ESSetup,DiagnosticsSetup,NoiseSelfTest=1");
const QString selfTestOff = QStringLiteral("Type_Setup,SingleProperty,ESSetup,DiagnosticsSetup,NoiseSelfTest=0");
const QString rebootInfo =
    QStringLiteral("Type_Setup,SingleProperty,ESSetup,TestScreenSetup,UpdateTransceiverRebootInfo=0");
// %1 takes the duration, "45" or "90", in selfTestQuestion.
const QString question = QStringLiteral(
    "Noise self-test has to be performed in shallow water (up to 50 m deep), and it will take around %1 seconds "
    "to finish.\nAre you sure you want to run the test now?");

// Reads the first column from top to bottom, so comparing the result checks the order of the rows
// as well as their names. The widget must contain a table with an item in that column of each row.
QStringList tableNames(QWidget* informationWidget)
{
    auto* table = informationWidget->findChild<QTableWidget*>();
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    return names;
}

// The machine's time zone for the life of the object.
class TimeZoneOverride
{
public:
    // The old state is saved in the initialiser list, before the body overwrites it.
    explicit TimeZoneOverride(const QByteArray& zone)
        : wasSet(qEnvironmentVariableIsSet("TZ"))
        , previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone, and tzset makes it read TZ again.
        tzset();
    }
    ~TimeZoneOverride()
    {
        // qgetenv returns an empty array both for an unset and for an empty variable, so the
        // separate flag decides whether to restore or remove it. As a destructor this also runs
        // when a failed check leaves the test early.
        if (wasSet)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    const bool wasSet;
    const QByteArray previous;
};

// Children are listed from bottom to top, so the last widget among them is the topmost. Objects
// that are not widgets are passed over. The widget must have a parent.
bool isTopmostChild(const QWidget* widget)
{
    QWidget* last = nullptr;
    for (QObject* object : widget->parent()->children()) {
        if (object->isWidgetType())
            last = static_cast<QWidget*>(object);
    }
    return last == widget;
}
} // namespace

// Holds a new screen and message box for each test. The two start unconnected: a test that needs
// the self-test dialog hands it over with setCustomDialog.
class DiagnosticsScreenTest : public QObject
{
    Q_OBJECT

private:
    QScopedPointer<ESDiagnosticsSetupScreen> screen;
    QScopedPointer<CustomDialog> dialog;

    // Looks in the fixture screen, so tests that build their own use NAMED_CHILD on that one. The
    // default type suits the many button lookups, and other classes are named explicitly.
    template <typename T = QPushButton>
    T* w(const QString& name) const
    {
        return namedChild<T>(screen.data(), name);
    }
    QPushButton* dialogButton(const char* name) const { return namedChild<QPushButton>(dialog.data(), name); }
    QString dialogText() const
    {
        const QLabel* label = namedChild<QLabel>(dialog.data(), "label");
        // Without the label the text is empty, so the caller's comparison fails in place of a null
        // access.
        return label ? label->text() : QString();
    }
    void click(const QString& name) { QTest::mouseClick(FOUND(w(name)), Qt::LeftButton); }

private slots:
    // Runs before each test and each data row. The values go in before the screen is created, so
    // its constructor already finds the continuous pinging sequence, no self-test and calibration
    // status 0.
    void init()
    {
        ESTestScreenSetup* test = setup()->getTestScreenSetup();
        test->setPingingSequence(0);
        test->setCh1SinglePing(0);
        test->setCh2SinglePing(0);
        test->setPingingFrequency(0);
        setup()->getDiagnosticsSetup()->setNoiseSelfTest(0);
        setup()->getSnrCalibSetup()->setStatus(0);
        ESTransducerSelectSetup* transducers = setup()->getSetupSetup()->TransducerSelectSetup();
        // Equal low and high values on both channels are the single-frequency case of
        // selfTestQuestion; its dual rows change just one high value.
        for (EsTransducerSetup* transducer : {transducers->TransducerSetup1(), transducers->TransducerSetup2()}) {
            transducer->setSensorFrequencyLow(1);
            transducer->setSensorFrequencyHigh(1);
        }
        screen.reset(new ESDiagnosticsSetupScreen);
        dialog.reset(new CustomDialog);
    }

    void cleanup()
    {
        // The screen goes first because it may have been given a pointer to the dialog. Left to
        // the members' own destruction, the order would be the reverse, since dialog is declared
        // last.
        screen.reset();
        dialog.reset();
    }

    void construction()
    {
        // Recording begins before the constructor runs, so this shows that building the screen
        // sends nothing.
        SentRecords sent;
        ESDiagnosticsSetupScreen built;
        QCOMPARE(sent.records(), QStringList());

        auto* results = NAMED_CHILD(QWidget, &built, "test_result_widget");
        // isHidden, not isVisible: the screen is never shown here, so isVisible would be false for
        // every child. isHidden is true only for a child that was hidden explicitly.
        QVERIFY(results->isHidden());
        QVERIFY(NAMED_CHILD(QWidget, &built, "status_label") != nullptr);
        const QObjectList& children = built.children();
        // In the bare form the results window is the lowest child and page_advanced_btn the
        // highest, so a greater index proves that the screen raised it above the form's other
        // widgets.
        QVERIFY(children.indexOf(results) > children.indexOf(NAMED_CHILD(QWidget, &built, "page_advanced_btn")));

        EchoScopeWidget* scope = built.echoScopeWidget();
        QCOMPARE(scope->parent(), &built);
        QVERIFY(scope->isHidden());
        QCOMPARE(scope->size(), QSize(800, 448));
        // The scope has to lie above the results window too, as it covers the full 800 by 448.
        QVERIFY(isTopmostChild(scope));

        // The form starts with the text "200 kHz" and page index 4, so the new text and the index
        // 0 below are the work of the constructor.
        QCOMPARE(NAMED_CHILD(QStackedWidget, &built, "transducerStack")->currentIndex(), 0);
        QCOMPARE(NAMED_CHILD(QPushButton, &built, "es_st_TransducerPartNumber_btn")->text(), QString("200/210 kHz"));
        QCOMPARE(NAMED_CHILD(QStackedWidget, &built, "stackedWidget")->currentIndex(), 0);

        const QString grey = QStringLiteral(
            "QPushButton{\nbackground-color:rgb(109, 109, 109);\nborder: transparent;\ncolor:rgb(200, 200, 200);\n\n}"
            "\n\nQPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n");
        const QStringList readOnly = {
            "es_st_SensorChannelNumber_TestScreenSetup_btn", "es_st_SensorSampleNumber_TransducerSetup1_btn",
            "es_st_SensorSampleNumber_TransducerSetup2_btn", "es_st_SensorSamplingResolution_TransducerSetup1_btn",
            "es_st_SensorSamplingResolution_TransducerSetup2_btn", "es_st_SensorStartingPosition_TransducerSetup1_btn",
            "es_st_SensorStartingPosition_TransducerSetup2_btn", "es_st_SensorUltrasonicSpeed_TransducerSetup1_btn",
            "es_st_SensorUltrasonicSpeed_TransducerSetup2_btn"};
        // These buttons must be disabled and also look it, so both are checked for each name.
        for (const QString& name : readOnly) {
            auto* button = NAMED_CHILD(QPushButton, &built, name);
            QVERIFY2(!button->isEnabled(), qPrintable(name));
            QCOMPARE(button->styleSheet(), grey);
        }
        // A counter-check: an editable button on the same page keeps its empty style sheet, so the
        // grey is not applied to all.
        QVERIFY(NAMED_CHILD(QPushButton, &built, "es_st_SensorOutputPower_TransducerSetup1_btn")->styleSheet().isEmpty());

        // The pinging-sequence rule ran once with the continuous sequence.
        QVERIFY(!NAMED_CHILD(QPushButton, &built, "es_st_Ch1SinglePing_TestScreenSetup_btn")->isEnabled());
        QVERIFY(NAMED_CHILD(QPushButton, &built, "es_st_Ch1PingingOn_TestScreenSetup_btn")->isEnabled());
    }

    // The page is changed between two shows, so the second show must reset it and not merely keep
    // the first choice. The checked button has to follow, or the bar would point at another page.
    void everyShowOpensTheSimulationPage()
    {
        screen->show();
        click("page_auto_functions_btn");
        QCOMPARE(FOUND(w<QStackedWidget>("stackedWidget"))->currentIndex(), 3);
        screen->hide();
        screen->show();
        QCOMPARE(FOUND(w<QStackedWidget>("stackedWidget"))->currentIndex(), 0);
        QVERIFY(FOUND(w("page_simulation_btn"))->isChecked());
        QVERIFY(!FOUND(w("page_auto_functions_btn"))->isChecked());
    }

    void pageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("simulation") << "page_simulation_btn" << 0 << QStringList();
        QTest::newRow("sensor asks for the reboot information") << "page_sensor_btn" << 1 << QStringList{rebootInfo};
        QTest::newRow("pinging") << "page_pinging_btn" << 2 << QStringList();
        QTest::newRow("auto functions") << "page_auto_functions_btn" << 3 << QStringList();
        QTest::newRow("advanced") << "page_advanced_btn" << 4 << QStringList();
    }

    void pageButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QStringList, records);
        screen->show();
        // The screen opens on page 0, so a click on the simulation button would prove nothing
        // without leaving that page first. It happens before recording starts.
        if (page == 0)
            click("page_advanced_btn");
        SentRecords sent;
        click(button);
        QCOMPARE(FOUND(w<QStackedWidget>("stackedWidget"))->currentIndex(), page);
        QCOMPARE(sent.records(), records);
    }

    // Going through another page and back must ask again: two entries give two identical records,
    // so the answer to the first is not reused.
    void sensorPageAsksOnEveryEntry()
    {
        screen->show();
        SentRecords sent;
        click("page_sensor_btn");
        click("page_pinging_btn");
        click("page_sensor_btn");
        QCOMPARE(sent.records(), QStringList({rebootInfo, rebootInfo}));
    }

    // Starts at "200/210 kHz", page 0. Five clicks pass through pages 1, 2, 3 and 4 and wrap round
    // to 0, with text and page changing together. The choice is local to the screen, so no record
    // is sent.
    void frequencySelector()
    {
        auto* selector = FOUND(w("es_st_TransducerPartNumber_btn"));
        auto* stack = FOUND(w<QStackedWidget>("transducerStack"));
        const QStringList texts = {"50 kHz", "100 kHz", "30/33/38 kHz", "24 kHz", "200/210 kHz"};
        const int pages[] = {1, 2, 3, 4, 0};
        SentRecords sent;
        for (int i = 0; i < texts.size(); ++i) {
            QTest::mouseClick(selector, Qt::LeftButton);
            QCOMPARE(selector->text(), texts[i]);
            QCOMPARE(stack->currentIndex(), pages[i]);
        }
        QCOMPARE(sent.count(), 0);

        // The text is one that the cycle does not contain, and a click then leaves both text and
        // page as they are.
        selector->setText("200 kHz");
        QTest::mouseClick(selector, Qt::LeftButton);
        QCOMPARE(selector->text(), QString("200 kHz"));
        QCOMPARE(stack->currentIndex(), 0);
    }

    void pingingRules()
    {
        ESTestScreenSetup* test = setup()->getTestScreenSetup();
        auto* sequence = FOUND(w("es_st_PingingSequence_TestScreenSetup_btn"));
        auto* single1 = FOUND(w("es_st_Ch1SinglePing_TestScreenSetup_btn"));
        auto* single2 = FOUND(w("es_st_Ch2SinglePing_TestScreenSetup_btn"));
        auto* on1 = FOUND(w("es_st_Ch1PingingOn_TestScreenSetup_btn"));
        auto* on2 = FOUND(w("es_st_Ch2PingingOn_TestScreenSetup_btn"));
        // Fixed order for the comparisons below: sequence, single ping 1 and 2, pinging on 1 and
        // 2.
        auto states = [&] {
            return QList<bool>{sequence->isEnabled(), single1->isEnabled(), single2->isEnabled(), on1->isEnabled(),
                               on2->isEnabled()};
        };

        // Continuous: a single ping changes nothing.
        QCOMPARE(states(), QList<bool>({true, false, false, true, true}));
        test->setCh1SinglePing(1);
        QCOMPARE(states(), QList<bool>({true, false, false, true, true}));
        // Back to 0 before the sequence changes, so the next step starts with no single ping set.
        test->setCh1SinglePing(0);

        // Sequence 1 swaps the two pairs: the single-ping buttons become usable and the continuous
        // ones do not.
        test->setPingingSequence(1);
        QCOMPARE(states(), QList<bool>({true, true, true, false, false}));
        test->setCh2SinglePing(1);
        // Under this sequence a single ping on one channel locks all five buttons, those of the
        // other channel included, until the value returns to 0.
        QCOMPARE(states(), QList<bool>({false, false, false, false, false}));
        test->setCh2SinglePing(0);
        QCOMPARE(states(), QList<bool>({true, true, true, false, false}));
    }

    void valueRules_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("manual pinging frequency") << "PingingFrequency" << 1 << "es_st_PingDelay_TestScreenSetup_btn"
                                                  << true;
        QTest::newRow("automatic pinging frequency")
            << "PingingFrequency" << 0 << "es_st_PingDelay_TestScreenSetup_btn" << false;
        // 0 is the "on" value here, so the button is disabled at 0 and enabled at 1, as the two
        // row names say.
        QTest::newRow("auto functions on") << "AutoFunctions" << 0
                                           << "es_st_PulseWidthAutoFunction_OptionsSetup_btn" << false;
        QTest::newRow("auto functions off") << "AutoFunctions" << 1
                                            << "es_st_PulseWidthAutoFunction_OptionsSetup_btn" << true;
    }

    void valueRules()
    {
        QFETCH(QString, trigger);
        QFETCH(int, value);
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        // Starting from the opposite state means that the rule has to act for the test to pass.
        // The signal is then emitted directly, which hands over the value without going through a
        // setter.
        FOUND(w(button))->setEnabled(!enabled);
        if (trigger == "AutoFunctions")
            emit setup()->getSetupSetup()->OptionsSetup()->AutoFunctionsChanged(value);
        else
            emit setup()->getTestScreenSetup()->PingingFrequencyChanged(value);
        QCOMPARE(FOUND(w(button))->isEnabled(), enabled);
    }

    // init leaves low and high at 1 on both channels. One channel whose values differ is enough to
    // double the time from 45 to 90 seconds, and the high value may be the smaller one, as the 0
    // in the last row shows.
    void selfTestQuestion_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("highFrequency");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("single frequency") << 1 << 1 << "45";
        QTest::newRow("channel 1 dual") << 1 << 4 << "90";
        QTest::newRow("channel 2 dual") << 2 << 0 << "90";
    }

    void selfTestQuestion()
    {
        QFETCH(int, channel);
        QFETCH(int, highFrequency);
        QFETCH(QString, seconds);
        ESTransducerSelectSetup* transducers = setup()->getSetupSetup()->TransducerSelectSetup();
        (channel == 1 ? transducers->TransducerSetup1() : transducers->TransducerSetup2())
            ->setSensorFrequencyHigh(highFrequency);
        screen->setCustomDialog(dialog.data());
        SentRecords sent;
        click("btn_NoiseSelfTest");
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialogText(), question.arg(seconds));
        QCOMPARE(FOUND(dialogButton("ok_btn"))->text(), QString("Yes"));
        QCOMPARE(FOUND(dialogButton("cancel_btn"))->text(), QString("No"));
        const QImage icon = NAMED_CHILD(QLabel, dialog.data(), "icon_label")->pixmap(Qt::ReturnByValue).toImage();
        // QImage equality takes the format into account, so the file's image is converted to the
        // format that the label's pixmap gave.
        QCOMPARE(icon, QImage(":/Resources/question.png").convertToFormat(icon.format()));

        QTest::mouseClick(FOUND(dialogButton("cancel_btn")), Qt::LeftButton);
        // Answering No must leave no trace: no record, and the start button is ready again.
        QCOMPARE(sent.records(), QStringList());
        QCOMPARE(FOUND(w("btn_NoiseSelfTest"))->text(), QString("Start"));
        QVERIFY(FOUND(w("btn_NoiseSelfTest"))->isEnabled());
    }

    // One dialog serves both stages. Yes sends the start record, stores 1 and turns the question
    // into a running notice with the cancel button alone; cancelling sends the stop record and
    // restores the start button.
    void selfTestRunsAndIsCancelled()
    {
        screen->setCustomDialog(dialog.data());
        SentRecords sent;
        click("btn_NoiseSelfTest");
        QTest::mouseClick(FOUND(dialogButton("ok_btn")), Qt::LeftButton);
        QCOMPARE(sent.records(), QStringList{selfTestOn});
        QCOMPARE(setup()->getDiagnosticsSetup()->getNoiseSelfTest(), 1);
        QVERIFY(!FOUND(w("btn_NoiseSelfTest"))->isEnabled());
        QCOMPARE(FOUND(w("btn_NoiseSelfTest"))->text(), QString("Running"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialogText(), QString("Noise self-test is running, please wait..."));
        QVERIFY(FOUND(dialogButton("ok_btn"))->isHidden());
        QCOMPARE(FOUND(dialogButton("cancel_btn"))->text(), QString("Cancel Test"));

        QTest::mouseClick(FOUND(dialogButton("cancel_btn")), Qt::LeftButton);
        QCOMPARE(sent.records(), QStringList({selfTestOn, selfTestOff}));
        QCOMPARE(FOUND(w("btn_NoiseSelfTest"))->text(), QString("Start"));
        QVERIFY(FOUND(w("btn_NoiseSelfTest"))->isEnabled());
        QVERIFY(!dialog->isVisible());
    }

    // Here the end comes from the stored value falling to 0, not from the user. The dialog must
    // close without a stop record, which the last comparison confirms.
    void junctionBoxEndsTheTest()
    {
        screen->setCustomDialog(dialog.data());
        SentRecords sent;
        click("btn_NoiseSelfTest");
        QTest::mouseClick(FOUND(dialogButton("ok_btn")), Qt::LeftButton);
        setup()->getDiagnosticsSetup()->setNoiseSelfTest(0);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(FOUND(w("btn_NoiseSelfTest"))->text(), QString("Start"));
        QVERIFY(FOUND(w("btn_NoiseSelfTest"))->isEnabled());

        // Another part of the program asks its own question; its answers are none of this screen's business.
        dialog->showDialog("Something else?", "q", 0);
        // Both answers are tried on the foreign question: a leftover connection to cancel would
        // send the stop record, and one to ok a second start record.
        QTest::mouseClick(FOUND(dialogButton("cancel_btn")), Qt::LeftButton);
        dialog->showDialog("Something else?", "q", 0);
        QTest::mouseClick(FOUND(dialogButton("ok_btn")), Qt::LeftButton);
        QCOMPARE(sent.records(), QStringList{selfTestOn});
    }

    // The value alone brings up the running notice, with no question asked first.
    void junctionBoxStartsTheTest()
    {
        screen->setCustomDialog(dialog.data());
        setup()->getDiagnosticsSetup()->setNoiseSelfTest(1);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialogText(), QString("Noise self-test is running, please wait..."));
        QCOMPARE(FOUND(w("btn_NoiseSelfTest"))->text(), QString("Running"));
    }

    // The second press comes while the question is still open. If each press added a connection,
    // the single Yes would send the start record twice.
    void repeatedPressesConnectOnce()
    {
        screen->setCustomDialog(dialog.data());
        SentRecords sent;
        click("btn_NoiseSelfTest");
        click("btn_NoiseSelfTest");
        QTest::mouseClick(FOUND(dialogButton("ok_btn")), Qt::LeftButton);
        QCOMPARE(sent.records(), QStringList{selfTestOn});
    }

    // setCustomDialog is not called here. The button must still follow the stored value, and a
    // press must only log a message, with nothing sent and no dialog opened.
    void selfTestBeforeTheMessageBoxIsHandedOver()
    {
        SentRecords sent;
        setup()->getDiagnosticsSetup()->setNoiseSelfTest(1);
        QCOMPARE(FOUND(w("btn_NoiseSelfTest"))->text(), QString("Running"));
        QVERIFY(!FOUND(w("btn_NoiseSelfTest"))->isEnabled());
        setup()->getDiagnosticsSetup()->setNoiseSelfTest(0);
        QCOMPARE(FOUND(w("btn_NoiseSelfTest"))->text(), QString("Start"));

        // Registered before the click because it applies to messages still to come. The test also
        // fails if this exact text never appears.
        QTest::ignoreMessage(QtDebugMsg,
                             "ESDiagnosticsSetupScreen::showSelfTestQuestionDialog: no message box to ask with");
        click("btn_NoiseSelfTest");
        QCOMPARE(sent.records(), QStringList());
        QVERIFY(!dialog->isVisible());
    }

    void noiseSummary_data() { DiagnosticsFixtures::addNoiseSummaryRows(); }

    void noiseSummary()
    {
        QFETCH(QString, line);
        NoiseSelfTestContainer* noise = setup()->getNoiseSelfTest();
        // Recorder and spy exist before the row is applied, so they catch all it causes: one
        // change signal carrying the finished line, and no record.
        SentRecords sent;
        QSignalSpy changed(noise, &NoiseSelfTestContainer::NoiseResultCH1Changed);
        DiagnosticsFixtures::applyNoiseSummaryRow();
        QCOMPARE(noise->getNoiseResultCH1(), line);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), line);
        QCOMPARE(sent.count(), 0);
    }

    // Test times are the junction box's wall-clock texts: under a zone with daylight saving, a time in the hour
    // that the clocks skip in spring, or in the one they repeat in autumn, is shown as it was written.
    void noiseSummaryUnderDaylightSaving_data()
    {
        DiagnosticsFixtures::addNoiseSummaryColumns();
        // On this date Oslo clocks jump from 02:00 to 03:00, so 02:30 does not exist as local
        // time. The stamp is year, month, day and time: 24_Mar_31 becomes 31.Mar.2024 with the
        // clock time unchanged.
        QTest::newRow("spring, skipped hour") << 12.0 << 0.0 << 0.0 << 0.0 << "24_Mar_31_(02:30:00)" << "Not_Tested"
                                              << "Good 31.Mar.2024 02:30:00";
        // Here the clocks go back from 03:00 to 02:00, so 02:30 occurs twice.
        QTest::newRow("autumn, repeated hour") << 0.0 << 0.0 << 45.0 << 0.0 << "Not_Tested" << "24_Oct_27_(02:30:00)"
                                               << "Bad 27.Oct.2024 02:30:00";
    }

    void noiseSummaryUnderDaylightSaving()
    {
        QFETCH(QString, line);
        // Must be in place before the row is applied, since the line is formed then. It lasts
        // until the end of the test.
        const TimeZoneOverride oslo("Europe/Oslo");
        NoiseSelfTestContainer* noise = setup()->getNoiseSelfTest();
        DiagnosticsFixtures::applyNoiseSummaryRow();
        QCOMPARE(noise->getNoiseResultCH1(), line);
    }

    // Three emissions with the values 0, 1, 0 must give three change signals, while the table
    // keeps its two rows: a new result replaces the line and does not add one.
    void noiseSummaryRepeated()
    {
        NoiseSelfTestContainer* noise = setup()->getNoiseSelfTest();
        QSignalSpy changed(noise, &NoiseSelfTestContainer::NoiseResultCH2Changed);
        for (int i = 0; i < 3; ++i)
            emit noise->getNoiseTestResultsCh2FreqLow()->TestStatusChanged(i % 2);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(tableNames(FOUND(w<QWidget>("info_widget_2"))).size(), 2);
    }

    void voltages_data()
    {
        QTest::addColumn<bool>("hdx100");
        QTest::addColumn<QStringList>("properties");
        QTest::newRow("HDX200") << false
                                << QStringList{"Cu24V", "Cu5V", "Cu3V3", "Jb24V", "Jb5V", "Jb3V3", "Transceiver5V",
                                               "TransceiverPowerSupply", "Transceiver30V", "TransceiverDCTransmit"};
        // This product lists seven of the ten voltages; the three that begin with Jb are absent.
        QTest::newRow("HDX100") << true
                                << QStringList{"Cu24V", "Cu5V", "Cu3V3", "Transceiver5V", "TransceiverPowerSupply",
                                               "Transceiver30V", "TransceiverDCTransmit"};
    }

    void voltages()
    {
        QFETCH(bool, hdx100);
        QFETCH(QStringList, properties);
        // The identity has to be set before the screen is built, so the test uses a local screen
        // and not the one that init has already made.
        ProductIdentity product(hdx100);
        ESDiagnosticsSetupScreen built;
        QStringList expected;
        // Names come from the same property information as the table, so the test checks which
        // voltages appear and in what order, not their wording.
        for (const QString& property : properties)
            expected.append(ESDataInfoClass::instance()->getRuntimePropertyInfo(property)->getDisplayedName());
        QCOMPARE(tableNames(NAMED_CHILD(QWidget, &built, "info_widget")), expected);
    }

    // A press asks for calibration at status 0 and sends nothing at the other statuses tried.
    void snrCalibrationStart_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("waiting")
            << 0 << QStringList{"Type_Setup,SingleProperty,ESSetup,SnrCalibSetup,InitCalib=1"};
        QTest::newRow("channel selection") << 1 << QStringList();
        QTest::newRow("running") << 4 << QStringList();
        QTest::newRow("finished") << 5 << QStringList();
    }

    void snrCalibrationStart()
    {
        QFETCH(int, status);
        QFETCH(QStringList, records);
        SnrCalibrationSetup* calibration = setup()->getSnrCalibSetup();
        calibration->setStatus(status);
        // The spy must show no change: the request goes out as a record while the stored InitCalib
        // stays 0. The self-test differs, as it stores its 1 at once.
        QSignalSpy initChanged(calibration, &SnrCalibrationSetup::InitCalibChanged);
        SentRecords sent;
        click("btn_SnrCalib");
        QCOMPARE(sent.records(), records);
        QCOMPARE(calibration->getInitCalib(), 0);
        QCOMPARE(initChanged.count(), 0);
    }

    // The screen is shown first because isVisible is true only when all parents are visible as
    // well.
    void resultsWindow()
    {
        screen->show();
        auto* results = FOUND(w<QWidget>("test_result_widget"));
        click("btn_ShowResults");
        QVERIFY(results->isVisible());
        QTest::mouseClick(NAMED_CHILD(QPushButton, results, "close_btn"), Qt::LeftButton);
        QVERIFY(!results->isVisible());
    }

    void echoScope()
    {
        screen->show();
        EchoScopeWidget* scope = screen->echoScopeWidget();
        click("page_scope_btn");
        QVERIFY(scope->isVisible());
        QCOMPARE(scope->geometry(), QRect(0, 0, 800, 448));
        QVERIFY(isTopmostChild(scope));
        // Stands in for the scope's own way back, which has to hide it.
        emit scope->goBack();
        QVERIFY(scope->isHidden());

        click("page_scope_btn");
        QVERIFY(scope->isVisible());
        screen->hide();
        // A scope left open must not return with the screen. The screen is visible again at this
        // point, so the check below concerns the scope itself.
        screen->show();
        QVERIFY(!scope->isVisible());
    }
};

// Widgets need the QApplication that this macro creates in main.
QTEST_MAIN(DiagnosticsScreenTest)
#include "tst_diagnosticsscreen.moc"
