/*
 * Builds the running program around one network interface and wires settings, serial ports,
 * sockets, sentence router, window and buzzer together. The constructor starts the watchdog
 * thread; processCommandLine finds the interface from the arguments, a saved file or the selection
 * window, and startSystem then builds and shows the rest. Received datagrams go from the sockets
 * to the UDP controller and on to the router, and sentences to be sent take the opposite way.
 * Standby swaps the router's receivers and leaves the objects in place. The order of the steps
 * matters: objects exist before they are connected, and some connections wait until the start
 * values have been announced.
 */
#include "app/CentralBaseClass.h"

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QNetworkInterface>
#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>

#include "alerts/AlarmWidget.h"
#include "alerts/SignalExtender.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/CommunicationForwardingController.h"
#include "comms/CommunicationInformationTable.h"
#include "comms/LoopTest.h"
#include "comms/NmeaController.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOutputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/NmeaParserClass.h"
#include "comms/NmeaPortsCommunicationController.h"
#include "comms/SerialReader.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "core/ApplicationClock.h"
#include "core/ApplicationRestart.h"
#include "core/BeepGenerator.h"
#include "core/ESStorageDeviceController.h"
#include "core/EthInterfaceData.h"
#include "core/EthernetInterfaces.h"
#include "core/GpioContainer.h"
#include "core/MainThreadWatchdog.h"
#include "core/ThreadStart.h"
#include "core/PacedAction.h"
#include "app/Hardware.h"
#include "widgets/NetworkSelectWidget.h"
#include "core/RegularFile.h"
#include "core/WholeFileSave.h"
#include "core/SoftwareVersionParser.h"
#include "core/SystemInformation.h"
#include "core/Watchdog.h"
#include "core/WatchdogSingletonWrapper.h"
#include "data/DU_R210_Setup.h"
#include "data/ESAlertSetup.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESOtherSettings.h"
#include "data/ESPortSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ES_Alerts.h"
#include "data/IpValidator.h"
#include "data/LocalDimmingSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/RemoteDimmingSetup.h"
#include "data/SerializableAlertInfo.h"
#include "data/SerializationController.h"
#include "data/TmpPortsSetupAdapter.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "logging/CommunicationsLogging.h"
#include "nmea/HandlerPtlvSfiChange.h"
#include "nmea/HandlerSrp.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaPeriodicalSender.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"
#include "widgets/DimmingPresetController.h"
#include "widgets/ThemeColorSingleton.h"

namespace {
constexpr int groupChangeDelayMs = 10000;
// The groups MISC to PROP of the Group setting, and its default, NAVD.
constexpr int groupCount = 8;
constexpr int defaultGroup = 3;
constexpr int restoreResetDelayMs = 5000;
constexpr int standbyMode = 1;
constexpr int buzzerAbsent = 2;
constexpr int beepMs = 400;
constexpr int patternPeriodMs = 10000;
constexpr int escalationStepMs = 60000;
// The escalation times 1 to 5 minutes.
constexpr int escalationTimes = 5;

ESDataClass* dataRoot()
{
    return ESDataClass::instance();
}

ESKX70Setup* kx70Setup()
{
    return dataRoot()->getSetup()->getKX70Setup();
}

DU_R210_Setup* displaySetup()
{
    return dataRoot()->getLocalSetup()->getDisplaySetup();
}

RemoteDimmingSetup* dimmingSetup()
{
    return dataRoot()->getLocalSetup()->getDimmingSetup();
}

ESOtherLocalSettings* otherLocalSettings()
{
    return dataRoot()->getLocalSetup()->getOtherLocalSettings();
}

ESAlertSetup* alertSetup()
{
    return dataRoot()->getSetup()->getAlertSetup();
}

const SystemInformation* identity()
{
    return SystemInformation::instance();
}

// Lines received on the serial ports reach the router, and the router writes to them, only on a Linux unit
// that drives its own ports (or is the junction box).
bool serialPortsRouted()
{
    const SystemInformation* system = identity();
    return system->isLinux && (system->isSoftwareJB || system->ownInterfaces);
}

// One route of the sentence flow: the sender's signal reaches a normal receiver on the router or, in standby,
// that receiver's "InStandby" twin. The entry makes and removes either connection; the signal and both
// receivers are member-function pointers, checked by the compiler. Connections are unique: the same mode
// announced twice (the setup tree re-emits its values at start-up) must not route a sentence twice.
struct SentenceRoute
{
    std::function<void(bool standby)> connectTo;
    std::function<void(bool standby)> disconnectFrom;
};

template <typename Sender, typename Signal, typename Receiver>
SentenceRoute sentenceRoute(Sender* sender, Signal signal, NmeaController* router, Receiver normal, Receiver standby)
{
    // Both functions hold copies of the pointers, so a route can be copied and used after this
    // call has returned. The sender and the router must outlive it.
    return {[=](bool toStandby) {
                QObject::connect(sender, signal, router, toStandby ? standby : normal, Qt::UniqueConnection);
            },
            [=](bool fromStandby) { QObject::disconnect(sender, signal, router, fromStandby ? standby : normal); }};
}

// Sentence output from the handlers, received sentence groups, outgoing transfer text and, where the serial
// ports are routed, received serial groups.
QList<SentenceRoute> sentenceRoutes(Udp61162450Controller* udp, NmeaPortsCommunicationController* serial,
                                    NmeaController* router)
{
    // The list is built anew for each use, first in connectSettingsToTransports and then at each
    // mode change. It must name the same senders and receivers each time, or a switch would leave
    // an old connection standing. A new route belongs here and not in a connect call elsewhere,
    // otherwise standby does not reach it.
    SignalEmitter* emitter = NmeaHandler::getSignalEmitter();
    QList<SentenceRoute> routes = {
        sentenceRoute(emitter, &SignalEmitter::signalNmeaMessageTypeAndPortAndId, router,
                      qOverload<QString, Port, QString>(&NmeaController::sendStandardNmeaMessageOfTypeOverPort),
                      qOverload<QString, Port, QString>(
                          &NmeaController::sendStandardNmeaMessageOfTypeOverPortInStandby)),
        sentenceRoute(emitter, &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, router,
                      qOverload<QString, QString, Port, bool>(&NmeaController::sendPreparedStandardNmeaMessageOverPort),
                      qOverload<QString, QString, Port, bool>(
                          &NmeaController::sendPreparedStandardNmeaMessageOverPortInStandby)),
        sentenceRoute(emitter, &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI, router,
                      &NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFI,
                      &NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFIInStandby),
        sentenceRoute(udp->getNmeaOverUdpController()->getInputBuffer(), &NmeaInputBuffer::parse, router,
                      &NmeaController::handleReceivedNmeaList, &NmeaController::handleReceivedNmeaListInStandby),
        sentenceRoute(ESDataClass::instance(), &AbstractDataClass::parseData, router,
                      qOverload<QString, QString, QStringList>(&NmeaController::sendProprietaryNmeaList),
                      qOverload<QString, QString, QStringList>(&NmeaController::sendProprietaryNmeaListInStandby)),
    };
    if (serialPortsRouted())
        routes.append(sentenceRoute(serial, &NmeaPortsCommunicationController::receivedNmeaListFromSerial, router,
                                    &NmeaController::handleReceivedNmeaList,
                                    &NmeaController::handleReceivedNmeaListInStandby));
    return routes;
}

// The alert identifiers that follow the alert type, in the order they are changed and sent.
struct AlertIdentifier
{
    const char* name;
    int (ESAlertSetup::*get)() const;
    void (ESAlertSetup::*set)(int);
};

// Each row pairs the property name used for sending with the getter and setter of the same
// identifier. alertTypeChanged walks the table twice, so a further identifier needs a row here and
// nothing else.
const AlertIdentifier alertIdentifiers[] = {
    {"AlertSensorCommsID", &ESAlertSetup::AlertSensorCommsID, &ESAlertSetup::setAlertSensorCommsID},
    {"AlertSensorMutedID", &ESAlertSetup::AlertSensorMutedID, &ESAlertSetup::setAlertSensorMutedID},
    {"AlertDisplayCommsID", &ESAlertSetup::AlertDisplayCommsID, &ESAlertSetup::setAlertDisplayCommsID},
    {"AlertPowerFailureID", &ESAlertSetup::AlertPowerFailureID, &ESAlertSetup::setAlertPowerFailureID},
};

constexpr int alertIdentifierOffset = 10000;

const char* const networkInterfaceFile = "net_interface";

// The interface of that human-readable name when it exists and is up.
bool interfaceIsUp(const QString& name)
{
    // The system is asked afresh at each call. The first interface of that name decides, and an
    // unknown name gives false, which leads the caller to the selection window.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& candidate : interfaces) {
        if (candidate.humanReadableName() == name)
            return candidate.flags().testFlag(QNetworkInterface::IsUp);
    }
    return false;
}
} // namespace

