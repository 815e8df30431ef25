#ifndef THEMESTYLESHEET_H
#define THEMESTYLESHEET_H

#include <QString>

// Expansion of the theme markers of one style sheet. A selector marker "/*selector=S=s*/" followed by a theme
// marker "/*theme1:P*/" becomes six rules S[ThemeColor="<palette name>"]{P:<palette colour>;}, one per palette
// in palette order, appended to the sheet; P is one of color, border-color, background-color, gridline-color.
// Theme markers take the selector markers in order; the pseudo-state "WindowsHover" becomes "hover".
class ThemeStyleSheet
{
public:
    // The expanded sheet; changed tells whether it differs in meaning from the given one (a theme marker or
    // "WindowsHover" was found). owner names the sheet's widget in the debug line about a theme marker that
    // has no selector left.
    static QString expand(const QString& sheet, const QString& owner, bool* changed);
};

#endif // THEMESTYLESHEET_H
