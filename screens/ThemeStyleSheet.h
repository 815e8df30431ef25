#ifndef THEMESTYLESHEET_H
#define THEMESTYLESHEET_H

#include <QString>

class QWidget;

// Expansion of the theme markers of one style sheet. A selector marker "/*selector=S=s*/" followed by a theme
// marker "/*theme1:P*/" becomes a rule S[ThemeColor="<palette name>"]{P:<palette colour>;}, one per palette
// in palette order, appended to the sheet; P is one of color, border-color, background-color, gridline-color.
// Theme markers take the selector markers in order; the pseudo-state "WindowsHover" becomes "hover".
class ThemeStyleSheet
{
public:
    // The expanded sheet; changed tells whether it differs in meaning from the given one (a theme marker or
    // "WindowsHover" was found). owner names the sheet's widget in the debug line about a theme marker that
    // has no selector left.
    static QString expand(const QString& sheet, const QString& owner, bool* changed);
    // Gives the widget its own sheet expanded, when expanding changes it; true if it did. Qt reads a sheet once
    // for the widget and its children and keeps that reading until the widget is styled again: a widget not
    // polished yet is styled and unstyled at once, so that a child which has already read the sheet as it was
    // set reads the expanded one at its first polish; a polished widget is polished again.
    static bool applyTo(QWidget* widget);
};

#endif // THEMESTYLESHEET_H
