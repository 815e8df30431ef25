#ifndef RUNTIMEPAGESFIXTURE_H
#define RUNTIMEPAGESFIXTURE_H

#include <QEvent>
#include <QObject>
#include <QStackedWidget>

#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "screens/RuntimeScreens.h"

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject
{
    Q_OBJECT
public:
    explicit PressCounter(QObject* watched)
        : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

inline ESRuntimeScreenSetup* pageSetup(int page)
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    return page == 0 ? local->getRuntimeScreenSetupA()
                     : page == 1 ? local->getRuntimeScreenSetupB() : local->getRuntimeScreenSetupC();
}

// Letters "A", "B", "C" of the pages switched off, as their ShowPage settings would report it.
inline void switchPagesOff(const QString& letters)
{
    for (int page = 0; page < 3; ++page)
        pageSetup(page)->setShowPage(letters.contains(QChar('A' + page)) ? 1 : 0);
}

#endif // RUNTIMEPAGESFIXTURE_H
