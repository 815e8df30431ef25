#ifndef SERIALIZABLECLASSINFO_H
#define SERIALIZABLECLASSINFO_H

#include <QString>

// What the setting descriptors read from a data class's metadata texts.
class SerializableClassInfo
{
public:
    // The kind of setting ("enum", "value", "valueFromEnum", ...): the value of the first token with "type=".
    static QString propertyInfoType(const QString& metadataText);
};

#endif // SERIALIZABLECLASSINFO_H
