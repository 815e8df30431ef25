/*
 * Connects a diagnostics form to the setup data: data objects report changes, slots here enable or
 * relabel buttons, and user actions send settings or commands back through the serialize calls.
 * The constructor makes the connections and then calls the same slots with the current values, so
 * the page does not wait for a first signal. The noise self-test goes from a question to a running
 * message and an end, sharing one dialog whose buttons are connected for the step at hand. That
 * dialog comes from setCustomDialog, and the slots that use it check for null.
 */
#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "ui_ESDiagnosticsSetupScreen.h"

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/NoiseSelfTestContainer.h"
#include "data/NoiseSelfTestResults.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/EchoScopeWidget.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/RuntimeDataInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/CustomDialog.h"
#include "widgets/TextFitting.h"

#include <QDebug>

namespace {

ESSetup* setupRoot()
{
    return ESDataClass::instance()->getSetup();
}

} // namespace

ESDiagnosticsSetupScreen::ESDiagnosticsSetupScreen(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ESDiagnosticsSetupScreen)
{
    ESSetup* setup = setupRoot();
    // Comes before any use of ui, whose pointers it fills. It also connects the slots named
    // on_<object>_<signal> by object name, which is why the part number and scope buttons have no
    // connect call below.
    ui->setupUi(this);
    // Setting titles and page captions keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);
    // The form's placeholder label lies under the page stack and shows through the voltage table's gaps.
    ui->status_label->hide();
    // The tables size their rows against their design size; give it to them now, so that the ten voltage
    // rows fit before (and without) the scaling background registering them.
    for (QWidget* table : {static_cast<QWidget*>(ui->info_widget), static_cast<QWidget*>(ui->info_widget_2)})
        table->setBaseSize(table->size());
    addVoltageInformation();

    // Raised while still hidden, so that it lies above the form's other widgets once
    // showTestAndCalibResults shows it.
    ui->test_result_widget->raise();
    ui->test_result_widget->hide();

    // The scope is a child of this page, so Qt deletes it with the page. It is built once and
    // afterwards just shown and hidden.
    echoScope = new EchoScopeWidget(this);
    echoScope->setObjectName(QStringLiteral("echo_scope_widget"));
    echoScope->resize(size());
    echoScope->layoutButtons();
    echoScope->hide();
    connect(echoScope, &EchoScopeWidget::goBack, this, &ESDiagnosticsSetupScreen::goBackFromScopeScreen);

    connect(setup->getSetupSetup()->OptionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this,
            &ESDiagnosticsSetupScreen::autoFunctionsChanged);
    // The signal reports later changes only, so the present setting is applied by hand.
    autoFunctionsChanged(setup->getSetupSetup()->OptionsSetup()->AutoFunctions());

    // The page index and the button text are set as a pair:
    // on_es_st_TransducerPartNumber_btn_clicked finds the current page by this text, which must
    // therefore match the first entry of its list exactly.
    ui->transducerStack->setCurrentIndex(0);
    ui->es_st_TransducerPartNumber_btn->setText(QStringLiteral("200/210 kHz"));

    ui->stackedWidget->setCurrentIndex(0);
    // QOverload picks the variant that passes the button; the signal is overloaded, and its plain
    // address would be ambiguous.
    connect(ui->es_test_navigation_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESDiagnosticsSetupScreen::navigation_button_clicked);

    const QString readOnlyStyle = QStringLiteral(
        "QPushButton{\nbackground-color:rgb(109, 109, 109);\nborder: transparent;\ncolor:rgb(200, 200, 200);\n\n}\n\n"
        "QPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n");
    for (QPushButton* readOnly : {ui->es_st_SensorChannelNumber_TestScreenSetup_btn,
                                  ui->es_st_SensorSampleNumber_TransducerSetup1_btn,
                                  ui->es_st_SensorSampleNumber_TransducerSetup2_btn,
                                  ui->es_st_SensorSamplingResolution_TransducerSetup1_btn,
                                  ui->es_st_SensorSamplingResolution_TransducerSetup2_btn,
                                  ui->es_st_SensorStartingPosition_TransducerSetup1_btn,
                                  ui->es_st_SensorStartingPosition_TransducerSetup2_btn,
                                  ui->es_st_SensorUltrasonicSpeed_TransducerSetup1_btn,
                                  ui->es_st_SensorUltrasonicSpeed_TransducerSetup2_btn}) {
        // These buttons display values but cannot be pressed. setStyleSheet replaces a sheet set
        // on the button by the form, so the string carries the whole look.
        readOnly->setEnabled(false);
        readOnly->setStyleSheet(readOnlyStyle);
    }

    connect(setup->getDiagnosticsSetup(), &ESDiagnosticsSetup::NoiseSelfTestChanged, this,
            &ESDiagnosticsSetupScreen::selfTestStateChanged);
    connect(ui->btn_NoiseSelfTest, &QPushButton::clicked, this, &ESDiagnosticsSetupScreen::showSelfTestQuestionDialog);

    // A status change in one of the four result sets refreshes the summaries of both channels, so
    // the slot need not know which one reported.
    NoiseSelfTestContainer* noise = setup->getNoiseSelfTest();
    for (NoiseSelfTestResults* results : {noise->getNoiseTestResultsCh1FreqLow(), noise->getNoiseTestResultsCh1FreqHigh(),
                                          noise->getNoiseTestResultsCh2FreqLow(),
                                          noise->getNoiseTestResultsCh2FreqHigh()})
        connect(results, &NoiseSelfTestResults::TestStatusChanged, this, &ESDiagnosticsSetupScreen::showNoiseTestResults);

    connect(ui->btn_SnrCalib, &QPushButton::clicked, this, &ESDiagnosticsSetupScreen::startSnrCalibration);
    connect(ui->btn_ShowResults, &QPushButton::clicked, this, &ESDiagnosticsSetupScreen::showTestAndCalibResults);

    // Stored before the connections and calls below, because singlePingChanged reads the pinging
    // sequence through this pointer.
    testScreenSetup = setup->getTestScreenSetup();
    connect(testScreenSetup, &ESTestScreenSetup::PingingSequenceChanged, this,
            &ESDiagnosticsSetupScreen::pingingSequenceChanged);
    connect(testScreenSetup, &ESTestScreenSetup::Ch1SinglePingChanged, this,
            &ESDiagnosticsSetupScreen::singlePingChanged);
    connect(testScreenSetup, &ESTestScreenSetup::Ch2SinglePingChanged, this,
            &ESDiagnosticsSetupScreen::singlePingChanged);
    connect(testScreenSetup, &ESTestScreenSetup::PingingFrequencyChanged, this,
            &ESDiagnosticsSetupScreen::pingingFrequencyChanged);
    // Made after the start has announced every setting (in a setup menu built later), the page shows them at once.
    pingingSequenceChanged(testScreenSetup->getPingingSequence());
    // These calls follow pingingSequenceChanged because they can disable the single-ping buttons
    // that it has just enabled; the other order would undo that.
    singlePingChanged(testScreenSetup->getCh1SinglePing());
    singlePingChanged(testScreenSetup->getCh2SinglePing());
    pingingFrequencyChanged(testScreenSetup->getPingingFrequency());
    selfTestStateChanged(setup->getDiagnosticsSetup()->getNoiseSelfTest());
    showNoiseTestResults();
}

