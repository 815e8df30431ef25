#ifndef MSGIIVBW_H
#define MSGIIVBW_H

#include "nmea/MsgVbw.h"

// The unit's dual ground and water speed under the fixed address "IIVBW", whatever its talker.
// $IIVBW,x.x,x.x,a,x.x,x.x,a,x.x,a,x.x,a*hh<CR><LF>
class MsgIivbw : public MsgVbw
{
    Q_OBJECT
public:
    // The talker is ignored.
    explicit MsgIivbw(const QString& talker);
};

#endif // MSGIIVBW_H
