#include "nmea/NmeaHandler.h"

#include "nmea/SignalEmitter.h"

TmpPortsSetupAdapter* NmeaHandler::portsSetupAdapter = nullptr;

SignalEmitter* NmeaHandler::getSignalEmitter()
{
    // Created on first use, which the initialiser below makes happen before main; never deleted.
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

void NmeaHandler::setPortsSetupAdapter(TmpPortsSetupAdapter* adapter)
{
    portsSetupAdapter = adapter;
}

TmpPortsSetupAdapter* NmeaHandler::getPortsSetupAdapter()
{
    return portsSetupAdapter;
}

namespace {
const SignalEmitter* const handlersEmitterAtStart = NmeaHandler::getSignalEmitter();
}
