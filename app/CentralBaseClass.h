#ifndef CENTRALBASECLASS_H
#define CENTRALBASECLASS_H

#include <QList>
#include <QObject>
#include <QString>

class BaseScreen;
class BeepGenerator;
class CommunicationForwardingController;
class GpioContainer;
class Hardware;
class LoopTest;
class NetworkSelectWidget;
class NmeaController;
class NmeaPeriodicalSender;
class NmeaPortsCommunicationController;
class PacedAction;
class QThread;
class QTimer;
class TmpPortsSetupAdapter;
class Udp61162450Controller;
class ValuePropertyInfo;
class Watchdog;
class socketInterface;

// The one object that owns and connects the running system: the board services, the transports and the
// sentence routing, the handlers' ports, the periodic output, the main window, the buzzer and the watchdog.
// A product derives from it and fills the hooks; the base wiring runs once, the late connections once
// after the setup tree has re-emitted its values, and the slots below are the system's reactions while
// it runs.
class CentralBaseClass : public QObject
{
    Q_OBJECT

public:
    // Creates the hidden network chooser and starts the watchdog on its own thread (the first use of the
    // data root, which builds the whole data tree).
    explicit CentralBaseClass(QObject* parent = nullptr);
    // Deletes the watchdog on its thread and waits for that thread, then the transports, the board services,
    // the router and the main window.
    ~CentralBaseClass() override;

    void startWatchdog();
    void stopWatchdog();

    // Writes every argument to the debug stream ("ARG: " with its index), reads the options (each argument
    // is matched as a substring, first match wins; "spec-net-interface" and "load-msg" take the next
    // argument, which is then tested itself), hands any other argument to processSystemArguments and
    // chooses the network interface.
    void processCommandLine(int argc, char** argv);
    // Uses a named interface that exists and is up at once (the name may come from the file
    // "net_interface"); otherwise the chooser is shown and the system is built when the operator confirms.
    void loadNetworkInterface(QString name, QString loadingText, bool save, bool load, bool maximize,
                              bool frameless);
    // Builds and shows the system on the interface, lets the setup tree re-emit its values, finishes the
    // wiring and registers the GUI thread with the watchdog as "Main thread".
    void startSystem(QString name, bool maximize, bool frameless);
    void buildAndShowSystem(QString name, bool frameless);
    // The late connections, after the whole setup tree has re-emitted its values.
    void finishWiring();
    // A value of 2 leaves the system without buzzer and without acknowledgement from the display.
    void connectBuzzer(int buzzer_object);
    void createCommunicationsLogging();

    QString getInterfaceName() const { return interfaceName; }
    Udp61162450Controller* getUdpController() const { return udpController; }
    socketInterface* getSocketInterface() const { return sockets; }
    Hardware* getHardware() const { return hardware; }
    NmeaController* getNmeaController() const { return nmeaController; }
    CommunicationForwardingController* getForwardingController() const { return forwardingController; }
    NmeaPortsCommunicationController* getSerialPortController() const { return serialPortController; }
    TmpPortsSetupAdapter* getPortsSetupAdapter() const { return portsSetupAdapter; }
    QTimer* getGroupChangeTimer() const { return groupChangeTimer; }
    NmeaPeriodicalSender* getPeriodicalSender() const { return periodicalSender; }
    Watchdog* getWatchdog() const { return watchdog; }
    QThread* getWatchdogThread() const { return watchdogThread; }
    NetworkSelectWidget* getNetworkSelectWidget() const { return networkSelectWidget; }
    BaseScreen* getBaseScreen() const { return baseScreen; }
    BeepGenerator* getBeepGenerator() const { return beepGenerator; }

    // Hooks of the product.
    virtual void processSystemArguments(QString argument);
    virtual void connectHistoryScreen();
    virtual void connectScopeFeed();
    virtual int getBuzzerObject() = 0;
    virtual void getAlarmBuzzerState(bool& sound, bool& threeBeeps, bool& twoBeeps) = 0;
    virtual void connectAlertSettings() = 0;
    virtual void alertIdForType(QString type) = 0;
    virtual void onKX70CommsStateChanged(bool connected);

public slots:
    void setAlarmBuzzerRequiredState();
    void buzzerTouchBeep();
    void ackAlertsFromDisplay();
    void ipChanged(ValuePropertyInfo* ip_info);
    void checkVersionCompatibility(QString jb_sw_ver);
    virtual void setInitialCommunicationParameters();
    virtual void constructCentralBaseClass(QString intrfaceName);
    void constructCentralBaseClass();
    virtual void systemOperationModeChanged(int mode);
    virtual void setCurrentUtcDateTime(QString date_time);
    virtual QList<int> getInvalidGroupIndexes() = 0;
    void alertTypeChanged(QString type);
    void setUtcToLocalDateTimeSecsOffset(int offset, bool is_valid);
    void setUtcTimeReceived(int v);
    void restoreAllSetups(int v);
    void restoreAllSetupsExceptIO(int v);
    void resetSetupRestoreSettings();
    void displayLocalSfiChanged(QString new_sfi);
    void jbLocalSfiChanged(QString new_sfi);
    void changeNmeaGroup();
    void loopTestChanged(int v);
    void testSerialPorts();
    void partOfSerialPortsTestingFinished();

protected:
    // The serial loop test, null where the serial port controller has none (the "WINDOWS" platform).
    virtual LoopTest* getLoopTest() const;
    // The GPIO lines of the board services.
    virtual GpioContainer* getGpioContainer() const;
    // The single-shot timer that resets the restore orders 5000 ms after a restore.
    QTimer* getRestoreResetTimer() const { return restoreResetTimer; }

private:
    void connectSettingsToTransports();
    void connectOwnInterfaces();
    void reactToCommsState(bool comms_ok);
    void setStandbyRouting(bool standby);
    // The main window's standby cover for the last operation mode received.
    void showStandbyOnScreen();

    Udp61162450Controller* udpController = nullptr;
    socketInterface* sockets = nullptr;
    QString interfaceName;
    Hardware* hardware = nullptr;
    NmeaController* nmeaController = nullptr;
    CommunicationForwardingController* forwardingController = nullptr;
    NmeaPortsCommunicationController* serialPortController = nullptr;
    TmpPortsSetupAdapter* portsSetupAdapter = nullptr;
    QTimer* groupChangeTimer = nullptr;
    NmeaPeriodicalSender* periodicalSender = nullptr;
    Watchdog* watchdog = nullptr;
    QThread* watchdogThread = nullptr;
    NetworkSelectWidget* networkSelectWidget = nullptr;
    BaseScreen* baseScreen = nullptr;
    BeepGenerator* beepGenerator = nullptr;
    QTimer* restoreResetTimer = nullptr;
    // The routing switches with every mode received; the screen follows at once, or within a burst once a frame.
    bool standbyOnScreen = false;
    PacedAction* standbyScreenFrame = nullptr;
};

#endif // CENTRALBASECLASS_H
