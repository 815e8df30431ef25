/*
 * Reads three depth lists from the metadata text of a Range property and answers index lookups
 * from them. The constructor fills the lists once and the lookups only read them, so a
 * RangeValueFromEnumCalculator does not change after it is built. Both value lookups pick their
 * list through depthList and check the index against that list's own length. The mapping between
 * range and maximum-range indexes is static and rests on one fixed table instead of the metadata.
 */
#include "data/RangeValueFromEnumCalculator.h"

#include <QDebug>

#include <array>

#include "data/ESUnitConverter.h"
#include "data/EsTransducerSetup.h"
#include "data/SettingMetadataText.h"
#include "data/UnitConversion.h"

namespace {

// Range index of each maximum-range index (200, 400, 500, 1000, 2000, 3000, 4000, 5000 m).
constexpr std::array<int, 8> rangeIndexOfMaxRange = {6, 10, 12, 22, 23, 24, 25, 26};
// Must stay equal to the table's entry at maxRangeIndexOf1000m: the two constants are the
// fallbacks of the two opposite mappings.
constexpr int rangeIndexOf1000m = 22;
constexpr int maxRangeIndexOf1000m = 3;

void reportIndexOutsideList(const char* function, int rangeIndex, int depthUnit)
{
    qDebug().noquote() << QStringLiteral("Range index %1 outside the range enum list of depth unit %2 (RangeValueFromEnumCalculator::%3)!")
                              .arg(rangeIndex)
                              .arg(depthUnit)
                              .arg(QLatin1String(function));
}

} // namespace

RangeValueFromEnumCalculator* RangeValueFromEnumCalculator::instance()
{
    // Built once, on the first call, and not deleted. An exception from the constructor leaves it
    // unset, so the next call tries again.
    static RangeValueFromEnumCalculator* calculator = new RangeValueFromEnumCalculator(EsTransducerSetup::staticMetaObject);
    return calculator;
}

RangeValueFromEnumCalculator::RangeValueFromEnumCalculator(const QMetaObject& rangeSource)
{
    const QString metadata = SettingMetadataText::classInfoText(rangeSource, "Range");
    const std::array<std::pair<const char*, RangeList*>, 3> lists = {
        {{"enumListMeters=", &meters}, {"enumListFeet=", &feet}, {"enumListFathoms=", &fathoms}}};
    for (const auto& [key, list] : lists) {
        QString entries;
        // A missing key leaves its list empty, so every index asked in that unit is then outside
        // it.
        if (!SettingMetadataText::findValue(metadata, QLatin1String(key), &entries))
            continue;
        // Texts and values are filled in the same order, so one index fits both.
        list->texts = entries.split(QLatin1Char(';'));
        for (const QString& text : qAsConst(list->texts)) {
            bool ok = false;
            const float value = text.toFloat(&ok);
            if (!ok) {
                qDebug().noquote() << "Wrong value in range enum list (RangeValueFromEnumCalculator::RangeValueFromEnumCalculator)!";
                throw "Wrong value in range enum list";
            }
            list->values.append(value);
        }
    }
}

const RangeValueFromEnumCalculator::RangeList& RangeValueFromEnumCalculator::depthList(int depthUnit) const
{
    switch (ESUnitConverter::depthUnitWithinOptions(depthUnit)) {
    case 0: return meters;
    case 1: return feet;
    default: return fathoms;
    }
}

const QStringList& RangeValueFromEnumCalculator::rangeTexts(int depthUnit) const
{
    return depthList(depthUnit).texts;
}

// The index comes from the other unit unchecked, so it is checked here before the list is read.
float RangeValueFromEnumCalculator::getRangeValue(int rangeIndex, int depthUnit) const
{
    const QList<float>& list = depthList(depthUnit).values;
    if (rangeIndex < 0 || rangeIndex >= list.size()) {
        reportIndexOutsideList("getRangeValue", rangeIndex, depthUnit);
        return 0.0f;
    }
    return list.at(rangeIndex);
}

double RangeValueFromEnumCalculator::getRangeValueInMeters(int rangeIndex, int depthUnit) const
{
    const QList<float>& list = depthList(depthUnit).values;
    if (rangeIndex < 0 || rangeIndex >= list.size()) {
        reportIndexOutsideList("getRangeValueInMeters", rangeIndex, depthUnit);
        return 0.0;
    }
    // The entry is in the list's own unit, so the conversion must follow the same unit choice as
    // depthList.
    const float value = list.at(rangeIndex);
    switch (ESUnitConverter::depthUnitWithinOptions(depthUnit)) {
    case 0: return double(value);
    case 1: return feetToMeters(value);
    default: return fathomsToMeters(value);
    }
}

// Index 4 gives 23; -1 or 8 lies outside the table and gives 22.
int RangeValueFromEnumCalculator::rangeIndexFromMaxRangeIndex(int maxRangeIndex)
{
    if (maxRangeIndex < 0 || maxRangeIndex >= int(rangeIndexOfMaxRange.size()))
        return rangeIndexOf1000m;
    return rangeIndexOfMaxRange[std::size_t(maxRangeIndex)];
}

// Searches the table backwards: 23 gives 4, while 11 is not in the table and gives 3.
int RangeValueFromEnumCalculator::maxRangeIndexFromRangeIndex(int rangeIndex)
{
    for (std::size_t i = 0; i < rangeIndexOfMaxRange.size(); ++i) {
        if (rangeIndexOfMaxRange[i] == rangeIndex)
            return int(i);
    }
    return maxRangeIndexOf1000m;
}
