/*
 * Keeps a number equal to the option its list shows. A new option and a change of unit both end in
 * takeOption(), which sets the unit, compares the numbers and writes only a real difference.
 */
#include "propertyinfo/ValueFromEnumPropertyInfo.h"

#include <QtMath>

#include "propertyinfo/EnumPropertyInfo.h"

ValueFromEnumPropertyInfo::ValueFromEnumPropertyInfo(const QString& metadata, QObject* sourceObject)
    : ValuePropertyInfo(metadata, sourceObject)
{
}

ValueFromEnumPropertyInfo::ValueFromEnumPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject)
    : ValuePropertyInfo(metadata, sourceObject)
{
}

// Replaces the base version, which would recompute the shown number from the stored one.
void ValueFromEnumPropertyInfo::updateGUI()
{
}

void ValueFromEnumPropertyInfo::connectToEnumPropertyInfo(EnumPropertyInfo* enumInfo)
{
    enumPropertyInfo = enumInfo;
    connect(enumInfo, &PropertyInfo::valueChanged, this, &ValueFromEnumPropertyInfo::enumValueChanged);
}

void ValueFromEnumPropertyInfo::enumValueChanged(const QString& text)
{
    takeOption(text, enumPropertyInfo ? enumPropertyInfo->getUnit() : displayUnit);
}

void ValueFromEnumPropertyInfo::storeForUnit(const QString& unit)
{
    if (enumPropertyInfo)
        takeOption(enumPropertyInfo->currentDisplayTextInUnit(unit), unit);
}

void ValueFromEnumPropertyInfo::takeOption(const QString& text, const QString& optionUnit)
{
    // Set before the comparison, so the unit changes even when the number stays.
    setUnit(optionUnit);
    // With "12" shown, an option "12.05" differs by 0.05 and writes nothing, while "24" is stored.
    if (qAbs(displayValue.toDouble() - text.toDouble()) <= 0.1)
        return;
    displayValue = text;
    // Both forms must be set before writeValue(), which sends one to the source and shows the
    // other.
    value = convertToSourceUnit(text);
    writeValue();
}
