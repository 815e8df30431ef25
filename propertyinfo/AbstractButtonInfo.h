#ifndef ABSTRACTBUTTONINFO_H
#define ABSTRACTBUTTONINFO_H

class SignalEmitter;

// Models that bind buttons to settings; they share one notification object.
class AbstractButtonInfo
{
public:
    static SignalEmitter* getSignalEmitter();
};

#endif // ABSTRACTBUTTONINFO_H
