/*
 * Gives an option list a separate set of shown options per unit. The constructor lets the base
 * read the common options, then collects the unit lists and applies the one for the shown unit;
 * updateGUI() in the base repeats that last step later. Applying a list replaces the shown options
 * and may then recompute the source values from them. Lists of equal length keep the current index
 * valid throughout.
 */
#include "propertyinfo/EnumWithDifferentUnitsPropertyInfo.h"

#include <QDebug>

#include "data/SettingMetadataText.h"

namespace {

// The tags of the unit lists and the shown unit that selects each, in the same order.
const QStringList unitListTags{
    QStringLiteral("enumListMeters="), QStringLiteral("enumListFeet="), QStringLiteral("enumListFathoms="),
    QStringLiteral("enumListMps="),    QStringLiteral("enumListKn="),   QStringLiteral("enumListMiph="),
};
// Must keep the order of unitListTags and of the table in unitList(): a position found in one is
// used in the others.
const QStringList unitTexts{
    QStringLiteral("m"), QStringLiteral("ft"), QStringLiteral("fm"),
    QStringLiteral("m/s"), QStringLiteral("kn"), QStringLiteral("mi/h"),
};

} // namespace

EnumWithDifferentUnitsPropertyInfo::EnumWithDifferentUnitsPropertyInfo(const QString& metadata, QObject* sourceObject)
    : EnumWithDifferentUnitsPropertyInfo(SettingMetadataText(metadata), sourceObject)
{
}

EnumWithDifferentUnitsPropertyInfo::EnumWithDifferentUnitsPropertyInfo(const SettingMetadataText& metadata,
                                                                       QObject* sourceObject)
    : EnumPropertyInfo(metadata, sourceObject)
{
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        const int tag = metadata.matchingKey(item, unitListTags);
        // Underscores become blanks already here, while the base keeps them in its options until
        // they are shown.
        if (tag >= 0)
            *unitList(tag) = metadata.value(item).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(';'));
    }
    // The base constructor has set the shown options to the source values, so the unit's own list
    // must be applied now. In a constructor this call reaches this class's version, not that of a
    // further derived class.
    updateEnumListForUnit();
}

// A unit without a list of its own, or whose list has another number of options, keeps the list shown.
void EnumWithDifferentUnitsPropertyInfo::updateEnumListForUnit()
{
    const int unitIndex = unitTexts.indexOf(displayUnit);
    if (unitIndex >= 0) {
        const QStringList& options = *unitList(unitIndex);
        // A unit without a list has an empty one and fails this test as well. With three options
        // but two in feet, index 2 would have nothing to show.
        if (options.size() == enumList.size())
            enumListInDisplayUnit = options;
        else
            qDebug().noquote() << name + QStringLiteral(": the options for \"") + displayUnit
                    + QStringLiteral("\" are ") + QString::number(options.size()) + QStringLiteral(", not ")
                    + QString::number(enumList.size()) + QStringLiteral("; the shown options stay");
    }
    convertEnumListToSourceUnit();
}

QStringList EnumWithDifferentUnitsPropertyInfo::optionsInUnit(const QString& unit) const
{
    const int unitIndex = unitTexts.indexOf(unit);
    if (unitIndex >= 0 && unitList(unitIndex)->size() == enumList.size())
        return *unitList(unitIndex);
    return enumListInDisplayUnit;
}

void EnumWithDifferentUnitsPropertyInfo::convertEnumListToSourceUnit()
{
    if (changeable != QLatin1String("true") || enumList.isEmpty())
        return;
    if (measurement != QLatin1String("speed") && measurement != QLatin1String("depth"))
        return;
    // Each change of unit shows the options of the new one: the same options in the same unit are converted
    // once.
    const auto known = convertedByUnit.constFind(displayUnit);
    if (known != convertedByUnit.constEnd() && known->shown == enumListInDisplayUnit
        && known->source.size() == enumList.size()) {
        // Reuse needs the same shown options as well as the same unit, since the shown list may
        // have stayed that of another unit.
        enumList = known->source;
        return;
    }
    // With source unit m and feet shown as 15;30;60, the source values become roughly 4.57, 9.14
    // and 18.29 instead of 5, 10 and 20. The number of options stays the same.
    for (int index = 0; index < enumList.size(); ++index)
        enumList[index] = convertToSourceUnit(enumListInDisplayUnit.value(index));
    convertedByUnit.insert(displayUnit, {enumListInDisplayUnit, enumList});
}

QStringList* EnumWithDifferentUnitsPropertyInfo::unitList(int index)
{
    // The cast to const picks the other overload; without it this function would call itself.
    return const_cast<QStringList*>(static_cast<const EnumWithDifferentUnitsPropertyInfo*>(this)->unitList(index));
}

const QStringList* EnumWithDifferentUnitsPropertyInfo::unitList(int index) const
{
    const QStringList* const lists[] = {&enumListMeters, &enumListFeet, &enumListFathoms,
                                        &enumListMps,    &enumListKn,   &enumListMiph};
    // The index is not checked: it must be a position from the tag or unit table, 0 to 5.
    return lists[index];
}
