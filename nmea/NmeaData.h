/*
 * Holds the latest value of each quantity in one shared object, reached through instance(). Fields
 * arrive by property name, so the names are the routing table: a prefixed name takes a field from
 * one formatter, a bare name takes it from any sentence using that name. A value needs a
 * Q_PROPERTY, a Q_CLASSINFO with the same key and a null-initialised member, which the constructor
 * fills through NmeaMessage::initializeProperties(). Readers go through the public pointers, and
 * signals tell them about received sentences.
 */
#ifndef NMEADATA_H
#define NMEADATA_H

#include <QObject>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"

// Forward declarations are enough for the pointers below; code that uses a child store includes
// its header.
class PtlvDatData;
class PtlvDptData;
class ZdaData;

// The received navigation and sensor values: position, course and speeds, heading, depths, water
// temperature, rate of turn, distances and satellite figures. Handlers copy their sentences' valid fields
// into it by property name ("<formatter>_<field>" before "<field>"); each value lapses 10 s after its last
// renewal. It also owns the stores of the ZDA, proprietary DPT (one per channel) and proprietary DAT
// sentences.
class NmeaData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* UtcOfPosition MEMBER UtcOfPosition)
    Q_PROPERTY(ValidatedFloatProperty* Latitude MEMBER Latitude)
    Q_PROPERTY(ValidatedStringProperty* NorthOrSouth MEMBER NorthOrSouth)
    Q_PROPERTY(ValidatedFloatProperty* Longitude MEMBER Longitude)
    Q_PROPERTY(ValidatedStringProperty* EastOrWest MEMBER EastOrWest)
    Q_PROPERTY(ValidatedFloatProperty* SpeedOverGroundKnots MEMBER SpeedOverGroundKnots)
    Q_PROPERTY(ValidatedFloatProperty* SpeedOverGroundKmPerH MEMBER SpeedOverGroundKmPerH)
    Q_PROPERTY(ValidatedFloatProperty* CourseOverGroundTrue MEMBER CourseOverGroundTrue)
    Q_PROPERTY(ValidatedFloatProperty* CourseOverGroundMagnetic MEMBER CourseOverGroundMagnetic)
    Q_PROPERTY(ValidatedFloatProperty* THS_HeadingTrue MEMBER THS_HeadingTrue)
    Q_PROPERTY(ValidatedStringProperty* THS_ModeIndicator MEMBER THS_ModeIndicator)
    Q_PROPERTY(ValidatedStringProperty* HDT_HeadingTrueString MEMBER HDT_HeadingTrueString)
    Q_PROPERTY(ValidatedFloatProperty* HDT_HeadingTrue MEMBER HDT_HeadingTrue)
    Q_PROPERTY(ValidatedFloatProperty* LongitudinalWaterSpeed MEMBER LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* TransverseWaterSpeed MEMBER TransverseWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusWaterSpeed MEMBER StatusWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* SternTransverseWaterSpeed MEMBER SternTransverseWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusSternWaterSpeed MEMBER StatusSternWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* VBWX_Vp1LongitudinalWaterSpeed MEMBER VBWX_Vp1LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* VBWX_Vp1StatusWaterSpeed MEMBER VBWX_Vp1StatusWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* LongitudinalGroundSpeed MEMBER LongitudinalGroundSpeed)
    Q_PROPERTY(ValidatedFloatProperty* TransverseGroundSpeed MEMBER TransverseGroundSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusGroundSpeed MEMBER StatusGroundSpeed)
    Q_PROPERTY(ValidatedFloatProperty* SternTransverseGroundSpeed MEMBER SternTransverseGroundSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusSternGroundSpeed MEMBER StatusSternGroundSpeed)
    Q_PROPERTY(ValidatedFloatProperty* IIVBW_TransverseGroundSpeed MEMBER IIVBW_TransverseGroundSpeed)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerFeet MEMBER DepthBlwTransducerFeet)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMeters MEMBER DepthBlwTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerFathoms MEMBER DepthBlwTransducerFathoms)
    Q_PROPERTY(ValidatedFloatProperty* OffsetFromTransducerMeters MEMBER OffsetFromTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* MaximumRangeScale MEMBER MaximumRangeScale)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwSurfaceFeet MEMBER DepthBlwSurfaceFeet)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwSurfaceMeters MEMBER DepthBlwSurfaceMeters)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwSurfaceFathoms MEMBER DepthBlwSurfaceFathoms)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwKeelFeet MEMBER DepthBlwKeelFeet)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwKeelMeters MEMBER DepthBlwKeelMeters)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwKeelFathoms MEMBER DepthBlwKeelFathoms)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMetersFromLOG MEMBER DepthBlwTransducerMetersFromLOG)
    Q_PROPERTY(ValidatedFloatProperty* MTW_WaterTemperature MEMBER MTW_WaterTemperature)
    Q_PROPERTY(ValidatedFloatProperty* MTWF_WaterTemperature MEMBER MTWF_WaterTemperature)
    Q_PROPERTY(ValidatedFloatProperty* ROT MEMBER ROT)
    Q_PROPERTY(ValidatedFloatProperty* VLW_TotalCumulativeWaterDistance MEMBER VLW_TotalCumulativeWaterDistance)
    Q_PROPERTY(ValidatedStringProperty* VLW_TotalCumulativeWaterDistanceString MEMBER VLW_TotalCumulativeWaterDistanceString)
    Q_PROPERTY(ValidatedFloatProperty* VLW_WaterDistanceSinceReset MEMBER VLW_WaterDistanceSinceReset)
    Q_PROPERTY(ValidatedStringProperty* VLW_WaterDistanceSinceResetString MEMBER VLW_WaterDistanceSinceResetString)
    Q_PROPERTY(ValidatedFloatProperty* VLW_TotalCumulativeGroundDistance MEMBER VLW_TotalCumulativeGroundDistance)
    Q_PROPERTY(ValidatedStringProperty* VLW_TotalCumulativeGroundDistanceString MEMBER VLW_TotalCumulativeGroundDistanceString)
    Q_PROPERTY(ValidatedFloatProperty* VLW_GroundDistanceSinceReset MEMBER VLW_GroundDistanceSinceReset)
    Q_PROPERTY(ValidatedStringProperty* VLW_GroundDistanceSinceResetString MEMBER VLW_GroundDistanceSinceResetString)
    Q_PROPERTY(ValidatedFloatProperty* GSA_PDOP MEMBER GSA_PDOP)
    Q_PROPERTY(ValidatedFloatProperty* GSA_HDOP MEMBER GSA_HDOP)
    Q_PROPERTY(ValidatedFloatProperty* GSA_VDOP MEMBER GSA_VDOP)
    Q_PROPERTY(ValidatedFloatProperty* GST_RMS MEMBER GST_RMS)
    Q_PROPERTY(ValidatedIntProperty* NumberOfSatellitesInUse MEMBER NumberOfSatellitesInUse)
    Q_PROPERTY(ValidatedFloatProperty* HorizontalDilutionOfPrecision MEMBER HorizontalDilutionOfPrecision)

    Q_CLASSINFO("UtcOfPosition", "type=float")
    Q_CLASSINFO("Latitude", "type=float")
    Q_CLASSINFO("NorthOrSouth", "type=string")
    Q_CLASSINFO("Longitude", "type=float")
    Q_CLASSINFO("EastOrWest", "type=string")
    Q_CLASSINFO("SpeedOverGroundKnots", "type=float")
    Q_CLASSINFO("SpeedOverGroundKmPerH", "type=float")
    Q_CLASSINFO("CourseOverGroundTrue", "type=float")
    Q_CLASSINFO("CourseOverGroundMagnetic", "type=float")
    Q_CLASSINFO("THS_HeadingTrue", "type=float")
    Q_CLASSINFO("THS_ModeIndicator", "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("HDT_HeadingTrueString", "type=string validator=T{1,1} fixedLength=1")
    Q_CLASSINFO("HDT_HeadingTrue", "type=float")
    Q_CLASSINFO("LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("TransverseWaterSpeed", "type=float")
    Q_CLASSINFO("StatusWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("SternTransverseWaterSpeed", "type=float")
    Q_CLASSINFO("StatusSternWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("VBWX_Vp1LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("VBWX_Vp1StatusWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("LongitudinalGroundSpeed", "type=float")
    Q_CLASSINFO("TransverseGroundSpeed", "type=float")
    Q_CLASSINFO("StatusGroundSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("SternTransverseGroundSpeed", "type=float")
    Q_CLASSINFO("StatusSternGroundSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("IIVBW_TransverseGroundSpeed", "type=float")
    Q_CLASSINFO("DepthBlwTransducerFeet", "type=float")
    Q_CLASSINFO("DepthBlwTransducerMeters", "type=float")
    Q_CLASSINFO("DepthBlwTransducerFathoms", "type=float")
    Q_CLASSINFO("OffsetFromTransducerMeters", "type=float")
    Q_CLASSINFO("MaximumRangeScale", "type=float")
    Q_CLASSINFO("DepthBlwSurfaceFeet", "type=float")
    Q_CLASSINFO("DepthBlwSurfaceMeters", "type=float")
    Q_CLASSINFO("DepthBlwSurfaceFathoms", "type=float")
    Q_CLASSINFO("DepthBlwKeelFeet", "type=float")
    Q_CLASSINFO("DepthBlwKeelMeters", "type=float")
    Q_CLASSINFO("DepthBlwKeelFathoms", "type=float")
    Q_CLASSINFO("DepthBlwTransducerMetersFromLOG", "type=float")
    Q_CLASSINFO("MTW_WaterTemperature", "type=float")
    Q_CLASSINFO("MTWF_WaterTemperature", "type=float")
    Q_CLASSINFO("ROT", "type=float")
    Q_CLASSINFO("VLW_TotalCumulativeWaterDistance", "type=float")
    Q_CLASSINFO("VLW_TotalCumulativeWaterDistanceString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("VLW_WaterDistanceSinceReset", "type=float")
    Q_CLASSINFO("VLW_WaterDistanceSinceResetString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("VLW_TotalCumulativeGroundDistance", "type=float")
    Q_CLASSINFO("VLW_TotalCumulativeGroundDistanceString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("VLW_GroundDistanceSinceReset", "type=float")
    Q_CLASSINFO("VLW_GroundDistanceSinceResetString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("GSA_PDOP", "type=float")
    Q_CLASSINFO("GSA_HDOP", "type=float")
    Q_CLASSINFO("GSA_VDOP", "type=float")
    Q_CLASSINFO("GST_RMS", "type=float")
    Q_CLASSINFO("NumberOfSatellitesInUse", "type=int validator=0;12")
    Q_CLASSINFO("HorizontalDilutionOfPrecision", "type=float")

public:
    // The first call builds the store together with its child stores. Callers share that object
    // and must not delete it.
    static NmeaData* instance();
    // Registers the four value pointer types with the meta-type system (once).
    static void registerMetaTypes();

    // Not null once instance() has returned, because the constructor creates it unconditionally.
    ZdaData* getZdaData() const { return zdaData; }
    // Channel 1 for 1, channel 2 for any other number.
    PtlvDptData* getPtlvDptData(int channel) const;
    // Null on units that do not take the proprietary DAT sentence.
    PtlvDatData* getPtlvDatData() const { return ptlvDatData; }

    // Signed decimal degrees from Latitude (ddmm.mmmm) and NorthOrSouth ("N" is north, anything else
    // south); validity is not looked at.
    double getLatitudeDegrees() const;
    // The same from Longitude (dddmm.mmmm) and EastOrWest ("E" is east).
    double getLongitudeDegrees() const;

    // Like the pointers that follow, it is null until the constructor fills it through its
    // property. No other code in the class assigns it, so a member added without a Q_PROPERTY
    // would stay null. Change the value through the object and leave the pointer itself alone.
    ValidatedFloatProperty* UtcOfPosition = nullptr;
    // Kept in the packed form of the sentence, without sign: 4807.038 is 48 degrees 7.038 minutes,
    // not 4807 degrees.
    ValidatedFloatProperty* Latitude = nullptr;
    // Needed to give Latitude its sign. No pattern is declared, and an empty text counts as south
    // in getLatitudeDegrees().
    ValidatedStringProperty* NorthOrSouth = nullptr;
    // Packed with up to three degree digits: 1131.0 is 11 degrees 31 minutes, about 11.5167 in
    // decimal degrees.
    ValidatedFloatProperty* Longitude = nullptr;
    // Has to be read together with Longitude, because the number alone does not tell east from
    // west.
    ValidatedStringProperty* EastOrWest = nullptr;
    // Stored beside the km/h value, with no conversion between them. Each lapses by itself, so one
    // can be valid while the other is not.
    ValidatedFloatProperty* SpeedOverGroundKnots = nullptr;
    ValidatedFloatProperty* SpeedOverGroundKmPerH = nullptr;
    // True and magnetic course are separate values; neither is computed from the other here.
    ValidatedFloatProperty* CourseOverGroundTrue = nullptr;
    ValidatedFloatProperty* CourseOverGroundMagnetic = nullptr;
    // The prefix keeps the two sources of true heading apart. A THS sentence's HeadingTrue looks
    // for THS_HeadingTrue first and lands here, while one from HDT goes to HDT_HeadingTrue.
    ValidatedFloatProperty* THS_HeadingTrue = nullptr;
    // Carries the same rules as the field in MsgThs, including default V.
    ValidatedStringProperty* THS_ModeIndicator = nullptr;
    // The letter T and not a heading. Unlike the mode above, it has no declared default.
    ValidatedStringProperty* HDT_HeadingTrueString = nullptr;
    ValidatedFloatProperty* HDT_HeadingTrue = nullptr;
    // Both VBW and VHW have a field of this name, so whichever was copied last determines the
    // value.
    ValidatedFloatProperty* LongitudinalWaterSpeed = nullptr;
    // VHW has no transverse speed. If only VHW keeps arriving, this value lapses while
    // LongitudinalWaterSpeed stays renewed.
    ValidatedFloatProperty* TransverseWaterSpeed = nullptr;
    // Comes from VBW but not from VHW, so it need not describe the sentence that last set
    // LongitudinalWaterSpeed.
    ValidatedStringProperty* StatusWaterSpeed = nullptr;
    // Has its own status in StatusSternWaterSpeed; StatusWaterSpeed does not cover it.
    ValidatedFloatProperty* SternTransverseWaterSpeed = nullptr;
    ValidatedStringProperty* StatusSternWaterSpeed = nullptr;
    // By the naming rule this takes the field Vp1LongitudinalWaterSpeed of formatter VBWX, leaving
    // LongitudinalWaterSpeed untouched.
    ValidatedFloatProperty* VBWX_Vp1LongitudinalWaterSpeed = nullptr;
    ValidatedStringProperty* VBWX_Vp1StatusWaterSpeed = nullptr;
    // Speed over the ground along the ship. It is separate from SpeedOverGroundKnots, which has a
    // different field name, so the two can disagree.
    ValidatedFloatProperty* LongitudinalGroundSpeed = nullptr;
    ValidatedFloatProperty* TransverseGroundSpeed = nullptr;
    ValidatedStringProperty* StatusGroundSpeed = nullptr;
    // Paired with StatusSternGroundSpeed, in the same way as the stern water speed.
    ValidatedFloatProperty* SternTransverseGroundSpeed = nullptr;
    ValidatedStringProperty* StatusSternGroundSpeed = nullptr;
    // Separate from TransverseGroundSpeed. A MsgVbw has formatter VBW, so its field tries
    // VBW_TransverseGroundSpeed and then the bare name, and never reaches this one.
    ValidatedFloatProperty* IIVBW_TransverseGroundSpeed = nullptr;
    // Depths are held per unit as received: 10 m would be about 32.8 feet or 5.47 fathoms, but
    // nothing here derives one from another.
    ValidatedFloatProperty* DepthBlwTransducerFeet = nullptr;
    ValidatedFloatProperty* DepthBlwTransducerMeters = nullptr;
    ValidatedFloatProperty* DepthBlwTransducerFathoms = nullptr;
    // No range is declared, so the offset may be negative as well as positive.
    ValidatedFloatProperty* OffsetFromTransducerMeters = nullptr;
    ValidatedFloatProperty* MaximumRangeScale = nullptr;
    // Measured from the surface, so it is not interchangeable with the transducer or keel depths.
    ValidatedFloatProperty* DepthBlwSurfaceFeet = nullptr;
    ValidatedFloatProperty* DepthBlwSurfaceMeters = nullptr;
    ValidatedFloatProperty* DepthBlwSurfaceFathoms = nullptr;
    // Held as received; it is not worked out here from the transducer depth and the offset.
    ValidatedFloatProperty* DepthBlwKeelFeet = nullptr;
    ValidatedFloatProperty* DepthBlwKeelMeters = nullptr;
    ValidatedFloatProperty* DepthBlwKeelFathoms = nullptr;
    // A distinct name lets this depth stand beside DepthBlwTransducerMeters without either
    // overwriting the other.
    ValidatedFloatProperty* DepthBlwTransducerMetersFromLOG = nullptr;
    // MTW and MTWF each have a WaterTemperature here; under a single bare name the later sentence
    // would replace the earlier one's value.
    ValidatedFloatProperty* MTW_WaterTemperature = nullptr;
    ValidatedFloatProperty* MTWF_WaterTemperature = nullptr;
    // Negative means a turn to port. The Status field of MsgRot has no counterpart here, so a copy
    // by name leaves it out.
    ValidatedFloatProperty* ROT = nullptr;
    // The VLW values all carry the prefix, so they are filled from that formatter alone.
    ValidatedFloatProperty* VLW_TotalCumulativeWaterDistance = nullptr;
    // A unit letter limited to N. MsgVlw gives its field the default N, while this property
    // declares none.
    ValidatedStringProperty* VLW_TotalCumulativeWaterDistanceString = nullptr;
    ValidatedFloatProperty* VLW_WaterDistanceSinceReset = nullptr;
    ValidatedStringProperty* VLW_WaterDistanceSinceResetString = nullptr;
    ValidatedFloatProperty* VLW_TotalCumulativeGroundDistance = nullptr;
    ValidatedStringProperty* VLW_TotalCumulativeGroundDistanceString = nullptr;
    ValidatedFloatProperty* VLW_GroundDistanceSinceReset = nullptr;
    ValidatedStringProperty* VLW_GroundDistanceSinceResetString = nullptr;
    // The GSA precision figures are prefixed and therefore independent of
    // HorizontalDilutionOfPrecision below.
    ValidatedFloatProperty* GSA_PDOP = nullptr;
    ValidatedFloatProperty* GSA_HDOP = nullptr;
    ValidatedFloatProperty* GSA_VDOP = nullptr;
    ValidatedFloatProperty* GST_RMS = nullptr;
    // The only integer value in this class, with a declared range of 0 to 12; a count of 13 falls
    // outside it.
    ValidatedIntProperty* NumberOfSatellitesInUse = nullptr;
    // A horizontal figure under a bare name, so it can differ from GSA_HDOP at the same moment.
    ValidatedFloatProperty* HorizontalDilutionOfPrecision = nullptr;

signals:
    // This class emits none of its signals itself. Signals are public members, so code that fills
    // the store can emit them on the shared object.
    void vtgReceived(bool is_valid);
    void rotReceived(bool is_valid);
    void thsReceived(bool is_valid);
    void ggaReceived(bool is_valid);
    void vbwReceived(bool is_valid);
    void vbwfReceived(bool is_valid);
    void mtwfReceived(bool is_valid);
    // Passes the new number directly and, unlike the received signals, no validity flag.
    void tripSetSignal(float trip);
    void totalSetSignal(float total);

private:
    // Private, so that instance() remains the sole way to create the store.
    NmeaData();

    // The child stores are created after the properties are filled and receive this object in
    // their constructors.
    ZdaData* zdaData = nullptr;
    PtlvDptData* ptlvDptData1 = nullptr;
    PtlvDptData* ptlvDptData2 = nullptr;
    // Stays null unless extraProduct4 or extraProduct5 is set when the store is built, so callers
    // of getPtlvDatData() have to check it.
    PtlvDatData* ptlvDatData = nullptr;
};

#endif // NMEADATA_H
