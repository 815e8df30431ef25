/*
 * Keeps a runtime button in step with the descriptor that its page's choice names. A change of the
 * choice or of the selected connector reaches changePropertyInfo, which a subclass implements, as
 * BottomBarInfo does with findPropertyInfo and rebind. Rebinding moves three signal connections to
 * the new descriptor, whose value, name and integrity changes then go to the button.
 */
#include "propertyinfo/AbstractButtonInfo.h"

#include "nmea/SignalEmitter.h"
#include "propertyinfo/AbstractDataInfoClass.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "widgets/RuntimeScreenButton.h"

AbstractButtonInfo::AbstractButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* runtimeSetupInfo,
                                       QObject* parent)
    : QObject(parent)
    , connector("1")
    , button(button)
    , runtime_setup_property_info(runtimeSetupInfo)
{
    const QStringList parts = button->objectName().split(QLatin1Char('_'));
    // Parts are counted from 0. value() gives an empty string for a missing part, so an object
    // name without underscores yields just "_".
    setup_name = parts.value(2) + QLatin1Char('_') + parts.value(3);

    connect(runtime_setup_property_info, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::changePropertyInfo);
    connect(button, &RuntimeScreenButton::buttonPressed, this, &AbstractButtonInfo::buttonPressed);
    connect(button, &RuntimeScreenButton::buttonReleased, this, &AbstractButtonInfo::buttonReleased);

    EnumPropertyInfo* selectedConnector = ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getEnumPropertyInfo(
        "SelectedConnectorOnRuntimeScreen", "OtherLocalSettings");
    // Connecting does not read the setting's present value: the connector stays "1" until this
    // signal or takeAnnouncedConnector delivers another.
    connect(selectedConnector, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::setCurrentButtonConnector);
}

void AbstractButtonInfo::connectPropertyInfo()
{
    connect(property_info, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::changeValue);
    connect(property_info, &PropertyInfo::displayedNameChanged, this, &AbstractButtonInfo::changeDisplayedName);
    connect(property_info, &PropertyInfo::integrityChanged, this, &AbstractButtonInfo::integrityOfPropertyChanged);
}

void AbstractButtonInfo::disconnectPropertyInfo()
{
    // Null at the first binding, when there are no connections to remove.
    if (!property_info)
        return;
    disconnect(property_info, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::changeValue);
    disconnect(property_info, &PropertyInfo::displayedNameChanged, this, &AbstractButtonInfo::changeDisplayedName);
    disconnect(property_info, &PropertyInfo::integrityChanged, this,
               &AbstractButtonInfo::integrityOfPropertyChanged);
}

// What the descriptors tell the button changes with received data: the button shows it a frame at a time.
void AbstractButtonInfo::showPropertyInfo()
{
    button->followValue(property_info->getText());
    button->followTitle(property_info->getDisplayedName());
    button->followIntegrityOk(property_info->isPropertyValidAndReceived());
}

void AbstractButtonInfo::setPropertyInfo(PropertyInfo* info)
{
    // Must come before property_info is overwritten, because disconnecting uses that pointer.
    // Otherwise the old descriptor would go on driving this button.
    disconnectPropertyInfo();
    property_info = info;
    button->followSingleButtonMode(!qobject_cast<EnumPropertyInfo*>(info));
    showPropertyInfo();
    runtime_setup_property_info->setCurrentValue(info->getName());
    connectPropertyInfo();
}

void AbstractButtonInfo::rebind(PropertyInfo* info)
{
    // Does not write the page's choice, since this runs in response to that choice or to the
    // connector. The descriptor must not be null, as showPropertyInfo reads it at once.
    disconnectPropertyInfo();
    property_info = info;
    auto* options = qobject_cast<EnumPropertyInfo*>(info);
    button->followSingleButtonMode(!options || !options->isBidirectionalChange());
    showPropertyInfo();
    connectPropertyInfo();
}

PropertyInfo* AbstractButtonInfo::findPropertyInfo(AbstractDataInfoClass* root, bool runtimeValues) const
{
    const QString name = runtime_setup_property_info->getCurrentValue();
    if (runtimeValues) {
        if (PropertyInfo* runtimeValue = root->getRuntimePropertyInfo(name))
            return runtimeValue;
    }
    // The group depends on the connector, so an unchanged choice can lead to a different
    // descriptor after the connector changes.
    const QString group = runtime_setup_property_info->getCurrentGroup(connector);
    if (PropertyInfo* setting = root->getSetupPropertyInfo("es", name, group))
        return setting;
    return root->getSetupPropertyInfo("ls", name, group);
}

void AbstractButtonInfo::changeValue(QString)
{
    // The text is read from the descriptor, as in showPropertyInfo, and the signal's argument is
    // ignored.
    button->followValue(property_info->getText());
}

void AbstractButtonInfo::changeDisplayedName(QString name_to_display)
{
    button->followTitle(name_to_display);
}

void AbstractButtonInfo::setCurrentButtonConnector(QString newConnector)
{
    // Stored before the rebind, because findPropertyInfo reads it to pick the group.
    connector = newConnector;
    changePropertyInfo(property_info ? property_info->getName() : QString());
}

void AbstractButtonInfo::takeAnnouncedConnector()
{
    EnumPropertyInfo* selectedConnector = ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getEnumPropertyInfo(
        "SelectedConnectorOnRuntimeScreen", "OtherLocalSettings");
    setCurrentButtonConnector(selectedConnector->getCurrentDisplayText());
}

void AbstractButtonInfo::integrityOfPropertyChanged(bool integrity_ok)
{
    button->followIntegrityOk(integrity_ok);
}

SignalEmitter* AbstractButtonInfo::getSignalEmitter()
{
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

namespace {
// Calling the accessor from a namespace-scope initializer creates the emitter during static
// initialization. The function-local static covers an earlier call from another file's
// initializer.
const SignalEmitter* const buttonInfosEmitterAtStart = AbstractButtonInfo::getSignalEmitter();
}
