#ifndef SIGNALPROPERTIES_H
#define SIGNALPROPERTIES_H

#include <QMetaType>

#include "logging/HistoryValueGroup.h"

// The nine signal properties of a channel, kept with each history point in memory only; -1.0 when not set.
struct SignalProperties : HistoryValueGroup<9>
{
    SignalProperties() : HistoryValueGroup<9>(-1.0f) {}
};

Q_DECLARE_METATYPE(SignalProperties)

#endif // SIGNALPROPERTIES_H
