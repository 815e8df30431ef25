#ifndef UNITCONVERSION_H
#define UNITCONVERSION_H

#include <cstdint>

// Fixed unit conversions. Every factor is a single-precision constant, so results carry float rounding
// (one foot is 0.30480000376701355 m, not 0.3048 m).

double metersPerSecondToKnots(float x);
double knotsToMetersPerSecond(float x);
double metersPerSecondToKilometersPerHour(float x);
double kilometersPerHourToMetersPerSecond(float x);
double metersPerSecondToMilesPerHour(float x);
double milesPerHourToMetersPerSecond(float x);
double knotsToKilometersPerHour(float x);
double kilometersPerHourToKnots(float x);
double knotsToMilesPerHour(float x);
double milesPerHourToKnots(float x);
double kilometersPerHourToMilesPerHour(float x);
double milesPerHourToKilometersPerHour(float x);
double metersToFeet(float x);
double feetToMeters(float x);
double metersToFathoms(float x);
double fathomsToMeters(float x);
double feetToFathoms(float x);
double fathomsToFeet(float x);
double nauticalMilesToKilometers(float x);
double nauticalMilesToMiles(float x);
double kilometersToNauticalMiles(float x);
double kilometersToMiles(float x);
double milesToNauticalMiles(float x);
double milesToKilometers(float x);

// Scaled integers: the largest float travels as the largest int32 and back. Values beyond the int32
// range saturate; NaN becomes 0.
std::int32_t floatToHundredths(float x);
double hundredthsToFloat(std::int32_t n);
std::int32_t floatToThousandths(float x);
double thousandthsToFloat(std::int32_t n);

float degreesToRadians(float x);
float radiansToDegrees(float x);

#endif // UNITCONVERSION_H
