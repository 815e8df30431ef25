/*
 * Describes a transducer channel as a set of Qt properties, each paired with a class info string
 * that gives its options or bounds, unit and default. A write passes through the setter to a
 * private field and out through the matching signal; a read returns the field as stored. Bounds
 * and defaults are only text in this class: setters do not check them and the constructor does not
 * apply them. Since most choices are stored as a position in an option list, a reader must know
 * which list belongs to which property, and reordering a list changes the meaning of values
 * already stored.
 */
#ifndef ESTRANSDUCERSETUP_H
#define ESTRANSDUCERSETUP_H

#include "data/SetupSerializableClass.h"

// The transducer of one junction-box channel (position, draft, part number, frequencies, range limits)
// and the channel's operating values (range, power, gain, pulse width, sampling, blanking, TVG).
// Frequencies, ranges and gains are list indices; the static helpers turn frequency and gain indices into
// kHz and gain factors. Every setter stores and announces each write, also an unchanged value.
class EsTransducerSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE setPosition NOTIFY PositionChanged)
    Q_CLASSINFO("Position", "type=enum name=Position enumList=Fwd;Aft;Port;Strb;Not_Connected isProtected=true")
    Q_PROPERTY(double Draft READ Draft WRITE setDraft NOTIFY DraftChanged)
    Q_CLASSINFO("Draft", "type=value name=Draft validator=float;0.0;50.0 unit=m measurement=depth changeable=true defaultValue=2.0 isProtected=true")
    Q_PROPERTY(double Offset READ Offset WRITE setOffset NOTIFY OffsetChanged)
    Q_CLASSINFO("Offset", "type=value name=Offset validator=float;0.0;50.0 unit=m measurement=depth changeable=true isProtected=true")
    Q_PROPERTY(int PartNumber READ PartNumber WRITE setPartNumber NOTIFY PartNumberChanged)
    Q_CLASSINFO("PartNumber", "type=enum name=PartNumber enumList=TRA200;TRB200;TRA200s;TRA050;TRB050;TRB50200;TRA038;TRA024;TRK5018;Other_200;Other_50;Other defaultValue=3 isProtected=true")
    Q_PROPERTY(int SensorFrequency READ SensorFrequency WRITE setSensorFrequency NOTIFY SensorFrequencyChanged)
    Q_CLASSINFO("SensorFrequency", "type=enum name=SensorFrequency nameToDisplay=Frequency enumList=200;50;38;210;100;33;30;24 unit=kHz defaultValue=1 autoMode=true isProtected=false")
    Q_PROPERTY(int SensorFrequencyLow READ SensorFrequencyLow WRITE setSensorFrequencyLow NOTIFY SensorFrequencyLowChanged)
    Q_CLASSINFO("SensorFrequencyLow", "type=enum name=SensorFrequencyLow nameToDisplay=Low_Frequency enumList=200;50;38;210;100;33;30;24 unit=kHz defaultValue=1 isProtected=false")
    Q_PROPERTY(int SensorFrequencyHigh READ SensorFrequencyHigh WRITE setSensorFrequencyHigh NOTIFY SensorFrequencyHighChanged)
    Q_CLASSINFO("SensorFrequencyHigh", "type=enum name=SensorFrequencyHigh nameToDisplay=High_Frequency enumList=200;50;38;210;100;33;30;24 unit=kHz defaultValue=1 isProtected=false")
    Q_PROPERTY(int SwitchToLowFreqBelowRange READ SwitchToLowFreqBelowRange WRITE setSwitchToLowFreqBelowRange NOTIFY SwitchToLowFreqBelowRangeChanged)
    Q_CLASSINFO("SwitchToLowFreqBelowRange", "type=enumWithDifferentUnits name=SwitchToLowFreqBelowRange unit=m measurement=depth changeable=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000 enumListFeet=15;30;60;150;300;450;650;800;950;1100;1300;1450;1600;1800;1950;2100;2250;2450;2600;2750;2950;3100;3250 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270;300;320;350;380;410;430;460;490;510;540 defaultValue=5 isProtected=true")
    Q_PROPERTY(int ApprovedPrimary READ ApprovedPrimary WRITE setApprovedPrimary NOTIFY ApprovedPrimaryChanged)
    Q_CLASSINFO("ApprovedPrimary", "type=enum name=ApprovedPrimary enumList=Yes;No isProtected=true")
    Q_PROPERTY(int UseInDeepOrShallowWater READ UseInDeepOrShallowWater WRITE setUseInDeepOrShallowWater NOTIFY UseInDeepOrShallowWaterChanged)
    Q_CLASSINFO("UseInDeepOrShallowWater", "type=enum name=UseInDeepOrShallowWater nameToDisplay=Use_in_Deep_or_Shallow_Water enumList=Shallow;Deep;Both defaultValue=2 isProtected=true")
    Q_PROPERTY(int MaxRange READ MaxRange WRITE setMaxRange NOTIFY MaxRangeChanged)
    Q_CLASSINFO("MaxRange", "type=enumWithDifferentUnits name=MaxRange unit=m measurement=depth changeable=true enumList=200;400;500;1000;2000;3000;4000;5000 enumListMeters=200;400;500;1000;2000;3000;4000;5000 enumListFeet=650;1300;1600;3250;6500;9800;13000;16000 enumListFathoms=100;210;270;540;1000;1600;2100;2700 defaultValue=3 isProtected=true")
    Q_PROPERTY(int Range READ Range WRITE setRange NOTIFY RangeChanged)
    Q_CLASSINFO("Range", "type=enumWithDifferentUnits nameToDisplay=Range name=Range unit=m measurement=depth autoMode=true changeable=true invertedNextAndPrevious=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000;2000;3000;4000;5000;6000 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000;2000;3000;4000;5000;6000 enumListFeet=15;30;60;150;300;450;650;800;950;1100;1300;1450;1600;1800;1950;2100;2250;2450;2600;2750;2950;3100;3250;6500;9800;13000;16000;19500 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270;300;320;350;380;410;430;460;490;510;540;1000;1600;2100;2700;3250 defaultValue=6")
    Q_PROPERTY(int MaxPowerPercentage READ MaxPowerPercentage WRITE setMaxPowerPercentage NOTIFY MaxPowerPercentageChanged)
    Q_CLASSINFO("MaxPowerPercentage", "type=value name=MaxPowerPercentage validator=int;1;100 unit=% defaultValue=100 measurement=other changeable=false isProtected=true")
    Q_PROPERTY(int PowerPercentage READ PowerPercentage WRITE setPowerPercentage NOTIFY PowerPercentageChanged)
    Q_CLASSINFO("PowerPercentage", "type=value name=PowerPercentage nameToDisplay=Power validator=int;1;100 unit=% defaultValue=50 measurement=other autoMode=true changeable=false")
    Q_PROPERTY(double LowFreqMinSnr READ LowFreqMinSnr WRITE setLowFreqMinSnr NOTIFY LowFreqMinSnrChanged)
    Q_CLASSINFO("LowFreqMinSnr", "type=value name=LowFreqMinSnr nameToDisplay=Low_Freq_SNR measurement=other unit=dB validator=float;0;100 defaultValue=37.0")
    Q_PROPERTY(double HighFreqMinSnr READ HighFreqMinSnr WRITE setHighFreqMinSnr NOTIFY HighFreqMinSnrChanged)
    Q_CLASSINFO("HighFreqMinSnr", "type=value name=HighFreqMinSnr nameToDisplay=High_Freq_SNR measurement=other unit=dB validator=float;0;100 defaultValue=37.0")
    Q_PROPERTY(int SensorGain READ SensorGain WRITE setSensorGain NOTIFY SensorGainChanged)
    Q_CLASSINFO("SensorGain", "type=enum name=SensorGain nameToDisplay=NotAvailableSensorGain showStatus=false enumList=2;3;4;5;6;7;8;9;10;1")
    Q_PROPERTY(int SoftwareGain READ SoftwareGain WRITE setSoftwareGain NOTIFY SoftwareGainChanged)
    Q_CLASSINFO("SoftwareGain", "type=value name=SoftwareGain nameToDisplay=NotAvailableSoftwareGain validator=int;1;10 measurement=other defaultValue=1")
    Q_PROPERTY(int CombinedGain READ CombinedGain WRITE setCombinedGain NOTIFY CombinedGainChanged)
    Q_CLASSINFO("CombinedGain", "type=enum name=CombinedGain nameToDisplay=Gain showStatus=true enumList=1;2;3;4;5;6;7;8;9;10;11;12 autoMode=true defaultValue=1")
    Q_PROPERTY(int SensorOutputPower READ SensorOutputPower WRITE setSensorOutputPower NOTIFY SensorOutputPowerChanged)
    Q_CLASSINFO("SensorOutputPower", "type=value name=SensorOutputPower nameToDisplay=Output_Power showStatus=true measurement=other validator=int;0;40000 defaultValue=500")
    Q_PROPERTY(int SensorPulseWidth READ SensorPulseWidth WRITE setSensorPulseWidth NOTIFY SensorPulseWidthChanged)
    Q_CLASSINFO("SensorPulseWidth", "type=value name=SensorPulseWidth nameToDisplay=Pulse_Width autoMode=true showStatus=true measurement=other validator=int;0;3000 defaultValue=500 unit=us isProtected=true")
    Q_PROPERTY(int SensorSampleNumber READ SensorSampleNumber WRITE setSensorSampleNumber NOTIFY SensorSampleNumberChanged)
    Q_CLASSINFO("SensorSampleNumber", "type=value name=SensorSampleNumber nameToDisplay=Sample_Number showStatus=true validator=int;1;3200 defaultValue=2500 isProtected=true")
    Q_PROPERTY(int SensorSamplingResolution READ SensorSamplingResolution WRITE setSensorSamplingResolution NOTIFY SensorSamplingResolutionChanged)
    Q_CLASSINFO("SensorSamplingResolution", "type=value name=SensorSamplingResolution nameToDisplay=Sampling_Resolution showStatus=true validator=int;1;1000 defaultValue=20 isProtected=true")
    Q_PROPERTY(int BlankingDistanceInCm READ BlankingDistanceInCm WRITE setBlankingDistanceInCm NOTIFY BlankingDistanceInCmChanged)
    Q_CLASSINFO("BlankingDistanceInCm", "type=value name=BlankingDistanceInCm nameToDisplay=Blanking_Distance measurement=depth unit=cm changeable=false showStatus=true validator=int;0;10000 defaultValue=150")
    Q_PROPERTY(int SensorStartingPosition READ SensorStartingPosition WRITE setSensorStartingPosition NOTIFY SensorStartingPositionChanged)
    Q_CLASSINFO("SensorStartingPosition", "type=value name=SensorStartingPosition nameToDisplay=Sample_Starting_Position showStatus=true validator=int;0;3199")
    Q_PROPERTY(int SensorUltrasonicSpeed READ SensorUltrasonicSpeed WRITE setSensorUltrasonicSpeed NOTIFY SensorUltrasonicSpeedChanged)
    Q_CLASSINFO("SensorUltrasonicSpeed", "type=value name=SensorUltrasonicSpeed nameToDisplay=Ultrasonic_Speed showStatus=true unit=m/s measurement=speed changeable=false validator=int;700;1700 defaultValue=1500")
    Q_PROPERTY(int TvgPercentage READ TvgPercentage WRITE setTvgPercentage NOTIFY TvgPercentageChanged)
    Q_CLASSINFO("TvgPercentage", "type=value name=TvgPercentage nameToDisplay=TVG showStatus=true measurement=other unit=% validator=int;0;100 autoMode=true defaultValue=65")
    Q_PROPERTY(double TvgValue READ TvgValue WRITE setTvgValue NOTIFY TvgValueChanged)
    Q_CLASSINFO("TvgValue", "type=value name=TvgValue nameToDisplay=TVG_Value showStatus=true measurement=other validator=int;0;20 defaultValue=13")
    Q_PROPERTY(int OutputImpMatchCapacitor READ OutputImpMatchCapacitor WRITE setOutputImpMatchCapacitor NOTIFY OutputImpMatchCapacitorChanged)
    Q_CLASSINFO("OutputImpMatchCapacitor", "type=enum name=OutputImpMatchCapacitor enumList=3;2;1;0 defaultValue=0")
