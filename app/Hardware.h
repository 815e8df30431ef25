#ifndef HARDWARE_H
#define HARDWARE_H

#include <QObject>
#include <QString>

class DimmingController;
class ESStorageDeviceController;
class EthernetInterfaces;
class GpioContainer;
class NmeaPorts;
class SerialReader;
class SupplyVoltageReader;

// The services of the display unit's board: backlight, Ethernet, serial ports, GPIO lines, supply
// voltages and storage devices.
class Hardware : public QObject
{
    Q_OBJECT
public:
    explicit Hardware(QObject* parent = nullptr);
    ~Hardware() override;

    // Creates the services and starts the backlight, the Ethernet record and the serial ports; false, with
    // a banner in the log, when one of them failed (every service exists either way).
    bool init(const QString& networkInterfaceName);

    DimmingController* getDimmingController() const { return dimming; }
    EthernetInterfaces* getEthernetInterfaces() const { return ethernet; }
    NmeaPorts* getNmeaPorts() const { return ports; }
    GpioContainer* getGpioContainer() const { return gpio; }
    SupplyVoltageReader* getSupplyVoltageReader() const { return voltages; }
    ESStorageDeviceController* getStorageDeviceController() const { return storage; }

    SerialReader* getFirstSerialPort() const;
    SerialReader* getSecondSerialPort() const;
    SerialReader* getThirdSerialPort() const;

private:
    DimmingController* dimming = nullptr;
    EthernetInterfaces* ethernet = nullptr;
    NmeaPorts* ports = nullptr;
    GpioContainer* gpio = nullptr;
    SupplyVoltageReader* voltages = nullptr;
    ESStorageDeviceController* storage = nullptr;
};

#endif // HARDWARE_H
