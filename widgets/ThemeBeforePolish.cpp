/*
 * Filters the events of the whole application from construction to destruction and tags widgets
 * with the current palette name as their polish event passes.
 */
#include "widgets/ThemeBeforePolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "widgets/CustomColorDefinitions.h"
#include "widgets/ThemeColorSingleton.h"

namespace {
const char* const themeProperty = "ThemeColor";
const QString leftAlone = QStringLiteral("ExcludeFromCL");
} // namespace

ThemeBeforePolish::ThemeBeforePolish(QWidget* window)
    : QObject(window)
    , window(window)
{
    // A filter on the application object also sees widgets that have no parent yet; the
    // application object must already exist.
    QCoreApplication::instance()->installEventFilter(this);
}

ThemeBeforePolish::~ThemeBeforePolish()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ThemeBeforePolish::eventFilter(QObject* watched, QEvent* event)
{
    // The polish event reaches the widget before its style polishes it.
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A valid property is kept, so a theme set earlier wins over the current one.
        if (widget != window && !widget->property(themeProperty).isValid()
            && widget->accessibleDescription() != leftAlone)
            widget->setProperty(themeProperty, CustomColorDefinitions::getColorName(
                                                   ThemeColorSingleton::instance()->getColorEnum()));
    }
    // False lets the event travel on, so the widget still gets polished.
    return false;
}
