#ifndef ENUMWITHDIFFERENTUNITSPROPERTYINFO_H
#define ENUMWITHDIFFERENTUNITSPROPERTYINFO_H

#include <QHash>

#include "propertyinfo/EnumPropertyInfo.h"

// An option list of fixed steps of a depth or speed whose options read differently per shown unit:
//   "unit=m measurement=depth changeable=true enumList=5;10;20 enumListMeters=5;10;20 enumListFeet=15;30;60
//    enumListFathoms=2;5;10"
// The stored index stays when the unit changes; the options shown are those of the unit's own list, and
// the option values in the source unit are that list converted back.
class EnumWithDifferentUnitsPropertyInfo : public EnumPropertyInfo
{
    Q_OBJECT
public:
    EnumWithDifferentUnitsPropertyInfo(const QString& metadata, QObject* sourceObject);
    EnumWithDifferentUnitsPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);

protected:
    void updateEnumListForUnit() override;
    // The unit's own options where it has a list of as many options, else those shown now.
    QStringList optionsInUnit(const QString& unit) const override;

    QStringList enumListMeters;
    QStringList enumListFeet;
    QStringList enumListFathoms;
    QStringList enumListMps;
    QStringList enumListKn;
    QStringList enumListMiph;

private:
    // The list of the unit at this position of the table (meters, feet, fathoms, m/s, kn, mi/h).
    QStringList* unitList(int index);
    const QStringList* unitList(int index) const;
    void convertEnumListToSourceUnit();

    // Per shown unit, the options last converted and their values in the source unit.
    struct Converted
    {
        QStringList shown;
        QStringList source;
    };
    QHash<QString, Converted> convertedByUnit;
};

#endif // ENUMWITHDIFFERENTUNITSPROPERTYINFO_H