public:
    // Parent and name have no defaults, so each channel object has to be named by whoever creates
    // it.
    EsTransducerSetup(QObject* parent, const QString& name);

    // kHz of a frequency index (SensorFrequency, SensorFrequencyLow, SensorFrequencyHigh); 0 outside the list.
    static int frequencyFromIndex(int frequencyIndex);
    // The kHz of SensorFrequency; an index beyond its options reads as the first, 200 kHz.
    int sensorFrequencyKHz() const;
    // Gain factor of a SensorGain index; 1.0 outside the list.
    static float sensorGainFactor(int sensorGainIndex);

    // Index from 0 (Fwd) to 4 (Not_Connected). The initial 0 therefore reads as a connected
    // transducer at the front, not as a missing one.
    int Position() const { return position; }
    // In metres, with 0 to 50 allowed by the metadata; Offset shares this unit and these bounds.
    double Draft() const { return draft; }
    double Offset() const { return offset; }
    // Index into twelve options: 3, the metadata default, is TRA050. The last three, 9 to 11, are
    // the general entries Other_200, Other_50 and Other.
    int PartNumber() const { return partNumber; }
    // Returns the stored index without a check; use sensorFrequencyKHz for a frequency that is
    // sure to be in the list.
    int SensorFrequency() const { return sensorFrequency; }
    // Has no checked counterpart like sensorFrequencyKHz, so a caller passing it to
    // frequencyFromIndex has to be ready for 0. The same goes for SensorFrequencyHigh.
    int SensorFrequencyLow() const { return sensorFrequencyLow; }
    int SensorFrequencyHigh() const { return sensorFrequencyHigh; }
    // Index into 23 depths, with a separate rounded list for each unit. Index 5 is 150 m, 450 ft
    // or 80 fm, while 150 m is really about 492 ft, so the shown number must come from the unit's
    // list and not from a conversion.
    int SwitchToLowFreqBelowRange() const { return switchToLowFreqBelowRange; }
    // The options are Yes;No, so 0 means approved and 1 means not approved. Testing the value as a
    // boolean would turn the meaning round.
    int ApprovedPrimary() const { return approvedPrimary; }
    // 0 is Shallow, 1 is Deep and 2, the metadata default, is Both.
    int UseInDeepOrShallowWater() const { return useInDeepOrShallowWater; }
    // Index into its own list of eight ranges, which is not the list of Range. Index 3 is 1000 m
    // here but 50 m there, where 1000 m is index 22, so the two may be compared only after both
    // are looked up.
    int MaxRange() const { return maxRange; }
    // Index into 28 ranges. The metadata default 6 stands for 200 m, 650 ft or 100 fm. Its first
    // 23 options are those of SwitchToLowFreqBelowRange, so indices 0 to 22 mean the same depth in
    // both.
    int Range() const { return range; }
    int MaxPowerPercentage() const { return maxPowerPercentage; }
    // A plain percentage, not an index. Nothing in this class holds it below MaxPowerPercentage.
    int PowerPercentage() const { return powerPercentage; }
    // In dB, with the same bounds and default as HighFreqMinSnr, so the two can be compared
    // directly.
    double LowFreqMinSnr() const { return lowFreqMinSnr; }
    double HighFreqMinSnr() const { return highFreqMinSnr; }
    // The option labels run from 2 to 10 and then 1, so index and label differ: index 0 is label 2
    // with factor 1.0, and index 9 is label 1 with factor 0.25, the weakest.
    int SensorGain() const { return sensorGain; }
    // A value from 1 to 10 by its metadata and not an index, unlike the gains on either side of
    // it.
    int SoftwareGain() const { return softwareGain; }
    // Index into the options 1 to 12, so a stored 0 is gain step 1 and a stored 11 is step 12.
    int CombinedGain() const { return combinedGain; }
    int SensorOutputPower() const { return sensorOutputPower; }
    // In microseconds, up to 3000 by the metadata.
    int SensorPulseWidth() const { return sensorPulseWidth; }
    // The metadata allows 1 to 3200 samples, which fits the 0 to 3199 of SensorStartingPosition as
    // a zero-based position among them.
    int SensorSampleNumber() const { return sensorSampleNumber; }
    int SensorSamplingResolution() const { return sensorSamplingResolution; }
    // In centimetres, unlike Draft and Offset: the metadata default 150 is 1.5 m, so divide by 100
    // before combining it with them.
    int BlankingDistanceInCm() const { return blankingDistanceInCm; }
    int SensorStartingPosition() const { return sensorStartingPosition; }
    // In m/s, with 700 to 1700 allowed by the metadata.
    int SensorUltrasonicSpeed() const { return sensorUltrasonicSpeed; }
    // In percent, kept apart from TvgValue, whose metadata bounds are 0 to 20.
    int TvgPercentage() const { return tvgPercentage; }
    double TvgValue() const { return tvgValue; }
    // The options are listed downwards as 3;2;1;0, so a stored 0 selects option 3 and a stored 3
    // selects option 0.
    int OutputImpMatchCapacitor() const { return outputImpMatchCapacitor; }

    // The setters accept any number, so a caller with unchecked input has to compare it with the
    // metadata first.
    void setPosition(int value);
    void setDraft(double value);
    void setOffset(double value);
    void setPartNumber(int value);
    // Expects an index, as do the setters for the low and high frequency. Writing this one leaves
    // the other two as they are.
    void setSensorFrequency(int value);
    void setSensorFrequencyLow(int value);
    void setSensorFrequencyHigh(int value);
    void setSwitchToLowFreqBelowRange(int value);
    void setApprovedPrimary(int value);
    void setUseInDeepOrShallowWater(int value);
    // Does not lower a Range that is already beyond the new maximum.
    void setMaxRange(int value);
    // Takes the index of the range, so 200 m is passed as 6, not as 200.
    void setRange(int value);
    void setMaxPowerPercentage(int value);
    void setPowerPercentage(int value);
    void setLowFreqMinSnr(double value);
    void setHighFreqMinSnr(double value);
    // Takes the index, not the label or the factor: label 10 is passed as 8, which
    // sensorGainFactor turns into 157.
    void setSensorGain(int value);
    void setSoftwareGain(int value);
    void setCombinedGain(int value);
    void setSensorOutputPower(int value);
    void setSensorPulseWidth(int value);
    void setSensorSampleNumber(int value);
    void setSensorSamplingResolution(int value);
    void setBlankingDistanceInCm(int value);
    void setSensorStartingPosition(int value);
    void setSensorUltrasonicSpeed(int value);
    void setTvgPercentage(int value);
    void setTvgValue(double value);
    void setOutputImpMatchCapacitor(int value);

