/*
 * Wires the echosounder's data objects, loggers and screens together and passes setting changes on
 * to HdxSettingConstraints. Binary input enters the transducers buffer, whose signals carry it on
 * to the file logger and the scope; the history loggers are given the same buffer.
 * constructCentralBaseClass sets up the base class first, then file logging, which the history
 * loggers and the printing both take parts from, and last the reactions to settings. Pages of the
 * setup menu are connected through callbacks that wait until the menu is built.
 */
#include "app/HdxSystem.h"

#include "alerts/AlarmWidget.h"
#include "comms/BinaryInputBuffer.h"
#include "core/PacedAction.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/Udp61162450Controller.h"
#include "app/AlertBuzzerRule.h"
#include "app/Hardware.h"
#include "app/HdxSettingConstraints.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESOtherSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializationController.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/EchoScopeWidget.h"
#include "echogram/EchosounderDataLogger.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/PrintableEchogramWidgetContainer.h"
#include "logging/ESFileLogging.h"
#include "logging/ESHistoryScreen.h"
#include "logging/HistoryLoggerContainer.h"
#include "logging/PdfFileLogger.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"

namespace {

ESDataClass* dataRoot()
{
    return ESDataClass::instance();
}

ESSetup* setupRoot()
{
    return dataRoot()->getSetup();
}

// Long-term history per channel, channel 1 first: "None", "Channel_1", "Channel_2", "Both_Ch".
QList<bool> longTermChannels(int longTermLogging)
{
    // The value reads like two bits: 1 for the first channel, 2 for the second, 3 for both. A
    // value outside 1 to 3 switches both off.
    switch (longTermLogging) {
    case 1:
        return {true, false};
    case 2:
        return {false, true};
    case 3:
        return {true, true};
    default:
        return {false, false};
    }
}

} // namespace

HdxSystem::HdxSystem(QObject* parent)
    : CentralBaseClass(parent)
{
}

// Only ever sets the flag, so later arguments cannot clear it. connectScopeFeed reads it once, so
// the arguments have to be processed before that call.
void HdxSystem::processSystemArguments(QString argument)
{
    if (argument.contains(QLatin1String("hdx-simulation-control")))
        simulationControl = true;
}

void HdxSystem::constructCentralBaseClass(QString intrfaceName)
{
    // Both single-ping settings are cleared ahead of the base class's construction, so whatever
    // that construction reads or connects starts from 0.
    ESTestScreenSetup* testScreen = setupRoot()->getTestScreenSetup();
    testScreen->setCh1SinglePing(0);
    testScreen->setCh2SinglePing(0);

    // The steps below use the base class's hardware, UDP controller and base screen, so they
    // follow its construction.
    CentralBaseClass::constructCentralBaseClass(intrfaceName);

    // Has to come before connectHistoryLogging and connectPrinting: both dereference fileLogging,
    // which is null until this call.
    connectFileLogging();
    ESOptionsSetup* options = setupRoot()->getSetupSetup()->OptionsSetup();
    rangeAnnouncement = new PacedAction([this] { updateRangesAfterUnitChange(); }, PacedAction::frameIntervalMs,
                                        QStringLiteral("rangeAnnouncementFrameTimer"), this);
    connect(options, &ESOptionsSetup::ScalesDepthChanged, rangeAnnouncement, &PacedAction::request);
    // The base screen follows the descriptor's own signal, not the setup's; without a descriptor
    // this connection is left out and the rest still works.
    if (EnumPropertyInfo* scalesDepth = ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(
            QStringLiteral("ScalesDepth"), QStringLiteral("OptionsSetup")))
        connect(scalesDepth, &PropertyInfo::valueChanged, getBaseScreen(), &BaseScreen::unitChanged);
    connect(getUdpController()->getBinaryTransmissionController()->getBinaryInputBuffer(),
            &BinaryInputBuffer::useBinaryMessage, dataRoot()->getTransducersBuffer(),
            &MultipleES_TransducersBuffer::addData);
    connectHistoryLogging();
    connectPrinting();
    // These connections react to later changes only; no present value is applied here.
    connectTransducer(1);
    connectTransducer(2);
    // The two switching ranges limit each other: a change of one narrows the options of the other.
    // Neither slot writes a setting itself, so they do not call each other in a circle.
    connect(options, &ESOptionsSetup::SwitchToDeepWaterTransAtRangeChanged, this, &HdxSystem::deepWaterRangeChanged);
    connect(options, &ESOptionsSetup::SwitchToShallowWaterTransAtRangeChanged, this,
            &HdxSystem::shallowWaterRangeChanged);
}

