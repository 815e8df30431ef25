#include "widgets/ReadableText.h"

#include <QWidget>

#include "widgets/CustomColorDefinitions.h"
#include "widgets/ReplaceStyleSheet.h"

QString ReadableText::rule(const QString& selector, const QColor& text, const QColor& background)
{
    return selector + QStringLiteral("{color:%1;}").arg(CustomColorDefinitions::readableOn(text, background).name());
}

QString ReadableText::themeRules(const QString& type, const QColor& background)
{
    return CustomColorDefinitions::readableThemeRules(type, {background});
}

void ReadableText::makePanelButtonsReadable(QWidget* panel)
{
    append(panel, rule(QStringLiteral("QPushButton"), QColor(82, 255, 96), QColor(130, 130, 130)));
}

void ReadableText::append(QWidget* widget, const QString& rules)
{
    QString sheet = widget->styleSheet();
    // Declarations without a selector style the widget itself; Qt reads such a sheet as "* { ... }", but not
    // once rules follow them, so they are given that selector first.
    if (!sheet.trimmed().isEmpty() && !sheet.contains(QLatin1Char('{')))
        sheet = QStringLiteral("* {") + sheet + QLatin1Char('}');
    replaceStyleSheet(widget, sheet + QLatin1Char('\n') + rules, true);
}
