#ifndef RECEIVEDINPUTSCOPE_H
#define RECEIVEDINPUTSCOPE_H

#include <QtGlobal>

// Marks, on the thread that creates it, the handling of input that came from outside: a datagram, a sentence,
// a setup record, or the timers that drop what such input left incomplete. The receive dispatch creates one
// around each item it hands on; every debug line written while one lives, by whichever file, passes the
// limit of ReceivedInputLineFilter. Scopes nest; a line is marked while any of them lives.
//
// The mark follows the work the item queued on its thread: a queued slot call, a zero-time single shot or
// any other event posted to an object of the thread while the scope lived is marked as well while it runs.
// The outermost scope posts a mark of its own as it opens and another as it closes; the thread's event loop
// delivers posted events in the order they were posted, so what runs between the two marks is what the item
// queued. Not followed: work posted with a raised priority, work queued by that queued work in turn, timers
// and work handed to other threads. Marks are posted in the application's thread and in threads that run an
// event loop, which deliver them.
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
