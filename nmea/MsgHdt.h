/*
 * Declares the layout of a heading sentence: one number and the fixed letter that marks it as
 * true.
 */
#ifndef MSGHDT_H
#define MSGHDT_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// True heading.
// $--HDT,x.x,T*hh<CR><LF>
class MsgHdt : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* HeadingTrue MEMBER HeadingTrue)
    Q_PROPERTY(ValidatedStringProperty* HeadingTrueString MEMBER HeadingTrueString)
    Q_CLASSINFO("HeadingTrue", "type=float")
    Q_CLASSINFO("HeadingTrueString", "type=string validator=T{1,1} fixedLength=1 defaultValue=T")
public:
    explicit MsgHdt(const QString& talker);

    // Degrees clockwise from true north; no range is declared here.
    NmeaField<ValidatedFloatProperty> HeadingTrue;
    // T is both the only letter allowed and the default, so a sender need not set it.
    NmeaField<ValidatedStringProperty> HeadingTrueString;
};

#endif // MSGHDT_H
