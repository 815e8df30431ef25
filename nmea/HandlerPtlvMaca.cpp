/*
 * Compares the received MAC address with the one in the setup of this kind of unit and, on a
 * difference, sets it before the setup goes to the writer.
 */
#include "nmea/HandlerPtlvMaca.h"

#include "core/SystemInformation.h"
#include "data/CoalescedSetupWriter.h"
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
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
    // The same address again changes nothing: no signal, no send, no save.
    if (SystemInformation::instance()->isSoftwareCU) {
        DU_R210_Setup* display = UnitSetups::display();
        if (mac == display->getMacAddress())
            return;
        display->setMacAddress(mac);
        writer->save(display);
        // Keeps a display unit away from the junction-box setup below.
        return;
    }
    ESKX70Setup* junctionBox = UnitSetups::junctionBox();
    if (mac == junctionBox->MacAddress())
        return;
    junctionBox->setMacAddress(mac);
    // Only the changed property is sent, named as in the setup, while the save takes the whole
    // setup object.
    writer->send(junctionBox, QStringLiteral("MacAddress"));
    writer->save(junctionBox);
}
