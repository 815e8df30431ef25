#include "logging/ESHistoryPoint.h"

#include <QMetaType>

namespace {

void registerChildTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<HistoryDatetimePoint*>("HistoryDatetimePoint*");
        qRegisterMetaType<GeneralHistoryDataPoint*>("GeneralHistoryDataPoint*");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

ESHistoryPoint::ESHistoryPoint(QObject* parent)
    : HistorySerializableClass(parent)
{
    registerChildTypes();
    timestamp = new HistoryDatetimePoint(this);
    generalData = new GeneralHistoryDataPoint(this);
    setAllPropertiesValid(false);
}
