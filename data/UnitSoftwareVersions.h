#ifndef UNITSOFTWAREVERSIONS_H
#define UNITSOFTWAREVERSIONS_H

#include <QString>

// Software designation and version of the two units of the installation.
QString junctionBoxSoftwareVersion();
QString displayUnitSoftwareVersion();

#endif // UNITSOFTWAREVERSIONS_H
