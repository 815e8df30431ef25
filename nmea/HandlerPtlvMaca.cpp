#include "nmea/HandlerPtlvMaca.h"

#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESKX70Setup.h"
#include "nmea/MsgPtlvMaca.h"
#include "nmea/UnitSetups.h"

HandlerPtlvMaca::HandlerPtlvMaca(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("MACA"), false, parent, true)
{
}

void HandlerPtlvMaca::handleReceivedMessage(NmeaMessage* message)
{
    auto* address = qobject_cast<MsgPtlvMaca*>(message);
    if (!address)
        return;
    const QString mac = address->MacAddress->value();
    if (SystemInformation::instance()->isSoftwareCU) {
        DU_R210_Setup* display = UnitSetups::display();
        display->setMacAddress(mac);
        display->saveToFile();
        return;
    }
    ESKX70Setup* junctionBox = UnitSetups::junctionBox();
    junctionBox->setMacAddress(mac);
    junctionBox->serializeSinglePropertyByName(QStringLiteral("MacAddress"));
    junctionBox->saveToFile();
}
