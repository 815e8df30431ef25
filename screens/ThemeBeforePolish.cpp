#include "screens/ThemeBeforePolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "screens/ThemeStyleSheet.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/ThemeColorSingleton.h"

namespace {
const QString leftAlone = QStringLiteral("ExcludeFromCL");
} // namespace

ThemeBeforePolish::ThemeBeforePolish(QWidget* window)
    : QObject(window)
    , window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

ThemeBeforePolish::~ThemeBeforePolish()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void ThemeBeforePolish::themeUnpolishedWidgets()
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_WState_Polished))
            takeTheme(widget);
    }
}

void ThemeBeforePolish::takeTheme(QWidget* widget) const
{
    if (widget != window && !widget->property(ThemeColorSingleton::themeProperty).isValid()
        && widget->accessibleDescription() != leftAlone)
        widget->setProperty(ThemeColorSingleton::themeProperty,
                            CustomColorDefinitions::getColorName(ThemeColorSingleton::instance()->getColorEnum()));
}

bool ThemeBeforePolish::eventFilter(QObject* watched, QEvent* event)
{
    // The polish event reaches the widget before its style polishes it.
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        takeTheme(static_cast<QWidget*>(watched));
    // A sheet set on a widget reports itself by a style change; its theme markers are expanded there, while the
    // widget is young, instead of once the window is whole, when setting the sheet again styles every widget
    // below it a second time.
    if (event->type() == QEvent::StyleChange && watched->isWidgetType())
        ThemeStyleSheet::applyTo(static_cast<QWidget*>(watched));
    return false;
}
