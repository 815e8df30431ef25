/*
 * Describes one layer of a water current measurement; a full profile takes one CUR sentence per
 * layer. Several numbers depend on a letter field for their meaning: DirectionRef qualifies the
 * current direction, HeadingRef the heading and SpeedRef the speed. These letters have defaults in
 * their class info, so code that fills a message must set them when its reference differs.
 */
#ifndef MSGCUR_H
#define MSGCUR_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Water current layer: validity, data set, layer, depth, direction and its reference, speed, reference layer
// depth, heading and its reference, speed reference.
// $--CUR,a,x,x,x.x,x.x,a,x.x,x.x,x.x,a,a*hh<CR><LF>
class MsgCur : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* Validity MEMBER Validity)
    Q_PROPERTY(ValidatedIntProperty* DataSetNR MEMBER DataSetNR)
    Q_PROPERTY(ValidatedIntProperty* LayerNR MEMBER LayerNR)
    Q_PROPERTY(ValidatedFloatProperty* CurrentDptM MEMBER CurrentDptM)
    Q_PROPERTY(ValidatedFloatProperty* CurrentDirectionD MEMBER CurrentDirectionD)
    Q_PROPERTY(ValidatedStringProperty* DirectionRef MEMBER DirectionRef)
    Q_PROPERTY(ValidatedFloatProperty* CurrentSpeedKnots MEMBER CurrentSpeedKnots)
    Q_PROPERTY(ValidatedFloatProperty* RefLayerDptM MEMBER RefLayerDptM)
    Q_PROPERTY(ValidatedFloatProperty* Heading MEMBER Heading)
    Q_PROPERTY(ValidatedStringProperty* HeadingRef MEMBER HeadingRef)
    Q_PROPERTY(ValidatedStringProperty* SpeedRef MEMBER SpeedRef)
    Q_CLASSINFO("Validity", "type=string validator=V{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("DataSetNR", "type=int maxFieldLength=1 validityLimit=-1 validator=0;9")
    Q_CLASSINFO("LayerNR", "type=int maxFieldLength=2 validityLimit=-1 validator=0;99")
    Q_CLASSINFO("CurrentDptM", "type=float")
    Q_CLASSINFO("CurrentDirectionD", "type=float")
    Q_CLASSINFO("DirectionRef", "type=string validator=[TR]{1,1} fixedLength=1 defaultValue=T")
    Q_CLASSINFO("CurrentSpeedKnots", "type=float")
    Q_CLASSINFO("RefLayerDptM", "type=float")
    Q_CLASSINFO("Heading", "type=float")
    Q_CLASSINFO("HeadingRef", "type=string validator=[TR]{1,1} fixedLength=1 defaultValue=T")
    Q_CLASSINFO("SpeedRef", "type=string validator=[BWP]{1,1} fixedLength=1 defaultValue=B")
public:
    explicit MsgCur(const QString& talker);

    NmeaField<ValidatedStringProperty> Validity;
    // One digit, 0 to 9, that ties together the layers of one measurement.
    NmeaField<ValidatedIntProperty> DataSetNR;
    // Up to two digits, 0 to 99; 0 is a valid layer number.
    NmeaField<ValidatedIntProperty> LayerNR;
    // Metres, as is RefLayerDptM.
    NmeaField<ValidatedFloatProperty> CurrentDptM;
    NmeaField<ValidatedFloatProperty> CurrentDirectionD;
    // T for true, R for relative to the ship, T by default. With R, a direction of 30 on a true
    // heading of 350 is 380 - 360 = 20 degrees true.
    NmeaField<ValidatedStringProperty> DirectionRef;
    // Knots, measured against whatever SpeedRef names.
    NmeaField<ValidatedFloatProperty> CurrentSpeedKnots;
    // Depth of the layer used as speed reference, not of the layer reported here.
    NmeaField<ValidatedFloatProperty> RefLayerDptM;
    NmeaField<ValidatedFloatProperty> Heading;
    NmeaField<ValidatedStringProperty> HeadingRef;
    // B for bottom, W for water, P for positioning system; B by default.
    NmeaField<ValidatedStringProperty> SpeedRef;
};

#endif // MSGCUR_H
