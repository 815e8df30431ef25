#ifndef CUSTOMCOLORDEFINITIONS_H
#define CUSTOMCOLORDEFINITIONS_H

#include <QColor>
#include <QString>
#include <QStringList>

// Names and colours of the theme palette (enum_ColorPalette), fixed for the whole run.
class CustomColorDefinitions
{
public:
    // Values 1 to 5 give their colour; every other value gives the Bright_Green colour.
    static QColor getColor(int value);
    // The value must be 0 to 5; any other value gives an empty text.
    static QString getColorName(int value);
    // "rgb(r, g, b)" of getColor(value).
    static QString getColorRgbString(int value);
    // Exact, case-sensitive look-up; an unknown name gives an invalid colour.
    static QColor getColorFromColorName(const QString& name);

    static const QStringList colorNames;
    static const QColor outOfLimitsColor;
};

#endif // CUSTOMCOLORDEFINITIONS_H
