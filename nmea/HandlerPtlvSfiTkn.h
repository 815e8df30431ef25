#ifndef HANDLERPTLVSFITKN_H
#define HANDLERPTLVSFITKN_H

#include "nmea/NmeaHandler.h"

// SFI taken: never sent by this unit; a received one has no store to change.
class HandlerPtlvSfiTkn : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvSfiTkn(QObject* parent);
};

#endif // HANDLERPTLVSFITKN_H
