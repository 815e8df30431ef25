#ifndef RECEIVEDINPUTSCOPE_H
#define RECEIVEDINPUTSCOPE_H

#include <QtGlobal>

// Marks, on the thread that creates it, the handling of input that came from outside: a datagram, a sentence,
// a setup record, or the timers that drop what such input left incomplete. The receive dispatch creates one
// around each item it hands on; every debug line written while one lives, by whichever file, passes the
// limit of ReceivedInputLineFilter. Scopes nest; a line is marked while any of them lives.
class ReceivedInputScope
{
public:
    ReceivedInputScope();
    ~ReceivedInputScope();

    static bool isActive();

private:
    Q_DISABLE_COPY(ReceivedInputScope)
};

#endif // RECEIVEDINPUTSCOPE_H
