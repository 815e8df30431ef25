/*
 * Turns one changed setting into limits on others, keeping no state of its own. A limit is set by
 * finding a descriptor through its property name and group, then moving its highest option, its
 * skipped options or its validator's bound; where no descriptor or no validator of the expected
 * type is found, nothing happens. A new part number goes further: it writes frequencies and power
 * into the transducer's setup, and the signals of those setters lead back here through the
 * connected slots to narrow the dependent choices.
 */
#include "app/HdxSettingConstraints.h"

#include <QList>

#include <climits>

#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/FloatValidator.h"
#include "data/IntValidator.h"
#include "data/RangeValueFromEnumCalculator.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

namespace {

const QString optionsGroup = QStringLiteral("OptionsSetup");
const QString alertGroup = QStringLiteral("AlertSetup");
// Number of SensorFrequency options, indexes 0 to 7. The 24 kHz model uses index 7, so a smaller
// count would leave that option out of the skip list.
const int frequencyCount = 8;
// The switching ranges to the deep- and to the shallow-water transducer: 5 m to 500 m.
const int switchingRangeCount = 13;

// What a transducer model fixes: its frequencies, its power, its deepest range and the deepest range below
// which it switches to the low frequency.
struct TransducerModel
{
    // The three frequencies are option indexes, not kHz: 0 is 200 kHz, 1 is 50, 2 is 38 and 7 is
    // 24, so a higher index does not mean a higher frequency.
    int frequency;
    int frequencyLow;
    int frequencyHigh;
    // Passes through powerPercentage before it is stored: 9 becomes 100 %, 4 becomes 50 %.
    int powerIndex;
    // Counted on the scale of Range; it is converted before it limits MaxRange, which has a scale
    // of its own.
    int deepestRangeIndex;
    int deepestLowFrequencySwitchIndex;
};

TransducerModel modelOfPartNumber(int partNo)
{
    switch (partNo) {
    case 0: case 1: case 2: case 9:      // 200 kHz models
        return {0, 0, 0, 9, 12, 22};
    case 3: case 4: case 10:             // 50 kHz models
        return {1, 1, 1, 9, 22, 22};
    case 5:                              // dual frequency 50 / 200 kHz
        // The only model whose low and high frequencies differ: low is index 1, high is index 0,
        // and the high one is selected first.
        return {0, 1, 0, 9, 22, 8};
    case 6:                              // 38 kHz
        return {2, 2, 2, 9, 23, 22};
    case 7:                              // 24 kHz
        return {7, 7, 7, 9, 25, 22};
    case 8:                              // 50 kHz at half power
        return {1, 1, 1, 4, 22, 22};
    default:                             // "Other" and any unknown number
        return {0, 0, 0, 9, 26, 22};
    }
}

SetupDataInfo* setupDescriptors()
{
    return ESDataInfoClass::instance()->getSetupDataInfo();
}

QString transducerGroup(int channel)
{
    return QStringLiteral("TransducerSetup") + QString::number(channel);
}

EnumPropertyInfo* enumDescriptor(const QString& property, const QString& group)
{
    return setupDescriptors()->getEnumPropertyInfo(property, group);
}

// Null when the descriptor is absent or its validator is of another type, so callers test the
// result before they set a bound.
template <typename ValidatorType>
ValidatorType* validatorOf(const QString& property, const QString& group)
{
    ValuePropertyInfo* info = setupDescriptors()->getValuePropertyInfo(property, group);
    return info ? dynamic_cast<ValidatorType*>(info->getValidator()) : nullptr;
}

void limitOptions(const QString& property, const QString& group, int maxIndex)
{
    if (EnumPropertyInfo* info = enumDescriptor(property, group))
        info->setMaxIndex(maxIndex, false);
}

void skipOptions(const QString& property, const QString& group, const QList<int>& indexes, bool revalidate)
{
    if (EnumPropertyInfo* info = enumDescriptor(property, group))
        info->setExcludedIndexes(indexes, revalidate);
}

ESAlertSetup* alertSettings()
{
    return ESDataClass::instance()->getSetup()->getAlertSetup();
}

} // namespace

// A channel other than 2 gives transducer 1, while transducerGroup puts the number into the group
// name as it is: only 1 and 2 keep setup and descriptors on the same transducer.
EsTransducerSetup* HdxSettingConstraints::transducer(int channel)
{
    ESTransducerSelectSetup* transducers = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return channel == 2 ? transducers->TransducerSetup2() : transducers->TransducerSetup1();
}

int HdxSettingConstraints::powerPercentage(int powerIndex)
{
    return powerIndex >= 0 && powerIndex <= 9 ? (powerIndex + 1) * 10 : 0;
}

// With the signals connected, a change from a 200 kHz model to a 50 kHz one passes through a
// middle state: after the low setter, indexes 0 and 1 are selectable, after the high setter only
// 1.
void HdxSettingConstraints::transducerPartNoChanged(int partNo, int channel)
{
    const TransducerModel model = modelOfPartNumber(partNo);
    EsTransducerSetup* setup = transducer(channel);
    // The setters store and signal every time, so the reactions to the frequencies and the power run again.
    setup->setSensorFrequency(model.frequency);
    setup->setSensorFrequencyLow(model.frequencyLow);
    setup->setSensorFrequencyHigh(model.frequencyHigh);
    setup->setMaxPowerPercentage(powerPercentage(model.powerIndex));

    const QString group = transducerGroup(channel);
    limitOptions(QStringLiteral("MaxRange"), group,
                 RangeValueFromEnumCalculator::maxRangeIndexFromRangeIndex(model.deepestRangeIndex));
    limitOptions(QStringLiteral("SwitchToLowFreqBelowRange"), group, model.deepestLowFrequencySwitchIndex);
}

