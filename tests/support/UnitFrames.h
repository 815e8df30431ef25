#ifndef UNITFRAMES_H
#define UNITFRAMES_H

#include <QList>
#include <QMetaObject>
#include <QTimer>

#include "core/PacedAction.h"
#include "propertyinfo/ScaleUnitFollowers.h"

// The frames in which the depth and speed descriptors take the unit of a changed scale setting: the first
// change at once, those that follow within the frame when it ends.
namespace UnitFrames {

inline QList<QTimer*> timers()
{
    QList<QTimer*> found;
    for (ScaleUnitFollowers* followers : {ScaleUnitFollowers::depth(), ScaleUnitFollowers::speed()})
        found += followers->findChildren<QTimer*>();
    return found;
}

// The frames open now end now: what they held back is shown (which opens the next frame).
inline void end()
{
    for (QTimer* timer : timers()) {
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
}

// What the frames hold back is shown now, and no frame is open: the next change is shown at once.
inline void settle()
{
    for (ScaleUnitFollowers* followers : {ScaleUnitFollowers::depth(), ScaleUnitFollowers::speed()})
        followers->frame()->flush();
}

// No frame is open, and frames opened from now on end only by `end`, however slowly this build runs.
inline void holdOpen()
{
    end();
    for (QTimer* timer : timers()) {
        timer->setInterval(3600000);
        timer->stop();
    }
}

} // namespace UnitFrames

#endif // UNITFRAMES_H
