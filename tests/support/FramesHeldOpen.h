#ifndef FRAMESHELDOPEN_H
#define FRAMESHELDOPEN_H

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include "core/PacedAction.h"

// While it lives, no paced interval ends with the clock: the screen's frames, and the pacing of downloads and
// saves alike. An interval opened ends only when the test ends it (its timer's timeout invoked, or the paced
// action flushed), however slowly this build runs on a busy machine: what arrives within it is counted within it.
class FramesHeldOpen : public QObject
{
public:
    FramesHeldOpen() { QCoreApplication::instance()->installEventFilter(this); }
    ~FramesHeldOpen() override { QCoreApplication::instance()->removeEventFilter(this); }
    FramesHeldOpen(const FramesHeldOpen&) = delete;
    FramesHeldOpen& operator=(const FramesHeldOpen&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched)
               && qobject_cast<PacedAction*>(watched->parent());
    }
};

#endif // FRAMESHELDOPEN_H