ESDiagnosticsSetupScreen::~ESDiagnosticsSetupScreen()
{
    // Frees the struct of pointers; the form's widgets and the echo scope go with this page as its
    // children.
    delete ui;
}

EchoScopeWidget* ESDiagnosticsSetupScreen::echoScopeWidget() const
{
    return echoScope;
}

void ESDiagnosticsSetupScreen::setCustomDialog(CustomDialog* dialog)
{
    // The dialog is neither created nor deleted here, so it must outlive its use by this page.
    // Without one, a self-test cannot be started from the button, since nothing can ask for
    // confirmation.
    customDialog = dialog;
}

void ESDiagnosticsSetupScreen::showEvent(QShowEvent* event)
{
    // Returns to the first page whenever the screen is shown. The index is set directly because
    // setChecked does not emit the button group's buttonClicked, so navigation_button_clicked does
    // not run.
    ui->stackedWidget->setCurrentIndex(0);
    ui->page_simulation_btn->setChecked(true);
    QWidget::showEvent(event);
}

void ESDiagnosticsSetupScreen::navigation_button_clicked(QAbstractButton* button)
{
    // The position in this array is the page index, so its order must match the stacked widget.
    // The button name needs to contain the entry: "page_simulation_btn" gives 0. A name that
    // matches no entry gives 4, the page after these.
    static const char* const pages[] = {"page_simulation", "page_sensor", "page_pinging", "page_auto_functions"};
    const QString name = button->objectName();
    int index = 4;
    for (int i = 0; i < 4; ++i) {
        if (name.contains(QLatin1String(pages[i]))) {
            index = i;
            break;
        }
    }
    ui->stackedWidget->setCurrentIndex(index);
    // The request goes out each time the sensor page is opened by its button.
    if (index == 1)
        requestTransceiverRebootInfo();
}

