#ifndef LOGTODEVICE_H
#define LOGTODEVICE_H

#include <QMetaType>

// The storage device that logs, history and stored setups go to.
enum enum_LogToDevice { Internal = 0, USB = 1, SD = 2 };

Q_DECLARE_METATYPE(enum_LogToDevice)

#endif // LOGTODEVICE_H
