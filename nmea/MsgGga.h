/*
 * Declares the layout of a GGA fix as Qt metadata plus public members. A field appears three times
 * under one name: a Q_PROPERTY of pointer type, a Q_CLASSINFO string with its type and any width,
 * range or default, and the NmeaField member behind the property. Q_CLASSINFO keys are plain
 * strings that the compiler does not check against the members, so a rename has to change all
 * three places. The declarations follow the order of the fields in the sentence.
 */
#ifndef MSGGGA_H
#define MSGGGA_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Position fix: UTC of position, latitude, longitude, quality, satellites in use, HDOP, antenna altitude,
// geoidal separation, age of differential data and reference station.
// $--GGA,hhmmss.ss,llll.ll,a,yyyyy.yy,a,x,xx,x.x,x.x,M,x.x,M,x.x,xxxx*hh<CR><LF>
class MsgGga : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* UtcOfPosition MEMBER UtcOfPosition)
    Q_PROPERTY(ValidatedFloatProperty* Latitude MEMBER Latitude)
    Q_PROPERTY(ValidatedStringProperty* NorthOrSouth MEMBER NorthOrSouth)
    Q_PROPERTY(ValidatedFloatProperty* Longitude MEMBER Longitude)
    Q_PROPERTY(ValidatedStringProperty* EastOrWest MEMBER EastOrWest)
    Q_PROPERTY(ValidatedIntProperty* GpsQualityIndicator MEMBER GpsQualityIndicator)
    Q_PROPERTY(ValidatedIntProperty* NumberOfSatellitesInUse MEMBER NumberOfSatellitesInUse)
    Q_PROPERTY(ValidatedFloatProperty* HorizontalDilutionOfPrecision MEMBER HorizontalDilutionOfPrecision)
    Q_PROPERTY(ValidatedFloatProperty* AntennaAltitude MEMBER AntennaAltitude)
    Q_PROPERTY(ValidatedStringProperty* UnitsOfAntennaAltitude MEMBER UnitsOfAntennaAltitude)
    Q_PROPERTY(ValidatedFloatProperty* GeoidalSeparation MEMBER GeoidalSeparation)
    Q_PROPERTY(ValidatedStringProperty* UnitsOfGeoidalSeparation MEMBER UnitsOfGeoidalSeparation)
    Q_PROPERTY(ValidatedFloatProperty* AgeOfDifferentialGpsData MEMBER AgeOfDifferentialGpsData)
    Q_PROPERTY(ValidatedIntProperty* DifferentialReferenceStationId MEMBER DifferentialReferenceStationId)
    Q_CLASSINFO("UtcOfPosition", "type=float fixedDigitsBeforePoint=6")
    Q_CLASSINFO("Latitude", "type=float fixedDigitsBeforePoint=4")
    Q_CLASSINFO("NorthOrSouth", "type=string validator=[NS]{1,1} fixedLength=1")
    Q_CLASSINFO("Longitude", "type=float fixedDigitsBeforePoint=5")
    Q_CLASSINFO("EastOrWest", "type=string validator=[EW]{1,1} fixedLength=1")
    Q_CLASSINFO("GpsQualityIndicator", "type=int canBeNullField=false fixedLength=1 validator=0;8 defaultValue=0")
    Q_CLASSINFO("NumberOfSatellitesInUse", "type=int fixedLength=2 validator=0;12")
    Q_CLASSINFO("HorizontalDilutionOfPrecision", "type=float")
    Q_CLASSINFO("AntennaAltitude", "type=float")
    Q_CLASSINFO("UnitsOfAntennaAltitude", "type=string fixedLength=1 validator=M{1,1}")
    Q_CLASSINFO("GeoidalSeparation", "type=float")
    Q_CLASSINFO("UnitsOfGeoidalSeparation", "type=string fixedLength=1 validator=M{1,1}")
    Q_CLASSINFO("AgeOfDifferentialGpsData", "type=float")
    Q_CLASSINFO("DifferentialReferenceStationId", "type=int fixedLength=4 validator=0;1023")
public:
    // The talker is the address prefix: GP gives GPGGA.
    explicit MsgGga(const QString& talker);

    // Clock time packed as hhmmss.ss, not a count of seconds: 123519.00 is 12:35:19. The six fixed
    // digits matter early in the day, when 001530.00 is just the number 1530.
    NmeaField<ValidatedFloatProperty> UtcOfPosition;
    // Degrees and minutes packed as ddmm.mm: 4830.00 is 48 degrees 30 minutes, or 48.5 degrees.
    // The hemisphere is in NorthOrSouth, not in a sign.
    NmeaField<ValidatedFloatProperty> Latitude;
    NmeaField<ValidatedStringProperty> NorthOrSouth;
    // Longitude has three degree digits against two for latitude, hence five before the point:
    // 01115.00 is 11 degrees 15 minutes, or 11.25 degrees.
    NmeaField<ValidatedFloatProperty> Longitude;
    NmeaField<ValidatedStringProperty> EastOrWest;
    // Declared as never empty, with default 0, which in NMEA 0183 means that there is no fix.
    NmeaField<ValidatedIntProperty> GpsQualityIndicator;
    // Two digits from 0 to 12, so seven satellites are written 07.
    NmeaField<ValidatedIntProperty> NumberOfSatellitesInUse;
    NmeaField<ValidatedFloatProperty> HorizontalDilutionOfPrecision;
    NmeaField<ValidatedFloatProperty> AntennaAltitude;
    NmeaField<ValidatedStringProperty> UnitsOfAntennaAltitude;
    // Height of the geoid over the WGS-84 ellipsoid, negative where it lies below. Added to
    // AntennaAltitude it gives the height over the ellipsoid: 25.0 + 40.5 = 65.5 m.
    NmeaField<ValidatedFloatProperty> GeoidalSeparation;
    NmeaField<ValidatedStringProperty> UnitsOfGeoidalSeparation;
    NmeaField<ValidatedFloatProperty> AgeOfDifferentialGpsData;
    // Four digits from 0 to 1023, so station 120 is written 0120.
    NmeaField<ValidatedIntProperty> DifferentialReferenceStationId;
};

#endif // MSGGGA_H
