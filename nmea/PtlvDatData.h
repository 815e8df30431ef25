/*
 * Holds eight received values as validated property objects that Qt's meta-object system can find
 * by name. Each property has a class-info entry under the same name giving its type and, for the
 * two signal qualities, a validator. An added or renamed value therefore needs its field, property
 * and class-info entry changed together.
 */
#ifndef PTLVDATDATA_H
#define PTLVDATDATA_H

#include <QObject>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"

// The values of the proprietary DAT sentence of the speed sensor.
class PtlvDatData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* FwdSpeed MEMBER FwdSpeed)
    Q_PROPERTY(ValidatedIntProperty* FwdSignalQuality MEMBER FwdSignalQuality)
    Q_PROPERTY(ValidatedFloatProperty* AftSpeed MEMBER AftSpeed)
    Q_PROPERTY(ValidatedIntProperty* AftSignalQuality MEMBER AftSignalQuality)
    Q_PROPERTY(ValidatedFloatProperty* Temperature MEMBER Temperature)
    Q_PROPERTY(ValidatedFloatProperty* TiltDegX MEMBER TiltDegX)
    Q_PROPERTY(ValidatedFloatProperty* TiltDegY MEMBER TiltDegY)
    Q_PROPERTY(ValidatedFloatProperty* TiltDegZ MEMBER TiltDegZ)
    Q_CLASSINFO("FwdSpeed", "type=float")
    Q_CLASSINFO("FwdSignalQuality", "type=int validator=1;8")
    Q_CLASSINFO("AftSpeed", "type=float")
    Q_CLASSINFO("AftSignalQuality", "type=int validator=1;8")
    Q_CLASSINFO("Temperature", "type=float")
    Q_CLASSINFO("TiltDegX", "type=float")
    Q_CLASSINFO("TiltDegY", "type=float")
    Q_CLASSINFO("TiltDegZ", "type=float")
public:
    explicit PtlvDatData(QObject* parent);

    // Announces a stored sentence.
    void notifyUpdate() { emit updateAvailable(); }

    // These pointers are null until the constructor body runs NmeaMessage::initializeProperties on
    // the object.
    ValidatedFloatProperty* FwdSpeed = nullptr;
    ValidatedIntProperty* FwdSignalQuality = nullptr;
    ValidatedFloatProperty* AftSpeed = nullptr;
    ValidatedIntProperty* AftSignalQuality = nullptr;
    ValidatedFloatProperty* Temperature = nullptr;
    ValidatedFloatProperty* TiltDegX = nullptr;
    ValidatedFloatProperty* TiltDegY = nullptr;
    ValidatedFloatProperty* TiltDegZ = nullptr;

signals:
    // Carries no values, so a receiver has to read the fields it needs from the object.
    void updateAvailable();
};

#endif // PTLVDATDATA_H
