/*
 * Applies a received mute command to two test-screen settings, the alert first and the mute
 * second.
 */
#include "nmea/HandlerPtlvSyc.h"

#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "nmea/MsgPtlvSyc.h"

HandlerPtlvSyc::HandlerPtlvSyc(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SYC"), false, parent, true)
{
}

void HandlerPtlvSyc::handleReceivedMessage(NmeaMessage* message)
{
    auto* command = qobject_cast<MsgPtlvSyc*>(message);
    if (!command || !command->CommandId->isValid())
        return;
    const int id = command->CommandId->value();
    // Ids other than 0 and 1 stop here, so the two-way choices below can treat "not 1" as 0.
    if (id != 0 && id != 1)
        return;
    ESTestScreenSetup* setup = ESDataClass::instance()->getSetup()->getTestScreenSetup();
    setup->setUseSensorMutedAlert(id == 1 ? 1 : 0);
    // Follows the setter so that the new value is the one sent.
    setup->serializeSinglePropertyByName(QStringLiteral("UseSensorMutedAlert"));
    // Command 1 sets the mute "ON", command 0 "off".
    setup->setSensorMute(id == 1 ? ESTestScreenSetup::SensorMuteOn : ESTestScreenSetup::SensorMuteOff);
    setup->serializeSinglePropertyByName(QStringLiteral("SensorMute"));
}
