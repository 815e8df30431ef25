/*
 * Tests version and command number before it touches the setup, then sets the mode and passes on
 * that one property by its name.
 */
#include "nmea/HandlerPtlvIcm.h"

#include "data/ESKX70Setup.h"
#include "nmea/MsgPtlvIcm.h"
#include "nmea/UnitSetups.h"

namespace {
const int supportedVersion = 0;
const int wakeUpCommand = 98;
}

HandlerPtlvIcm::HandlerPtlvIcm(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ICM"), false, parent, true)
{
}

void HandlerPtlvIcm::handleReceivedMessage(NmeaMessage* message)
{
    auto* command = qobject_cast<MsgPtlvIcm*>(message);
    // The cast gives null for a message of another type, so this test has to come before the
    // fields are read.
    if (!command || command->MessageVersion->value() != supportedVersion
        || command->CommandId->value() != wakeUpCommand)
        return;
    ESKX70Setup* junctionBox = UnitSetups::junctionBox();
    junctionBox->setSystemInNormalOrStandbyMode(0);
    junctionBox->serializeSinglePropertyByName(QStringLiteral("SystemInNormalOrStandbyMode"));
}
