#ifndef BUTTONFRAMES_H
#define BUTTONFRAMES_H

#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>
#include <QTimer>

// The frames in which the runtime buttons below a widget show what they were told: a button shows the first
// change of its title, value, integrity or mode at once and further changes when that frame ends. The runtime
// pages' own frame (the automatic functions switching their read-outs) ends first: what it binds anew is
// told to the buttons in the same end.
namespace ButtonFrames {

inline QList<QTimer*> timersBelow(const QObject* root)
{
    return root->findChildren<QTimer*>(QStringLiteral("autoFunctionsFrameTimer"))
           + root->findChildren<QTimer*>(QRegularExpression("^(title|value|integrity|mode)_frame_timer$"));
}

// The frames open now end now: what they held back is shown (which opens the next frame).
inline void end(const QObject* root)
{
    for (QTimer* timer : timersBelow(root)) {
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
}

// No frame is open, and frames opened from now on end only by `end`, however slowly this build runs.
inline void holdOpen(const QObject* root)
{
    end(root);
    for (QTimer* timer : timersBelow(root)) {
        timer->setInterval(3600000);
        timer->stop();
    }
}

} // namespace ButtonFrames

#endif // BUTTONFRAMES_H
