/*
 * Binds a bottom-bar button to the setting its choice names and announces its presses and releases
 * on the shared emitter. Construction and later changes of choice or connector use the same
 * lookup, which throws when it finds nothing.
 */
#include "propertyinfo/BottomBarInfo.h"

#include <QDebug>

#include "nmea/SignalEmitter.h"
#include "propertyinfo/DataInfoSingleton.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"

BottomBarInfo::BottomBarInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* runtimeSetupInfo, QObject* parent)
    : AbstractButtonInfo(button, runtimeSetupInfo, parent)
{
    setPropertyInfo(resolve());
}

PropertyInfo* BottomBarInfo::resolve() const
{
    // Passing false leaves runtime values out of the search.
    PropertyInfo* info = findPropertyInfo(DataInfoSingleton::instance()->getDataInfo(), false);
    if (!info) {
        qDebug().noquote() << runtime_setup_property_info->getCurrentValue();
        throw "runtime_setup_property_info not initialized (BottomBarInfo::BottomBarInfo())";
    }
    return info;
}

void BottomBarInfo::changePropertyInfo(QString)
{
    rebind(resolve());
}

void BottomBarInfo::buttonPressed(ButtonType type)
{
    // Stored before the signal, so that a receiver can read the direction from the info.
    button_type = type;
    emit getSignalEmitter()->signalBottomBarPressed(this);
}

void BottomBarInfo::buttonReleased()
{
    emit getSignalEmitter()->signalBottomBarReleased(this);
}
