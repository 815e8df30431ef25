#ifndef MAINWINDOWOVERLAY_H
#define MAINWINDOWOVERLAY_H

#include <QTest>

#include "screens/BaseScreen.h"
#include "widgets/CustomLayout.h"

// An overlay screen created as the main window creates it at start-up: a child of the scaling background,
// with the window's size as base size and size, at (0, 0), hidden.
template <typename T>
T* createInMainWindow(BaseScreen& window)
{
    auto* layout = window.findChild<CustomLayout*>("custom_layout");
    if (!layout)
        QTest::qFail("no custom_layout", __FILE__, __LINE__);
    auto* overlay = new T(layout);
    overlay->setBaseSize(window.size());
    overlay->resize(window.size());
    overlay->move(0, 0);
    overlay->hide();
    return overlay;
}

#endif // MAINWINDOWOVERLAY_H
