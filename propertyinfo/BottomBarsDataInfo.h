#ifndef BOTTOMBARSDATAINFO_H
#define BOTTOMBARSDATAINFO_H

#include "propertyinfo/SerializableClassInfo.h"

class SetupDataInfo;

// The tree over the bottom-bar lists object, which holds no values: it only takes the setup descriptors
// its class lists under "SetupInformation", if any.
class BottomBarsDataInfo : public SerializableClassInfo
{
    Q_OBJECT
public:
    BottomBarsDataInfo(SerializableClass* sourceObject, SetupDataInfo* setupInfo, SetupDataInfo* localSettingsInfo,
                       QObject* parent);

protected:
    // Properties are not expected: both throw.
    void createChildProperty(const QVariant& child, const char* propertyName) override;
    void createSimpleProperty(const char* propertyName) override;

private:
    void insertSetupProperties();

    SetupDataInfo* setupInfo;
    SetupDataInfo* localSettingsInfo;
};

#endif // BOTTOMBARSDATAINFO_H