CentralBaseClass::CentralBaseClass(QObject* parent)
    : QObject(parent)
    , networkSelectWidget(new NetworkSelectWidget(nullptr))
{
    startWatchdog();
}

CentralBaseClass::~CentralBaseClass()
{
    // With the watchdog gone first, nothing watches the main thread while the objects are deleted
    // and its event loop no longer runs.
    stopWatchdog();
    delete udpController;
    udpController = nullptr;
    delete sockets;
    sockets = nullptr;
    delete hardware;
    hardware = nullptr;
    delete nmeaController;
    nmeaController = nullptr;
    delete baseScreen;
    baseScreen = nullptr;
    // The watchdog hands the main thread's kick timer back for deletion; the loop no longer runs to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CentralBaseClass::startWatchdog()
{
    watchdogThread = new QThread(this);
    // The program does not run unwatched: without the thread it ends before anything is built
    // (processCommandLine).
    if (!ThreadStart::start(watchdogThread, QStringLiteral("Watchdog"), QThread::InheritPriority,
                            QStringLiteral("the program ends with code %1").arg(ThreadStart::exitCode))) {
        delete watchdogThread;
        watchdogThread = nullptr;
        return;
    }
    // Made without a parent, because Qt moves only parentless objects to another thread.
    // stopWatchdog has to delete it for the same reason.
    watchdog = new Watchdog(nullptr);
    // Lets a QThread pointer travel as an argument of a queued signal between the threads.
    qRegisterMetaType<QThread*>("QThread*");
    // Set before the move, while the object still belongs to this thread and can be called
    // directly.
    watchdog->setSoftwareVersion(displaySetup()->getSoftwareVersion());
    watchdog->moveToWatchdogThread(watchdogThread);
    WatchdogSingletonWrapper::instance()->setWatchdog(watchdog);
}

void CentralBaseClass::stopWatchdog()
{
    if (!watchdogThread)
        return;
    // The deletion is posted to the watchdog's thread; a thread that ends delivers its pending deletions
    // before it finishes, so the watchdog is deleted there whatever the order of the two requests.
    if (watchdog)
        watchdog->deleteLater();
    // Cleared here because the object now dies on the other thread, at a moment this one does not
    // see.
    watchdog = nullptr;
    watchdogThread->quit();
    // A running thread must never be destroyed (the process would abort), and its loop runs short slots
    // only: wait until it has finished.
    watchdogThread->wait();
}

// Options are recognised by the text they contain, so leading dashes do not matter. An option that
// needs a value but comes last matches no branch and goes to processSystemArguments. The value
// itself is not skipped: after "spec-net-interface eth0" the next round looks at "eth0" as an
// argument of its own, and that too ends in processSystemArguments.
void CentralBaseClass::processCommandLine(int argc, char** argv)
{
    if (!watchdog)
        throw ThreadStart::Essential{QStringLiteral("Watchdog")};
    QStringList arguments;
    // The program's own name at index 0 is logged with the rest, but the option loop below starts
    // at 1.
    for (int index = 0; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
        qDebug().noquote() << "ARG:" << index << arguments.last();
    }

    QString name;
    QString loadingText;
    bool save = false;
    bool load = false;
    bool maximize = false;
    bool frameless = false;
    for (int index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        const bool hasNext = index + 1 < arguments.size();
        if (argument.contains(QLatin1String("spec-net-interface")) && hasNext)
            name = arguments.at(index + 1);
        else if (argument.contains(QLatin1String("load-msg")) && hasNext)
            loadingText = arguments.at(index + 1);
        else if (argument.contains(QLatin1String("save-net-interface")))
            save = true;
        else if (argument.contains(QLatin1String("load-net-interface")))
            load = true;
        else if (argument.contains(QLatin1String("maximize-window")))
            maximize = true;
        else if (argument.contains(QLatin1String("frameless-window")))
            frameless = true;
        else
            processSystemArguments(argument);
    }
    loadNetworkInterface(name, loadingText, save, load, maximize, frameless);
}

// Settles which interface to use and starts the system now or later. With load set, the first line
// of the saved file replaces the name given; if the file cannot be opened, the given name stays. A
// name whose interface is up starts the system before this method returns. Otherwise the selection
// window is shown and the method returns with nothing built, so a caller cannot count on a
// finished system afterwards. The save flag matters only on that second way: a name from the
// command line is not written to the file.
void CentralBaseClass::loadNetworkInterface(QString name, QString loadingText, bool save, bool load,
                                            bool maximize, bool frameless)
{
    if (!loadingText.isEmpty())
        networkSelectWidget->setLoadingText(loadingText);
    if (load) {
        RegularFile file(QString::fromLatin1(networkInterfaceFile));
        // The line break has to go, since the name is compared whole with the interface names. An
        // empty file gives an empty name and so leads to the selection window.
        if (file.open(QIODevice::ReadOnly | QIODevice::Text) == RegularFile::Opening::Opened)
            name = QString::fromLocal8Bit(file.device().readLine()).remove(QLatin1Char('\n'));
    }
    if (!name.isEmpty() && interfaceIsUp(name)) {
        // The window with the loading text stands in while startSystem keeps the main thread busy,
        // and closes once the main window is up.
        networkSelectWidget->show();
        networkSelectWidget->showLoadingText();
        startSystem(name, maximize, frameless);
        networkSelectWidget->close();
        return;
    }

    networkSelectWidget->show();
    // The flags are captured by value because this method has returned long before the user
    // chooses.
    connect(networkSelectWidget, &NetworkSelectWidget::networkName, this,
            [this, save, maximize, frameless](QString chosen) {
                // A failed save is only logged; the system starts with the chosen interface all
                // the same.
                if (save) {
                    // Refused as a link, as the settings beside it are: the choice never lands where a
                    // link planted in the working folder leads.
                    QString problem;
                    if (WholeFileSave::save(QString::fromLatin1(networkInterfaceFile), chosen.toLocal8Bit(),
                                            RegularFile::Links::Refused, &problem)
                        != WholeFileSave::Outcome::Saved)
                        qDebug().noquote() << "Network interface not saved:"
                                           << QString::fromLatin1(networkInterfaceFile) + ": " + problem;
                }
                // The system is built from inside the event loop here: a character string thrown while it is
                // built ends the program the way it does during the start from the command line.
                try {
                    startSystem(chosen, maximize, frameless);
                } catch (const char* text) {
                    qDebug().noquote() << text;
                    QCoreApplication::exit(0);
                }
            });
}

// Runs the start in its fixed order. The interface name and window options are stored globally
// first, as the building reads them. The setup values are announced once the window and its
// connections exist, so that the receivers take the stored state, the operation mode among them.
// finishWiring comes after that announcement: its Group connections would otherwise treat the
// stored group as a change and start the group timer.
void CentralBaseClass::startSystem(QString name, bool maximize, bool frameless)
{
    interfaceName = name;
    globalNetworkInterfaceName() = name;
    globalWindowOptions() = WindowOptions{maximize, frameless};
    buildAndShowSystem(name, frameless);
    connectHistoryScreen();
    dataRoot()->getSetup()->emitAllNotifySignals();
    finishWiring();
    connectScopeFeed();
    if (maximize)
        baseScreen->showMaximizedOnScreen();
    QThread* guiThread = QThread::currentThread();
    guiThread->setObjectName(QStringLiteral("Main thread"));
    // Registered only when the long building is over. The kicks come from a timer of the main
    // thread, which needs the event loop, and building keeps that loop waiting.
    WatchdogSingletonWrapper::instance()->registerThread(guiThread, MainThreadWatchdog::kickIntervalMs,
                                                        MainThreadWatchdog::timeoutMs, QStringLiteral("Main thread"));
    // The window shows: the echo buffers take their memory now, a step a frame from the event loop on.
    if (MultipleES_TransducersBuffer* echoData = dataRoot()->getTransducersBuffer())
        echoData->takeBoundInSteps();
}

// Builds the objects, sets the group address, shows the window and only then lets data in. What
// the window needs before it is shown, title, flags and size, is set ahead of show().
void CentralBaseClass::buildAndShowSystem(QString name, bool frameless)
{
    constructCentralBaseClass(name);
    ListOfSfisOnNetwork::instance()->init();
    SerializationController::instance()->startCommsTimer();
    setInitialCommunicationParameters();
    baseScreen->setWindowTitle(QStringLiteral("Trelvik Span Series - ") + identity()->getProductName());
    // Has to precede show(): Qt hides a visible window when its flags are changed.
    if (frameless)
        baseScreen->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // A window to be maximised is shown at its final size already, so that its screens are scaled once.
    if (globalWindowOptions().maximize)
        baseScreen->takeAvailableScreenGeometry();
    baseScreen->show();
    // Reading starts here, after constructCentralBaseClass has connected the sockets to their
    // receivers and the window is up, so the first datagram already finds its way.
    sockets->setReadingEnabled(true);
    // Lets the window paint once before the setup menu is built, which takes up the main thread
    // again.
    QCoreApplication::processEvents();
    // The first page shown, the setup menu is built before the crew can press anything.
    baseScreen->buildSetupMenuOncePainted();
    connect(baseScreen, &BaseScreen::buzzerTouchBeep, this, &CentralBaseClass::buzzerTouchBeep);
    RemoteDimmingSetup* dimming = dimmingSetup();
    // Both signals are emitted although nothing has changed, so that the window just built takes
    // over the stored preset and palette.
    emit dimming->DimmingPresetChanged(dimming->getDimmingPreset());
    emit dimming->ColorPaletteChanged(dimming->getColorPalette());
    connect(displaySetup(), &DU_R210_Setup::LocalSFIChanged, this, &CentralBaseClass::displayLocalSfiChanged);
    if (NmeaHandler* devstart =
            NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), QStringLiteral("DEVSTART")))
        devstart->sendMessageToEnabledPorts();
    // With both flags set the start ends here and the SRP triggers stay unconnected. A step added
    // further down would not run on such a unit, so steps meant for every unit go above.
    if (identity()->localLinkMode && identity()->isSoftwareCU)
        return;
    if (auto* srp = dynamic_cast<HandlerSrp*>(
            NmeaHandlerContainer::instance()->getHandler(identity()->talkerId, QStringLiteral("SRP"))))
        srp->connectSendTriggers();
}

