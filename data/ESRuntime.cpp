/*
 * Keeps the latest reading of each runtime value and sends it on as a signal. A setter stores
 * first and emits second, so receivers that read the object back during a direct call find the new
 * reading. Nothing is compared, limited or converted here: a repeated reading is announced again,
 * and values must arrive in the units named in the header's class info. No setter touches another
 * value, so related readings written one after another are briefly out of step while the signals
 * run.
 */
#include "data/ESRuntime.h"

ESRuntime::ESRuntime(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name)
{
    // Until the data root fills the validity tables, every value reads invalid and received-valid.
}

void ESRuntime::setDepthSurface(double value)
{
    m_DepthSurface = value;
    emit DepthSurfaceChanged(value);
}

// Not worked out from the surface depth; the caller has to supply each depth itself.
void ESRuntime::setDepthKeel(double value)
{
    m_DepthKeel = value;
    emit DepthKeelChanged(value);
}

void ESRuntime::setDepthTransducer(double value)
{
    m_DepthTransducer = value;
    emit DepthTransducerChanged(value);
}

// Writing channel 1 leaves the value without a channel suffix alone. After
// setDepthSurfaceCh1(12.5), getDepthSurface still gives its earlier number.
void ESRuntime::setDepthSurfaceCh1(double value)
{
    m_DepthSurfaceCh1 = value;
    emit DepthSurfaceCh1Changed(value);
}

void ESRuntime::setDepthKeelCh1(double value)
{
    m_DepthKeelCh1 = value;
    emit DepthKeelCh1Changed(value);
}

void ESRuntime::setDepthTransducerCh1(double value)
{
    m_DepthTransducerCh1 = value;
    emit DepthTransducerCh1Changed(value);
}

void ESRuntime::setDepthSurfaceCh2(double value)
{
    m_DepthSurfaceCh2 = value;
    emit DepthSurfaceCh2Changed(value);
}

void ESRuntime::setDepthKeelCh2(double value)
{
    m_DepthKeelCh2 = value;
    emit DepthKeelCh2Changed(value);
}

void ESRuntime::setDepthTransducerCh2(double value)
{
    m_DepthTransducerCh2 = value;
    emit DepthTransducerCh2Changed(value);
}

// The signal takes its QString by value, so a receiver has its own copy even if the caller's
// string is gone by the time a queued connection delivers it.
void ESRuntime::setLatitudeDegreesSigned(const QString& value)
{
    m_LatitudeDegreesSigned = value;
    emit LatitudeDegreesSignedChanged(value);
}

void ESRuntime::setLongitudeDegreesSigned(const QString& value)
{
    m_LongitudeDegreesSigned = value;
    emit LongitudeDegreesSignedChanged(value);
}

void ESRuntime::setSpeedGPS(double value)
{
    m_SpeedGPS = value;
    emit SpeedGPSChanged(value);
}

void ESRuntime::setSpeedSOGLog(double value)
{
    m_SpeedSOGLog = value;
    emit SpeedSOGLogChanged(value);
}

void ESRuntime::setSpeedSTWLog(double value)
{
    m_SpeedSTWLog = value;
    emit SpeedSTWLogChanged(value);
}

void ESRuntime::setHeading(double value)
{
    m_Heading = value;
    emit HeadingChanged(value);
}

void ESRuntime::setROT(double value)
{
    m_ROT = value;
    emit ROTChanged(value);
}

void ESRuntime::setLOGDepth(double value)
{
    m_LOGDepth = value;
    emit LOGDepthChanged(value);
}

// The text is stored as it comes, without parsing, so a malformed date reaches the receivers
// unchanged.
void ESRuntime::setUtcDateTime(const QString& value)
{
    m_UtcDateTime = value;
    emit UtcDateTimeChanged(value);
}

void ESRuntime::setUtcToLocalDateTimeSecsOffset(int value)
{
    m_UtcToLocalDateTimeSecsOffset = value;
    emit UtcToLocalDateTimeSecsOffsetChanged(value);
}

// The 21.0 to 28 range in the class info is not applied here; a reading of 19.5 is stored and
// announced like any other.
void ESRuntime::setCu24V(double value)
{
    m_Cu24V = value;
    emit Cu24VChanged(value);
}

void ESRuntime::setCu5V(double value)
{
    m_Cu5V = value;
    emit Cu5VChanged(value);
}

void ESRuntime::setCu3V3(double value)
{
    m_Cu3V3 = value;
    emit Cu3V3Changed(value);
}

void ESRuntime::setJb24V(double value)
{
    m_Jb24V = value;
    emit Jb24VChanged(value);
}

void ESRuntime::setJb5V(double value)
{
    m_Jb5V = value;
    emit Jb5VChanged(value);
}

void ESRuntime::setJb3V3(double value)
{
    m_Jb3V3 = value;
    emit Jb3V3Changed(value);
}

void ESRuntime::setTransceiver5V(double value)
{
    m_Transceiver5V = value;
    emit Transceiver5VChanged(value);
}

void ESRuntime::setTransceiverPowerSupply(double value)
{
    m_TransceiverPowerSupply = value;
    emit TransceiverPowerSupplyChanged(value);
}

void ESRuntime::setTransceiver30V(double value)
{
    m_Transceiver30V = value;
    emit Transceiver30VChanged(value);
}

void ESRuntime::setTransceiverDCTransmit(double value)
{
    m_TransceiverDCTransmit = value;
    emit TransceiverDCTransmitChanged(value);
}
