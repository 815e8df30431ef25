#ifndef HANDLERPTLVERRORTABLE_H
#define HANDLERPTLVERRORTABLE_H

#include "nmea/NmeaHandler.h"

// The error statistics answers leave through this handler, over UDP and the ports that enable it; a
// received one changes nothing.
class HandlerPtlvErrortable : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvErrortable(QObject* parent);
};

#endif // HANDLERPTLVERRORTABLE_H
