/*
 * Stores the auxiliary input and output choices and the two depth limits, emitting the matching
 * signal after each write, even of an equal value. No range is checked here.
 */
#include "data/ESAUXSetup.h"

ESAUXSetup::ESAUXSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// Copies nothing from the source: delegation gives a parentless object with the placeholder name
// and zero values.
ESAUXSetup::ESAUXSetup(const ESAUXSetup&)
    : ESAUXSetup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESAUXSetup::setAuxInput4(int value)
{
    m_AuxInput4 = value;
    emit AuxInput4Changed(m_AuxInput4);
}

void ESAUXSetup::setAuxOutput1(int value)
{
    m_AuxOutput1 = value;
    emit AuxOutput1Changed(m_AuxOutput1);
}

void ESAUXSetup::setAuxOutput2(int value)
{
    m_AuxOutput2 = value;
    emit AuxOutput2Changed(m_AuxOutput2);
}

void ESAUXSetup::setAuxOutput3Relay(int value)
{
    m_AuxOutput3Relay = value;
    emit AuxOutput3RelayChanged(m_AuxOutput3Relay);
}

void ESAUXSetup::setDeepLimit(double value)
{
    m_DeepLimit = value;
    emit DeepLimitChanged(m_DeepLimit);
}

void ESAUXSetup::setShallowLimit(double value)
{
    m_ShallowLimit = value;
    emit ShallowLimitChanged(m_ShallowLimit);
}