void CentralBaseClass::processSystemArguments(QString argument)
{
    Q_UNUSED(argument)
}

// Does nothing here. It is called after the building and before the setup values are announced, so
// a connection made at this point still receives those start values.
void CentralBaseClass::connectHistoryScreen()
{
}

// Does nothing here. It is called at the end of the wiring, after the announcement of the setup
// values, so a connection made at this point sees later changes only and has to fetch the current
// state itself.
void CentralBaseClass::connectScopeFeed()
{
}

void CentralBaseClass::onKX70CommsStateChanged(bool connected)
{
    Q_UNUSED(connected)
}

// Gives null while the serial ports are not built yet, so the callers test the result.
LoopTest* CentralBaseClass::getLoopTest() const
{
    return serialPortController ? serialPortController->getLoopTest() : nullptr;
}

// Gives null before the hardware is made and after the destructor has deleted it, which is why the
// buzzer code asks for it at each use and does not keep the pointer.
GpioContainer* CentralBaseClass::getGpioContainer() const
{
    return hardware ? hardware->getGpioContainer() : nullptr;
}

void CentralBaseClass::constructCentralBaseClass()
{
    constructCentralBaseClass(QString());
}

// Creates the objects in the order of their needs: the hardware supplies ports, interfaces,
// storage and dimming to the controllers and the window, and the sockets take the UDP controller.
// The settings are then shown and announced, and most reactions to user changes are connected
// after that. The transports and the buzzer come last, when every object they name exists.
void CentralBaseClass::constructCentralBaseClass(QString intrfaceName)
{
    // The extender is called up before the parts that may hand it connection requests are built.
    // The requests still open at the end of the start are connected in finishWiring.
    qDebug().noquote() << "Initialize signal extender: " + QString::number(SignalExtender::instance()->connectedRequestsCount());
    interfaceName = intrfaceName;
    ESDataClass* root = dataRoot();
    NmeaHandlerContainer::instance();
    ESSetup* setup = root->getSetup();

    groupChangeTimer = new QTimer(this);
    groupChangeTimer->setObjectName(QStringLiteral("groupChangeTimer"));
    // Starting a running timer begins its time again. Group changes at 0 s and 4 s therefore cause
    // one change of the network group, at 14 s, with the value that stands by then.
    groupChangeTimer->setInterval(groupChangeDelayMs);
    groupChangeTimer->setSingleShot(true);
    connect(groupChangeTimer, &QTimer::timeout, this, &CentralBaseClass::changeNmeaGroup);
    restoreResetTimer = new QTimer(this);
    restoreResetTimer->setObjectName(QStringLiteral("setupRestoreResetTimer"));
    restoreResetTimer->setInterval(restoreResetDelayMs);
    restoreResetTimer->setSingleShot(true);
    connect(restoreResetTimer, &QTimer::timeout, this, &CentralBaseClass::resetSetupRestoreSettings);

    hardware = new Hardware(this);
    hardware->init(intrfaceName);
    hardware->getStorageDeviceController()->setProductSerialNumber(int(setup->getKX70Setup()->KX70SerialNumber()));
    createCommunicationsLogging();

    forwardingController = new CommunicationForwardingController(this);
    forwardingController->setCommunicationInformation(root->communicationInformation);
    forwardingController->setPortsSetup(setup->getCommunicationsSetup());
    serialPortController = new NmeaPortsCommunicationController(hardware->getNmeaPorts(), this);
    serialPortController->setCommunicationForwardingController(forwardingController);
    portsSetupAdapter = new TmpPortsSetupAdapter(setup->getCommunicationsSetup());
    // Handed to the handlers before the periodical sender starts, so that its first sentence
    // already finds the port settings.
    NmeaHandler::setPortsSetupAdapter(portsSetupAdapter);

    udpController = new Udp61162450Controller(hardware->getEthernetInterfaces());
    sockets = new socketInterface(udpController);
    sockets->setCommunicationForwardingController(forwardingController);
    nmeaController = new NmeaController(this);
    nmeaController->setCommunicationForwardingController(forwardingController);
    periodicalSender = new NmeaPeriodicalSender(this);
    periodicalSender->start(portsSetupAdapter);

    // Queued, so the slot runs from the event loop after the emitting code has returned. It also
    // reads the local time offset from the runtime data and so sees what has been stored by then.
    connect(root->getRuntime(), &ESRuntime::UtcDateTimeChanged, this, &CentralBaseClass::setCurrentUtcDateTime,
            Qt::QueuedConnection);
    connect(setup->getOtherSettings(), &ESOtherSettings::TimeReceivedChanged, this,
            &CentralBaseClass::setUtcTimeReceived);

    // The window is built in the theme that the dimming setup gives it once it is shown, so that giving it then
    // changes nothing and the screens are not styled twice.
    if (LocalDimmingSetup* preset = DimmingPresetController::presetNamed(
            root->getLocalSetup()->getDimmingSetupContainer(), dimmingSetup()->getColorPalette())) {
        const enum_ColorPalette theme = DimmingPresetController::themeOf(preset);
        ThemeColorSingleton::instance()->setPreviewColor(theme);
        ThemeColorSingleton::instance()->setColor(theme);
    }
    baseScreen = new BaseScreen(root->alerts, hardware->getDimmingController(), nullptr);
    standbyScreenFrame = new PacedAction([this] { showStandbyOnScreen(); }, PacedAction::frameIntervalMs,
                                         QStringLiteral("standbyScreenFrameTimer"), this);
    // The communication monitor is a page of the setup menu, which is built after the window's first painting.
    baseScreen->whenSetupMenuBuilt(this, [this] {
        baseScreen->getCommunicationInformationTable()->setCommunicationForwardingController(forwardingController);
    });
    ESDataInfoClass* infoRoot = ESDataInfoClass::instance();
    baseScreen->initialize();

    // The same list goes to the junction box's and the display's Group setting. finishWiring
    // copies the first into the second, so the two must agree on which groups can be chosen.
    const QList<int> invalidGroups = getInvalidGroupIndexes();
    infoRoot->getSetupDataInfo()->getEnumPropertyInfo(QStringLiteral("Group"), setup->getKX70Setup()->objectName())
        ->setExcludedIndexes(invalidGroups, true);
    infoRoot->getLocalSettingsDataInfo()
        ->getEnumPropertyInfo(QStringLiteral("Group"), displaySetup()->objectName())
        ->setExcludedIndexes(invalidGroups, true);

    ValuePropertyInfo* jbIp =
        infoRoot->getSetupDataInfo()->getValuePropertyInfo(QStringLiteral("IP"), setup->getKX70Setup()->objectName());
    connect(jbIp, &PropertyInfo::valueChanged, this, [this, jbIp] { ipChanged(jbIp); });
    if (identity()->ownInterfaces) {
        ValuePropertyInfo* ownIp = infoRoot->getLocalSettingsDataInfo()->getValuePropertyInfo(
            QStringLiteral("IP"), displaySetup()->objectName());
        connect(ownIp, &PropertyInfo::valueChanged, this, [this, ownIp] { ipChanged(ownIp); });
    }
    connect(setup->getKX70Setup(), &ESKX70Setup::SoftwareVersionChanged, this,
            &CentralBaseClass::checkVersionCompatibility);

    connect(baseScreen, &BaseScreen::brightnessManuallyChangedToAlarmLevel, this, [](int brightness) {
        RemoteDimmingSetup* dimming = dimmingSetup();
        if (dimming->getCurrentBrightnessPercentage() != brightness)
            dimming->setCurrentBrightnessPercentage(brightness);
    });
    RemoteDimmingSetup* dimming = dimmingSetup();
    connect(
        dimming, &RemoteDimmingSetup::CurrentBrightnessPercentageChanged, dimming,
        [dimming](int value) {
            {
                // The blocker silences every signal of the object, not just the one for the
                // brightness, so its block ends before the file is saved.
                const QSignalBlocker silent(dimming);
                dimming->setBrightnessPercentage(value);
            }
            // A received command is saved once it is stored whole, below.
            if (!dimming->isStoringReceivedCommand())
                dimming->saveToFile();
        },
        Qt::DirectConnection);
    // Also a command that leaves the brightness as it was: its letters are kept for the next start.
    connect(dimming, &RemoteDimmingSetup::receivedCommandStored, dimming, &RemoteDimmingSetup::saveToFile,
            Qt::DirectConnection);

    infoRoot->getSetupDataInfo()->updateAllGUIs();
    infoRoot->getLocalSettingsDataInfo()->updateAllGUIs();
    root->localSetupData()->emitAllNotifySignals();

    // A new alert type, chosen on the setup screen or received, moves the alert identifiers into its range.
    // Connected once the descriptors have shown their start values: the start itself moves and sends nothing.
    if (EnumPropertyInfo* alertType = infoRoot->getSetupDataInfo()->getEnumPropertyInfo(
            QStringLiteral("AlertType"), setup->getAlertSetup()->objectName()))
        connect(alertType, &PropertyInfo::valueChanged, this, &CentralBaseClass::alertTypeChanged);

    // Switched off before the connection below is made: a sounder test left on in the stored
    // settings does not sound at the start, and this reset does not touch the buzzer.
    displaySetup()->setSounderTest(DU_R210_Setup::SounderTestOff);
    connect(displaySetup(), &DU_R210_Setup::SounderTestChanged, this, [this](int value) {
        GpioContainer* gpio = getGpioContainer();
        if (!gpio)
            return;
        if (value != DU_R210_Setup::SounderTestOff)
            gpio->sounderTestOn();
        else
            gpio->buzzerOff();
    });

    SerializationController::instance()->connectPairHandler();
    if (identity()->ownInterfaces)
        connectOwnInterfaces();

    connect(baseScreen, &BaseScreen::systemWakeUpSignal, this, [] {
        ESKX70Setup* kx70 = kx70Setup();
        // The setter is skipped when the mode is 0 already, but the value is sent in both cases,
        // so a wake-up reaches the other side even if the two sides disagree about the mode.
        if (kx70->SystemInNormalOrStandbyMode() != 0)
            kx70->setSystemInNormalOrStandbyMode(0);
        kx70->serializeSinglePropertyByName(QStringLiteral("SystemInNormalOrStandbyMode"));
    });
    // The mode change is a hook: the product's override runs.
    connect(setup->getKX70Setup(), &ESKX70Setup::SystemInNormalOrStandbyModeChanged, this,
            &CentralBaseClass::systemOperationModeChanged);
    connect(setup->getKX70Setup(), &ESKX70Setup::RestoreAllSetupsChanged, this, &CentralBaseClass::restoreAllSetups);
    connect(setup->getKX70Setup(), &ESKX70Setup::RestoreAllSetupsExceptIOChanged, this,
            &CentralBaseClass::restoreAllSetupsExceptIO);

    // Needs the sockets, both port controllers and the router made above; the sockets do not read
    // yet, so no datagram is lost between the single connections.
    connectSettingsToTransports();
    connectBuzzer(getBuzzerObject());
}

