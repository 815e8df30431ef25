#ifndef MSGPTLVMTWF_H
#define MSGPTLVMTWF_H

#include "nmea/MsgMtw.h"

// Speed-log water temperature in degrees Celsius: the fields of MTW.
// $PTLVMTWF,x.x,C*hh<CR><LF>
class MsgPtlvMtwf : public MsgMtw
{
    Q_OBJECT
public:
    // The talker is always "PTLV".
    explicit MsgPtlvMtwf(const QString& talker);
};

#endif // MSGPTLVMTWF_H
