/*
 * Describes one ALF sentence: three integers for its place in a group, then the alert's time,
 * classification, identity, counters and text. The limits sit in the class info entries, keyed by
 * the same names as the properties and members, and the declarations follow sentence order. The
 * letter A is accepted by category, priority and state alike but means something different in
 * each, so a letter can't be read apart from its field.
 */
#ifndef MSGALF_H
#define MSGALF_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Alert: one alert's category, priority, state, identity, counters and text.
// $--ALF,x,x,x,hhmmss.ss,a,a,a,c--c,x,x,x,x,c--c*hh<CR><LF>
class MsgAlf : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* TotalNumberOfAlfSentences MEMBER TotalNumberOfAlfSentences)
    Q_PROPERTY(ValidatedIntProperty* SentenceNumber MEMBER SentenceNumber)
    Q_PROPERTY(ValidatedIntProperty* SequentialMessageIdentifier MEMBER SequentialMessageIdentifier)
    Q_PROPERTY(ValidatedFloatProperty* TimeOfLastChange MEMBER TimeOfLastChange)
    Q_PROPERTY(ValidatedStringProperty* AlertCategory MEMBER AlertCategory)
    Q_PROPERTY(ValidatedStringProperty* AlertPriority MEMBER AlertPriority)
    Q_PROPERTY(ValidatedStringProperty* AlertState MEMBER AlertState)
    Q_PROPERTY(ValidatedStringProperty* ManufacturerMnemonicCode MEMBER ManufacturerMnemonicCode)
    Q_PROPERTY(ValidatedIntProperty* AlertIdentifier MEMBER AlertIdentifier)
    Q_PROPERTY(ValidatedIntProperty* AlertInstance MEMBER AlertInstance)
    Q_PROPERTY(ValidatedIntProperty* RevisionCounter MEMBER RevisionCounter)
    Q_PROPERTY(ValidatedIntProperty* EscalationCounter MEMBER EscalationCounter)
    Q_PROPERTY(ValidatedStringProperty* AlertText MEMBER AlertText)
    Q_CLASSINFO("TotalNumberOfAlfSentences", "type=int")
    Q_CLASSINFO("SentenceNumber", "type=int")
    Q_CLASSINFO("SequentialMessageIdentifier", "type=int")
    Q_CLASSINFO("TimeOfLastChange", "type=float fixedDigitsBeforePoint=6")
    Q_CLASSINFO("AlertCategory", "type=string fixedLength=1 validator=[ABC]{1,1}")
    Q_CLASSINFO("AlertPriority", "type=string fixedLength=1 validator=[EAWC]{1,1}")
    Q_CLASSINFO("AlertState", "type=string fixedLength=1 validator=[ASNOUV]{1,1}")
    Q_CLASSINFO("ManufacturerMnemonicCode", "type=string")
    Q_CLASSINFO("AlertIdentifier", "type=int maxFieldLength=7 validator=0;9999999")
    Q_CLASSINFO("AlertInstance", "type=int maxFieldLength=6 validator=0;999999")
    Q_CLASSINFO("RevisionCounter", "type=int validator=1;99")
    Q_CLASSINFO("EscalationCounter", "type=int validator=0;9")
    Q_CLASSINFO("AlertText", "type=string")
public:
    explicit MsgAlf(const QString& talker);

    // Long alerts can span sentences; SentenceNumber then tells which part this is, as in 1 of 2.
    NmeaField<ValidatedIntProperty> TotalNumberOfAlfSentences;
    NmeaField<ValidatedIntProperty> SentenceNumber;
    NmeaField<ValidatedIntProperty> SequentialMessageIdentifier;
    // Holds hhmmss digits as a number, not a count of seconds: 09:59:59 is 95959 and 10:00:00 is
    // 100000, one second apart though the numbers differ by 4041. The class info asks for six
    // digits before the point, as in 095959.
    NmeaField<ValidatedFloatProperty> TimeOfLastChange;
    NmeaField<ValidatedStringProperty> AlertCategory;
    // E is emergency, A alarm, W warning and C caution.
    NmeaField<ValidatedStringProperty> AlertPriority;
    // V marks an active alert not yet acknowledged, A an active one that is acknowledged, and N
    // the normal state.
    NmeaField<ValidatedStringProperty> AlertState;
    NmeaField<ValidatedStringProperty> ManufacturerMnemonicCode;
    NmeaField<ValidatedIntProperty> AlertIdentifier;
    NmeaField<ValidatedIntProperty> AlertInstance;
    // Limited to 1 to 99, whereas EscalationCounter may be 0 and ends at 9.
    NmeaField<ValidatedIntProperty> RevisionCounter;
    NmeaField<ValidatedIntProperty> EscalationCounter;
    // Free text with no length or character limit declared.
    NmeaField<ValidatedStringProperty> AlertText;
};

#endif // MSGALF_H
