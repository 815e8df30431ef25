#ifndef NMEAFIELDMETADATA_H
#define NMEAFIELDMETADATA_H

#include <QString>

// The metadata text of one sentence field, for example
//   "type=float fixedDigitsBeforePoint=4 leastDecimalsReceived=2 validator=0;9999 validityLimit=-1"
// Tokens are separated by single spaces; the key is the text before the first "=" and must be one of the
// members below, spelled exactly; the value runs to the next "=".
class NmeaFieldMetadata
{
public:
    // Throws "void NmeaMessage::initializeProperties(): classinfo error!" for a number key whose value is no
    // whole number, and "void NmeaMessage::initializeProperties(): classinfo field error!" for an unknown
    // key, a token without "=" or canBeNullField with another value than "false"; the debug line before
    // the throw names the property.
    static NmeaFieldMetadata parse(const QString& text, const QString& propertyName = QString());

    QString type;
    int fixedLength = 0;
    int maxFieldLength = 0;
    int fixedDigitsBeforePoint = 0;
    int leastDecimalsReceived = 0;
    int sendDecimals = 1;
    QString validator;
    int validityLimit = 10;
    bool canBeNullField = true;
    // Empty: the field has no default.
    QString defaultValue;
};

#endif // NMEAFIELDMETADATA_H
