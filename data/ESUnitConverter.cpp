/*
 * Converts depths, speeds and distances among three units each and formats depths and speeds as
 * text. A general conversion normalises the source index and picks the method for that unit;
 * convertRow() then normalises the target and calls a single conversion function. An index outside
 * the units falls back to the first one, while an unknown unit string throws. Nothing is stored
 * between calls, and the tables depend on the unit enumerators being equal to the positions in
 * them.
 */
#include "data/ESUnitConverter.h"

#include "data/OptionIndex.h"
#include "data/UnitConversion.h"

namespace {
// The settings whose options the unit enumerations are ("m;ft;fm", "kn;m/s;mi/h"); distances have none.
const char* const depthScale = "ScalesDepth";
const char* const speedScale = "ScalesSpeed";
// Distances have no such setting, but withinOptions() takes a name with each index, so they need
// one too.
const char* const distanceScale = "ScalesDistance";
// Also the length of each unit table and of the row in convertRow(). A fourth unit means extending
// those, the literal 3 in enumFromString() and the switches whose default case stands for the
// third unit.
constexpr int unitCount = 3;

const char* const depthUnits[] = {"m", "ft", "fm"};
const char* const speedUnits[] = {"kn", "m/s", "mi/h"};
const char* const distanceUnits[] = {"NM", "km", "mi"};

using Conversion = double (*)(float);

// A unit index is a stored setting: one outside the three units reads as the first (m, kn, NM).
int unitWithinOptions(int unit, const char* scale)
{
    return OptionIndex::withinOptions(unit, unitCount, scale);
}

// One row of a conversion matrix: the source unit is `self`; the other two targets use the given functions.
double convertRow(float value, int to, int self, Conversion to0, Conversion to1, Conversion to2, const char* scale)
{
    // Must come before the comparison with self. From metres, a target of 7 becomes 0, equals self
    // and returns the value unchanged; if 7 were compared first, the lookup would reach the null
    // entry of the metres row. From feet, the same 7 becomes 0 and calls feetToMeters.
    to = unitWithinOptions(to, scale);
    // The entry at self is nullptr, and this return keeps it from being called.
    if (to == self)
        return value;
    const Conversion row[] = {to0, to1, to2};
    return row[to](value);
}

// The match is exact and case-sensitive, so "KN" or "kn " with a trailing space is not found; "fm"
// among the depth units gives 2.
int enumFromString(const QString& text, const char* const units[3], const char* error)
{
    for (int i = 0; i < 3; ++i) {
        if (text == QLatin1String(units[i]))
            return i;
    }
    // Throws a const char*, not a std::exception, so a caller needs a matching catch. The callers
    // here pass string literals, which remain valid while the stack unwinds.
    throw error;
}

QString unitString(int unit, const char* const units[3], const char* scale)
{
    return QString::fromLatin1(units[unitWithinOptions(unit, scale)]);
}
} // namespace

int ESUnitConverter::depthUnitWithinOptions(int unit)
{
    return unitWithinOptions(unit, depthScale);
}

double ESUnitConverter::convertDepth(float value, int from, int to)
{
    // The normalised unit is 0, 1 or 2, so the default case is reached for fathoms only.
    switch (unitWithinOptions(from, depthScale)) {
    case Depth_m: return convertDepthFromMeters(value, to);
    case Depth_ft: return convertDepthFromFeet(value, to);
    default: return convertDepthFromFathoms(value, to);
    }
}

double ESUnitConverter::convertDepthFromMeters(float value, int to)
{
    return convertRow(value, to, Depth_m, nullptr, metersToFeet, metersToFathoms, depthScale);
}

double ESUnitConverter::convertDepthFromFeet(float value, int to)
{
    return convertRow(value, to, Depth_ft, feetToMeters, nullptr, feetToFathoms, depthScale);
}

double ESUnitConverter::convertDepthFromFathoms(float value, int to)
{
    return convertRow(value, to, Depth_fm, fathomsToMeters, fathomsToFeet, nullptr, depthScale);
}

double ESUnitConverter::convertSpeed(float value, int from, int to)
{
    switch (unitWithinOptions(from, speedScale)) {
    case Speed_kn: return convertSpeedFromKnots(value, to);
    case Speed_ms: return convertSpeedFromMetersPerSecond(value, to);
    default: return convertSpeedFromMilesPerHour(value, to);
    }
}

double ESUnitConverter::convertSpeedFromKnots(float value, int to)
{
    return convertRow(value, to, Speed_kn, nullptr, knotsToMetersPerSecond, knotsToMilesPerHour, speedScale);
}

