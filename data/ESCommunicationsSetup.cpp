/*
 * Builds the seven port setups as children of the communications setup and hands them out by Port
 * number; portSetup() and the named getters read the same array.
 */
#include "data/ESCommunicationsSetup.h"

ESCommunicationsSetup::ESCommunicationsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // In Port order; each child is named like the property that holds it.
    ports[0] = new ESPortSetup(this, QStringLiteral("NmeaPort1Setup"));
    ports[1] = new ESPortSetup(this, QStringLiteral("NmeaPort2Setup"));
    ports[2] = new ESPortSetup(this, QStringLiteral("NmeaPort3Setup"));
    ports[3] = new ESPortSetup(this, QStringLiteral("UdpPortSetup"));
    ports[4] = new ESPortSetup(this, QStringLiteral("AdditionalNmeaPort1Setup"));
    ports[5] = new ESPortSetup(this, QStringLiteral("AdditionalNmeaPort2Setup"));
    ports[6] = new ESPortSetup(this, QStringLiteral("AdditionalNmeaPort3Setup"));
}

// Copies nothing from the source: the delegated constructor builds seven new port setups under the
// placeholder name.
ESCommunicationsSetup::ESCommunicationsSetup(const ESCommunicationsSetup&)
    : ESCommunicationsSetup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESPortSetup* ESCommunicationsSetup::portSetup(int port) const
{
    // portSetup(3) is the network port; -1 and 7 give null.
    if (port < 0 || port >= PortSetupCount)
        return nullptr;
    return ports[port];
}
