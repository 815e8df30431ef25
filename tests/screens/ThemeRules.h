#ifndef THEMERULES_H
#define THEMERULES_H

#include <QString>
#include <QStringList>

// The six colour palettes by name and colour, and the rules a theme marker expands into.
namespace ThemeRules {

const QStringList paletteNames = {"Bright_Green", "Green", "Pale_Green", "Bright_Yellow", "Yellow", "Pale_Yellow"};
const QStringList paletteColours = {"rgb(82, 255, 96)",  "rgb(82, 225, 96)",  "rgb(82, 190, 96)",
                                    "rgb(215, 190, 0)", "rgb(195, 175, 0)", "rgb(175, 160, 0)"};

// One rule per palette: selector[ThemeColor="<palette>"]{property:<colour>;}
inline QString rules(const QString& selector, const QString& property)
{
    QString text;
    for (int i = 0; i < paletteNames.size(); ++i)
        text += selector + "[ThemeColor=\"" + paletteNames[i] + "\"]{" + property + ":" + paletteColours[i] + ";}";
    return text;
}

} // namespace ThemeRules

#endif // THEMERULES_H