void HdxSystem::connectFileLogging()
{
    fileLogging = new ESFileLogging(getHardware()->getStorageDeviceController(), setupRoot()->getHistorySetup(), this);
    // The logger lives on the raw-data logging thread: these connections are queued.
    EchosounderDataLogger* logger = fileLogging->echosounderDataLogger();
    connect(dataRoot()->getTransducersBuffer(), &MultipleES_TransducersBuffer::sendDataToLogger, logger,
            &EchosounderDataLogger::receivedDataForLogging);
    connect(setupRoot()->getDiagnosticsSetup(), &ESDiagnosticsSetup::FileLoggingImportanceChanged, logger,
            &EchosounderDataLogger::fileImportanceChanged);
    // The lambda runs in the thread of fileLogging, its context object, and the connection ends
    // with that object. A value other than LoggingToDiskOn stops the logging.
    connect(setupRoot()->getTestScreenSetup(), &ESTestScreenSetup::LoggingToDiskChanged, fileLogging,
            [logger](int value) {
                const bool on = value == ESTestScreenSetup::LoggingToDiskOn;
                // Posted to the logger's own thread; a direct call would run startStopLogging here
                // while that thread may be handling echo data.
                QMetaObject::invokeMethod(logger, [logger, on] { logger->startStopLogging(on); }, Qt::QueuedConnection);
            });
}

void HdxSystem::connectHistoryLogging()
{
    ESHistorySetup* history = setupRoot()->getHistorySetup();
    // Recording is an option value, not a flag: 0 is what yields true here. The constructor takes
    // the settings as they are at this moment, and connectSources then hands over the objects that
    // later changes come from.
    historyLoggers = new HistoryLoggerContainer(history->Recording() == 0, dataRoot()->getRuntime(),
                                                longTermChannels(history->LongTermLogging()),
                                                fileLogging->loggingDeviceController(), this);
    historyLoggers->connectSources(history, setupRoot()->getKX70Setup(), SerializationController::instance(),
                                   dataRoot()->getMarkObject(), dataRoot()->getTransducersBuffer());
}

void HdxSystem::connectPrinting()
{
    printableEchogram = new PrintableEchogramWidgetContainer(this);
    ESKX70Setup* junctionBox = setupRoot()->getKX70Setup();
    // The setter is overloaded, so the int version has to be named for the connection to compile.
    connect(junctionBox, &ESKX70Setup::PrintChannelChanged, printableEchogram,
            qOverload<int>(&PrintableEchogramWidgetContainer::setPrintingChannel));
    connect(junctionBox, &ESKX70Setup::PrintEchoMarksChanged, printableEchogram,
            qOverload<int>(&PrintableEchogramWidgetContainer::setPrintingEchoOrMarks));
    // The PDF logger, made before the container, goes before it: the last print jobs reach it at the program's
    // ending, before anything is destroyed.
    connect(printableEchogram, &PrintableEchogramWidgetContainer::fileForLogging, fileLogging->pdfFileLogger(),
            &PdfFileLogger::logFile);
}