double ESUnitConverter::convertSpeedFromMetersPerSecond(float value, int to)
{
    return convertRow(value, to, Speed_ms, metersPerSecondToKnots, nullptr, metersPerSecondToMilesPerHour, speedScale);
}

double ESUnitConverter::convertSpeedFromMilesPerHour(float value, int to)
{
    return convertRow(value, to, Speed_mih, milesPerHourToKnots, milesPerHourToMetersPerSecond, nullptr, speedScale);
}

// Follows the same two steps as depth and speed; an unknown source or target index counts as
// nautical miles.
double ESUnitConverter::convertDistance(float value, int from, int to)
{
    switch (unitWithinOptions(from, distanceScale)) {
    case Distance_NM: return convertDistanceFromNauticalMiles(value, to);
    case Distance_km: return convertDistanceFromKilometers(value, to);
    default: return convertDistanceFromMiles(value, to);
    }
}

double ESUnitConverter::convertDistanceFromNauticalMiles(float value, int to)
{
    return convertRow(value, to, Distance_NM, nullptr, nauticalMilesToKilometers, nauticalMilesToMiles, distanceScale);
}

double ESUnitConverter::convertDistanceFromKilometers(float value, int to)
{
    return convertRow(value, to, Distance_km, kilometersToNauticalMiles, nullptr, kilometersToMiles, distanceScale);
}

double ESUnitConverter::convertDistanceFromMiles(float value, int to)
{
    return convertRow(value, to, Distance_mi, milesToNauticalMiles, milesToKilometers, nullptr, distanceScale);
}

QString ESUnitConverter::depthUnitString(int unit) { return unitString(unit, depthUnits, depthScale); }
QString ESUnitConverter::speedUnitString(int unit) { return unitString(unit, speedUnits, speedScale); }
QString ESUnitConverter::distanceUnitString(int unit) { return unitString(unit, distanceUnits, distanceScale); }

int ESUnitConverter::depthEnumFromString(const QString& text)
{
    return enumFromString(text, depthUnits, "Invalid unit string passed to ESUnitConverter::depthEnumFromString()!");
}

int ESUnitConverter::speedEnumFromString(const QString& text)
{
    return enumFromString(text, speedUnits, "Invalid unit string passed to ESUnitConverter::speedEnumFromString()!");
}

int ESUnitConverter::distanceEnumFromString(const QString& text)
{
    return enumFromString(text, distanceUnits, "Invalid unit string passed to ESUnitConverter::distanceEnumFromString()!");
}

// Unlike the index version, an unknown unit on either side throws before anything is converted.
double ESUnitConverter::convertDepthByUnitStrings(float value, const QString& from, const QString& to)
{
    return convertDepth(value, depthEnumFromString(from), depthEnumFromString(to));
}

double ESUnitConverter::convertSpeedByUnitStrings(float value, const QString& from, const QString& to)
{
    return convertSpeed(value, speedEnumFromString(from), speedEnumFromString(to));
}

double ESUnitConverter::convertDistanceByUnitStrings(float value, const QString& from, const QString& to)
{
    return convertDistance(value, distanceEnumFromString(from), distanceEnumFromString(to));
}

QString ESUnitConverter::depthToString(float value, int from, int to, int decimals, bool withUnit, const QString& separator)
{
    // The separator is dropped together with the unit. A target outside the options gives m here
    // and metres in convertDepth(), so the number and its unit still agree.
    const QString suffix = withUnit ? separator + depthUnitString(to) : QString();
    // The 'f' format avoids exponents for large or tiny values, and QString::number() writes a
    // decimal point whatever the locale.
    return QString::number(convertDepth(value, from, to), 'f', decimals) + suffix;
}

QString ESUnitConverter::speedToString(float value, int from, int to, int decimals, bool withUnit, const QString& separator)
{
    const QString suffix = withUnit ? separator + speedUnitString(to) : QString();
    return QString::number(convertSpeed(value, from, to), 'f', decimals) + suffix;
}

QString ESUnitConverter::depthFromMetersToString(float value, int to, int decimals, bool withUnit, const QString& separator)
{
    return depthToString(value, Depth_m, to, decimals, withUnit, separator);
}

QString ESUnitConverter::speedFromKnotsToString(float value, int to, int decimals, bool withUnit, const QString& separator)
{
    return speedToString(value, Speed_kn, to, decimals, withUnit, separator);
}
