#ifndef SETUPPROPERTYINFO_H
#define SETUPPROPERTYINFO_H

class SignalEmitter;

// Setting descriptors of the setup screens; they share one notification object.
class SetupPropertyInfo
{
public:
    static SignalEmitter* getSignalEmitter();
};

#endif // SETUPPROPERTYINFO_H
