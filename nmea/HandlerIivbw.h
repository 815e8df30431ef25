#ifndef HANDLERIIVBW_H
#define HANDLERIIVBW_H

#include "nmea/HandlerVbw.h"

// The unit's dual ground and water speed under the fixed address "IIVBW". Its transverse ground speed is
// stored in and sent from IIVBW_TransverseGroundSpeed.
class HandlerIivbw : public HandlerVbw
{
    Q_OBJECT
public:
    explicit HandlerIivbw(QObject* parent);
};

#endif // HANDLERIIVBW_H
