/*
 * Relays each heartbeat from the slot to the signal unchanged, through one instance created during
 * static initialization.
 */
#include "alerts/HeartbeatReceiver.h"

HeartbeatReceiver* const HeartbeatReceiver::receiver = new HeartbeatReceiver;

HeartbeatReceiver* HeartbeatReceiver::instance()
{
    return receiver;
}

void HeartbeatReceiver::heartbeatReceived(QString source_talker, QString source_sfi)
{
    emit signalHeartbeatReceived(source_talker, source_sfi);
}
