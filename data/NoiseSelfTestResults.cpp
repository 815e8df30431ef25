/*
 * Holds the values of one noise test in plain members, with one getter, one setter and one change
 * signal for each. A setter does no more than store and announce: it neither checks the range nor
 * skips an equal value, and it leaves the other members alone. Whoever writes a whole result
 * therefore calls the setters one by one, and listeners can see a half-updated object between two
 * calls.
 */
#include "data/NoiseSelfTestResults.h"

// Applies no metadata default itself; the numbers start at the zeros given in the class and the
// texts start empty.
NoiseSelfTestResults::NoiseSelfTestResults(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

int NoiseSelfTestResults::getSensorFrequency() const
{
    return sensorFrequency;
}

double NoiseSelfTestResults::getInternalNoiseMin() const
{
    return internalNoiseMin;
}

double NoiseSelfTestResults::getInternalNoiseMax() const
{
    return internalNoiseMax;
}

// One of the four averages that the container compares when it grades a channel.
double NoiseSelfTestResults::getInternalNoiseAvg() const
{
    return internalNoiseAvg;
}

double NoiseSelfTestResults::getInternalNoisePeakMax() const
{
    return internalNoisePeakMax;
}

double NoiseSelfTestResults::getExternalNoiseMin() const
{
    return externalNoiseMin;
}

double NoiseSelfTestResults::getExternalNoiseMax() const
{
    return externalNoiseMax;
}

double NoiseSelfTestResults::getExternalNoiseAvg() const
{
    return externalNoiseAvg;
}

double NoiseSelfTestResults::getExternalNoisePeakMax() const
{
    return externalNoisePeakMax;
}

// The container compares this text with "Not_Tested" and otherwise parses it, so its exact form
// matters.
QString NoiseSelfTestResults::getTestDateTime() const
{
    return testDateTime;
}

QString NoiseSelfTestResults::getInternalNoiseFormattedResult() const
{
    return internalNoiseFormattedResult;
}

QString NoiseSelfTestResults::getExternalNoiseFormattedResult() const
{
    return externalNoiseFormattedResult;
}

int NoiseSelfTestResults::getRawInternalNoiseGain1() const
{
    return rawInternalNoiseGain1;
}

int NoiseSelfTestResults::getRawInternalNoiseGain12() const
{
    return rawInternalNoiseGain12;
}

int NoiseSelfTestResults::getFilteredInternalNoiseGain1() const
{
    return filteredInternalNoiseGain1;
}

int NoiseSelfTestResults::getFilteredInternalNoiseGain12() const
{
    return filteredInternalNoiseGain12;
}

int NoiseSelfTestResults::getTestStatus() const
{
    return testStatus;
}

void NoiseSelfTestResults::setSensorFrequency(int value)
{
    // Stored before the signal goes out, as in the other setters, so that a directly connected
    // slot that calls the getter already reads the new value.
    sensorFrequency = value;
    emit SensorFrequencyChanged(value);
}

void NoiseSelfTestResults::setInternalNoiseMin(double value)
{
    internalNoiseMin = value;
    emit InternalNoiseMinChanged(value);
}

void NoiseSelfTestResults::setInternalNoiseMax(double value)
{
    internalNoiseMax = value;
    emit InternalNoiseMaxChanged(value);
}

void NoiseSelfTestResults::setInternalNoiseAvg(double value)
{
    internalNoiseAvg = value;
    emit InternalNoiseAvgChanged(value);
}

void NoiseSelfTestResults::setInternalNoisePeakMax(double value)
{
    internalNoisePeakMax = value;
    emit InternalNoisePeakMaxChanged(value);
}

void NoiseSelfTestResults::setExternalNoiseMin(double value)
{
    externalNoiseMin = value;
    emit ExternalNoiseMinChanged(value);
}

void NoiseSelfTestResults::setExternalNoiseMax(double value)
{
    externalNoiseMax = value;
    emit ExternalNoiseMaxChanged(value);
}

// Does not refresh the channel summary by itself; updateChannelResult reads the averages at the
// moment it is called, so both averages and the test time should be set before that call.
void NoiseSelfTestResults::setExternalNoiseAvg(double value)
{
    externalNoiseAvg = value;
    emit ExternalNoiseAvgChanged(value);
}

void NoiseSelfTestResults::setExternalNoisePeakMax(double value)
{
    externalNoisePeakMax = value;
    emit ExternalNoisePeakMaxChanged(value);
}

// A text such as "20_Dec_09_(18:59:49)" is year, month, day and time. In another form, apart from
// "Not_Tested", it leaves the container's summary with a grade but no time.
void NoiseSelfTestResults::setTestDateTime(const QString& value)
{
    testDateTime = value;
    emit TestDateTimeChanged(value);
}

// The text is taken as given and not built from the minimum, maximum and average, so setting those
// numbers leaves it unchanged.
void NoiseSelfTestResults::setInternalNoiseFormattedResult(const QString& value)
{
    internalNoiseFormattedResult = value;
    emit InternalNoiseFormattedResultChanged(value);
}

void NoiseSelfTestResults::setExternalNoiseFormattedResult(const QString& value)
{
    externalNoiseFormattedResult = value;
    emit ExternalNoiseFormattedResultChanged(value);
}

void NoiseSelfTestResults::setRawInternalNoiseGain1(int value)
{
    rawInternalNoiseGain1 = value;
    emit RawInternalNoiseGain1Changed(value);
}

void NoiseSelfTestResults::setRawInternalNoiseGain12(int value)
{
    rawInternalNoiseGain12 = value;
    emit RawInternalNoiseGain12Changed(value);
}

void NoiseSelfTestResults::setFilteredInternalNoiseGain1(int value)
{
    filteredInternalNoiseGain1 = value;
    emit FilteredInternalNoiseGain1Changed(value);
}

void NoiseSelfTestResults::setFilteredInternalNoiseGain12(int value)
{
    filteredInternalNoiseGain12 = value;
    emit FilteredInternalNoiseGain12Changed(value);
}

// The status is not derived from the noise values and does not enter the container's grade.
void NoiseSelfTestResults::setTestStatus(int value)
{
    testStatus = value;
    emit TestStatusChanged(value);
}
