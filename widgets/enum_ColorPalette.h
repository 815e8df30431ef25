#ifndef ENUM_COLORPALETTE_H
#define ENUM_COLORPALETTE_H

#include <QMetaType>

// The six theme colours; the value is also the index into the colour-name list of CustomColorDefinitions.
enum enum_ColorPalette {
    Bright_Green = 0,
    Green = 1,
    Pale_Green = 2,
    Bright_Yellow = 3,
    Yellow = 4,
    Pale_Yellow = 5
};

Q_DECLARE_METATYPE(enum_ColorPalette)

#endif // ENUM_COLORPALETTE_H
