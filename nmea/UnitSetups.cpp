/*
 * Fetches each settings object from the data root on the first call and returns that same pointer
 * on later calls.
 */
#include "nmea/UnitSetups.h"

#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"

DU_R210_Setup* UnitSetups::display()
{
    static DU_R210_Setup* const setup = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    return setup;
}

ESKX70Setup* UnitSetups::junctionBox()
{
    static ESKX70Setup* const setup = ESDataClass::instance()->getSetup()->getKX70Setup();
    return setup;
}