void HdxSettingConstraints::transducerMaxRangeChanged(int maxRangeIndex, int channel)
{
    limitOptions(QStringLiteral("Range"), transducerGroup(channel),
                 RangeValueFromEnumCalculator::rangeIndexFromMaxRangeIndex(maxRangeIndex));
}

// Both frequencies are read from the setup, so it does not matter which of them changed. For the
// dual-frequency model the list ends as 2 to 7, leaving 0 and 1.
void HdxSettingConstraints::lowOrHighFrequencyChanged(int channel)
{
    EsTransducerSetup* setup = transducer(channel);
    QList<int> skipped;
    for (int index = 0; index < frequencyCount; ++index)
        skipped.append(index);
    skipped.removeOne(setup->SensorFrequencyLow());
    // With equal low and high frequencies this finds nothing more to remove, and a single option
    // stays selectable.
    skipped.removeOne(setup->SensorFrequencyHigh());
    skipOptions(QStringLiteral("SensorFrequency"), transducerGroup(channel), skipped, false);
}

void HdxSettingConstraints::maxPowerPercentageChanged(int percentage, int channel)
{
    if (IntValidator* validator = validatorOf<IntValidator>(QStringLiteral("PowerPercentage"), transducerGroup(channel)))
        validator->setMaximum(percentage);
}

// Resolution 5 gives a maximum of 3500. The product is formed in 64 bits and then clamped, because
// from 3067834 on it would overflow an int.
void HdxSettingConstraints::samplingResolutionChanged(int resolution, int channel)
{
    if (IntValidator* validator = validatorOf<IntValidator>(QStringLiteral("BlankingDistanceInCm"), transducerGroup(channel)))
        validator->setMaximum(int(qBound<qint64>(INT_MIN, 700 * qint64(resolution), INT_MAX)));
}

// Range index 5 makes 4 the highest option, so the shallow-water range stays strictly below.
void HdxSettingConstraints::deepWaterRangeChanged(int rangeIndex)
{
    // Index 0 or below gives -1, which the descriptor takes as its last option: no limit. From one past the
    // last option on, every option lies below: the limit is the last option.
    limitOptions(QStringLiteral("SwitchToShallowWaterTransAtRange"), optionsGroup,
                 qBound(0, rangeIndex, switchingRangeCount) - 1);
}

// The counterpart skips from the bottom: index 5 skips 0 to 5 and leaves 6 as the first option. A
// negative index skips nothing.
void HdxSettingConstraints::shallowWaterRangeChanged(int rangeIndex)
{
    // The received index is kept as it came; only the options there are can be skipped.
    const int last = qMin(rangeIndex, switchingRangeCount - 1);
    QList<int> skipped;
    for (int index = 0; index <= last; ++index)
        skipped.append(index);
    skipOptions(QStringLiteral("SwitchToDeepWaterTransAtRange"), optionsGroup, skipped, false);
}

void HdxSettingConstraints::announceRangesAgain()
{
    for (int channel : {1, 2}) {
        EsTransducerSetup* setup = transducer(channel);
        // Emitted from outside without calling the setter: the stored range stays as it is, and
        // only the listeners run again.
        emit setup->RangeChanged(setup->Range());
    }
}

void HdxSettingConstraints::runtimeScreenFontSizeChanged(int size)
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    for (const QString& page : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        ESRuntimeScreenSetup* pageSetup = local->getRuntimeScreenSetup(page);
        // Pages that already have the size are passed over, so they are neither stored nor
        // serialized again.
        if (!pageSetup || pageSetup->getDigitalFontSize() == size)
            continue;
        pageSetup->setDigitalFontSize(size);
        pageSetup->serializeSinglePropertyByName(QStringLiteral("DigitalFontSize"));
    }
}

void HdxSettingConstraints::simulationStateChanged(int state)
{
    // In other states the empty list lifts the exclusion of option 0 again.
    const QList<int> skipped = state == 3 ? QList<int>{0} : QList<int>{};
    skipOptions(QStringLiteral("AutoFunctions"), optionsGroup, skipped, true);
}

void HdxSettingConstraints::alertDeepChanged(double limit)
{
    if (ValuePropertyInfo* info = setupDescriptors()->getValuePropertyInfo(QStringLiteral("AlertDeep"), alertGroup))
        info->setUseAlternativeText(limit < 0.001);
}

void HdxSettingConstraints::alarmShallowChanged(double limit)
{
    // An alarm limit of 3.0 gives a minimum of 8.0. Only the validator's bound moves; AlertDeep
    // itself is not written here.
    if (FloatValidator* validator = validatorOf<FloatValidator>(QStringLiteral("AlertDeep"), alertGroup))
        validator->setMinimum(static_cast<float>(limit) + 5.0f);
}

// The offset of 10000 separates the two ranges: 245 becomes 10245 for a type without "ALR" and
// returns to 245 for one with it. Repeating a call with the same type does not shift the id twice.
void HdxSettingConstraints::alertIdForType(const QString& type)
{
    ESAlertSetup* alerts = alertSettings();
    const int id = alerts->AlertDeepID();
    if (type.contains(QLatin1String("ALR"))) {
        if (id > 10000)
            alerts->setAlertDeepID(id - 10000);
    } else if (id <= 9999) {
        alerts->setAlertDeepID(id + 10000);
    }
    // Serialized even when the id was already in its range and stayed unchanged.
    alerts->serializeSinglePropertyByName(QStringLiteral("AlertDeepID"));
}