// Ties the display's address settings to the primary interface, for units that drive their own
// interfaces, and on a control unit the baud rates to the serial ports as well.
void CentralBaseClass::connectOwnInterfaces()
{
    ESDataInfoClass* infoRoot = ESDataInfoClass::instance();
    EthInterfaceData* primary = hardware->getEthernetInterfaces()->getPrimaryInterface();
    DU_R210_Setup* display = displaySetup();
    if (SetupPropertyInfo* ip = infoRoot->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("IP"),
                                                                display->objectName()))
        connect(ip, &PropertyInfo::valueChanged, primary, &EthInterfaceData::setIP);
    if (SetupPropertyInfo* mac = infoRoot->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("MacAddress"),
                                                                 display->objectName()))
        connect(mac, &PropertyInfo::valueChanged, primary, &EthInterfaceData::setMAC);
    // The interface's own address and MAC replace the stored ones, so the settings show what the
    // unit really runs with. A later change of either setting goes the other way, through the
    // connections above.
    display->setIP(primary->getIP());
    display->setMacAddress(primary->getMAC());
    if (!identity()->isSoftwareCU)
        return;
    ESCommunicationsSetup* communications = dataRoot()->getSetup()->getCommunicationsSetup();
    const QList<ESPortSetup*> portSetups = {communications->NmeaPort1Setup(), communications->NmeaPort2Setup(),
                                            communications->NmeaPort3Setup()};
    const QList<SerialReader*> readers = {hardware->getFirstSerialPort(), hardware->getSecondSerialPort(),
                                          hardware->getThirdSerialPort()};
    // Setup and reader belong together by their position in the two lists, so both lists must keep
    // the same order. The reader is captured by value in each round, and a port without a reader
    // is tolerated: its baud changes do nothing.
    for (int i = 0; i < portSetups.size(); ++i) {
        SerialReader* reader = readers.at(i);
        connect(portSetups.at(i), &ESPortSetup::BaudChanged, this, [reader](int index) {
            if (reader)
                reader->setBaudRateFromIndex(index);
        });
    }
}

