/*
 * Converts speeds, lengths, angles and scaled integers with stateless functions that share one set
 * of constants. Conversions between knots, km/h and mph pass through metres per second; lengths
 * use a direct factor or go through metres. The scaled-integer functions rest on two helpers,
 * which pair the largest int32 with FLT_MAX.
 */
#include "data/UnitConversion.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {
// Single-precision factors, evaluated in double precision.
const double secondsPerHour = double(3600.0f);
const double metersPerNauticalMile = double(1852.0f);
const double metersPerKilometer = double(1000.0);
const double metersPerMile = double(1609.344f);
const double metersPerFoot = double(0.3048f);
const double metersPerFathom = double(1.8288f);
const double kilometersPerNauticalMile = double(1.852f);
const double milesPerNauticalMile = double(1.15078f);
const double kilometersPerMile = double(1.609344f);
const double halfTurnDegrees = double(180.0f);
const double pi = 3.141592653589793;

// Truncates toward zero instead of rounding: 1.239 in hundredths gives 123, and -1.239 gives -123.
std::int32_t toScaled(float x, float scale)
{
    if (x == FLT_MAX)
        return std::numeric_limits<std::int32_t>::max();
    // NaN fails both range comparisons below and would reach the integer cast, whose result is
    // then undefined.
    if (std::isnan(x))
        return 0;
    // The float product decides the last digit: 0.29f is slightly below 0.29, yet times 100 it
    // rounds to 29. In double precision it would stay below 29 and truncate to 28.
    const float product = x * scale; // single precision, as the factor
    const double scaled = std::trunc(double(product));
    // Both limits are tested before the cast, because casting a double outside the int32 range is
    // undefined.
    if (scaled >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (scaled <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

double fromScaled(std::int32_t n, double scale)
{
    // A saturated value comes back as FLT_MAX too: 30000000 in hundredths exceeds int32, is stored
    // as the maximum and loses its number. The minimum has no such meaning and is simply divided.
    if (n == std::numeric_limits<std::int32_t>::max())
        return FLT_MAX;
    return n / scale;
}
} // namespace

double metersPerSecondToKnots(float x) { return secondsPerHour * x / metersPerNauticalMile; }
double knotsToMetersPerSecond(float x) { return x / secondsPerHour * metersPerNauticalMile; }
double metersPerSecondToKilometersPerHour(float x) { return secondsPerHour * x / metersPerKilometer; }
double kilometersPerHourToMetersPerSecond(float x) { return x / secondsPerHour * metersPerKilometer; }
double metersPerSecondToMilesPerHour(float x) { return secondsPerHour * x / metersPerMile; }
double milesPerHourToMetersPerSecond(float x) { return x / secondsPerHour * metersPerMile; }
// The bracket gives metres per second, the outer part km/h: 10 knots become about 5.144 m/s, then
// 18.52 km/h.
double knotsToKilometersPerHour(float x) { return secondsPerHour * (x / secondsPerHour * metersPerNauticalMile) / metersPerKilometer; }
double kilometersPerHourToKnots(float x) { return secondsPerHour * (x / secondsPerHour * metersPerKilometer) / metersPerNauticalMile; }
double knotsToMilesPerHour(float x) { return secondsPerHour * (x / secondsPerHour * metersPerNauticalMile) / metersPerMile; }
double milesPerHourToKnots(float x) { return secondsPerHour * (x / secondsPerHour * metersPerMile) / metersPerNauticalMile; }
double kilometersPerHourToMilesPerHour(float x) { return secondsPerHour * (x / secondsPerHour * metersPerKilometer) / metersPerMile; }
double milesPerHourToKilometersPerHour(float x) { return secondsPerHour * (x / secondsPerHour * metersPerMile) / metersPerKilometer; }
double metersToFeet(float x) { return x / metersPerFoot; }
double feetToMeters(float x) { return metersPerFoot * x; }
double metersToFathoms(float x) { return x / metersPerFathom; }
double fathomsToMeters(float x) { return metersPerFathom * x; }
double feetToFathoms(float x) { return metersPerFoot * x / metersPerFathom; }
double fathomsToFeet(float x) { return metersPerFathom * x / metersPerFoot; }
double nauticalMilesToKilometers(float x) { return kilometersPerNauticalMile * x; }
double nauticalMilesToMiles(float x) { return milesPerNauticalMile * x; }
double kilometersToNauticalMiles(float x) { return x / kilometersPerNauticalMile; }
double kilometersToMiles(float x) { return x / kilometersPerMile; }
double milesToNauticalMiles(float x) { return x / milesPerNauticalMile; }
double milesToKilometers(float x) { return kilometersPerMile * x; }

std::int32_t floatToHundredths(float x) { return toScaled(x, 100.0f); }
double hundredthsToFloat(std::int32_t n) { return fromScaled(n, 100.0); }
std::int32_t floatToThousandths(float x) { return toScaled(x, 1000.0f); }
double thousandthsToFloat(std::int32_t n) { return fromScaled(n, 1000.0); }

// Computed in double and rounded to float once, at the end.
float degreesToRadians(float x) { return float(pi * x / halfTurnDegrees); }
float radiansToDegrees(float x) { return float(halfTurnDegrees * x / pi); }
