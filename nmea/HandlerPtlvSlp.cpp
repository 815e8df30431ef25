/*
 * Switches the junction-box setup between standby and normal when a received command names the
 * right target, then sends that one property on.
 */
#include "nmea/HandlerPtlvSlp.h"

#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESKX70Setup.h"
#include "nmea/MsgPtlvSlp.h"
#include "nmea/UnitSetups.h"

HandlerPtlvSlp::HandlerPtlvSlp(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SLP"), false, parent, true)
{
}

void HandlerPtlvSlp::handleReceivedMessage(NmeaMessage* message)
{
    auto* standby = qobject_cast<MsgPtlvSlp*>(message);
    if (!standby)
        return;
    const SystemInformation* identity = SystemInformation::instance();
    ESKX70Setup* junctionBox = UnitSetups::junctionBox();
    const QString target = standby->TargetSfi->value();
    if (identity->isSoftwareJB && target != junctionBox->LocalSFI())
        return;
    // Reached with a matching target on a junction box. A unit with neither flag passes both
    // checks whatever the target.
    if (!identity->isSoftwareJB && identity->isSoftwareCU && target != UnitSetups::display()->getPairedSFI())
        return;
    // Any value but 0 counts as standby, so 5 is written as 1.
    junctionBox->setSystemInNormalOrStandbyMode(standby->SetToSleep->value() != 0 ? 1 : 0);
    junctionBox->serializeSinglePropertyByName(QStringLiteral("SystemInNormalOrStandbyMode"));
}