// Joins the whole data path. A datagram goes from the sockets to the UDP controller, whose input
// buffer hands sentence groups to the router, and the router's parser passes setup data to the
// serialization controller. Outwards, the router gives a group to the UDP packer, which hands
// finished datagrams to the sockets. The routes start with the normal receivers; setStandbyRouting
// exchanges them later, while the connections below stay as they are in both modes.
void CentralBaseClass::connectSettingsToTransports()
{
    // The normal receivers of the routes standby swaps.
    const QList<SentenceRoute> routes = sentenceRoutes(udpController, serialPortController, nmeaController);
    for (const SentenceRoute& route : routes)
        route.connectTo(false);

    NmeaOverUdpController* overUdp = udpController->getNmeaOverUdpController();
    BinaryTransmissionController* binary = udpController->getBinaryTransmissionController();
    connect(overUdp, &NmeaOverUdpController::sendDatagrams, sockets, &socketInterface::sendNmeaDatagrams);
    connect(overUdp, &NmeaOverUdpController::sendNetworkAdministrationDatagrams, sockets,
            &socketInterface::sendNetworkAdministrationDatagrams);
    connect(binary, &BinaryTransmissionController::sendDatagrams, sockets, &socketInterface::sendBinaryDatagrams);
    connect(overUdp->getOutputBuffer(), &NmeaOutputBuffer::resendDatagram, sockets,
            &socketInterface::sendNmeaDatagrams);
    connect(nmeaController->getNmeaParser(), &NmeaParserClass::dataReceived, SerializationController::instance(),
            &SerializationController::deserializeData);
    connect(nmeaController, &NmeaController::nmeaGroupReadyToBeSentOverUdp, overUdp,
            &NmeaOverUdpController::packSerializedString);
    // Queued, as is the binary one below: a datagram is handled from the event loop once the
    // sockets' emitting code has returned, so an answer sent while handling it does not run inside
    // the reading.
    connect(sockets, &socketInterface::recievedMessage, overUdp, &NmeaOverUdpController::processReceivedDatagram,
            Qt::QueuedConnection);
    connect(sockets, &socketInterface::recievedBinaryMessage, binary,
            &BinaryTransmissionController::processRecievedBinaryDatagram, Qt::QueuedConnection);
    connect(hardware->getEthernetInterfaces()->getPrimaryInterface(), &EthInterfaceData::changedIP, udpController,
            &Udp61162450Controller::setMulticastInterfaces);

    if (serialPortsRouted())
        connect(nmeaController, &NmeaController::nmeaGroupReadyToBeSentOverSerialPort, serialPortController,
                &NmeaPortsCommunicationController::sendNmeaGroupOverSerialPort);
}

