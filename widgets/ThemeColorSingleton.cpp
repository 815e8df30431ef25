/*
 * Keeps two palette values in one shared object and signals each write.
 */
#include "widgets/ThemeColorSingleton.h"

#include "widgets/CustomColorDefinitions.h"

ThemeColorSingleton::ThemeColorSingleton()
{
    // Queued connections need the type registered to carry it as an argument.
    qRegisterMetaType<enum_ColorPalette>("enum_ColorPalette");
}

ThemeColorSingleton* ThemeColorSingleton::instance()
{
    static ThemeColorSingleton* const single = new ThemeColorSingleton;
    return single;
}

QColor ThemeColorSingleton::getColor() const
{
    return CustomColorDefinitions::getColor(color);
}

void ThemeColorSingleton::setColor(enum_ColorPalette value)
{
    // Stored before the signal, so a directly connected slot reads the new value.
    color = value;
    emit colorChanged(value);
}

void ThemeColorSingleton::setPreviewColor(enum_ColorPalette value)
{
    previewColor = value;
    emit previewColorChanged(value);
}
