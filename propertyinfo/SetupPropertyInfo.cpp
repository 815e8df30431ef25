#include "propertyinfo/SetupPropertyInfo.h"

#include "nmea/SignalEmitter.h"

SignalEmitter* SetupPropertyInfo::getSignalEmitter()
{
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

namespace {
const SignalEmitter* const descriptorsEmitterAtStart = SetupPropertyInfo::getSignalEmitter();
}
