#ifndef THEMERULES_H
#define THEMERULES_H

#include <QString>
#include <QStringList>

#include "widgets/CustomColorDefinitions.h"

// The rules a theme marker expands into, one per theme of the palette by its name and colour.
namespace ThemeRules {

// One rule per palette: selector[ThemeColor="<palette>"]{property:<colour>;}
inline QString rules(const QString& selector, const QString& property)
{
    QString text;
    for (int i = 0; i < CustomColorDefinitions::colorNames.size(); ++i)
        text += selector + "[ThemeColor=\"" + CustomColorDefinitions::colorNames[i] + "\"]{" + property + ":"
            + CustomColorDefinitions::getColorRgbString(i) + ";}";
    return text;
}

} // namespace ThemeRules

#endif // THEMERULES_H
