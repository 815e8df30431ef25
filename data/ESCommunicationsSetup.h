#ifndef ESCOMMUNICATIONSSETUP_H
#define ESCOMMUNICATIONSSETUP_H

#include "data/ESPortSetup.h"
#include "data/SetupSerializableClass.h"

// The NMEA ports of the installation, one port setup per Port value, in Port order: the junction box's
// three serial ports and its network port, then the display unit's own serial ports 1 to 3.
class ESCommunicationsSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(ESPortSetup* NmeaPort1Setup READ NmeaPort1Setup CONSTANT)
    Q_PROPERTY(ESPortSetup* NmeaPort2Setup READ NmeaPort2Setup CONSTANT)
    Q_PROPERTY(ESPortSetup* NmeaPort3Setup READ NmeaPort3Setup CONSTANT)
    Q_PROPERTY(ESPortSetup* UdpPortSetup READ UdpPortSetup CONSTANT)
    Q_PROPERTY(ESPortSetup* AdditionalNmeaPort1Setup READ AdditionalNmeaPort1Setup CONSTANT)
    Q_PROPERTY(ESPortSetup* AdditionalNmeaPort2Setup READ AdditionalNmeaPort2Setup CONSTANT)
    Q_PROPERTY(ESPortSetup* AdditionalNmeaPort3Setup READ AdditionalNmeaPort3Setup CONSTANT)

public:
    explicit ESCommunicationsSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    ESCommunicationsSetup(const ESCommunicationsSetup& other);

    ESPortSetup* NmeaPort1Setup() const { return ports[0]; }
    ESPortSetup* NmeaPort2Setup() const { return ports[1]; }
    ESPortSetup* NmeaPort3Setup() const { return ports[2]; }
    ESPortSetup* UdpPortSetup() const { return ports[3]; }
    ESPortSetup* AdditionalNmeaPort1Setup() const { return ports[4]; }
    ESPortSetup* AdditionalNmeaPort2Setup() const { return ports[5]; }
    ESPortSetup* AdditionalNmeaPort3Setup() const { return ports[6]; }

    // The setup of a Port value (0 to 6); null for any other value.
    ESPortSetup* portSetup(int port) const;

    static constexpr int PortSetupCount = 7;

private:
    ESPortSetup* ports[PortSetupCount] = {};
};

#endif // ESCOMMUNICATIONSSETUP_H
