/*
 * Stores the settings of a transducer channel as they are written, and turns two kinds of list
 * index into physical numbers. The setters share one pattern, store then emit, with no range
 * check, so an index is checked when it is looked up and not when it is stored. The two tables
 * must keep the order of the option lists in the class info, because the position in the list is
 * all that links an option to its number.
 */
#include "data/EsTransducerSetup.h"

#include <array>

#include "data/OptionIndex.h"

namespace {

// kHz by frequency index, in the order of the frequency lists of the metadata.
constexpr std::array<int, 8> frequenciesKHz = {200, 50, 38, 210, 100, 33, 30, 24};
// Gain factor by SensorGain index.
constexpr std::array<float, 10> sensorGainFactors = {1.0f, 10.0f, 20.0f, 30.0f, 40.0f, 60.0f, 80.0f, 120.0f, 157.0f, 0.25f};

} // namespace

EsTransducerSetup::EsTransducerSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// Index 7 gives 24 kHz and index 8 gives 0, so a caller can tell a bad index from a real
// frequency.
int EsTransducerSetup::frequencyFromIndex(int frequencyIndex)
{
    // The size is cast to int to keep the comparison signed, and the negative test comes before
    // the cast to size_t, where -1 would become a huge index.
    if (frequencyIndex < 0 || frequencyIndex >= int(frequenciesKHz.size()))
        return 0;
    return frequenciesKHz[std::size_t(frequencyIndex)];
}

int EsTransducerSetup::sensorFrequencyKHz() const
{
    // The index is brought within the eight options first, so the 0 of frequencyFromIndex does not
    // come out here: a stored 8 reads as 200 kHz, while the static helper would give 0 for it.
    return frequencyFromIndex(
        OptionIndex::withinOptions(sensorFrequency, int(frequenciesKHz.size()), "SensorFrequency"));
}

float EsTransducerSetup::sensorGainFactor(int sensorGainIndex)
{
    // Falling back to 1.0 leaves a product unchanged, where 0 would wipe out the signal it is
    // multiplied with. Index 8 gives 157, and index 9, the last, gives 0.25.
    if (sensorGainIndex < 0 || sensorGainIndex >= int(sensorGainFactors.size()))
        return 1.0f;
    return sensorGainFactors[std::size_t(sensorGainIndex)];
}

// Storing before emitting matters in all the setters: a directly connected slot that asks the
// getter must find the new value.
void EsTransducerSetup::setPosition(int value)
{
    position = value;
    emit PositionChanged(value);
}

void EsTransducerSetup::setDraft(double value)
{
    draft = value;
    emit DraftChanged(value);
}

void EsTransducerSetup::setOffset(double value)
{
    offset = value;
    emit OffsetChanged(value);
}

void EsTransducerSetup::setPartNumber(int value)
{
    partNumber = value;
    emit PartNumberChanged(value);
}

// Takes the list index, not kHz: 50 kHz is stored as 1. Passing 50 would store an index outside
// the list, which sensorFrequencyKHz then reads as 200 kHz.
void EsTransducerSetup::setSensorFrequency(int value)
{
    sensorFrequency = value;
    emit SensorFrequencyChanged(value);
}

void EsTransducerSetup::setSensorFrequencyLow(int value)
{
    sensorFrequencyLow = value;
    emit SensorFrequencyLowChanged(value);
}

void EsTransducerSetup::setSensorFrequencyHigh(int value)
{
    sensorFrequencyHigh = value;
    emit SensorFrequencyHighChanged(value);
}

void EsTransducerSetup::setSwitchToLowFreqBelowRange(int value)
{
    switchToLowFreqBelowRange = value;
    emit SwitchToLowFreqBelowRangeChanged(value);
}

void EsTransducerSetup::setApprovedPrimary(int value)
{
    approvedPrimary = value;
    emit ApprovedPrimaryChanged(value);
}

void EsTransducerSetup::setUseInDeepOrShallowWater(int value)
{
    useInDeepOrShallowWater = value;
    emit UseInDeepOrShallowWaterChanged(value);
}

void EsTransducerSetup::setMaxRange(int value)
{
    maxRange = value;
    emit MaxRangeChanged(value);
}

void EsTransducerSetup::setRange(int value)
{
    range = value;
    emit RangeChanged(value);
}

// Does not touch PowerPercentage, so a lowered maximum leaves the present power as it was.
void EsTransducerSetup::setMaxPowerPercentage(int value)
{
    maxPowerPercentage = value;
    emit MaxPowerPercentageChanged(value);
}

void EsTransducerSetup::setPowerPercentage(int value)
{
    powerPercentage = value;
    emit PowerPercentageChanged(value);
}

void EsTransducerSetup::setLowFreqMinSnr(double value)
{
    lowFreqMinSnr = value;
    emit LowFreqMinSnrChanged(value);
}

void EsTransducerSetup::setHighFreqMinSnr(double value)
{
    highFreqMinSnr = value;
    emit HighFreqMinSnrChanged(value);
}

// Stores the index alone; the factor is looked up through sensorGainFactor when needed, and
// CombinedGain is not updated along with it.
void EsTransducerSetup::setSensorGain(int value)
{
    sensorGain = value;
    emit SensorGainChanged(value);
}

void EsTransducerSetup::setSoftwareGain(int value)
{
    softwareGain = value;
    emit SoftwareGainChanged(value);
}

void EsTransducerSetup::setCombinedGain(int value)
{
    combinedGain = value;
    emit CombinedGainChanged(value);
}

void EsTransducerSetup::setSensorOutputPower(int value)
{
    sensorOutputPower = value;
    emit SensorOutputPowerChanged(value);
}

void EsTransducerSetup::setSensorPulseWidth(int value)
{
    sensorPulseWidth = value;
    emit SensorPulseWidthChanged(value);
}

void EsTransducerSetup::setSensorSampleNumber(int value)
{
    sensorSampleNumber = value;
    emit SensorSampleNumberChanged(value);
}

void EsTransducerSetup::setSensorSamplingResolution(int value)
{
    sensorSamplingResolution = value;
    emit SensorSamplingResolutionChanged(value);
}

void EsTransducerSetup::setBlankingDistanceInCm(int value)
{
    blankingDistanceInCm = value;
    emit BlankingDistanceInCmChanged(value);
}

void EsTransducerSetup::setSensorStartingPosition(int value)
{
    sensorStartingPosition = value;
    emit SensorStartingPositionChanged(value);
}

void EsTransducerSetup::setSensorUltrasonicSpeed(int value)
{
    sensorUltrasonicSpeed = value;
    emit SensorUltrasonicSpeedChanged(value);
}

// Independent of setTvgValue: neither setter recalculates the other's field.
void EsTransducerSetup::setTvgPercentage(int value)
{
    tvgPercentage = value;
    emit TvgPercentageChanged(value);
}

void EsTransducerSetup::setTvgValue(double value)
{
    tvgValue = value;
    emit TvgValueChanged(value);
}

void EsTransducerSetup::setOutputImpMatchCapacitor(int value)
{
    outputImpMatchCapacitor = value;
    emit OutputImpMatchCapacitorChanged(value);
}
