/*
 * Creates the single holder on first use, already bound to the echosounder's data class. The
 * holder is never deleted here.
 */
#include "data/DataSingleton.h"

#include "data/ESDataClass.h"

DataSingleton* DataSingleton::instance()
{
    static DataSingleton* holder = new DataSingleton;
    return holder;
}

DataSingleton::DataSingleton()
    : dataClass(ESDataClass::instance())
{
}

void DataSingleton::selectDataClass(const QString& system)
{
    if (system.contains(QLatin1String("es"), Qt::CaseInsensitive))
        dataClass = ESDataClass::instance();
}
