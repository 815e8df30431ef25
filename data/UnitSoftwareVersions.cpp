/*
 * Returns a fixed designation and version text for each unit.
 */
#include "data/UnitSoftwareVersions.h"

QString junctionBoxSoftwareVersion()
{
    return QStringLiteral("PX-R340_1.0.7.0");
}

QString displayUnitSoftwareVersion()
{
    return QStringLiteral("PX-R320_1.0.7.0");
}
