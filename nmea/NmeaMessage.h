#ifndef NMEAMESSAGE_H
#define NMEAMESSAGE_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include "data/ValidatedProperty.h"
#include "nmea/NmeaField.h"

class QValidator;
class NmeaMessage;

// Result codes of the checks of received sentence text.
enum NmeaErrorType : int {
    NmeaAccepted = 0,
    NmeaChecksumError = 1,      // "*" missing or misplaced, or the checksum does not match
    NmeaFormatError = 2,        // empty, bad start character, control character, or no final CR LF
    NmeaAddressError = 3,       // address field of the wrong length
    NmeaFieldLengthError = 4,   // a field of the wrong length
    NmeaInvalidValueError = 6,  // a field with an invalid value
    NmeaTooLongError = 7        // longer than 82 characters
};

// What turning checked sentence text into a message gives besides 0 and the parse's codes.
enum NmeaIntakeOutcome : int {
    NmeaAddressSkipped = -1,  // an address neither starting with "PTLV" nor of five characters: passed over
    NmeaUnknownSentence = -2  // no sentence class registered for the formatter
};

// Makes a new message of one sentence class for the given talker; the caller owns it.
using NmeaMessageCreator = NmeaMessage* (*)(const QString& talker);

template <typename T>
NmeaMessage* createNmeaMessage(const QString& talker)
{
    return new T(talker);
}

// Base of the sentence classes. A sentence class declares one Qt property per field, in sentence order,
// each holding a pointer to a validated value, and one metadata entry per property named like it:
//   Q_PROPERTY(ValidatedFloatProperty* Depth MEMBER Depth)
//   Q_CLASSINFO("Depth", "type=float validator=0;10000 validityLimit=5")
//   NmeaField<ValidatedFloatProperty> Depth;
// Its constructor passes its talker and formatter here and then calls initializeProperties(this).
// A member declared as NmeaField gets its value object when first used; until then the message holds
// the reading (parsed, aged by the validity timer, flagged simulated) with the rules of the field's
// metadata, which every message of the class shares. A plain pointer member gets its value at once.
// Any thread may build messages, also the first ones of a class while other threads do the same; a message
// belongs to the thread that built it, which ages its readings and deletes it (see ValidityAgeing).
//
// Sentence text: "$" address "," fields "*" hh CR LF, the address being talker + formatter and hh the
// XOR of everything between "$" and "*" in upper-case hexadecimal.
class NmeaMessage : public QObject
{
    Q_OBJECT
public:
    NmeaMessage(const QString& talker, const QString& formatter, QObject* parent = nullptr);
    ~NmeaMessage() override;

    // Gives the comma-separated field text of a received sentence to the fields in order. Returns 0, or 4
    // (wrong field length) or 6 (invalid value) for the first field that fails; surplus parts are ignored,
    // fields without a part keep their state. The text is kept as the raw field text in every case.
    virtual int deserializeParamaters(const QString& fieldText);
    // The raw field text when there is one, otherwise the text of every field joined by ",".
    virtual QString serialize() const;

    QString getFields() const { return serialize(); }
    // "$", talker, formatter, ",", the fields, "*", checksum and CR LF.
    QString getCompleteMessage() const;

    QString getTalker() const { return talker; }
    QString getFormatter() const { return formatter; }
    QString getPortName() const { return portName; }
    void setPortName(const QString& name) { portName = name; }
    QString getSource() const { return source; }
    void setSource(const QString& tag) { source = tag; }
    QString getRawFields() const { return rawFields; }
    void setRawFields(const QString& fieldText) { rawFields = fieldText; }

    void setSimulated(bool simulated);
    // Field by field from a message of the same class: values of valid fields, validity and simulated flag.
    void copyValuesFrom(const NmeaMessage* other);

    // The field values in sentence order, and the property name of each.
    const QVector<ValidatedProperty*>& getFieldValues() const;
    // The value object of one field, built at first use.
    ValidatedProperty* getFieldValue(int index) const;
    int getFieldCount() const { return fields.size(); }
    // Whether the field holds a valid value, without building its value object.
    bool isFieldValid(int index) const;
    QString getFieldName(int index) const;

    // Builds the validated value of every declared property of `object` from its metadata text and stores
    // it through the property. Metadata faults throw their texts.
    static void initializeProperties(QObject* object);
    // A range validator ("float", "int": "min;max") or a pattern validator ("string"); null for an empty text.
    static QValidator* createValidator(const QString& type, const QString& parameters);
    // First check of a received line. On return the start character and the final CR LF are gone.
    static NmeaErrorType validateMessage(QString& sentence);

    static QHash<QString, NmeaMessageCreator>& getStandardCreators();
    static QHash<QString, NmeaMessageCreator>& getProprietaryCreators();
    // Used by each sentence class's source file during static initialisation; the result only anchors it.
    static bool registerStandardSentence(const QString& formatter, NmeaMessageCreator creator);
    static bool registerProprietarySentence(const QString& formatter, NmeaMessageCreator creator);
    // A new message of the class registered for the formatter ("PTLV" selects the proprietary
    // registry), or null. The caller owns it.
    static NmeaMessage* createMessage(const QString& talker, const QString& formatter);
    // Talker and formatter of a received address field: "PTLV" and the rest, else its first two and last
    // three characters; false for an address of any other form.
    static bool splitAddress(const QString& address, QString& talker, QString& formatter);
    // The message of checked sentence text, "address,fields" without start character and checksum: the
    // address split, the message created through the registries, the fields parsed. `result` is 0 with the
    // message (the caller owns it); otherwise no message is left and `result` is the parse's code (4, 6),
    // NmeaUnknownSentence or NmeaAddressSkipped.
    static NmeaMessage* fromSentenceText(const QString& text, int& result);

private:
    // One field: its shared rules and, until its value object exists, its reading.
    struct Field {
        const void* plan = nullptr;
        ValidatedProperty* object = nullptr;
        QString text;
        double number = 0.0;
        int integer = 0;
        int validityCounter = 0;
        bool valid = false;
        bool simulated = true;
    };

    int readField(Field& field, const QStringRef& text);
    void buildFieldValue(Field& field) const;
    void ageReadings();
    void watchReadings();

    QString rawFields;
    QString talker;
    QString formatter;
    QString portName;
    QString source;
    mutable QVarLengthArray<Field, 10> fields;
    mutable QVector<ValidatedProperty*> fieldValues;
    // The readings' place in the validity ageing of the thread that built the message.
    ValidityAgeing ageing;
};

// XOR of `length` bytes as two upper-case hexadecimal digits ("00" for no bytes).
QString calculateChecksumOfBytes(const char* bytes, int length);
// The checksum of the Latin-1 form of the text, a character beyond Latin-1 counting as "?": the form in which
// the unit sends its sentences.
QString calculateChecksum(const QString& text);
// The same for `length` characters from `text`.
QString calculateChecksumOfCharacters(const QChar* text, int length);
// body "*" checksum CR LF.
QString appendChecksum(const QString& body);
// For a text without start character and line end: 1 no "*", -2 "*" not third from the end,
// -1 checksum differs (letter case ignored), 0 it matches.
int verifyChecksum(const QString& text);

#endif // NMEAMESSAGE_H
