/*
 * Turns presses on the information buttons and choices in the long-press menu into changes of
 * settings and runtime values. Press and release arrive through the signal emitter of the buttons;
 * the press records its button, and the release and the choice of another value work on that
 * record. The menu actions work on property_info, the descriptor in use, and pick what to do by
 * its class. A press therefore has to come before any of the other steps.
 */
#include "propertyinfo/RuntimeModelInterface.h"

#include <QDebug>
#include <QTimer>
#include <QVariant>

#include "nmea/SignalEmitter.h"
#include "propertyinfo/AbstractDataInfoClass.h"
#include "propertyinfo/ButtonInfoContainer.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/SetupValueInterface.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "widgets/LongPressMenuScreen.h"

namespace {
const int longPressMs = 1000;
}

RuntimeModelInterface* RuntimeModelInterface::instance()
{
    // Built on the first call, which also connects the button signals, so presses before that call
    // go unheard. The object is kept for the whole run.
    static RuntimeModelInterface* interface = new RuntimeModelInterface;
    return interface;
}

RuntimeModelInterface::RuntimeModelInterface()
    : AbstractModelInterface(nullptr)
    , button_info_container(new ButtonInfoContainer)
{
    long_press_timer->setInterval(longPressMs);
    SignalEmitter* emitter = AbstractButtonInfo::getSignalEmitter();
    connect(emitter, &SignalEmitter::signalRuntimeButtonPressed, this, &RuntimeModelInterface::buttonPressed);
    connect(emitter, &SignalEmitter::signalRuntimeButtonReleased, this, &RuntimeModelInterface::buttonReleased);
}

void RuntimeModelInterface::registerButtonInfo(RuntimeButtonInfo* info)
{
    // The setup name is the key, so a second button with the same name replaces the first.
    button_info_container->setProperty(info->getSetupName().toLatin1().constData(), QVariant::fromValue(info));
}

void RuntimeModelInterface::setLongPressMenuScreen(LongPressMenuScreen* screen)
{
    // Call this once per screen, since each call adds both connections. The menu slots run through
    // them, so the pointer is set before either slot uses it.
    long_press_menu_screen = screen;
    connect(screen, &LongPressMenuScreen::signalRemoteChange, this, &RuntimeModelInterface::modifyPropertyFromLongPress);
    connect(screen, &LongPressMenuScreen::informationChanged, this, &RuntimeModelInterface::changeShownInformation);
}

void RuntimeModelInterface::buttonPressed(RuntimeButtonInfo* info)
{
    button_info = info;
    pressShownSetting(info);
}

void RuntimeModelInterface::buttonReleased(RuntimeButtonInfo*)
{
    // The button recorded at the press gives the type, not the one delivered with the release, so
    // both halves of a press match. It is null until the first press.
    releaseShownSetting(button_info->getButtonType());
}

void RuntimeModelInterface::openLongPressDialog()
{
    openShownOptionList();
}

void RuntimeModelInterface::changeShownInformation(QString information)
{
    // The current descriptor changes together with the button's, so that a later reset or default
    // acts on the newly chosen value and not on the one shown before.
    property_info = data_info->getRuntimePropertyInfo(information);
    button_info->setPropertyInfo(property_info);
    long_press_menu_screen->setOptions(property_info->getLongPress(), property_info->getDisplayedName());
}

// A protected setting asks for the service login before any of the actions.
void RuntimeModelInterface::modifyPropertyFromLongPress(QString details)
{
    // When this returns true the action is dropped and not kept for later; the menu closes either
    // way.
    if (!SetupValueInterface::instance()->askForLoginIfNeeded(property_info)) {
        // The word may stand anywhere in the text. "Reset" is tried first, so a text with both
        // words resets, and a text with neither counts as a change.
        if (details.contains(QLatin1String("Reset"), Qt::CaseInsensitive))
            resetPropertyValue();
        else if (details.contains(QLatin1String("Default"), Qt::CaseInsensitive))
            setPropertyToDefault(details);
        else
            makeLongPressChange();
    }
    long_press_menu_screen->hide();
}

void RuntimeModelInterface::resetPropertyValue()
{
    // Zero is given in the source unit, so the result does not depend on the unit shown. An option
    // list has no zero and ends in the throw.
    if (auto* runtimeValue = qobject_cast<RuntimePropertyInfo*>(property_info)) {
        runtimeValue->setValue("0");
        return;
    }
    if (auto* value = qobject_cast<ValuePropertyInfo*>(property_info)) {
        value->setValueInSourceUnit("0");
        return;
    }
    throw "no reset value defined for setup_enum properties (RuntimeModelInterface::resetPropertyValue())";
}

void RuntimeModelInterface::setPropertyToDefault(const QString& details)
{
    // The default of an option list is its first option; a number in the text is not read.
    if (auto* options = qobject_cast<EnumPropertyInfo*>(property_info)) {
        options->setCurrentIndex(0);
        return;
    }
    bool converted = false;
    // The number is the part after the first colon: "Default:2.50" gives 2.5 and then the text
    // "2.5". Without a colon, value(1) is empty, the conversion fails and the setting stays as it
    // was.
    const double number = details.split(QLatin1Char(':')).value(1).toDouble(&converted);
    if (!converted) {
        qDebug().noquote() << "ModelInterface::makeLongPressChange -> Default value is not correct: " + details;
        throw "ModelInterface::makeLongPressChange -> Default value is not correct (can't be converted to a number)!";
    }
    const QString text = QString::number(number, 'g', 6);
    if (auto* runtimeValue = qobject_cast<RuntimePropertyInfo*>(property_info))
        runtimeValue->setValue(text);
    else if (auto* value = qobject_cast<ValuePropertyInfo*>(property_info))
        value->setValueInSourceUnit(text);
}

void RuntimeModelInterface::makeLongPressChange()
{
    if (qobject_cast<RuntimePropertyInfo*>(property_info)) {
        changeRuntimeProperty();
        return;
    }
    if (qobject_cast<ValuePropertyInfo*>(property_info)) {
        SetupValueInterface::instance()->editProperty(property_info);
        return;
    }
    qDebug() << "ModelInterface::makeLongPressChange -> Changing value on long press is not defined for EnumProperties!";
    throw "ModelInterface::makeLongPressChange -> Changing value on long press is not defined for EnumProperties!";
}

void RuntimeModelInterface::changeRuntimeProperty()
{
    qDebug() << "ModelInterface::changeRuntimeProperty -> implement this function to support long press Change of "
                "RuntimeProperties values";
    throw "ModelInterface::changeRuntimeProperty -> implement this function to support long press Change of "
          "RuntimeProperties values";
}