// Connects what makes and what stops the beeps. With buzzerAbsent it returns at once:
// beepGenerator is not made, which setAlarmBuzzerRequiredState checks for, and the connections for
// acknowledging in the alert panel and for reactToCommsState are not made here either.
void CentralBaseClass::connectBuzzer(int buzzer_object)
{
    if (buzzer_object == buzzerAbsent)
        return;
    beepGenerator = new BeepGenerator(this);
    // The generator only keeps the time of the beeps; this function alone turns its states into
    // switching the output.
    connect(beepGenerator, &BeepGenerator::beepStateChanged, this, [this](bool on) {
        GpioContainer* gpio = getGpioContainer();
        if (!gpio)
            return;
        if (on)
            gpio->buzzerOn();
        else
            gpio->buzzerOff();
    });
    connectAlertSettings();
    if (AlarmWidget* panel = baseScreen ? baseScreen->findChild<AlarmWidget*>() : nullptr)
        connect(panel, &AlarmWidget::ackAlerts, this, &CentralBaseClass::ackAlertsFromDisplay);
    connect(displaySetup(), &DU_R210_Setup::AlarmSounderChanged, this, &CentralBaseClass::setAlarmBuzzerRequiredState);
    connect(dataRoot()->alerts, &ES_Alerts::dataReceivedFromCommunication, this,
            &CentralBaseClass::setAlarmBuzzerRequiredState);
    connect(SerializationController::instance(), &SerializationController::commsToKX70StateChanged, this,
            &CentralBaseClass::reactToCommsState);
}

void CentralBaseClass::finishWiring()
{
    SignalExtender::instance()->connectPendingRequests();
    connect(kx70Setup(), &ESKX70Setup::LocalSFIChanged, this, &CentralBaseClass::jbLocalSfiChanged);
    connect(displaySetup(), &DU_R210_Setup::GroupChanged, groupChangeTimer, qOverload<>(&QTimer::start));
    // With the connection above this forms a chain: a new group at the junction box changes the
    // display's group, which starts the timer, and its end calls changeNmeaGroup.
    connect(kx70Setup(), &ESKX70Setup::GroupChanged, displaySetup(), &DU_R210_Setup::setGroup);
    displaySetup()->saveToFile();
}

// Takes the storage controller from the hardware, so it can only run once the hardware is
// initialized.
void CentralBaseClass::createCommunicationsLogging()
{
    CommunicationsLogging::createInstance(dataRoot()->getSetup()->getCommunicationsLoggingSetup(),
                                          hardware->getStorageDeviceController(), true);
}

void CentralBaseClass::setInitialCommunicationParameters()
{
    // The junction box's group counts, except on a control unit that drives its own interfaces,
    // which goes by the display's group.
    int group = kx70Setup()->Group();
    if (identity()->isSoftwareCU && identity()->ownInterfaces)
        group = displaySetup()->getGroup();
    // A stored or received Group outside the eight names no group address.
    if (group < 0 || group >= groupCount) {
        qDebug().noquote() << QStringLiteral("Group %1 is none of the groups 0 to %2, group %3 used")
                                  .arg(group)
                                  .arg(groupCount - 1)
                                  .arg(defaultGroup);
        group = defaultGroup;
    }
    const QString address = QStringLiteral("239.192.0.") + QString::number(group + 1);
    // The address is set before the sockets are initialized, as they take the UDP controller's
    // settings.
    udpController->setNmeaGroupAddress(address, quint16(60001 + group));
    sockets->init();
}

