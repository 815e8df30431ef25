/*
 * Decides whether the current thread is handling received input, from two thread-local counters.
 * Scopes raise one directly; the other follows pairs of events that the outermost scope posts at
 * its start and end, so work queued between them is marked when the event loop runs it.
 */
#include "core/ReceivedInputScope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <memory>

namespace {
thread_local int openScopes = 0;
// Marks of queued work delivered on this thread whose closing mark has not come yet.
thread_local int queuedWorkRunning = 0;

QEvent::Type markType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

class QueuedWorkMark : public QEvent
{
public:
    explicit QueuedWorkMark(bool opens)
        : QEvent(markType())
        , opens(opens)
    {
    }
    const bool opens;
};

class QueuedWorkMarks : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != markType())
            return QObject::event(event);
        // The opening mark makes the count 1, the events queued behind it run marked, and the
        // closing mark brings it back to 0.
        queuedWorkRunning += static_cast<QueuedWorkMark*>(event)->opens ? 1 : -1;
        return true;
    }
};

// The receiver of this thread's marks; null where nothing would deliver them.
QObject* marks()
{
    const QCoreApplication* application = QCoreApplication::instance();
    QThread* thread = QThread::currentThread();
    if (!application || (thread != application->thread() && thread->loopLevel() == 0))
        return nullptr;
    // One per thread, since an object's events are delivered in the thread it was made in.
    thread_local std::unique_ptr<QueuedWorkMarks> receiver;
    if (!receiver)
        receiver = std::make_unique<QueuedWorkMarks>();
    return receiver.get();
}

void postMark(bool opens)
{
    if (QObject* receiver = marks())
        QCoreApplication::postEvent(receiver, new QueuedWorkMark(opens));
}
}

ReceivedInputScope::ReceivedInputScope()
{
    // Only the step from 0 to 1 posts, so nested scopes share one pair of marks.
    if (openScopes++ == 0)
        postMark(true);
}

ReceivedInputScope::~ReceivedInputScope()
{
    if (--openScopes == 0)
        postMark(false);
}

bool ReceivedInputScope::isActive()
{
    return openScopes > 0 || queuedWorkRunning > 0;
}
