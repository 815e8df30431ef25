/*
 * Turns mouse presses on the widgets it is installed on into calls that bring the information
 * column and bars back.
 */
#include "screens/RuntimePressFilter.h"

#include <QEvent>

#include "screens/RuntimeScreens.h"
#include "screens/RuntimeWidgetES.h"

RuntimePressFilter::RuntimePressFilter(RuntimeScreens* screens)
    : QObject(screens)
    , screens(screens)
{
}

bool RuntimePressFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const QString name = watched->objectName();
    if (name == "unit_button" || name == "transducer_select_button")
        return false;
    // Read before the next call, which sets the side info flag and would make this false.
    const bool consume = !screens->isSideInfoShown() && qobject_cast<RuntimeWidgetES*>(watched);
    screens->showBottomAndSideInfo();
    return consume;
}