// The signals carry only the new value, so each lambda adds its channel. Part number 8 on channel
// 2, for example, calls transducerPartNoChanged(8, 2), which stores 50 as maximum power; the
// signal of that setter comes in through the last connection below and sets the maximum of
// PowerPercentage on channel 2 to 50.
void HdxSystem::connectTransducer(int channel)
{
    EsTransducerSetup* transducer = HdxSettingConstraints::transducer(channel);
    connect(transducer, &EsTransducerSetup::SensorSamplingResolutionChanged, this,
            [this, channel](int v) { transducerSamplingResolutionChanged_ChangeValidatorOnly(v, channel); });
    connect(transducer, &EsTransducerSetup::PartNumberChanged, this,
            [this, channel](int v) { transducerPartNoChanged(v, channel); });
    connect(transducer, &EsTransducerSetup::MaxRangeChanged, this,
            [this, channel](int v) { transducerMaxRangeChanged(v, channel); });
    connect(transducer, &EsTransducerSetup::SensorFrequencyChanged, this,
            [this, channel](int v) { transducerFrequencyChanged(v, channel); });
    // Low and high share one slot, since a change of either means working out the selectable
    // frequencies from both.
    connect(transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this,
            [this, channel](int v) { transducer_Low_or_High_FrequencyChanged(v, channel); });
    connect(transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this,
            [this, channel](int v) { transducer_Low_or_High_FrequencyChanged(v, channel); });
    connect(transducer, &EsTransducerSetup::MaxPowerPercentageChanged, this,
            [this, channel](int v) { transducerMaxPowerPercentageChanged(v, channel); });
}

// The history screen and the echo scope are pages of the setup menu, which is built after the window's first
// painting: each is connected once it is.
void HdxSystem::connectHistoryScreen()
{
    getBaseScreen()->whenSetupMenuBuilt(this, [this] {
        // The loggers are read when the callback runs, not when it is registered, so the pointer
        // is the one valid at that time.
        if (ESHistoryScreen* screen = getBaseScreen()->getHistoryScreen())
            screen->setHistoryLoggers(historyLoggers);
    });
}

void HdxSystem::connectScopeFeed()
{
    getBaseScreen()->whenSetupMenuBuilt(this, [this] {
        EchoScopeWidget* scope = getBaseScreen()->getEchoScopeWidget();
        // Without a scope page none of the three feeds is connected.
        if (!scope)
            return;
        MultipleES_TransducersBuffer* echoData = dataRoot()->getTransducersBuffer();
        connect(echoData, &MultipleES_TransducersBuffer::sendRawDataToScope, scope, &EchoScopeWidget::setDataBuffer);
        connect(echoData, &MultipleES_TransducersBuffer::sendFilteredDataToScope, scope,
                &EchoScopeWidget::setFilteredDataBuffer);
        connect(dataRoot()->getLocalSetup()->getOtherLocalSettings(), &ESOtherLocalSettings::ScopeRangeYChanged, scope,
                &EchoScopeWidget::setDisplayed_Y_range);
    });
    // Outside the callback: the simulation control is requested at once and does not wait for the
    // setup menu.
    if (simulationControl)
        getBaseScreen()->showSimulationControl();
}

// The numbers are positions in the list of multicast groups, so the gaps at 3, 5 and 7 are the
// groups left selectable.
QList<int> HdxSystem::getInvalidGroupIndexes()
{
    // MISC, TGTD, SATD, VDRD and TIME; NAVD, RCOM and PROP stay selectable.
    return {0, 1, 2, 4, 6};
}

int HdxSystem::getBuzzerObject()
{
    return 0;
}

// The three outputs are overwritten on each call, whatever the caller put in. The alerts object is
// dereferenced, so it has to exist by then.
void HdxSystem::getAlarmBuzzerState(bool& sound, bool& threeBeeps, bool& twoBeeps)
{
    const AlertBuzzerRule::Pattern pattern = AlertBuzzerRule::patternFor(*dataRoot()->alerts);
    sound = pattern.sound;
    threeBeeps = pattern.threeBeeps;
    twoBeeps = pattern.twoBeeps;
}

