/*
 * Takes presses and releases of bottom-bar buttons from the shared signal emitter and passes them
 * to the press handling inherited from the base. The single instance connects itself on first use,
 * so instance() must run before the first press. The info of the last press is kept between the
 * two signals.
 */
#include "propertyinfo/BottomBarsModelInterface.h"

#include <QTimer>
#include <QVariant>

#include "nmea/SignalEmitter.h"
#include "propertyinfo/ButtonInfoContainer.h"

namespace {
const int longPressMs = 1000;
}

BottomBarsModelInterface* BottomBarsModelInterface::instance()
{
    static BottomBarsModelInterface* interface = new BottomBarsModelInterface;
    return interface;
}

BottomBarsModelInterface::BottomBarsModelInterface()
    : AbstractModelInterface(nullptr)
    , button_info_container(new ButtonInfoContainer)
{
    long_press_timer->setInterval(longPressMs);
    SignalEmitter* emitter = AbstractButtonInfo::getSignalEmitter();
    connect(emitter, &SignalEmitter::signalBottomBarPressed, this, &BottomBarsModelInterface::buttonPressed);
    connect(emitter, &SignalEmitter::signalBottomBarReleased, this, &BottomBarsModelInterface::buttonReleased);
}

void BottomBarsModelInterface::registerBottomBarInfo(BottomBarInfo* info)
{
    // The setup name is the key: registering a second info under the same name replaces the first.
    button_info_container->setProperty(info->getSetupName().toLatin1().constData(), QVariant::fromValue(info));
}

void BottomBarsModelInterface::buttonPressed(BottomBarInfo* info)
{
    bottom_bar_info = info;
    pressShownSetting(info);
}

void BottomBarsModelInterface::buttonReleased(BottomBarInfo*)
{
    // The type comes from the info remembered at the press, not from the argument, so a press must
    // have come first.
    releaseShownSetting(bottom_bar_info->getButtonType());
}

void BottomBarsModelInterface::openLongPressDialog()
{
    openShownOptionList();
}
