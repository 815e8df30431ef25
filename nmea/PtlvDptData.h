/*
 * Holds six values of one transducer channel as validated properties, each described by a
 * class-info entry of the same name. The constructor hands the object to
 * NmeaMessage::initializeProperties, which can reach the fields by name through the meta-object.
 * Unlike PtlvDatData, the class has no update signal of its own.
 */
#ifndef PTLVDPTDATA_H
#define PTLVDPTDATA_H

#include <QObject>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"

// One transducer channel's values of the proprietary depth sentence; the fields of MsgPtlvDpt, named
// alike, so that the handler fills the sentence from it field by field.
class PtlvDptData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMeters MEMBER DepthBlwTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* OffsetFromTransducerMeters MEMBER OffsetFromTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* MaximumRangeScale MEMBER MaximumRangeScale)
    Q_PROPERTY(ValidatedIntProperty* BottomEchoStrength MEMBER BottomEchoStrength)
    Q_PROPERTY(ValidatedIntProperty* TransducerFrequency MEMBER TransducerFrequency)
    Q_PROPERTY(ValidatedStringProperty* TransducerPosition MEMBER TransducerPosition)
    Q_CLASSINFO("DepthBlwTransducerMeters", "type=float")
    Q_CLASSINFO("OffsetFromTransducerMeters", "type=float")
    Q_CLASSINFO("MaximumRangeScale", "type=float")
    Q_CLASSINFO("BottomEchoStrength", "type=int")
    Q_CLASSINFO("TransducerFrequency", "type=int")
    Q_CLASSINFO("TransducerPosition", "type=string")
public:
    explicit PtlvDptData(QObject* parent);

    // Null until the constructor body runs. The names form a contract with the sentence class as
    // well as with the entries above, so renaming one here alone breaks the field-by-field match.
    ValidatedFloatProperty* DepthBlwTransducerMeters = nullptr;
    ValidatedFloatProperty* OffsetFromTransducerMeters = nullptr;
    ValidatedFloatProperty* MaximumRangeScale = nullptr;
    ValidatedIntProperty* BottomEchoStrength = nullptr;
    ValidatedIntProperty* TransducerFrequency = nullptr;
    ValidatedStringProperty* TransducerPosition = nullptr;
};

#endif // PTLVDPTDATA_H
