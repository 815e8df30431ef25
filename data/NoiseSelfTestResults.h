/*
 * Describes one test result as a set of Qt properties, each paired with a metadata string under
 * the same name that gives its type, default, limits and display text. The properties make the
 * values reachable by name through Qt's meta-object system, and the change signals tell listeners
 * about each write. NoiseSelfTestContainer owns a low and a high frequency object for each of two
 * channels and reads the averages and test times to build its summaries. The metadata keys are
 * plain strings that the compiler does not compare with the property names, so a renamed property
 * needs its key changed by hand.
 */
#ifndef NOISESELFTESTRESULTS_H
#define NOISESELFTESTRESULTS_H

#include <QString>

#include "data/SetupSerializableClass.h"

// Results of the noise self-test of one channel at one frequency, as the junction box reports them.
class NoiseSelfTestResults : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int SensorFrequency READ getSensorFrequency WRITE setSensorFrequency NOTIFY SensorFrequencyChanged)
    Q_PROPERTY(double InternalNoiseMin READ getInternalNoiseMin WRITE setInternalNoiseMin NOTIFY InternalNoiseMinChanged)
    Q_PROPERTY(double InternalNoiseMax READ getInternalNoiseMax WRITE setInternalNoiseMax NOTIFY InternalNoiseMaxChanged)
    Q_PROPERTY(double InternalNoiseAvg READ getInternalNoiseAvg WRITE setInternalNoiseAvg NOTIFY InternalNoiseAvgChanged)
    Q_PROPERTY(double InternalNoisePeakMax READ getInternalNoisePeakMax WRITE setInternalNoisePeakMax NOTIFY InternalNoisePeakMaxChanged)
    Q_PROPERTY(double ExternalNoiseMin READ getExternalNoiseMin WRITE setExternalNoiseMin NOTIFY ExternalNoiseMinChanged)
    Q_PROPERTY(double ExternalNoiseMax READ getExternalNoiseMax WRITE setExternalNoiseMax NOTIFY ExternalNoiseMaxChanged)
    Q_PROPERTY(double ExternalNoiseAvg READ getExternalNoiseAvg WRITE setExternalNoiseAvg NOTIFY ExternalNoiseAvgChanged)
    Q_PROPERTY(double ExternalNoisePeakMax READ getExternalNoisePeakMax WRITE setExternalNoisePeakMax NOTIFY ExternalNoisePeakMaxChanged)
    Q_PROPERTY(QString TestDateTime READ getTestDateTime WRITE setTestDateTime NOTIFY TestDateTimeChanged)
    Q_PROPERTY(QString InternalNoiseFormattedResult READ getInternalNoiseFormattedResult WRITE setInternalNoiseFormattedResult NOTIFY InternalNoiseFormattedResultChanged)
    Q_PROPERTY(QString ExternalNoiseFormattedResult READ getExternalNoiseFormattedResult WRITE setExternalNoiseFormattedResult NOTIFY ExternalNoiseFormattedResultChanged)
    Q_PROPERTY(int RawInternalNoiseGain1 READ getRawInternalNoiseGain1 WRITE setRawInternalNoiseGain1 NOTIFY RawInternalNoiseGain1Changed)
    Q_PROPERTY(int RawInternalNoiseGain12 READ getRawInternalNoiseGain12 WRITE setRawInternalNoiseGain12 NOTIFY RawInternalNoiseGain12Changed)
    Q_PROPERTY(int FilteredInternalNoiseGain1 READ getFilteredInternalNoiseGain1 WRITE setFilteredInternalNoiseGain1 NOTIFY FilteredInternalNoiseGain1Changed)
    Q_PROPERTY(int FilteredInternalNoiseGain12 READ getFilteredInternalNoiseGain12 WRITE setFilteredInternalNoiseGain12 NOTIFY FilteredInternalNoiseGain12Changed)
    Q_PROPERTY(int TestStatus READ getTestStatus WRITE setTestStatus NOTIFY TestStatusChanged)

    Q_CLASSINFO("SensorFrequency", "type=enum name=SensorFrequency nameToDisplay=Frequency enumList=200;50;38;210;100;33;30;24 unit=kHz defaultValue=1 autoMode=true isProtected=false")
    Q_CLASSINFO("InternalNoiseMin", "type=value name=InternalNoiseMin nameToDisplay=Internal_Noise_Min showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("InternalNoiseMax", "type=value name=InternalNoiseMax nameToDisplay=Internal_Noise_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("InternalNoiseAvg", "type=value name=InternalNoiseAvg nameToDisplay=Internal_Noise_Avg showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("InternalNoisePeakMax", "type=value name=InternalNoisePeakMax nameToDisplay=Internal_Noise_Peak_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("ExternalNoiseMin", "type=value name=ExternalNoiseMin nameToDisplay=External_Noise_Min showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("ExternalNoiseMax", "type=value name=ExternalNoiseMax nameToDisplay=External_Noise_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("ExternalNoiseAvg", "type=value name=ExternalNoiseAvg nameToDisplay=External_Noise_Avg showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("ExternalNoisePeakMax", "type=value name=ExternalNoisePeakMax nameToDisplay=External_Noise_Peak_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    Q_CLASSINFO("TestDateTime", "type=value name=TestDateTime nameToDisplay=Test_Date_and_Time isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    Q_CLASSINFO("InternalNoiseFormattedResult", "type=value name=InternalNoiseFormattedResult nameToDisplay=Internal_Noise_[mV] isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    Q_CLASSINFO("ExternalNoiseFormattedResult", "type=value name=ExternalNoiseFormattedResult nameToDisplay=External_Noise_[mV] isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    Q_CLASSINFO("RawInternalNoiseGain1", "type=value name=RawInternalNoiseGain1 measurement=other validator=int;0;65535 defaultValue=0")
    Q_CLASSINFO("RawInternalNoiseGain12", "type=value name=RawInternalNoiseGain12 measurement=other validator=int;0;65535 defaultValue=0")
    Q_CLASSINFO("FilteredInternalNoiseGain1", "type=value name=FilteredInternalNoiseGain1 measurement=other validator=int;0;65535 defaultValue=0")
    Q_CLASSINFO("FilteredInternalNoiseGain12", "type=value name=FilteredInternalNoiseGain12 measurement=other validator=int;0;65535 defaultValue=0")
    Q_CLASSINFO("TestStatus", "type=enum name=TestStatus nameToDisplay=Test_Status enumList=Ok;Fail defaultValue=1")

public:
    // The container passes itself as parent and gives each of its four objects a different name,
    // such as "NoiseTestResultsCh1FreqLow", in place of the default.
    explicit NoiseSelfTestResults(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // A position in the enumList of the metadata, not a frequency in kHz: the default 1 is no
    // entry of that list.
    int getSensorFrequency() const;
    // The noise levels from here to the external peak are in mV according to the metadata, with
    // 0.0 to 65535.0 as the limits of their validators.
    double getInternalNoiseMin() const;
    double getInternalNoiseMax() const;
    // Graded together with the external average and the two averages of the other frequency. The
    // largest of the four counts: 12.0, 25.5, 8.0 and 3.0 make the channel "Poor", because 25.5
    // lies from 20 up to below 40.
    double getInternalNoiseAvg() const;
    double getInternalNoisePeakMax() const;
    double getExternalNoiseMin() const;
    double getExternalNoiseMax() const;
    // On equal averages the container keeps the first it meets, external before internal and low
    // frequency before high, so a tie between the frequencies shows the test time of the low one.
    double getExternalNoiseAvg() const;
    double getExternalNoisePeakMax() const;
    // The container uses the time of the object that holds the largest average, so a channel can
    // read "-/- " although its other frequency was tested.
    QString getTestDateTime() const;
    // Display text kept beside the numbers; its metadata marks it as not numeric, with
    // "Not_Tested" as the default.
    QString getInternalNoiseFormattedResult() const;
    QString getExternalNoiseFormattedResult() const;
    // The four gain values are whole numbers with validator limits of 0 to 65535. Unlike the noise
    // levels they have no unit in the metadata, and the container's grade does not use them.
    int getRawInternalNoiseGain1() const;
    int getRawInternalNoiseGain12() const;
    int getFilteredInternalNoiseGain1() const;
    int getFilteredInternalNoiseGain12() const;
    // An enum value with the list Ok;Fail, kept apart from the "Good", "Poor" and "Bad" of the
    // container, which come from the averages alone.
    int getTestStatus() const;

    // The setters are the WRITE functions of the properties, so a write by property name takes the
    // same path and emits the same signal as a direct call.
    void setSensorFrequency(int value);
    // The validator limits in the metadata are not enforced here; a value outside them is stored
    // as it is.
    void setInternalNoiseMin(double value);
    void setInternalNoiseMax(double value);
    void setInternalNoiseAvg(double value);
    void setInternalNoisePeakMax(double value);
    void setExternalNoiseMin(double value);
    void setExternalNoiseMax(double value);
    void setExternalNoiseAvg(double value);
    void setExternalNoisePeakMax(double value);
    // Expects "Not_Tested" or the form "20_Dec_09_(18:59:49)", with an English month name, as the
    // container reads it with an English locale.
    void setTestDateTime(const QString& value);
    void setInternalNoiseFormattedResult(const QString& value);
    void setExternalNoiseFormattedResult(const QString& value);
    void setRawInternalNoiseGain1(int value);
    void setRawInternalNoiseGain12(int value);
    void setFilteredInternalNoiseGain1(int value);
    void setFilteredInternalNoiseGain12(int value);
    void setTestStatus(int value);

signals:
    // Each signal is the NOTIFY of its property and carries the value just stored. It is emitted
    // on every setter call, so a listener must not take it as proof that the value differs from
    // the last one.
    void SensorFrequencyChanged(int value);
    void InternalNoiseMinChanged(double value);
    void InternalNoiseMaxChanged(double value);
    void InternalNoiseAvgChanged(double value);
    void InternalNoisePeakMaxChanged(double value);
    void ExternalNoiseMinChanged(double value);
    void ExternalNoiseMaxChanged(double value);
    void ExternalNoiseAvgChanged(double value);
    void ExternalNoisePeakMaxChanged(double value);
    // Announces the time text only. The averages of the same test have their own signals, so a
    // listener that needs both must not rely on the other being up to date yet.
    void TestDateTimeChanged(QString value);
    void InternalNoiseFormattedResultChanged(QString value);
    void ExternalNoiseFormattedResultChanged(QString value);
    void RawInternalNoiseGain1Changed(int value);
    void RawInternalNoiseGain12Changed(int value);
    void FilteredInternalNoiseGain1Changed(int value);
    void FilteredInternalNoiseGain12Changed(int value);
    void TestStatusChanged(int value);

private:
    // Starts at 0 while the metadata default is 1, so the two differ until a default or a result
    // is written.
    int sensorFrequency = 0;
    double internalNoiseMin = 0.0;
    double internalNoiseMax = 0.0;
    // With all averages at 0.0 no candidate exceeds the container's starting maximum, and it falls
    // back to the test time of the low frequency object.
    double internalNoiseAvg = 0.0;
    double internalNoisePeakMax = 0.0;
    double externalNoiseMin = 0.0;
    double externalNoiseMax = 0.0;
    double externalNoiseAvg = 0.0;
    double externalNoisePeakMax = 0.0;
    // Empty until first written, which is not the same text as the metadata default "Not_Tested"
    // that the container looks for.
    QString testDateTime;
    QString internalNoiseFormattedResult;
    QString externalNoiseFormattedResult;
    int rawInternalNoiseGain1 = 0;
    int rawInternalNoiseGain12 = 0;
    int filteredInternalNoiseGain1 = 0;
    int filteredInternalNoiseGain12 = 0;
    // Starts at 0, whereas the metadata default is 1; a new object does not hold its default
    // status before the defaults have been applied.
    int testStatus = 0;
};

#endif // NOISESELFTESTRESULTS_H