signals:
    // Each signal carries the value in its stored form, so for a list property the slot receives
    // the index and has to look up the option itself.
    void PositionChanged(int value);
    void DraftChanged(double value);
    void OffsetChanged(double value);
    void PartNumberChanged(int value);
    // Carries the raw index even when it lies outside the list; a slot that needs kHz can call
    // sensorFrequencyKHz, which already sees the new value on a direct connection.
    void SensorFrequencyChanged(int value);
    void SensorFrequencyLowChanged(int value);
    void SensorFrequencyHighChanged(int value);
    void SwitchToLowFreqBelowRangeChanged(int value);
    void ApprovedPrimaryChanged(int value);
    void UseInDeepOrShallowWaterChanged(int value);
    void MaxRangeChanged(int value);
    // Since unchanged writes are announced too, a slot that writes the range back must compare
    // first or it would trigger itself without end.
    void RangeChanged(int value);
    void MaxPowerPercentageChanged(int value);
    void PowerPercentageChanged(int value);
    void LowFreqMinSnrChanged(double value);
    void HighFreqMinSnrChanged(double value);
    void SensorGainChanged(int value);
    void SoftwareGainChanged(int value);
    void CombinedGainChanged(int value);
    void SensorOutputPowerChanged(int value);
    void SensorPulseWidthChanged(int value);
    void SensorSampleNumberChanged(int value);
    void SensorSamplingResolutionChanged(int value);
    void BlankingDistanceInCmChanged(int value);
    void SensorStartingPositionChanged(int value);
    void SensorUltrasonicSpeedChanged(int value);
    void TvgPercentageChanged(int value);
    void TvgValueChanged(double value);
    void OutputImpMatchCapacitorChanged(int value);

