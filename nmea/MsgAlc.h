/*
 * Describes one ALC sentence in two parts: four integers that place it within a multi-sentence
 * list, then four fields that identify one alert entry. Property, class info and member share a
 * name for each field and stand in sentence order.
 */
#ifndef MSGALC_H
#define MSGALC_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Cyclic alert list: one entry of the list of active alerts.
// $--ALC,x,x,x,x,c--c,x,x,x*hh<CR><LF>
class MsgAlc : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* TotalNumberOfAlcSentences MEMBER TotalNumberOfAlcSentences)
    Q_PROPERTY(ValidatedIntProperty* SentenceNumber MEMBER SentenceNumber)
    Q_PROPERTY(ValidatedIntProperty* SequentialMessageIdentifier MEMBER SequentialMessageIdentifier)
    Q_PROPERTY(ValidatedIntProperty* NumberOfAlertEntries MEMBER NumberOfAlertEntries)
    Q_PROPERTY(ValidatedStringProperty* ManufacturerMnemonicCode MEMBER ManufacturerMnemonicCode)
    Q_PROPERTY(ValidatedIntProperty* AlertIdentifier MEMBER AlertIdentifier)
    Q_PROPERTY(ValidatedIntProperty* AlertInstance MEMBER AlertInstance)
    Q_PROPERTY(ValidatedIntProperty* RevisionCounter MEMBER RevisionCounter)
    Q_CLASSINFO("TotalNumberOfAlcSentences", "type=int")
    Q_CLASSINFO("SentenceNumber", "type=int")
    Q_CLASSINFO("SequentialMessageIdentifier", "type=int")
    Q_CLASSINFO("NumberOfAlertEntries", "type=int")
    Q_CLASSINFO("ManufacturerMnemonicCode", "type=string")
    Q_CLASSINFO("AlertIdentifier", "type=int maxFieldLength=7 validator=0;9999999")
    Q_CLASSINFO("AlertInstance", "type=int maxFieldLength=6 validator=0;999999")
    Q_CLASSINFO("RevisionCounter", "type=int validator=1;99")
public:
    explicit MsgAlc(const QString& talker);

    NmeaField<ValidatedIntProperty> TotalNumberOfAlcSentences;
    // Position within TotalNumberOfAlcSentences: the second sentence of three carries 2 here and 3
    // there.
    NmeaField<ValidatedIntProperty> SentenceNumber;
    // Shared by the sentences of one list, so that a receiver can tell them from those of another.
    NmeaField<ValidatedIntProperty> SequentialMessageIdentifier;
    NmeaField<ValidatedIntProperty> NumberOfAlertEntries;
    // Manufacturer code, identifier and instance name the alert together; the identifier alone
    // need not be unique between manufacturers.
    NmeaField<ValidatedStringProperty> ManufacturerMnemonicCode;
    NmeaField<ValidatedIntProperty> AlertIdentifier;
    NmeaField<ValidatedIntProperty> AlertInstance;
    // Runs from 1 to 99, so 0 is outside the declared range.
    NmeaField<ValidatedIntProperty> RevisionCounter;
};

#endif // MSGALC_H