// Works out the buzzer pattern from the current alerts and settings and starts or stops the beeps.
// It takes no arguments and reads everything afresh, so any signal that may change the outcome can
// be connected to it. A sounder switched off ends the beeps before the alerts are looked at.
void CentralBaseClass::setAlarmBuzzerRequiredState()
{
    if (!beepGenerator)
        return;
    if (displaySetup()->getAlarmSounder() == DU_R210_Setup::AlarmSounderOff) {
        beepGenerator->stopBeepFuction();
        return;
    }
    bool sound = false;
    bool threeBeeps = false;
    bool twoBeeps = false;
    getAlarmBuzzerState(sound, threeBeeps, twoBeeps);
    // The list holds milliseconds, beep and pause in turn, the last pause filling up the period.
    // Three beeps take 5 * 400 = 2000 ms and leave a pause of 8000 ms; two beeps take 1200 ms and
    // leave 8800 ms.
    QList<int> pattern;
    if (threeBeeps)
        pattern = {beepMs, beepMs, beepMs, beepMs, beepMs, patternPeriodMs - 5 * beepMs};
    else if (twoBeeps)
        pattern = {beepMs, beepMs, beepMs, patternPeriodMs - 3 * beepMs};
    else {
        // A received index outside the five escalation times counts as the nearest of them.
        const int escalation = qBound(0, alertSetup()->EscalationTime(), escalationTimes - 1);
        // Two beeps, then silence up to the escalation time. Index 0 means one minute, with a
        // pause of 60000 - 1200 = 58800 ms; index 4 means five, with 298800 ms. A received 7 is
        // treated as 4.
        pattern = {beepMs, beepMs, beepMs, (escalation + 1) * escalationStepMs - 3 * beepMs};
    }
    beepGenerator->setPattern(pattern);
    if (sound)
        beepGenerator->startBeepFuction(true);
    else
        beepGenerator->stopBeepFuction();
}

// Goes straight to the output and past the beep generator, so it depends on the ButtonBeep setting
// alone and sounds even when the alarm sounder is off.
void CentralBaseClass::buzzerTouchBeep()
{
    GpioContainer* gpio = getGpioContainer();
    if (gpio && displaySetup()->getButtonBeep() == DU_R210_Setup::ButtonBeepOn)
        gpio->touchBeep();
}

void CentralBaseClass::ackAlertsFromDisplay()
{
    // Looked up on the first call and kept for the rest of the run, so the alerts object must not
    // be replaced while the program runs.
    static ES_Alerts* const alerts = dataRoot()->alerts;
    // The alert to acknowledge is known by its text. The display error is raised on this unit, by
    // reactToCommsState when the link fails, so it is acknowledged here and not sent; any other
    // acknowledgement goes out as a property.
    if (alerts->getAckFromDisplay() == alerts->getAlertDisplayError()->getAlertText()) {
        alerts->acknowledgeJbCommsFailure();
        return;
    }
    alerts->serializeSingleProperty(QStringLiteral("AckFromDisplay"), alerts->getAckFromDisplay());
}

// Moves the four identifiers between two ranges that lie 10000 apart. A type containing "ALR"
// turns 10020 into 20, any other type turns 20 into 10020. An identifier already in its range
// stays, so the same type announced twice does not move it twice, and exactly 10000 is left alone
// in both directions.
void CentralBaseClass::alertTypeChanged(QString type)
{
    alertIdForType(type);
    ESAlertSetup* alerts = alertSetup();
    const bool lowered = type.contains(QLatin1String("ALR"));
    for (const AlertIdentifier& identifier : alertIdentifiers) {
        const int id = (alerts->*identifier.get)();
        if (lowered && id > alertIdentifierOffset)
            (alerts->*identifier.set)(id - alertIdentifierOffset);
        else if (!lowered && id < alertIdentifierOffset)
            (alerts->*identifier.set)(id + alertIdentifierOffset);
    }
    // Sent in a second pass, after all identifiers have moved, and the unmoved ones are sent too,
    // so the receiver ends up with the full set.
    for (const AlertIdentifier& identifier : alertIdentifiers)
        alerts->serializeSinglePropertyByName(QString::fromLatin1(identifier.name));
}

// Shows the user's address as approved or not by the colour of its button. The colour is only a
// hint: the value is neither refused nor changed here. A setting without such a validator or
// without a button is passed over.
void CentralBaseClass::ipChanged(ValuePropertyInfo* ip_info)
{
    auto* validator = dynamic_cast<IpValidator*>(ip_info->getValidator());
    if (!validator)
        return;
    validator->validate(ip_info->getValue());
    QWidget* button = ip_info->getButton();
    if (!button)
        return;
    button->setStyleSheet(validator->isApprovedAddress() ? QStringLiteral("color: black;")
                                                         : QStringLiteral("color: rgb(255, 128, 0);"));
}

// Compares only the compatibility part of the two versions, and for equality, not for older or
// newer. It runs at each change of the junction box's version, so a matching version also takes an
// earlier warning away.
void CentralBaseClass::checkVersionCompatibility(QString jb_sw_ver)
{
    const QString jb = SoftwareVersionParser(jb_sw_ver).getCompatibilityVersion();
    const QString cu = SoftwareVersionParser(displaySetup()->getSoftwareVersion()).getCompatibilityVersion();
    if (jb == cu) {
        baseScreen->hideWarningMessage();
        return;
    }
    // Both texts are filled in with one call, in which %1 and %2 may occur repeatedly and a
    // version containing a percent sign is not replaced again.
    baseScreen->showWarningMessage(
        QStringLiteral("Incompatible software versions! \nCU: %1  &  JB: %2 \nPlease change CU to %2 \nor JB to %1")
            .arg(cu, jb));
}

// Switches the sentence routing at once and leaves the screen to the paced action.
// showStandbyOnScreen reads standbyOnScreen when it runs, so if standby comes and goes before
// that, only the last state is shown. Any mode other than 1 counts as normal operation.
void CentralBaseClass::systemOperationModeChanged(int mode)
{
    const bool standby = mode == standbyMode;
    setStandbyRouting(standby);
    standbyOnScreen = standby;
    if (standbyScreenFrame)
        standbyScreenFrame->request();
}

void CentralBaseClass::showStandbyOnScreen()
{
    baseScreen->setStandbyMode(standbyOnScreen);
}

