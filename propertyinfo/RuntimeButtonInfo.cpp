/*
 * Ties a page's information button to the descriptor named by the page's current choice and passes
 * its presses on as application signals. The constructor and changePropertyInfo both go through
 * resolve but search different roots, which is why the root is a parameter.
 */
#include "propertyinfo/RuntimeButtonInfo.h"

#include <QDebug>

#include "nmea/SignalEmitter.h"
#include "propertyinfo/DataInfoSingleton.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"

RuntimeButtonInfo::RuntimeButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* runtimeSetupInfo,
                                     QObject* parent)
    : AbstractButtonInfo(button, runtimeSetupInfo, parent)
{
    setPropertyInfo(resolve(ESDataInfoClass::instance()));
}

// Callers never get null: a choice that names nothing is logged and thrown, before rebind touches
// the present binding.
PropertyInfo* RuntimeButtonInfo::resolve(AbstractDataInfoClass* root) const
{
    PropertyInfo* info = findPropertyInfo(root, true);
    if (!info) {
        qDebug().noquote() << "Property name, runtime setup name:   " + runtime_setup_property_info->getCurrentValue()
                                  + ", " + setup_name;
        throw "runtime_setup_property_info not initialized (RuntimeButtonInfo::RuntimeButtonInfo())";
    }
    return info;
}

void RuntimeButtonInfo::changePropertyInfo(QString)
{
    rebind(resolve(DataInfoSingleton::instance()->getDataInfo()));
}

void RuntimeButtonInfo::buttonPressed(ButtonType type)
{
    // Stored before the signal goes out, so that receivers can ask this object for the kind of
    // press.
    button_type = type;
    emit getSignalEmitter()->signalRuntimeButtonPressed(this);
}

void RuntimeButtonInfo::buttonReleased()
{
    emit getSignalEmitter()->signalRuntimeButtonReleased(this);
}
