/*
 * Stores each automatic gain parameter and then emits its change signal, without a range check or
 * a comparison with the old value.
 */
#include "data/GainAutoFunctionSetup.h"

GainAutoFunctionSetup::GainAutoFunctionSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

void GainAutoFunctionSetup::setSignalBasedAutoGain(int value)
{
    // The field is set before the signal, so a directly connected slot that calls the getter
    // already reads the new value.
    signalBasedAutoGain = value;
    emit SignalBasedAutoGainChanged(value);
}

void GainAutoFunctionSetup::setSignalMaxLowerLimitPercentage(int value)
{
    signalMaxLowerLimitPercentage = value;
    emit SignalMaxLowerLimitPercentageChanged(value);
}

void GainAutoFunctionSetup::setSignalMaxUpperLimitPercentage(int value)
{
    signalMaxUpperLimitPercentage = value;
    emit SignalMaxUpperLimitPercentageChanged(value);
}

void GainAutoFunctionSetup::setMaxGainAtLessThan50m(int value)
{
    maxGainAtLessThan50m = value;
    emit MaxGainAtLessThan50mChanged(value);
}

void GainAutoFunctionSetup::setMaxGainAt50m(int value)
{
    maxGainAt50m = value;
    emit MaxGainAt50mChanged(value);
}
