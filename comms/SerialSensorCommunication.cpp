/*
 * Stores a sensor's status and emits statusChanged for the first value set, then for changes only;
 * incoming sentences are ignored here.
 */
#include "comms/SerialSensorCommunication.h"

SerialSensorCommunication::SerialSensorCommunication(int port, QObject* parent)
    : QObject(parent)
    , port(port)
{
}

void SerialSensorCommunication::handleSentence(QString sentence)
{
    Q_UNUSED(sentence)
}

void SerialSensorCommunication::setStatus(bool value)
{
    if (value == status && !firstStatus)
        return;
    status = value;
    firstStatus = false;
    emit statusChanged(status);
}