void ESDiagnosticsSetupScreen::goBackFromScopeScreen()
{
    echoScope->hide();
}

void ESDiagnosticsSetupScreen::on_es_st_TransducerPartNumber_btn_clicked()
{
    static const QStringList groups = {QStringLiteral("200/210 kHz"), QStringLiteral("50 kHz"),
                                       QStringLiteral("100 kHz"), QStringLiteral("30/33/38 kHz"),
                                       QStringLiteral("24 kHz")};
    // The button's text is the state: its place in the list gives the current page. From "24 kHz"
    // at index 4 the next is (4 + 1) % 5 = 0, back to "200/210 kHz". A text outside the list
    // leaves page and button unchanged.
    const int current = groups.indexOf(ui->es_st_TransducerPartNumber_btn->text());
    if (current < 0)
        return;
    const int next = (current + 1) % groups.size();
    ui->transducerStack->setCurrentIndex(next);
    ui->es_st_TransducerPartNumber_btn->setText(groups.at(next));
}

void ESDiagnosticsSetupScreen::on_page_scope_btn_clicked()
{
    echoScope->show();
    // Showing a widget does not change its stacking order, so it is also brought above its
    // siblings.
    echoScope->raise();
}

void ESDiagnosticsSetupScreen::selfTestStateChanged(int v)
{
    // The value 1 means that the test is running; any other value is handled as ended. The start
    // button is locked meanwhile, so a second test cannot be started from it.
    if (v == 1) {
        ui->btn_NoiseSelfTest->setEnabled(false);
        if (customDialog) {
            // State 1 may be reported more than once. Without UniqueConnection each report would
            // add a connection, and one press of Cancel would run endSelfTest several times.
            connect(customDialog, &CustomDialog::cancelButtonClicked, this, &ESDiagnosticsSetupScreen::endSelfTest,
                    Qt::UniqueConnection);
            customDialog->showDialogWithButtons(QStringLiteral("Noise self-test is running, please wait..."),
                                                QStringLiteral("i"), QString(), QStringLiteral("Cancel Test"), 0);
        }
        ui->btn_NoiseSelfTest->setText(QStringLiteral("Running"));
        return;
    }
    // The dialog serves other questions too. If this connection stayed, cancelling one of them
    // would write 0 to the self-test setting.
    if (customDialog)
        disconnect(customDialog, &CustomDialog::cancelButtonClicked, this, &ESDiagnosticsSetupScreen::endSelfTest);
    ui->btn_NoiseSelfTest->setEnabled(true);
    if (customDialog)
        customDialog->hide();
    ui->btn_NoiseSelfTest->setText(QStringLiteral("Start"));
}

