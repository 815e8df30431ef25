#ifndef MSGPTLVVBWF_H
#define MSGPTLVVBWF_H

#include "nmea/MsgVbw.h"

// Speed-log water and ground speeds with their status letters: the fields of VBW.
// $PTLVVBWF,x.x,x.x,a,x.x,x.x,a,x.x,a,x.x,a*hh<CR><LF>
class MsgPtlvVbwf : public MsgVbw
{
    Q_OBJECT
public:
    // The talker is always "PTLV".
    explicit MsgPtlvVbwf(const QString& talker);
};

#endif // MSGPTLVVBWF_H
