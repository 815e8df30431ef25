/*
 * Creates the four presets with this container as parent and with distinct names, which give them
 * separate settings files such as "CU_DayDimmingSetup.txt".
 */
#include "data/LocalDimmingSetupContainer.h"

LocalDimmingSetupContainer::LocalDimmingSetupContainer(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
    , day(new LocalDimmingSetup(this, QStringLiteral("DayDimmingSetup")))
    , twilight(new LocalDimmingSetup(this, QStringLiteral("TwilightDimmingSetup")))
    , night(new LocalDimmingSetup(this, QStringLiteral("NightDimmingSetup")))
    , off(new LocalDimmingSetup(this, QStringLiteral("OffDimmingSetup")))
{
}
