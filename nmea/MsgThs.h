/*
 * Describes THS through two properties and their class info, listed in the order of the sentence's
 * fields.
 */
#ifndef MSGTHS_H
#define MSGTHS_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// True heading with mode indicator.
// $--THS,x.x,a*hh<CR><LF>
class MsgThs : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* HeadingTrue MEMBER HeadingTrue)
    Q_PROPERTY(ValidatedStringProperty* ModeIndicator MEMBER ModeIndicator)
    Q_CLASSINFO("HeadingTrue", "type=float")
    Q_CLASSINFO("ModeIndicator", "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V")
public:
    explicit MsgThs(const QString& talker);

    // No range is declared for the heading.
    NmeaField<ValidatedFloatProperty> HeadingTrue;
    // Declared non-null with default V; only one of A, E, M, S, V matches.
    NmeaField<ValidatedStringProperty> ModeIndicator;
};

#endif // MSGTHS_H