void HdxSystem::connectAlertSettings()
{
    ESAlertSetup* alerts = setupRoot()->getAlertSetup();
    // Applied once by hand, because the signal comes only with a change: a limit of 0 already
    // stored would otherwise not show the alternative text until it was edited.
    HdxSettingConstraints::alertDeepChanged(alerts->AlertDeep());
    connect(alerts, &ESAlertSetup::AlertDeepChanged, this, [](double v) { HdxSettingConstraints::alertDeepChanged(v); });
    connect(alerts, &ESAlertSetup::AlarmShallowChanged, this,
            [](double v) { HdxSettingConstraints::alarmShallowChanged(v); });
    // The search covers the base screen's whole object tree and gives null when no panel is there,
    // so the panel has to be built before this call for the two signals to reach it.
    if (AlarmWidget* panel = getBaseScreen()->findChild<AlarmWidget*>()) {
        connect(setupRoot()->getDiagnosticsSetup(), &ESDiagnosticsSetup::SimulateDepthChanged, panel,
                &AlarmWidget::setAlarm);
        connect(setupRoot()->getTestScreenSetup(), &ESTestScreenSetup::SensorMuteChanged, panel, &AlarmWidget::setAlarm);
    }
}

void HdxSystem::alertIdForType(QString type)
{
    HdxSettingConstraints::alertIdForType(type);
}

// Only the loss of the connection acts: it puts the calibration status back to 0. A new connection
// does not restore the earlier status.
void HdxSystem::onKX70CommsStateChanged(bool connected)
{
    if (!connected)
        setupRoot()->getSnrCalibSetup()->setStatus(0);
}

void HdxSystem::runtimeScreenFontSizeChanged(int v)
{
    HdxSettingConstraints::runtimeScreenFontSizeChanged(v);
}

void HdxSystem::simulationStateChanged(int v)
{
    HdxSettingConstraints::simulationStateChanged(v);
}

void HdxSystem::setCurrentUtcDateTime(QString date_time)
{
    // The base class handles the time first, so the counter read below is as that handling left
    // it.
    CentralBaseClass::setCurrentUtcDateTime(date_time);
    // The loggers are null until connectHistoryLogging has run, and a time may arrive before that.
    if (historyLoggers)
        historyLoggers->setTimeReceivedCounter(setupRoot()->getOtherSettings()->DateTimeReceivedCounter());
}

void HdxSystem::newDisplayConnectedSlot(QString sfi)
{
    Q_UNUSED(sfi)
}

// Run by rangeAnnouncement for depth-unit changes; a direct call of this slot is not paced.
void HdxSystem::updateRangesAfterUnitChange()
{
    HdxSettingConstraints::announceRangesAgain();
}

void HdxSystem::systemOperationModeChanged(int mode)
{
    CentralBaseClass::systemOperationModeChanged(mode);
}

void HdxSystem::transducerPartNoChanged(int part_no, int channel)
{
    HdxSettingConstraints::transducerPartNoChanged(part_no, channel);
}

void HdxSystem::transducerMaxRangeChanged(int max_range_index, int channel)
{
    HdxSettingConstraints::transducerMaxRangeChanged(max_range_index, channel);
}

// The selected frequency narrows no other setting, so there is nothing to do; the limits come from
// the low and high frequencies.
void HdxSystem::transducerFrequencyChanged(int freq_index, int channel)
{
    Q_UNUSED(freq_index)
    Q_UNUSED(channel)
}

// The index is not needed, because both frequencies are read back from the setup. This relies on
// the setters storing the value before they signal.
void HdxSystem::transducer_Low_or_High_FrequencyChanged(int freq_index, int channel)
{
    Q_UNUSED(freq_index)
    HdxSettingConstraints::lowOrHighFrequencyChanged(channel);
}

void HdxSystem::transducerMaxPowerPercentageChanged(int percentage, int channel)
{
    HdxSettingConstraints::maxPowerPercentageChanged(percentage, channel);
}

// Moves only the upper bound of the blanking distance; the stored distance is not written here.
void HdxSystem::transducerSamplingResolutionChanged_ChangeValidatorOnly(int resolution, int channel)
{
    HdxSettingConstraints::samplingResolutionChanged(resolution, channel);
}

void HdxSystem::deepWaterRangeChanged(int v)
{
    HdxSettingConstraints::deepWaterRangeChanged(v);
}

void HdxSystem::shallowWaterRangeChanged(int v)
{
    HdxSettingConstraints::shallowWaterRangeChanged(v);
}
