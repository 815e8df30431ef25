#ifndef ESUNITCONVERTER_H
#define ESUNITCONVERTER_H

#include <QString>

enum enum_ScalesDepth { Depth_m = 0, Depth_ft = 1, Depth_fm = 2 };
enum enum_ScalesSpeed { Speed_kn = 0, Speed_ms = 1, Speed_mih = 2 };
enum enum_ScalesDistance { Distance_NM = 0, Distance_km = 1, Distance_mi = 2 };

// Converts depths, speeds and distances between the units the operator can choose, by enumeration
// value ("m;ft;fm", "kn;m/s;mi/h", "NM;km;mi") or by unit text, and formats converted values.
// A unit index comes from a stored setting: one outside the three reads as the first (m, kn, NM), with
// one debug line (OptionIndex). A unit text comes from the setting metadata: an unknown one throws.
class ESUnitConverter
{
public:
    // The depth unit a reader takes for a stored ScalesDepth: one outside the three is metres.
    static int depthUnitWithinOptions(int unit);
    static double convertDepth(float value, int from, int to);
    static double convertDepthFromMeters(float value, int to);
    static double convertDepthFromFeet(float value, int to);
    static double convertDepthFromFathoms(float value, int to);

    static double convertSpeed(float value, int from, int to);
    static double convertSpeedFromKnots(float value, int to);
    static double convertSpeedFromMetersPerSecond(float value, int to);
    static double convertSpeedFromMilesPerHour(float value, int to);

    static double convertDistance(float value, int from, int to);
    static double convertDistanceFromNauticalMiles(float value, int to);
    static double convertDistanceFromKilometers(float value, int to);
    static double convertDistanceFromMiles(float value, int to);

    static QString depthUnitString(int unit);
    static QString speedUnitString(int unit);
    static QString distanceUnitString(int unit);

    static int depthEnumFromString(const QString& text);
    static int speedEnumFromString(const QString& text);
    static int distanceEnumFromString(const QString& text);

    static double convertDepthByUnitStrings(float value, const QString& from, const QString& to);
    static double convertSpeedByUnitStrings(float value, const QString& from, const QString& to);
    static double convertDistanceByUnitStrings(float value, const QString& from, const QString& to);

    static QString depthToString(float value, int from, int to, int decimals, bool withUnit, const QString& separator);
    static QString speedToString(float value, int from, int to, int decimals, bool withUnit, const QString& separator);
    static QString depthFromMetersToString(float value, int to, int decimals, bool withUnit, const QString& separator);
    static QString speedFromKnotsToString(float value, int to, int decimals, bool withUnit, const QString& separator);
};

#endif // ESUNITCONVERTER_H
