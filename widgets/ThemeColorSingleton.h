#ifndef THEMECOLORSINGLETON_H
#define THEMECOLORSINGLETON_H

#include <QColor>
#include <QObject>

#include "widgets/enum_ColorPalette.h"

// Holds the theme colour in force and the preview colour shown while the operator chooses one.
// Created on first use; lives until the program ends.
class ThemeColorSingleton : public QObject
{
    Q_OBJECT
public:
    // The dynamic property that carries a widget's theme, the palette name (CustomColorDefinitions::colorNames):
    // the themed rules of the style sheets select on it (ThemeStyleSheet).
    static constexpr const char* themeProperty = "ThemeColor";

    static ThemeColorSingleton* instance();

    enum_ColorPalette getColorEnum() const { return color; }
    enum_ColorPalette getPreviewColorEnum() const { return previewColor; }
    QColor getColor() const;

    // Both always emit, also when the value is already in force.
    void setColor(enum_ColorPalette value);
    void setPreviewColor(enum_ColorPalette value);

signals:
    void colorChanged(enum_ColorPalette color);
    void previewColorChanged(enum_ColorPalette color);

private:
    ThemeColorSingleton();

    enum_ColorPalette color = Green;
    enum_ColorPalette previewColor = Green;
};

#endif // THEMECOLORSINGLETON_H
