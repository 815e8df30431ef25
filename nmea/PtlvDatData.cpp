/*
 * Constructs the holder and passes it to NmeaMessage's property setup.
 */
#include "nmea/PtlvDatData.h"

#include "nmea/NmeaMessage.h"

PtlvDatData::PtlvDatData(QObject* parent)
    : QObject(parent)
{
    NmeaMessage::initializeProperties(this);
}
