/*
 * Builds the shared value store on first use and turns its packed positions into decimal degrees.
 * The constructor registers pointer types, then fills the properties, then adds the child stores.
 */
#include "nmea/NmeaData.h"

#include "core/SystemInformation.h"
#include "nmea/NmeaMessage.h"
#include "nmea/PtlvDatData.h"
#include "nmea/PtlvDptData.h"
#include "nmea/ZdaData.h"

namespace {

template <typename T>
void registerPointerType(const char* name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}

// Degrees and minutes (d...dmm.mmmm, single precision) as signed decimal degrees.
double decimalDegrees(double degreesAndMinutes, bool positive)
{
    // 4807.038 gives 48 degrees and 7.038 minutes, so about 48.1173; without positive, -48.1173.
    const float value = float(degreesAndMinutes);
    const int degrees = int(value / 100);
    const float minutes = value - 100 * degrees;
    return (positive ? 1.0 : -1.0) * (degrees + double(minutes) / 60);
}

} // namespace

NmeaData* NmeaData::instance()
{
    // Constructors reached from here must not call instance(), as the static is still being
    // initialised.
    static NmeaData* store = new NmeaData;
    return store;
}

void NmeaData::registerMetaTypes()
{
    registerPointerType<ValidatedProperty*>("ValidatedProperty*");
    registerPointerType<ValidatedIntProperty*>("ValidatedIntProperty*");
    registerPointerType<ValidatedFloatProperty*>("ValidatedFloatProperty*");
    registerPointerType<ValidatedStringProperty*>("ValidatedStringProperty*");
}

NmeaData::NmeaData()
{
    // Has to come first: Qt accesses properties of these types through their registered names.
    registerMetaTypes();
    NmeaMessage::initializeProperties(this);
    zdaData = new ZdaData(this);
    ptlvDptData1 = new PtlvDptData(this);
    ptlvDptData2 = new PtlvDptData(this);
    const SystemInformation* identity = SystemInformation::instance();
    // Tested once, so the product flags must be set before the first instance() call.
    if (identity->extraProduct4 || identity->extraProduct5)
        ptlvDatData = new PtlvDatData(this);
}

PtlvDptData* NmeaData::getPtlvDptData(int channel) const
{
    return channel == 1 ? ptlvDptData1 : ptlvDptData2;
}

double NmeaData::getLatitudeDegrees() const
{
    return decimalDegrees(Latitude->value(), NorthOrSouth->value() == QLatin1String("N"));
}

double NmeaData::getLongitudeDegrees() const
{
    return decimalDegrees(Longitude->value(), EastOrWest->value() == QLatin1String("E"));
}
