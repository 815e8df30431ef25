#ifndef HANDLERPTLVERRORCODE_H
#define HANDLERPTLVERRORCODE_H

#include "nmea/NmeaHandler.h"

// The error statistics answers leave through this handler, over UDP and the ports that enable it; a
// received one changes nothing.
class HandlerPtlvErrorcode : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvErrorcode(QObject* parent);
};

#endif // HANDLERPTLVERRORCODE_H
