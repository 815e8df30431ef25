/*
 * Turns the presses and releases announced by the shared signal emitter into a step through an
 * option list or into the value list on screen. A press makes its descriptor current, passes the
 * gate and the login, and starts the timer; the release steps only if that timer is still active.
 * The timer is therefore the link between the two slots, and each path that must not step leaves
 * it stopped. The value list is one shared screen, connected at each opening and disconnected when
 * it reports that it closed.
 */
#include "propertyinfo/SetupEnumInterface.h"

#include <QAbstractButton>
#include <QTimer>

#include "nmea/SignalEmitter.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "widgets/SetupLongPressScreen.h"

namespace {
const int longPressMs = 1000;
// Only the registration matters, not the id: it lets the enum travel by name as a signal argument,
// for instance through a queued connection.
[[maybe_unused]] const int enumButtonDirTypeId = qRegisterMetaType<EnumButtonDir>("EnumButtonDir");
}

SetupEnumInterface* SetupEnumInterface::instance()
{
    // Created on the first call and never deleted. The connections to the emitter are made in the
    // constructor, so presses before that first call are not heard here.
    static SetupEnumInterface* interface = new SetupEnumInterface;
    return interface;
}

SetupEnumInterface::SetupEnumInterface()
    : SetupModelInterface(nullptr)
{
    long_press_timer->setInterval(longPressMs);
    SignalEmitter* emitter = SetupPropertyInfo::getSignalEmitter();
    connect(emitter, &SignalEmitter::signalButtonOfEnumPropertyInfoPressed, this,
            &SetupEnumInterface::buttonOfEnumPropertyInfoPressed);
    connect(emitter, &SignalEmitter::signalButtonOfEnumPropertyInfoReleased, this,
            &SetupEnumInterface::buttonOfEnumPropertyInfoReleased);
}

void SetupEnumInterface::setCurrentPropertyInfo(PropertyInfo* info)
{
    SetupModelInterface::setCurrentPropertyInfo(info);
    // Null for a descriptor of another kind; the release and the opening of the list check for
    // this.
    enum_property_info = qobject_cast<EnumPropertyInfo*>(info);
}

void SetupEnumInterface::editProperty(PropertyInfo*)
{
}

void SetupEnumInterface::setSetupLongPressScreen(SetupLongPressScreen* screen)
{
    // Must be set before a list is opened, since openLongPressDialog() uses the pointer directly.
    setup_long_press_screen = screen;
    connect(screen, &SetupLongPressScreen::closed, this, &SetupEnumInterface::destroyConnectionsToLongPressDialog);
}

void SetupEnumInterface::openLongPressDialogFor(EnumPropertyInfo* info)
{
    enum_property_info = info;
    openLongPressDialog();
}

// A protected list asks for the login before anything else, also one that opens only on a long press.
void SetupEnumInterface::buttonOfEnumPropertyInfoPressed(EnumPropertyInfo* info, EnumButtonDir)
{
    setCurrentPropertyInfo(info);
    if (!passesPressGate(info))
        return;
    if (askForLoginIfNeeded(info)) {
        // With the timer stopped, the release of this press does not step the setting behind the
        // login. The button also gives up its mouse grab, as the pad now needs the input.
        long_press_timer->stop();
        if (pressed_button)
            pressed_button->releaseMouse();
        return;
    }
    // The list opens at once and the timer is not started here, so the release that follows has
    // nothing to step.
    if (info->isOnlyLongPress()) {
        openLongPressDialog();
        return;
    }
    long_press_timer->start();
}

void SetupEnumInterface::buttonOfEnumPropertyInfoReleased(EnumPropertyInfo*, EnumButtonDir dir)
{
    if (!enum_property_info || !enum_property_info->isPropertyValid())
        return;
    if (!long_press_timer->isActive())
        return;
    // Stopped before the step so that a timeout cannot follow it. A button let go after 400 ms
    // still finds the timer active, with 600 ms left, and moves by one option.
    long_press_timer->stop();
    if (dir == Forward)
        enum_property_info->setNextValue(false);
    else
        enum_property_info->setPreviousValue(false);
}

void SetupEnumInterface::openLongPressDialog()
{
    if (!enum_property_info || !enum_property_info->isPropertyValid())
        return;
    // Must be undone by destroyConnectionsToLongPressDialog() before the next opening; otherwise
    // the connections would double and one pick would be handled twice.
    connectToLongPressDialog();
    setup_long_press_screen->setOptions(enum_property_info->getAllowedValuesToDisplay(), enum_property_info->getUnit());
    setup_long_press_screen->setPropertyName(enum_property_info->getDisplayedName());
    setup_long_press_screen->setAutoButtonVisible(enum_property_info->isAutoMode());
    showOnTop(setup_long_press_screen);
}

void SetupEnumInterface::connectToLongPressDialog()
{
    connect(setup_long_press_screen, &SetupLongPressScreen::valueChanged, this,
            &SetupEnumInterface::changeEnumPropertyFromLongPress);
    connect(setup_long_press_screen, &SetupLongPressScreen::turnOnAutoFunctions, this,
            &SetupEnumInterface::turnAutoFunctionsOnFromLongPress);
}

void SetupEnumInterface::changeEnumPropertyFromLongPress(QString value)
{
    // The text is one of the display texts handed to setOptions(), so it is matched as shown text
    // and not as a stored value.
    enum_property_info->setCurrentValueFromDisplayText(value);
}

void SetupEnumInterface::turnAutoFunctionsOnFromLongPress()
{
    turnAutoFunctionsOn();
}

void SetupEnumInterface::destroyConnectionsToLongPressDialog()
{
    disconnect(setup_long_press_screen, &SetupLongPressScreen::valueChanged, this,
               &SetupEnumInterface::changeEnumPropertyFromLongPress);
    disconnect(setup_long_press_screen, &SetupLongPressScreen::turnOnAutoFunctions, this,
               &SetupEnumInterface::turnAutoFunctionsOnFromLongPress);
}
