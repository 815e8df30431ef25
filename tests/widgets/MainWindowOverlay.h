#ifndef MAINWINDOWOVERLAY_H
#define MAINWINDOWOVERLAY_H

#include <QTest>

#include "NamedChild.h"
#include "screens/BaseScreen.h"
#include "widgets/CustomLayout.h"

// An overlay screen created as the main window creates it at start-up: a child of the scaling background,
// with the window's size as base size and size, at (0, 0), hidden.
template <typename T>
T* createInMainWindow(BaseScreen& window)
{
    auto* layout = namedChild<CustomLayout>(&window, "custom_layout");
    auto* overlay = new T(layout);
    overlay->setBaseSize(window.size());
    overlay->resize(window.size());
    overlay->move(0, 0);
    overlay->hide();
    return overlay;
}

#endif // MAINWINDOWOVERLAY_H
