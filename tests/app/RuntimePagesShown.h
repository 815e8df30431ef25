#ifndef RUNTIMEPAGESSHOWN_H
#define RUNTIMEPAGESSHOWN_H

#include <QMetaObject>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

#include "screens/BaseScreen.h"
#include "screens/RuntimeScreens.h"
#include "widgets/BrightnessSliderWrapper.h"

// The window shows the widget: every stacked widget on the way up turns to it.
inline void turnTo(QWidget* widget)
{
    for (QWidget* w = widget; w->parentWidget(); w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
    }
}

// The brightness popup of the window's runtime pages.
inline BrightnessSliderWrapper* runtimePopup(BaseScreen* window)
{
    return window->getRuntimeScreens()->findChild<BrightnessSliderWrapper*>();
}

// The popup's inactivity runs out, tick by tick as its timer would: it hides and records what it records.
// False when the popup or its timer is missing.
inline bool runOutRuntimePopup(BaseScreen* window)
{
    BrightnessSliderWrapper* popup = runtimePopup(window);
    QTimer* idle = popup ? popup->findChild<QTimer*>("noActivityTimer") : nullptr;
    if (!idle)
        return false;
    for (int tick = 0; tick < 8; ++tick) {
        if (!QMetaObject::invokeMethod(idle, "timeout", Qt::DirectConnection))
            return false;
    }
    return true;
}

#endif // RUNTIMEPAGESSHOWN_H
