#ifndef READABLETEXT_H
#define READABLETEXT_H

#include <QColor>
#include <QString>

class QWidget;

// Style rules that move a text colour in lightness until it reads on the face it is painted on
// (CustomColorDefinitions::readableOn), for sheets whose own colour pair does not read.
namespace ReadableText {
// "<selector>{color:<text as it reads on background>;}"
QString rule(const QString& selector, const QColor& text, const QColor& background);
// The rules "<type>[ThemeColor="<name>"]{color:...;}" for the themes whose colour does not read on background
// (CustomColorDefinitions::readableThemeRules). type is a type selector ("QLabel"), without pseudo-states.
QString themeRules(const QString& type, const QColor& background);
// The dialogs, menus and service windows write their buttons' texts in green, rgb(82, 255, 96), on the grey
// rgb(130, 130, 130), where it reads at 2.9 to 1: a rule appended to the sheet of the panel that gives that pair
// lightens the green until it reads.
void makePanelButtonsReadable(QWidget* panel);
// Appends the rules to the widget's own sheet: they follow its rules, so that they win over those of equal weight.
// A sheet of bare declarations is first put under the selector "*", as Qt reads it alone.
void append(QWidget* widget, const QString& rules);
} // namespace ReadableText

#endif // READABLETEXT_H
