#ifndef ABSTRACTDATAINFOCLASS_H
#define ABSTRACTDATAINFOCLASS_H

#include <QObject>
#include <QStringList>

class BottomBarsDataInfo;
class PropertyInfo;
class RuntimeDataInfo;
class SetupDataInfo;
class SetupPropertyInfo;

// The root of a system's descriptor trees: the junction-box setup, the local settings, the runtime values and
// the bottom-bar lists. A setting is found by (property, group); setup buttons add the prefix of their object
// name, "ls" for a local setting and anything else for the junction-box setup. Constructing a root registers
// the pointer types of descriptors and trees, which the trees keep in dynamic properties.
class AbstractDataInfoClass : public QObject
{
    Q_OBJECT
public:
    explicit AbstractDataInfoClass(QObject* parent);

    SetupDataInfo* getSetupDataInfo() const { return setupDataInfo; }
    RuntimeDataInfo* getRuntimeDataInfo() const { return runtimeDataInfo; }
    SetupDataInfo* getLocalSettingsDataInfo() const { return localSettingsDataInfo; }
    BottomBarsDataInfo* getBottomBarsDataInfo() const { return bottomBarsDataInfo; }

    SetupPropertyInfo* getSetupPropertyInfo(const QString& prefix, const QString& propertyName,
                                            const QString& groupName) const;
    // Hidden runtime values included.
    PropertyInfo* getRuntimePropertyInfo(const QString& propertyName) const;
    PropertyInfo* getNextRuntimePropertyInfo(const QString& propertyName) const;
    QStringList getRuntimePropertyNames() const;

    virtual void createDataInfos() = 0;

protected:
    SetupDataInfo* setupDataInfo = nullptr;
    RuntimeDataInfo* runtimeDataInfo = nullptr;
    SetupDataInfo* localSettingsDataInfo = nullptr;
    BottomBarsDataInfo* bottomBarsDataInfo = nullptr;
};

#endif // ABSTRACTDATAINFOCLASS_H
