/*
 * Holds one shared set of validated values that sentence output looks up by name. Each value is
 * declared three times: a Q_PROPERTY that exposes the pointer, a Q_CLASSINFO that gives its type
 * and limits as text, and a public pointer member. The three must use the same spelling: a wrong
 * MEMBER name fails to compile, but a wrong class info key does not and leaves the value without
 * its description. instance() creates the store, whose constructor hands it to
 * NmeaMessage::initializeProperties().
 */
#ifndef NMEAOUTPUTDATA_H
#define NMEAOUTPUTDATA_H

#include <QObject>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"

// The values that the heading, speed, rate-of-turn, distance and temperature sentences are sent from,
// read by property name. Nothing writes them yet: the one-letter status values start as "V", valid for
// the first validity period; all others stay invalid.
class NmeaOutputData : public QObject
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
    Q_PROPERTY(ValidatedStringProperty* THS_ModeIndicator MEMBER THS_ModeIndicator)
    Q_PROPERTY(ValidatedStringProperty* HeadingTrueString MEMBER HeadingTrueString)
    Q_PROPERTY(ValidatedFloatProperty* HeadingTrue MEMBER HeadingTrue)
    Q_PROPERTY(ValidatedFloatProperty* LongitudinalWaterSpeed MEMBER LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* TransverseWaterSpeed MEMBER TransverseWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusWaterSpeed MEMBER StatusWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* SternTransverseWaterSpeed MEMBER SternTransverseWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusSternWaterSpeed MEMBER StatusSternWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* Vp1LongitudinalWaterSpeed MEMBER Vp1LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* Vp1StatusWaterSpeed MEMBER Vp1StatusWaterSpeed)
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
    Q_PROPERTY(ValidatedIntProperty* BottomEchoStrength MEMBER BottomEchoStrength)
    Q_PROPERTY(ValidatedIntProperty* TransducerFrequency MEMBER TransducerFrequency)
    Q_PROPERTY(ValidatedStringProperty* TransducerPosition MEMBER TransducerPosition)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMetersFromLOG MEMBER DepthBlwTransducerMetersFromLOG)
    Q_PROPERTY(ValidatedFloatProperty* ROT MEMBER ROT)
    Q_PROPERTY(ValidatedFloatProperty* TotalCumulativeWaterDistance MEMBER TotalCumulativeWaterDistance)
    Q_PROPERTY(ValidatedStringProperty* TotalCumulativeWaterDistanceString MEMBER TotalCumulativeWaterDistanceString)
    Q_PROPERTY(ValidatedFloatProperty* WaterDistanceSinceReset MEMBER WaterDistanceSinceReset)
    Q_PROPERTY(ValidatedStringProperty* WaterDistanceSinceResetString MEMBER WaterDistanceSinceResetString)
    Q_PROPERTY(ValidatedFloatProperty* TotalCumulativeGroundDistance MEMBER TotalCumulativeGroundDistance)
    Q_PROPERTY(ValidatedStringProperty* TotalCumulativeGroundDistanceString MEMBER TotalCumulativeGroundDistanceString)
    Q_PROPERTY(ValidatedFloatProperty* GroundDistanceSinceReset MEMBER GroundDistanceSinceReset)
    Q_PROPERTY(ValidatedStringProperty* GroundDistanceSinceResetString MEMBER GroundDistanceSinceResetString)
    Q_PROPERTY(ValidatedFloatProperty* WaterTemperature MEMBER WaterTemperature)

    Q_CLASSINFO("UtcOfPosition", "type=float")
    Q_CLASSINFO("Latitude", "type=float")
    Q_CLASSINFO("NorthOrSouth", "type=string")
    Q_CLASSINFO("Longitude", "type=float")
    Q_CLASSINFO("EastOrWest", "type=string")
    Q_CLASSINFO("SpeedOverGroundKnots", "type=float")
    Q_CLASSINFO("SpeedOverGroundKmPerH", "type=float")
    Q_CLASSINFO("CourseOverGroundTrue", "type=float")
    Q_CLASSINFO("CourseOverGroundMagnetic", "type=float")
    Q_CLASSINFO("THS_ModeIndicator", "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("HeadingTrueString", "type=string validator=T{1,1} fixedLength=1")
    Q_CLASSINFO("HeadingTrue", "type=float")
    Q_CLASSINFO("LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("TransverseWaterSpeed", "type=float")
    Q_CLASSINFO("StatusWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("SternTransverseWaterSpeed", "type=float")
    Q_CLASSINFO("StatusSternWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("Vp1LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("Vp1StatusWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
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
    Q_CLASSINFO("BottomEchoStrength", "type=int")
    Q_CLASSINFO("TransducerFrequency", "type=int")
    Q_CLASSINFO("TransducerPosition", "type=string")
    Q_CLASSINFO("DepthBlwTransducerMetersFromLOG", "type=float")
    Q_CLASSINFO("ROT", "type=float")
    Q_CLASSINFO("TotalCumulativeWaterDistance", "type=float")
    Q_CLASSINFO("TotalCumulativeWaterDistanceString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("WaterDistanceSinceReset", "type=float")
    Q_CLASSINFO("WaterDistanceSinceResetString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("TotalCumulativeGroundDistance", "type=float")
    Q_CLASSINFO("TotalCumulativeGroundDistanceString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("GroundDistanceSinceReset", "type=float")
    Q_CLASSINFO("GroundDistanceSinceResetString", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("WaterTemperature", "type=float")

public:
    // The store is built on the first call, and later calls return the same pointer. Callers share
    // it and must not delete it, since the next call would then return a dangling pointer.
    static NmeaOutputData* instance();

    // Like the other pointers here, this one starts as null, and the object goes through
    // initializeProperties() before instance() first returns it. As public members the pointers
    // can be overwritten from outside; change the value inside the property object instead, so
    // that others holding the pointer keep seeing it.
    ValidatedFloatProperty* UtcOfPosition = nullptr;
    // The hemisphere letter is kept apart in NorthOrSouth, so both must be updated together to
    // describe one position. Longitude and EastOrWest pair up in the same way.
    ValidatedFloatProperty* Latitude = nullptr;
    // The class info gives only the string type, with no validator, fixed length or default, so
    // unlike the status letters this one is neither restricted nor preset by its description.
    ValidatedStringProperty* NorthOrSouth = nullptr;
    ValidatedFloatProperty* Longitude = nullptr;
    ValidatedStringProperty* EastOrWest = nullptr;
    // Knots and kilometres per hour are two independent values, and this class converts neither
    // into the other. A writer has to set both to matching numbers: 10 knots go with 18.52 km/h.
    ValidatedFloatProperty* SpeedOverGroundKnots = nullptr;
    ValidatedFloatProperty* SpeedOverGroundKmPerH = nullptr;
    // The true and the magnetic course are stored side by side and neither is derived here, so
    // updating one leaves the other at its old value.
    ValidatedFloatProperty* CourseOverGroundTrue = nullptr;
    ValidatedFloatProperty* CourseOverGroundMagnetic = nullptr;
    // Takes exactly one letter out of A, E, M, S and V, and canBeNullField=false marks it as a
    // field that may not be null. The default V is an ordinary text value: the property can count
    // as valid while its text is V, so the two notions of validity must not be mixed up.
    ValidatedStringProperty* THS_ModeIndicator = nullptr;
    // The validator admits the letter T and nothing else. No default is given, so the letter is
    // not preset and has to be written along with HeadingTrue.
    ValidatedStringProperty* HeadingTrueString = nullptr;
    ValidatedFloatProperty* HeadingTrue = nullptr;
    ValidatedFloatProperty* LongitudinalWaterSpeed = nullptr;
    ValidatedFloatProperty* TransverseWaterSpeed = nullptr;
    // The pattern [AV]{1,1} allows one letter, A or V; "AV", a lower-case "a" and an empty text do
    // not match. The four other status letters of the speed values carry the same description, so
    // a change to one should be weighed for the rest.
    ValidatedStringProperty* StatusWaterSpeed = nullptr;
    ValidatedFloatProperty* SternTransverseWaterSpeed = nullptr;
    // The stern speed has a status letter of its own, so it can be marked V while StatusWaterSpeed
    // stays at A.
    ValidatedStringProperty* StatusSternWaterSpeed = nullptr;
    // Kept apart from LongitudinalWaterSpeed and paired with Vp1StatusWaterSpeed, so a write to
    // one longitudinal speed does not reach the other.
    ValidatedFloatProperty* Vp1LongitudinalWaterSpeed = nullptr;
    ValidatedStringProperty* Vp1StatusWaterSpeed = nullptr;
    ValidatedFloatProperty* LongitudinalGroundSpeed = nullptr;
    ValidatedFloatProperty* TransverseGroundSpeed = nullptr;
    ValidatedStringProperty* StatusGroundSpeed = nullptr;
    ValidatedFloatProperty* SternTransverseGroundSpeed = nullptr;
    ValidatedStringProperty* StatusSternGroundSpeed = nullptr;
    // A second transverse ground speed beside TransverseGroundSpeed. They are separate properties,
    // so code that looks up one name never sees a value written only under the other.
    ValidatedFloatProperty* IIVBW_TransverseGroundSpeed = nullptr;
    // The same depth is held in three units without any conversion in this class, so a writer must
    // set all three: 10 metres go with about 32.8 feet and 5.47 fathoms. The surface and keel
    // depths below follow the same scheme.
    ValidatedFloatProperty* DepthBlwTransducerFeet = nullptr;
    ValidatedFloatProperty* DepthBlwTransducerMeters = nullptr;
    ValidatedFloatProperty* DepthBlwTransducerFathoms = nullptr;
    ValidatedFloatProperty* OffsetFromTransducerMeters = nullptr;
    ValidatedFloatProperty* MaximumRangeScale = nullptr;
    ValidatedFloatProperty* DepthBlwSurfaceFeet = nullptr;
    ValidatedFloatProperty* DepthBlwSurfaceMeters = nullptr;
    ValidatedFloatProperty* DepthBlwSurfaceFathoms = nullptr;
    ValidatedFloatProperty* DepthBlwKeelFeet = nullptr;
    ValidatedFloatProperty* DepthBlwKeelMeters = nullptr;
    ValidatedFloatProperty* DepthBlwKeelFathoms = nullptr;
    // This and TransducerFrequency are the only integer values in the store. Changing either to a
    // fractional type means changing the member, its Q_PROPERTY and the "type=int" text together.
    ValidatedIntProperty* BottomEchoStrength = nullptr;
    ValidatedIntProperty* TransducerFrequency = nullptr;
    ValidatedStringProperty* TransducerPosition = nullptr;
    // Separate from DepthBlwTransducerMeters although both are in metres; writing one does not
    // alter the other.
    ValidatedFloatProperty* DepthBlwTransducerMetersFromLOG = nullptr;
    ValidatedFloatProperty* ROT = nullptr;
    ValidatedFloatProperty* TotalCumulativeWaterDistance = nullptr;
    // The unit letter that goes with the number above; the validator admits only N. It has no
    // default, so writing the distance alone leaves the letter unset. The three other distances
    // have the same kind of companion.
    ValidatedStringProperty* TotalCumulativeWaterDistanceString = nullptr;
    ValidatedFloatProperty* WaterDistanceSinceReset = nullptr;
    ValidatedStringProperty* WaterDistanceSinceResetString = nullptr;
    ValidatedFloatProperty* TotalCumulativeGroundDistance = nullptr;
    ValidatedStringProperty* TotalCumulativeGroundDistanceString = nullptr;
    ValidatedFloatProperty* GroundDistanceSinceReset = nullptr;
    ValidatedStringProperty* GroundDistanceSinceResetString = nullptr;
    ValidatedFloatProperty* WaterTemperature = nullptr;

private:
    // Private, so that outside code gets the store only through instance() and readers and writers
    // share the same property objects.
    NmeaOutputData();
};

#endif // NMEAOUTPUTDATA_H
