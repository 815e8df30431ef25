/*
 * Writes the display's current local SFI into a start sentence when it is refreshed, and on
 * reception compares the sentence's SFI with the paired one.
 */
#include "nmea/HandlerPtlvDevStart.h"

#include "data/DU_R210_Setup.h"
#include "nmea/MsgPtlvDevStart.h"
#include "nmea/UnitSetups.h"

HandlerPtlvDevStart::HandlerPtlvDevStart(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("DEVSTART"), false, parent, true)
{
    addPort(UDP);
}

void HandlerPtlvDevStart::refreshMessage(NmeaMessage* message)
{
    if (auto* start = qobject_cast<MsgPtlvDevStart*>(message))
        start->LocalSfi->setValue(UnitSetups::display()->getLocalSFI());
}

void HandlerPtlvDevStart::handleReceivedMessage(NmeaMessage* message)
{
    auto* start = qobject_cast<MsgPtlvDevStart*>(message);
    DU_R210_Setup* display = UnitSetups::display();
    // Emitted here directly with the unchanged value, since no setter runs; HandlerPtlvPair starts
    // its series on this signal.
    if (start && start->LocalSfi->value() == display->getPairedSFI())
        emit display->PairedSFIChanged(display->getPairedSFI());
}
