#ifndef HDXSETTINGCONSTRAINTS_H
#define HDXSETTINGCONSTRAINTS_H

#include <QString>

class EsTransducerSetup;

// The echosounder's rules that keep the setup screens consistent: a change of one setting narrows the
// choices of others through their descriptors in the setup descriptor tree (highest option, skipped
// options, validator bounds, alternative text), sets what follows from the transducer model, and keeps the
// deep-water alert id in the id range of the alert type. The descriptors are looked up anew at each call.
// Channel numbers are 1 or 2.
class HdxSettingConstraints
{
public:
    // Frequencies and power from the transducer model; limits MaxRange and SwitchToLowFreqBelowRange.
    static void transducerPartNoChanged(int partNo, int channel);
    // Range up to the transducer's maximum range.
    static void transducerMaxRangeChanged(int maxRangeIndex, int channel);
    // SensorFrequency steps between the low and the high frequency only.
    static void lowOrHighFrequencyChanged(int channel);
    // PowerPercentage accepts at most the percentage.
    static void maxPowerPercentageChanged(int percentage, int channel);
    // BlankingDistanceInCm accepts at most 700 cm per resolution step.
    static void samplingResolutionChanged(int resolution, int channel);
    // The shallow-water switching range stays below the deep-water one, and the deep-water one above.
    static void deepWaterRangeChanged(int rangeIndex);
    static void shallowWaterRangeChanged(int rangeIndex);
    // Both transducers announce their Range again, channel 1 first (after a change of the depth unit).
    static void announceRangesAgain();
    // One digital font size for the runtime pages A, B and C.
    static void runtimeScreenFontSizeChanged(int size);
    // In simulation state 3 the automatic functions cannot be chosen.
    static void simulationStateChanged(int state);
    // A deep-water alert limit below 0.001 m shows the descriptor's alternative text.
    static void alertDeepChanged(double limit);
    // The deep-water alert limit must be at least 5 m beyond the shallow-water alarm limit.
    static void alarmShallowChanged(double limit);
    // Moves AlertDeepID into the id range of the alert type (below 10000 for ALR kinds) and sends it.
    static void alertIdForType(const QString& type);

    // The transducer of channel 1 or 2.
    static EsTransducerSetup* transducer(int channel);
    // Maximum transmit power in percent of a power index: 10 % per step from index 0, 0 above index 9.
    static int powerPercentage(int powerIndex);
};

#endif // HDXSETTINGCONSTRAINTS_H
