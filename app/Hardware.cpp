/*
 * Creates the board services in one step, starts three of them and hands out the serial ports by
 * index. Until init has run, the service pointers are null and the port getters return null. init
 * overwrites those pointers, so it is to run once per object.
 */
#include "app/Hardware.h"

#include <QDebug>

#include "comms/NmeaPorts.h"
#include "core/DimmingController.h"
#include "core/ESStorageDeviceController.h"
#include "core/EthernetInterfaces.h"
#include "core/GpioContainer.h"
#include "core/SupplyVoltageReader.h"

Hardware::Hardware(QObject* parent)
    : QObject(parent)
{
}

Hardware::~Hardware()
{
    // Deleting null does nothing, so this also works when init never ran.
    delete dimming;
    delete ethernet;
    delete ports;
    delete gpio;
    delete voltages;
}

bool Hardware::init(const QString& networkInterfaceName)
{
    dimming = new DimmingController(this);
    ethernet = new EthernetInterfaces(this, networkInterfaceName);
    ports = new NmeaPorts(this);
    gpio = new GpioContainer(this);
    // Takes no parent, unlike the other services, so it relies on the explicit delete in the
    // destructor.
    voltages = new SupplyVoltageReader;
    storage = new ESStorageDeviceController(this);

    // Each result is stored before the test, because chaining the calls with && would skip the
    // remaining starts after the first failure.
    const bool dimmingStarted = dimming->init();
    const bool ethernetStarted = ethernet->init();
    const bool portsOpened = ports->createPorts();
    if (dimmingStarted && ethernetStarted && portsOpened)
        return true;

    const QString line(81, QLatin1Char('!'));
    qDebug().noquote() << line;
    qDebug().noquote() << "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Hardware init failed   !!!!!!!!!!!!!!!!!!!!!!!!!!!!";
    qDebug().noquote() << "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Check Hardware!        !!!!!!!!!!!!!!!!!!!!!!!!!!!!";
    qDebug().noquote() << line;
    return false;
}

SerialReader* Hardware::getFirstSerialPort() const
{
    return ports ? ports->getPort(0) : nullptr;
}

SerialReader* Hardware::getSecondSerialPort() const
{
    return ports ? ports->getPort(1) : nullptr;
}

SerialReader* Hardware::getThirdSerialPort() const
{
    return ports ? ports->getPort(2) : nullptr;
}
