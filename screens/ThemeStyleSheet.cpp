#include "screens/ThemeStyleSheet.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "widgets/CustomColorDefinitions.h"
#include "widgets/ReplaceStyleSheet.h"
#include "widgets/ThemeColorSingleton.h"

namespace {
const QRegularExpression& selectorMarker()
{
    static const QRegularExpression marker(QStringLiteral("/\\*selector=([^(=)]+)=s\\*/"));
    return marker;
}

const QRegularExpression& themeMarker()
{
    static const QRegularExpression marker(QStringLiteral("/\\*theme1:([^\\*]+)\\*/"));
    return marker;
}

// Per themed property the six rule bodies, palette order, each to be put behind a selector.
const QHash<QString, QStringList>& ruleLists()
{
    static const QHash<QString, QStringList> lists = [] {
        QHash<QString, QStringList> made;
        for (const char* property : {"color", "background-color", "border-color", "gridline-color"}) {
            QStringList rules;
            for (int palette = 0; palette < CustomColorDefinitions::colorNames.size(); ++palette)
                rules << "[" + QLatin1String(ThemeColorSingleton::themeProperty) + "=\""
                             + CustomColorDefinitions::colorNames.at(palette) + "\"]{"
                             + QLatin1String(property) + ":" + CustomColorDefinitions::getColorRgbString(palette)
                             + ";}";
            made.insert(QLatin1String(property), rules);
        }
        return made;
    }();
    return lists;
}
// The forms' hover text, white, is written for light grey and theme-coloured button faces on which it hardly
// reads, and a touch screen keeps the button touched last hovered. Rules appended after the sheet's own give
// the hover text the white moved in lightness until it reads on the button's grey face (of its button or
// unchecked rule), and, where the theme colours the face of a checked button, on each theme's colour.
QString readableHoverRules(const QString& sheet, bool themedFace)
{
    static const QRegularExpression whiteHover(
        QStringLiteral("QPushButton:hover\\s*\\{[^}]*color\\s*:\\s*rgb\\(\\s*250\\s*,\\s*250\\s*,\\s*250\\s*\\)"));
    static const QRegularExpression greyFace(QStringLiteral(
        "QPushButton(:!checked)?\\s*\\{[^}]*background-color\\s*:\\s*rgb\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)"));
    if (!sheet.contains(whiteHover))
        return QString();
    const QColor white(250, 250, 250);
    const auto rgb = [](const QColor& colour) {
        return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    };
    QString rules;
    const QRegularExpressionMatch face = greyFace.match(sheet);
    if (face.hasMatch()) {
        const QColor grey(face.captured(2).toInt(), face.captured(3).toInt(), face.captured(4).toInt());
        rules += QStringLiteral("QPushButton:hover{color:%1;}").arg(rgb(CustomColorDefinitions::readableOn(white, grey)));
    }
    if (themedFace) {
        for (int palette = 0; palette < CustomColorDefinitions::colorNames.size(); ++palette)
            rules += QStringLiteral("QPushButton[ThemeColor=\"%1\"]:hover:checked{color:%2;}")
                         .arg(CustomColorDefinitions::colorNames.at(palette),
                              rgb(CustomColorDefinitions::readableOn(white, CustomColorDefinitions::getColor(palette))));
    }
    return rules;
}
} // namespace

QString ThemeStyleSheet::expand(const QString& source, const QString& owner, bool* changed)
{
    QString sheet = source;
    bool modified = false;
    if (sheet.contains(QLatin1String("WindowsHover"))) {
        sheet.replace(QLatin1String("WindowsHover"), QLatin1String("hover"));
        modified = true;
    }
    if (!sheet.contains(QLatin1String("/*"))) {
        sheet += readableHoverRules(sheet, false);
        if (changed)
            *changed = modified;
        return sheet;
    }

    QStringList selectors;
    QRegularExpressionMatchIterator found = selectorMarker().globalMatch(sheet);
    while (found.hasNext())
        selectors << found.next().captured(1);
    sheet.remove(selectorMarker());

    QStringList properties;
    found = themeMarker().globalMatch(sheet);
    while (found.hasNext())
        properties << found.next().captured(1);
    if (!properties.isEmpty()) {
        sheet.remove(themeMarker());
        modified = true;
    }
    // Declarations without a selector style the widget itself; Qt reads such a sheet as "* { ... }", but not
    // once rules follow them, so they are given that selector before the theme rules are added.
    const bool declarationsOnly = !sheet.trimmed().isEmpty() && !sheet.contains(QLatin1Char('{'));
    bool wrapped = false;
    for (const QString& property : qAsConst(properties)) {
        if (selectors.isEmpty()) {
            qDebug().noquote() << "Theme marker without a selector in the style sheet of" << owner;
            continue;
        }
        const QString selector = selectors.takeFirst();
        const auto rules = ruleLists().constFind(property);
        if (rules == ruleLists().constEnd())
            continue;
        if (declarationsOnly && !wrapped) {
            sheet = QStringLiteral("* {") + sheet + QLatin1Char('}');
            wrapped = true;
        }
        for (const QString& rule : *rules)
            sheet += selector + rule;
    }
    sheet += readableHoverRules(sheet, properties.contains(QLatin1String("background-color")));
    if (changed)
        *changed = modified;
    return modified ? sheet : source;
}

bool ThemeStyleSheet::applyTo(QWidget* widget)
{
    const QString sheet = widget->styleSheet();
    if (sheet.isEmpty())
        return false;
    bool changed = false;
    const QString expanded = expand(sheet, widget->objectName(), &changed);
    if (!changed)
        return false;
    replaceStyleSheet(widget, expanded, false);
    return true;
}
