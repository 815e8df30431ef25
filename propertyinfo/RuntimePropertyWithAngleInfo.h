#ifndef RUNTIMEPROPERTYWITHANGLEINFO_H
#define RUNTIMEPROPERTYWITHANGLEINFO_H

#include "propertyinfo/RuntimePropertyInfo.h"

// A runtime value with a companion angle ("angleProperty=<runtime property>"): the angle descriptor's
// valueChanged and integrityChanged are passed on as this descriptor's own.
class RuntimePropertyWithAngleInfo : public RuntimePropertyInfo
{
    Q_OBJECT
public:
    RuntimePropertyWithAngleInfo(const QString& metadata, QObject* sourceObject);
    RuntimePropertyWithAngleInfo(const SettingMetadataText& metadata, QObject* sourceObject);

    QString getAnglePropertyName() const { return anglePropertyName; }
    // Replaces the companion; null only unlinks.
    void setAnglePropertyInfo(RuntimePropertyInfo* angleInfo);

private:
    QString anglePropertyName;
    RuntimePropertyInfo* anglePropertyInfo = nullptr;
};

#endif // RUNTIMEPROPERTYWITHANGLEINFO_H
