#include "propertyinfo/SerializableClassInfo.h"

#include "data/SettingMetadataText.h"

QString SerializableClassInfo::propertyInfoType(const QString& metadataText)
{
    QString type;
    if (!SettingMetadataText::findValue(metadataText, QStringLiteral("type="), &type))
        throw "no type specified for property info (SerializableClassInfo::propertyInfoType())";
    return type;
}
