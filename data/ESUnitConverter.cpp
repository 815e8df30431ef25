#include "data/ESUnitConverter.h"

#include "data/UnitConversion.h"

namespace {
const char* const depthError = "Error in ESUnitConverter: enum of type enum_ScalesDepth not handled in conversion!";
const char* const speedError = "Error in ESUnitConverter: enum of type enum_ScalesSpeed not handled in conversion!";
const char* const distanceError = "Error in ESUnitConverter: enum of type enum_ScalesDistance not handled in conversion!";

const char* const depthUnits[] = {"m", "ft", "fm"};
const char* const speedUnits[] = {"kn", "m/s", "mi/h"};
const char* const distanceUnits[] = {"NM", "km", "mi"};

using Conversion = double (*)(float);

// One row of a conversion matrix: the source unit is `self`; the other two targets use the given functions.
double convertRow(float value, int to, int self, Conversion to0, Conversion to1, Conversion to2, const char* error)
{
    if (to < 0 || to > 2)
        throw error;
    if (to == self)
        return value;
    const Conversion row[] = {to0, to1, to2};
    return row[to](value);
}

int enumFromString(const QString& text, const char* const units[3], const char* error)
{
    for (int i = 0; i < 3; ++i) {
        if (text == QLatin1String(units[i]))
            return i;
    }
    throw error;
}

QString unitString(int unit, const char* const units[3], const char* error)
{
    if (unit < 0 || unit > 2)
        throw error;
    return QString::fromLatin1(units[unit]);
}
} // namespace

double ESUnitConverter::convertDepth(float value, int from, int to)
{
    switch (from) {
    case Depth_m: return convertDepthFromMeters(value, to);
    case Depth_ft: return convertDepthFromFeet(value, to);
    case Depth_fm: return convertDepthFromFathoms(value, to);
    default: throw depthError;
    }
}

double ESUnitConverter::convertDepthFromMeters(float value, int to)
{
    return convertRow(value, to, Depth_m, nullptr, metersToFeet, metersToFathoms, depthError);
}

double ESUnitConverter::convertDepthFromFeet(float value, int to)
{
    return convertRow(value, to, Depth_ft, feetToMeters, nullptr, feetToFathoms, depthError);
}

double ESUnitConverter::convertDepthFromFathoms(float value, int to)
{
    return convertRow(value, to, Depth_fm, fathomsToMeters, fathomsToFeet, nullptr, depthError);
}

double ESUnitConverter::convertSpeed(float value, int from, int to)
{
    switch (from) {
    case Speed_kn: return convertSpeedFromKnots(value, to);
    case Speed_ms: return convertSpeedFromMetersPerSecond(value, to);
    case Speed_mih: return convertSpeedFromMilesPerHour(value, to);
    default: throw speedError;
    }
}

double ESUnitConverter::convertSpeedFromKnots(float value, int to)
{
    return convertRow(value, to, Speed_kn, nullptr, knotsToMetersPerSecond, knotsToMilesPerHour, speedError);
}

double ESUnitConverter::convertSpeedFromMetersPerSecond(float value, int to)
{
    return convertRow(value, to, Speed_ms, metersPerSecondToKnots, nullptr, metersPerSecondToMilesPerHour, speedError);
}

double ESUnitConverter::convertSpeedFromMilesPerHour(float value, int to)
{
    return convertRow(value, to, Speed_mih, milesPerHourToKnots, milesPerHourToMetersPerSecond, nullptr, speedError);
}

double ESUnitConverter::convertDistance(float value, int from, int to)
{
    switch (from) {
    case Distance_NM: return convertDistanceFromNauticalMiles(value, to);
    case Distance_km: return convertDistanceFromKilometers(value, to);
    case Distance_mi: return convertDistanceFromMiles(value, to);
    default: throw distanceError;
    }
}

double ESUnitConverter::convertDistanceFromNauticalMiles(float value, int to)
{
    return convertRow(value, to, Distance_NM, nullptr, nauticalMilesToKilometers, nauticalMilesToMiles, distanceError);
}

double ESUnitConverter::convertDistanceFromKilometers(float value, int to)
{
    return convertRow(value, to, Distance_km, kilometersToNauticalMiles, nullptr, kilometersToMiles, distanceError);
}

double ESUnitConverter::convertDistanceFromMiles(float value, int to)
{
    return convertRow(value, to, Distance_mi, milesToNauticalMiles, milesToKilometers, nullptr, distanceError);
}

QString ESUnitConverter::depthUnitString(int unit) { return unitString(unit, depthUnits, depthError); }
QString ESUnitConverter::speedUnitString(int unit) { return unitString(unit, speedUnits, speedError); }
QString ESUnitConverter::distanceUnitString(int unit) { return unitString(unit, distanceUnits, distanceError); }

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
    const QString suffix = withUnit ? separator + depthUnitString(to) : QString();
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
