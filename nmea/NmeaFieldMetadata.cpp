/*
 * Turns the metadata text of one field into a filled object, starting from the member defaults and
 * overwriting those that a token names. The first bad token ends the parse with a debug line and a
 * thrown character string, so a caller gets a complete object or none.
 */
#include "nmea/NmeaFieldMetadata.h"

#include <QDebug>

#include "data/SettingMetadataText.h"

namespace {

const char* const fieldError = "void NmeaMessage::initializeProperties(): classinfo field error!";
const char* const numberError = "void NmeaMessage::initializeProperties(): classinfo error!";

// The property and token appear only in the debug line. The thrown value is a pointer to constant
// text, so a handler must catch const char*, and the text outlives the throw.
[[noreturn]] void throwFieldError(const QString& propertyName, const QString& token)
{
    qDebug().noquote() << "void NmeaMessage::initializeProperties(): classinfo field error: " + propertyName
                          + QLatin1Char(' ') + token;
    throw fieldError;
}

// The whole text must be a decimal number that fits an int: "-1" gives -1, while "4.5", "0x10" and
// an empty value throw.
int wholeNumber(const QString& propertyName, const QString& key, const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok) {
        qDebug().noquote() << "void NmeaMessage::initializeProperties(): classinfo error: " + propertyName
                              + QLatin1Char(' ') + key;
        throw numberError;
    }
    return number;
}

} // namespace

NmeaFieldMetadata NmeaFieldMetadata::parse(const QString& text, const QString& propertyName)
{
    NmeaFieldMetadata field;
    // Tokens are applied in order, so of two with the same number or text key the later one wins.
    for (const QString& token : SettingMetadataText::tokens(text)) {
        if (!token.contains(QLatin1Char('=')))
            throwFieldError(propertyName, token);
        const QString key = SettingMetadataText::tokenKey(token);
        const QString value = SettingMetadataText::tokenValue(token);
        if (key == QLatin1String("type"))
            field.type = value;
        else if (key == QLatin1String("fixedLength"))
            field.fixedLength = wholeNumber(propertyName, key, value);
        else if (key == QLatin1String("maxFieldLength"))
            field.maxFieldLength = wholeNumber(propertyName, key, value);
        else if (key == QLatin1String("fixedDigitsBeforePoint"))
            field.fixedDigitsBeforePoint = wholeNumber(propertyName, key, value);
        else if (key == QLatin1String("leastDecimalsReceived"))
            field.leastDecimalsReceived = wholeNumber(propertyName, key, value);
        else if (key == QLatin1String("sendDecimals"))
            field.sendDecimals = wholeNumber(propertyName, key, value);
        else if (key == QLatin1String("validator"))
            field.validator = value;
        else if (key == QLatin1String("validityLimit"))
            field.validityLimit = wholeNumber(propertyName, key, value);
        else if (key == QLatin1String("canBeNullField") && value == QLatin1String("false"))
            field.canBeNullField = false;
        else if (key == QLatin1String("defaultValue"))
            field.defaultValue = value;
        else
            throwFieldError(propertyName, token);
    }
    return field;
}