// Moves each route to its other receiver. Repeating a mode does no harm: when normal operation is
// announced at the start, there is no standby connection to remove, and the normal one exists
// already and is not made twice.
void CentralBaseClass::setStandbyRouting(bool standby)
{
    const QList<SentenceRoute> routes = sentenceRoutes(udpController, serialPortController, nmeaController);
    for (const SentenceRoute& route : routes) {
        if (standby) {
            route.connectTo(true);
            route.disconnectFrom(false);
        } else {
            route.disconnectFrom(true);
            route.connectTo(false);
        }
    }
}

void CentralBaseClass::setCurrentUtcDateTime(QString date_time)
{
    QDateTime utc = QDateTime::fromString(date_time, Qt::ISODate);
    if (!utc.isValid())
        return;
    // The text names UTC but is read as local time when it carries no zone. This call only
    // relabels it: 12:00 stays 12:00 and becomes UTC, whereas a conversion would shift it by the
    // local offset.
    utc.setTimeSpec(Qt::UTC);
    updateUtcCorrection(utc, true);
    ESRuntime* runtime = dataRoot()->getRuntime();
    const bool offsetValid = runtime->isPropertyValid(QStringLiteral("UtcToLocalDateTimeSecsOffset"));
    // The offset is stored before it is declared valid, so it does not count as valid while the
    // old number still stands. An invalid offset leaves the number untouched and only withdraws
    // its validity.
    if (offsetValid)
        setUtcToLocalOffsetSeconds(runtime->getUtcToLocalDateTimeSecsOffset());
    setUtcToLocalOffsetValid(offsetValid);
}

void CentralBaseClass::setUtcToLocalDateTimeSecsOffset(int offset, bool is_valid)
{
    if (is_valid)
        setUtcToLocalOffsetSeconds(offset);
    setUtcToLocalOffsetValid(is_valid);
}

// Only the value 1 makes the correction valid; any other value withdraws it.
void CentralBaseClass::setUtcTimeReceived(int v)
{
    setUtcCorrectionValid(v == 1);
}

// Restores the defaults when the request setting turns to 1 and starts the timer that takes the
// request back. The change back to 0 calls this method again, and the check for 1 ends it there.
void CentralBaseClass::restoreAllSetups(int v)
{
    if (v != 1)
        return;
    if (identity()->isSoftwareJB)
        dataRoot()->restoreJbSetupDefaults();
    else
        QTimer::singleShot(0, dataRoot(), &ESDataClass::restoreLocalSetupDefaults);
    restoreResetTimer->start();
}

// Works like restoreAllSetups, but both kinds of unit restore at once, within the signal.
void CentralBaseClass::restoreAllSetupsExceptIO(int v)
{
    if (v != 1)
        return;
    if (identity()->isSoftwareJB)
        dataRoot()->restoreJbSetupDefaultsExceptIO();
    else
        dataRoot()->restoreLocalSetupDefaultsExceptIO();
    restoreResetTimer->start();
}

// Runs 5 seconds after the last restore request. The requests have to return to 0, since the
// settings announce changes only and a second request for 1 would go unnoticed. A request that is
// 0 already is not set again.
void CentralBaseClass::resetSetupRestoreSettings()
{
    ESKX70Setup* kx70 = kx70Setup();
    if (kx70->RestoreAllSetups() != 0)
        kx70->setRestoreAllSetups(0);
    if (kx70->RestoreAllSetupsExceptIO() != 0)
        kx70->setRestoreAllSetupsExceptIO(0);
}

// Sends the new SFI together with the one it replaces, so previousLocalSFI must already hold the
// old name when the change is announced.
void CentralBaseClass::displayLocalSfiChanged(QString new_sfi)
{
    auto* handler = qobject_cast<HandlerPtlvSfiChange*>(
        NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), QStringLiteral("SFICHANGE")));
    if (handler)
        handler->sendSfiChange(new_sfi, displaySetup()->previousLocalSFI);
}

// Takes the junction box's SFI as the display's partner. As the setter sends no signal, the
// descriptor behind the settings page is given the value by hand.
void CentralBaseClass::jbLocalSfiChanged(QString new_sfi)
{
    displaySetup()->setPairedSFIWithoutSignal(new_sfi);
    ValuePropertyInfo* paired = ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getValuePropertyInfo(
        QStringLiteral("PairedSFI"), displaySetup()->objectName());
    if (paired)
        paired->setValue(new_sfi);
}

// Reads the group when the timer ends and not when it was started, so only the last of several
// quick changes takes effect.
void CentralBaseClass::changeNmeaGroup()
{
    udpController->updateNmeaGroup(displaySetup()->getGroup());
}

// Only 1 starts the test; the 0 written back by partOfSerialPortsTestingFinished starts nothing.
void CentralBaseClass::loopTestChanged(int v)
{
    if (v == 1)
        testSerialPorts();
}

void CentralBaseClass::testSerialPorts()
{
    if (LoopTest* test = getLoopTest())
        test->runTest();
}

// May be called while the test still runs, for a part of it. The port results, 1 for passed and 2
// for failed, are stored and sent only once the whole test has ended. The request setting is put
// back to 0, sent and saved at every call.
void CentralBaseClass::partOfSerialPortsTestingFinished()
{
    ESOtherLocalSettings* settings = otherLocalSettings();
    LoopTest* test = getLoopTest();
    if (test && !test->isTestRunning()) {
        settings->setNmeaPort1Status(test->isPort1Ok() ? 1 : 2);
        settings->setNmeaPort2Status(test->isPort2Ok() ? 1 : 2);
        settings->serializeSinglePropertyByName(QStringLiteral("NmeaPort1Status"));
        settings->serializeSinglePropertyByName(QStringLiteral("NmeaPort2Status"));
        settings->setNmeaPort3Status(test->isPort3Ok() ? 1 : 2);
        settings->serializeSinglePropertyByName(QStringLiteral("NmeaPort3Status"));
    }
    settings->setNMEALoopTest(0);
    settings->serializeSinglePropertyByName(QStringLiteral("NMEALoopTest"));
    settings->saveToFile();
}

// Raises or clears the display's own alert about the link to the junction box. On a loss the
// version warning is taken down too, as it speaks of a partner that no longer answers.
void CentralBaseClass::reactToCommsState(bool comms_ok)
{
    ES_Alerts* alerts = dataRoot()->alerts;
    if (comms_ok) {
        alerts->clearJbCommsFailure();
    } else {
        baseScreen->hideWarningMessage();
        alerts->raiseJbCommsFailure();
    }
    // Called last, so that the code behind it finds the alerts already up to date.
    onKX70CommsStateChanged(comms_ok);
}
