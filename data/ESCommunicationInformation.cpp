/*
 * Holds the communication monitor's state and announces each write by a signal. The setters emit
 * even when the value is unchanged, so a sentence text that repeats itself still reaches the
 * listeners; setAuxStates() also records that a value has arrived.
 */
#include "data/ESCommunicationInformation.h"

ESCommunicationInformation::ESCommunicationInformation(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // Has to match the first field of the records that carry this object.
    typeName = QStringLiteral("Type_SetupCommsInfo");
    initPropertyValidity(true);
}

void ESCommunicationInformation::setCommsInfoOn(int value)
{
    m_CommsInfoOn = value;
    emit CommsInfoOnChanged(value);
}

void ESCommunicationInformation::setChannelNumber(int value)
{
    m_ChannelNumber = value;
    emit ChannelNumberChanged(value);
}

void ESCommunicationInformation::setDataDirection(int value)
{
    m_DataDirection = value;
    emit DataDirectionChanged(value);
}

void ESCommunicationInformation::setDataFormat(int value)
{
    m_DataFormat = value;
    emit DataFormatChanged(value);
}

void ESCommunicationInformation::setCommsData(const QString& value)
{
    m_CommsData = value;
    emit CommsDataChanged(value);
}

void ESCommunicationInformation::setAuxStates(int value)
{
    m_AuxStates = value;
    // Set before the signal, so a slot run by the emit already sees hasAuxStates() true. Without
    // the flag a real 0 could not be told from the initial 0.
    m_hasAuxStates = true;
    emit AuxStatesChanged(value);
}

void ESCommunicationInformation::setCuPortsIn(const QString& value)
{
    m_CuPortsIn = value;
    emit CuPortsInChanged(value);
}

void ESCommunicationInformation::setCuPort1Out(const QString& value)
{
    m_CuPort1Out = value;
    emit CuPort1OutChanged(value);
}

void ESCommunicationInformation::setCuPort3Out(const QString& value)
{
    m_CuPort3Out = value;
    emit CuPort3OutChanged(value);
}
