#ifndef ENUMBUTTONDIR_H
#define ENUMBUTTONDIR_H

#include <QMetaType>

// Which button of an option list was pressed.
enum EnumButtonDir : int { Forward = 0, Reverse = 1 };

Q_DECLARE_METATYPE(EnumButtonDir)

#endif // ENUMBUTTONDIR_H
