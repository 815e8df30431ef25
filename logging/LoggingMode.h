#ifndef LOGGINGMODE_H
#define LOGGINGMODE_H

#include <QMetaType>

// What the disk check does when space runs short: Loop deletes the oldest log folders; Stop deletes them
// only while the raw echo data have not filled their allowance.
enum enum_LoggingMode { Loop = 0, Stop = 1 };

Q_DECLARE_METATYPE(enum_LoggingMode)

#endif // LOGGINGMODE_H
