/*
 * Creates the shared output store on first use and has NmeaMessage set up its properties.
 */
#include "nmea/NmeaOutputData.h"

#include "nmea/NmeaData.h"
#include "nmea/NmeaMessage.h"

NmeaOutputData* NmeaOutputData::instance()
{
    static NmeaOutputData* store = new NmeaOutputData;
    return store;
}

NmeaOutputData::NmeaOutputData()
{
    NmeaData::registerMetaTypes();
    NmeaMessage::initializeProperties(this);
}
