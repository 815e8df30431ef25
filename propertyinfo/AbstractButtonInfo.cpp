#include "propertyinfo/AbstractButtonInfo.h"

#include "nmea/SignalEmitter.h"

SignalEmitter* AbstractButtonInfo::getSignalEmitter()
{
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

namespace {
const SignalEmitter* const buttonInfosEmitterAtStart = AbstractButtonInfo::getSignalEmitter();
}
