/*
 * Holds the descriptor root in use, starting with the echosounder's, which the first instance()
 * call therefore builds if needed.
 */
#include "propertyinfo/DataInfoSingleton.h"

#include "propertyinfo/ESDataInfoClass.h"

DataInfoSingleton* DataInfoSingleton::instance()
{
    // Never deleted, so the pointer stays valid during static destruction.
    static DataInfoSingleton* singleton = new DataInfoSingleton(nullptr);
    return singleton;
}

DataInfoSingleton::DataInfoSingleton(QObject* parent)
    : QObject(parent)
    , dataInfo(ESDataInfoClass::instance())
{
}

void DataInfoSingleton::changeCurrentSystem(const QString& systemName)
{
    if (systemName.contains(QLatin1String("es"), Qt::CaseInsensitive))
        dataInfo = ESDataInfoClass::instance();
}
