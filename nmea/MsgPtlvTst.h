/*
 * Switches a speed sensor's simulation on or off and supplies the speed to simulate, in five
 * fields of fixed width.
 */
#ifndef MSGPTLVTST_H
#define MSGPTLVTST_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Speed-sensor test parameters: system, simulation on (2) or off (3), simulated speed, two reserved fields.
// $PTLVTST,x,x,ccccc,cc,cccc*hh<CR><LF>
class MsgPtlvTst : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* SystemId MEMBER SystemId)
    Q_PROPERTY(ValidatedIntProperty* SimulationOnOff MEMBER SimulationOnOff)
    Q_PROPERTY(ValidatedStringProperty* SimulatedSpeed MEMBER SimulatedSpeed)
    Q_PROPERTY(ValidatedStringProperty* Reserved1 MEMBER Reserved1)
    Q_PROPERTY(ValidatedStringProperty* Reserved2 MEMBER Reserved2)
    Q_CLASSINFO("SystemId", "type=int validator=1;2 fixedLength=1")
    Q_CLASSINFO("SimulationOnOff", "type=int validator=2;3 fixedLength=1")
    Q_CLASSINFO("SimulatedSpeed", "type=string fixedLength=5")
    Q_CLASSINFO("Reserved1", "type=string fixedLength=2 defaultValue=00")
    Q_CLASSINFO("Reserved2", "type=string fixedLength=4 defaultValue=1000")
public:
    explicit MsgPtlvTst(const QString& talker);

    NmeaField<ValidatedIntProperty> SystemId;
    // Not a boolean: on is 2 and off is 3, so a test for nonzero would take both as on.
    NmeaField<ValidatedIntProperty> SimulationOnOff;
    // Kept as five characters of text, so leading zeros are not lost as they would be in a number.
    NmeaField<ValidatedStringProperty> SimulatedSpeed;
    // The default is 00; as an int it would shrink to a single 0.
    NmeaField<ValidatedStringProperty> Reserved1;
    // The default 1000 fills the declared four characters exactly.
    NmeaField<ValidatedStringProperty> Reserved2;
};

#endif // MSGPTLVTST_H
