#ifndef BUTTONTYPE_H
#define BUTTONTYPE_H

#include <QMetaType>

// Which push area of a runtime button was pressed. A plain enumeration at namespace scope, so that
// string-based connections can name the signal "buttonPressed(ButtonType)".
enum ButtonType { UpButton = 0, DownButton = 1, SingleButton = 2 };

Q_DECLARE_METATYPE(ButtonType)

#endif // BUTTONTYPE_H
