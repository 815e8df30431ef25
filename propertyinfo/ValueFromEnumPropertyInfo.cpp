#include "propertyinfo/ValueFromEnumPropertyInfo.h"

#include <QtMath>

#include "propertyinfo/EnumPropertyInfo.h"

ValueFromEnumPropertyInfo::ValueFromEnumPropertyInfo(const QString& metadata, QObject* sourceObject)
    : ValuePropertyInfo(metadata, sourceObject)
{
}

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
    if (enumPropertyInfo)
        setUnit(enumPropertyInfo->getUnit());
    if (qAbs(displayValue.toDouble() - text.toDouble()) <= 0.1)
        return;
    displayValue = text;
    value = convertToSourceUnit(text);
    writeValue();
}
