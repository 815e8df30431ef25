#include "nmea/NmeaHandler.h"

#include "nmea/SignalEmitter.h"

SignalEmitter* NmeaHandler::getSignalEmitter()
{
    // Created on first use, which the initialiser below makes happen before main; never deleted.
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

namespace {
const SignalEmitter* const handlersEmitterAtStart = NmeaHandler::getSignalEmitter();
}