void ESDiagnosticsSetupScreen::endSelfTest()
{
    if (customDialog)
        disconnect(customDialog, &CustomDialog::cancelButtonClicked, this, &ESDiagnosticsSetupScreen::endSelfTest);
    ESDiagnosticsSetup* diagnostics = setupRoot()->getDiagnosticsSetup();
    // The value is stored before it is sent, because the call by name is given no value of its
    // own. startSelfTest keeps the same order.
    diagnostics->setNoiseSelfTest(0);
    diagnostics->serializeSinglePropertyByName(QStringLiteral("NoiseSelfTest"));
    ui->btn_NoiseSelfTest->setText(QStringLiteral("Start"));
}

void ESDiagnosticsSetupScreen::showSelfTestQuestionDialog()
{
    if (!customDialog) {
        qDebug() << "ESDiagnosticsSetupScreen::showSelfTestQuestionDialog: no message box to ask with";
        return;
    }
    // The connections are made anew for each question. UniqueConnection keeps a repeated question
    // from starting the test twice on one press of OK.
    connect(customDialog, &CustomDialog::okButtonClicked, this, &ESDiagnosticsSetupScreen::startSelfTest,
            Qt::UniqueConnection);
    // Cancel removes both connections, so a later OK in the shared dialog does not start a test.
    connect(customDialog, &CustomDialog::cancelButtonClicked, this,
            &ESDiagnosticsSetupScreen::destroyConnectionsToSelfTestQuestionDialog, Qt::UniqueConnection);

    // One transducer with different low and high frequencies is enough for the longer estimate: 50
    // and 200 on the first with 200 and 200 on the second gives 90 seconds, while equal pairs on
    // both give 45.
    ESTransducerSelectSetup* transducers = setupRoot()->getSetupSetup()->TransducerSelectSetup();
    bool dualFrequency = false;
    for (const EsTransducerSetup* transducer : {transducers->TransducerSetup1(), transducers->TransducerSetup2()})
        dualFrequency = dualFrequency || transducer->SensorFrequencyLow() != transducer->SensorFrequencyHigh();
    const QString duration = dualFrequency ? QStringLiteral("90") : QStringLiteral("45");
    customDialog->showDialog(QStringLiteral("Noise self-test has to be performed in shallow water (up to 50 m deep), "
                                            "and it will take around ")
                                 + duration
                                 + QStringLiteral(" seconds to finish.\nAre you sure you want to run the test now?"),
                             QStringLiteral("q"), 0);
}

void ESDiagnosticsSetupScreen::startSelfTest()
{
    // The question's connections go before the state changes, so that the dialog's Cancel button
    // is left to endSelfTest while the test runs.
    destroyConnectionsToSelfTestQuestionDialog();
    ESDiagnosticsSetup* diagnostics = setupRoot()->getDiagnosticsSetup();
    diagnostics->setNoiseSelfTest(1);
    diagnostics->serializeSinglePropertyByName(QStringLiteral("NoiseSelfTest"));
}

void ESDiagnosticsSetupScreen::destroyConnectionsToSelfTestQuestionDialog()
{
    if (!customDialog)
        return;
    // Each call names this object and one slot, so connections that others made to the shared
    // dialog remain. Disconnecting something that is not connected has no effect.
    disconnect(customDialog, &CustomDialog::okButtonClicked, this, &ESDiagnosticsSetupScreen::startSelfTest);
    disconnect(customDialog, &CustomDialog::cancelButtonClicked, this,
               &ESDiagnosticsSetupScreen::destroyConnectionsToSelfTestQuestionDialog);
}

void ESDiagnosticsSetupScreen::startSnrCalibration()
{
    SnrCalibrationSetup* calibration = setupRoot()->getSnrCalibSetup();
    // Just status 0 lets the command out; in any other status a press does nothing.
    if (calibration->getStatus() != 0)
        return;
    // A command: the record carries 1 while the stored value stays as it is.
    calibration->serializeSingleProperty(QStringLiteral("InitCalib"), 1);
}

void ESDiagnosticsSetupScreen::showTestAndCalibResults()
{
    ui->test_result_widget->show();
}

