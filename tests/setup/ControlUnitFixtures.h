#ifndef CONTROLUNITFIXTURES_H
#define CONTROLUNITFIXTURES_H

#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

// The displayed names in column 0 of an information panel, top to bottom.
inline QStringList informationNames(QWidget* panel)
{
    QStringList names;
    auto* table = panel->findChild<QTableWidget*>();
    if (!table)
        return {QStringLiteral("no table")};
    for (int row = 0; row < table->rowCount(); ++row)
        names << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
    return names;
}

// The displayed names of the descriptors named "Property Group" (local settings when `local`).
inline QStringList descriptorNames(const QStringList& rows, bool local)
{
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    SerializableClassInfo* tree = local ? descriptors->getLocalSettingsDataInfo() : descriptors->getSetupDataInfo();
    QStringList names;
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char(' '));
        PropertyInfo* info = tree->getPropertyInfo(parts.at(0), parts.at(1));
        names << (info ? info->getDisplayedName() : "missing " + row);
    }
    return names;
}

#endif // CONTROLUNITFIXTURES_H
