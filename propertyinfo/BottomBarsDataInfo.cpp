/*
 * Builds its descriptor tree wholly during construction: first the base's walk over the source
 * object, then the entries taken from the setup and local-settings trees, which the caller passes
 * in. A failure in either step leaves the constructor as an exception, so no half-filled tree is
 * handed out.
 */
#include "propertyinfo/BottomBarsDataInfo.h"

#include <QDebug>

BottomBarsDataInfo::BottomBarsDataInfo(SerializableClass* sourceObject, SetupDataInfo* setupInfo,
                                       SetupDataInfo* localSettingsInfo, QObject* parent)
    : SerializableClassInfo(sourceObject, parent)
    , setupInfo(setupInfo)
    , localSettingsInfo(localSettingsInfo)
{
    // Called from this constructor's body, so that virtual calls reach the two overrides below;
    // from the base constructor they would not.
    createPropertyInfos();
    insertSetupProperties();
}

void BottomBarsDataInfo::createChildProperty(const QVariant&, const char*)
{
    qDebug() << "BottomBarsDataInfo::createChildProperty not implemented";
    throw "BottomBarsDataInfo::createChildProperty not implemented";
}

void BottomBarsDataInfo::createSimpleProperty(const char*)
{
    qDebug() << "BottomBarsDataInfo::createSimpleProperty not implemented";
    throw "BottomBarsDataInfo::createSimpleProperty not implemented";
}

void BottomBarsDataInfo::insertSetupProperties()
{
    QString missingProperty;
    QString missingGroup;
    if (!insertSetupEntries(setupInfo, localSettingsInfo, &missingProperty, &missingGroup)) {
        qDebug() << missingProperty + " from: " + missingGroup;
        // A string literal is thrown: a handler must catch const char*, as one for std::exception
        // does not match.
        throw "No such property in setup_info_source_class. (BottomBarsDataInfo::insertSetupProperties())";
    }
}
