#ifndef CUSTOMCOLORDEFINITIONS_H
#define CUSTOMCOLORDEFINITIONS_H

#include <QColor>
#include <QList>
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

    // The contrast of two opaque colours by their relative luminance, (lighter + 0.05) / (darker + 0.05): 1 for
    // equal luminance, 21 for black and white.
    static double contrast(const QColor& a, const QColor& b);
    // A text colour that reads on the background: the text itself when its contrast is at least the minimum,
    // otherwise the colour of the same hue and saturation whose lightness is closest to the text's and that
    // reaches the minimum (the extreme lightness of the better direction when none does).
    static QColor readableOn(const QColor& text, const QColor& background, double minimum = readableContrast);
    // The opaque colour a translucent face shows painted over an opaque colour.
    static QColor paintedOver(const QColor& face, const QColor& below);
    // Style rules "selector[ThemeColor="name"]states{color:rgb(r, g, b);}" for the themes whose colour does not
    // read on every one of the backgrounds, with that colour moved in lightness until it does; themes whose
    // colour reads keep it (no rule). states are pseudo-states such as ":hover", or none. minimum as for
    // readableOn.
    static QString readableThemeRules(const QString& selector, const QList<QColor>& backgrounds,
                                      const QString& states = QString(), double minimum = readableContrast);

    // The contrast a text needs on its background to stay readable on the display.
    static constexpr double readableContrast = 3.0;

    static const QStringList colorNames;
    static const QColor outOfLimitsColor;
};

#endif // CUSTOMCOLORDEFINITIONS_H
