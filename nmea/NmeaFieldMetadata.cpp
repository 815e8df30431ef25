#include "nmea/NmeaFieldMetadata.h"

#include "data/SettingMetadataText.h"

namespace {

const char* const fieldError = "void NmeaMessage::initializeProperties(): classinfo field error!";

int wholeNumber(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok)
        throw fieldError;
    return number;
}

} // namespace

NmeaFieldMetadata NmeaFieldMetadata::parse(const QString& text)
{
    NmeaFieldMetadata field;
    for (const QString& token : SettingMetadataText::tokens(text)) {
        if (!token.contains(QLatin1Char('=')))
            throw fieldError;
        const QString key = SettingMetadataText::tokenKey(token);
        const QString value = SettingMetadataText::tokenValue(token);
        if (key == QLatin1String("type"))
            field.type = value;
        else if (key == QLatin1String("fixedLength"))
            field.fixedLength = wholeNumber(value);
        else if (key == QLatin1String("maxFieldLength"))
            field.maxFieldLength = wholeNumber(value);
        else if (key == QLatin1String("fixedDigitsBeforePoint"))
            field.fixedDigitsBeforePoint = wholeNumber(value);
        else if (key == QLatin1String("leastDecimalsReceived"))
            field.leastDecimalsReceived = wholeNumber(value);
        else if (key == QLatin1String("sendDecimals"))
            field.sendDecimals = wholeNumber(value);
        else if (key == QLatin1String("validator"))
            field.validator = value;
        else if (key == QLatin1String("validityLimit"))
            field.validityLimit = wholeNumber(value);
        else if (key == QLatin1String("canBeNullField") && value == QLatin1String("false"))
            field.canBeNullField = false;
        else if (key == QLatin1String("defaultValue"))
            field.defaultValue = value;
        else
            throw fieldError;
    }
    return field;
}
