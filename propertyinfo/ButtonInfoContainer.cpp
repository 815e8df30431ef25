/*
 * Registers the three button-info pointer types by name with Qt's meta-type system whenever a
 * container is constructed.
 */
#include "propertyinfo/ButtonInfoContainer.h"

ButtonInfoContainer::ButtonInfoContainer(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<AbstractButtonInfo*>("AbstractButtonInfo *");
    qRegisterMetaType<RuntimeButtonInfo*>("RuntimeButtonInfo *");
    qRegisterMetaType<BottomBarInfo*>("BottomBarInfo *");
}