// The summaries are composed by the noise self-test's own data, the one reading of the junction box's test
// times for every screen.
void ESDiagnosticsSetupScreen::showNoiseTestResults()
{
    NoiseSelfTestContainer* noise = setupRoot()->getNoiseSelfTest();
    SetupDataInfo* descriptors = ESDataInfoClass::instance()->getSetupDataInfo();

    // The channel's summary is brought up to date before its descriptor goes to the table, so a
    // table that reads it at once finds the new text. Channel 2 follows the same order.
    noise->updateChannelResult(1);
    ui->info_widget_2->addInformation(
        descriptors->getSetupPropertyInfo(QStringLiteral("NoiseResultCH1"), QStringLiteral("NoiseSelfTest")));

    noise->updateChannelResult(2);
    ui->info_widget_2->addInformation(
        descriptors->getSetupPropertyInfo(QStringLiteral("NoiseResultCH2"), QStringLiteral("NoiseSelfTest")));
}

void ESDiagnosticsSetupScreen::addVoltageInformation()
{
    static const char* const voltages[] = {"Cu24V", "Cu5V", "Cu3V3", "Jb24V", "Jb5V", "Jb3V3", "Transceiver5V",
                                           "TransceiverPowerSupply", "Transceiver30V", "TransceiverDCTransmit"};
    // On these units the three names starting with "Jb" are skipped, which leaves seven of the ten
    // voltages. The others keep the order of the array.
    const bool withoutJunctionBox = SystemInformation::instance()->isHdx100;
    RuntimeDataInfo* descriptors = ESDataInfoClass::instance()->getRuntimeDataInfo();
    for (const char* name : voltages) {
        const QString property = QLatin1String(name);
        if (withoutJunctionBox && property.startsWith(QLatin1String("Jb")))
            continue;
        ui->info_widget->addInformation(descriptors->getRuntimePropertyInfo(property));
    }
}

void ESDiagnosticsSetupScreen::requestTransceiverRebootInfo()
{
    // Sent without setting a value first, unlike the self-test: the record itself is the request.
    testScreenSetup->serializeSinglePropertyByName(QStringLiteral("UpdateTransceiverRebootInfo"));
}

void ESDiagnosticsSetupScreen::autoFunctionsChanged(int v)
{
    // Any value other than 0 enables the pulse width button.
    ui->es_st_PulseWidthAutoFunction_OptionsSetup_btn->setEnabled(v != 0);
}

void ESDiagnosticsSetupScreen::pingingSequenceChanged(int v)
{
    // Any value other than 0 selects single pings. The two pairs of buttons are set to opposite
    // states, so the controls of the mode not in use are locked.
    const bool single = v != 0;
    ui->es_st_Ch1SinglePing_TestScreenSetup_btn->setEnabled(single);
    ui->es_st_Ch2SinglePing_TestScreenSetup_btn->setEnabled(single);
    ui->es_st_Ch1PingingOn_TestScreenSetup_btn->setEnabled(!single);
    ui->es_st_Ch2PingingOn_TestScreenSetup_btn->setEnabled(!single);
}

void ESDiagnosticsSetupScreen::singlePingChanged(int v)
{
    // In sequence 0 the single-ping buttons are disabled by pingingSequenceChanged; without this
    // return, a report of an idle channel would enable them again.
    if (testScreenSetup->getPingingSequence() == 0)
        return;
    // While the reported value is 1, both single-ping buttons and the sequence button are locked,
    // so neither another ping nor a change of mode can be requested from them. Another value, such
    // as 0, releases the three together.
    const bool idle = v != 1;
    ui->es_st_PingingSequence_TestScreenSetup_btn->setEnabled(idle);
    ui->es_st_Ch1SinglePing_TestScreenSetup_btn->setEnabled(idle);
    ui->es_st_Ch2SinglePing_TestScreenSetup_btn->setEnabled(idle);
}

void ESDiagnosticsSetupScreen::pingingFrequencyChanged(int v)
{
    // The delay can be edited at frequency setting 1 alone; other values lock its button but leave
    // the stored delay unchanged.
    ui->es_st_PingDelay_TestScreenSetup_btn->setEnabled(v == 1);
}
