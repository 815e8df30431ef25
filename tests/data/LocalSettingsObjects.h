/*
 * Turns a class name held as text into a live settings object, so that callers can work through a
 * table of names without naming the types. Each branch constructs one concrete class and returns
 * it as a SerializableClass owned by the caller.
 */
#ifndef LOCALSETTINGSOBJECTS_H
#define LOCALSETTINGSOBJECTS_H

#include <QString>

#include <memory>

#include "data/DU_R210_Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/LocalDimmingSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/RemoteDimmingSetup.h"

// An object of one of the display's local settings classes, by class name, parentless and named `objectName`;
// null for a class that is none of them.
inline std::unique_ptr<SerializableClass> makeLocalSettingsObject(const QString& className, const QString& objectName)
{
    // The match is exact and case-sensitive over the whole string, so LocalDimmingSetup cannot
    // catch LocalDimmingSetupContainer and the order of the branches does not matter. A further
    // class needs its include and a branch here.
    if (className == QLatin1String("DU_R210_Setup"))
        return std::make_unique<DU_R210_Setup>(nullptr, objectName);
    if (className == QLatin1String("ESRuntimeScreenSetup"))
        return std::make_unique<ESRuntimeScreenSetup>(nullptr, objectName);
    if (className == QLatin1String("ESOtherLocalSettings"))
        return std::make_unique<ESOtherLocalSettings>(nullptr, objectName);
    if (className == QLatin1String("LocalDimmingSetup"))
        return std::make_unique<LocalDimmingSetup>(nullptr, objectName);
    if (className == QLatin1String("RemoteDimmingSetup"))
        return std::make_unique<RemoteDimmingSetup>(nullptr, objectName);
    if (className == QLatin1String("LocalDimmingSetupContainer"))
        return std::make_unique<LocalDimmingSetupContainer>(nullptr, objectName);
    if (className == QLatin1String("ESLocalSetup"))
        return std::make_unique<ESLocalSetup>(nullptr, objectName);
    // An empty or misspelled name also ends here.
    return nullptr;
}

#endif // LOCALSETTINGSOBJECTS_H