private:
    // The fields start at zero and not at the metadata defaults, so a new object is usable only
    // after its settings have been written.
    int position = 0;
    double draft = 0.0;
    double offset = 0.0;
    int partNumber = 0;
    // The initial 0 reads as 200 kHz, whereas the metadata default 1 is 50 kHz.
    int sensorFrequency = 0;
    int sensorFrequencyLow = 0;
    int sensorFrequencyHigh = 0;
    int switchToLowFreqBelowRange = 0;
    // The initial 0 stands for Yes.
    int approvedPrimary = 0;
    int useInDeepOrShallowWater = 0;
    int maxRange = 0;
    // The initial 0 is the shortest range, 5 m.
    int range = 0;
    int maxPowerPercentage = 0;
    int powerPercentage = 0;
    double lowFreqMinSnr = 0.0;
    double highFreqMinSnr = 0.0;
    int sensorGain = 0;
    // Zero lies below the metadata minimum of 1, so until a value is written it should not be used
    // as a multiplier.
    int softwareGain = 0;
    int combinedGain = 0;
    int sensorOutputPower = 0;
    int sensorPulseWidth = 0;
    int sensorSampleNumber = 0;
    int sensorSamplingResolution = 0;
    // Whole centimetres, so finer steps cannot be stored.
    int blankingDistanceInCm = 0;
    int sensorStartingPosition = 0;
    int sensorUltrasonicSpeed = 0;
    int tvgPercentage = 0;
    double tvgValue = 0.0;
    // The initial 0 is the first option in the list, labelled 3.
    int outputImpMatchCapacitor = 0;
};

#endif // ESTRANSDUCERSETUP_H
