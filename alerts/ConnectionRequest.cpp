/*
 * Stores the five values of a request unchanged; names and signatures are resolved only when
 * SignalExtender connects.
 */
#include "alerts/ConnectionRequest.h"

ConnectionRequest::ConnectionRequest(const QString& signalOwner, const QString& signal, const QString& slotOwner,
                                     const QString& slot, int type)
    : signalOwner(signalOwner)
    , signal(signal)
    , slotOwner(slotOwner)
    , slot(slot)
    , type(type)
{
}
