#ifndef HANDLERPTLVCFGR_H
#define HANDLERPTLVCFGR_H

#include "nmea/NmeaHandler.h"

// Configuration reply: the unit sends its replies through this handler; a received one changes nothing.
class HandlerPtlvCfgr : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvCfgr(QObject* parent);
};

#endif // HANDLERPTLVCFGR_H
