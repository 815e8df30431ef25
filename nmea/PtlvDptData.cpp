/*
 * Constructs one channel's holder and passes it to NmeaMessage's property setup.
 */
#include "nmea/PtlvDptData.h"

#include "nmea/NmeaMessage.h"

PtlvDptData::PtlvDptData(QObject* parent)
    : QObject(parent)
{
    NmeaMessage::initializeProperties(this);
}
