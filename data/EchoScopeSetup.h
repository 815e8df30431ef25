/*
 * Holds three pairs of limits, each with a good and a decent grade, as Qt properties whose class
 * info describes unit, bounds and default. By those defaults good lies above decent for the signal
 * (30 over 10 mV) and the ratio (6 over 3 dB), but below it for noise (10 under 15 mV), so a
 * comparison has to be turned round for noise. A write goes through the setter, which stores the
 * value and emits the signal named by NOTIFY.
 */
#ifndef ECHOSCOPESETUP_H
#define ECHOSCOPESETUP_H

#include <QString>

#include "data/SetupSerializableClass.h"

// Limits that grade signal, noise and signal-to-noise ratio in the echo scope and in the SNR calibration results.
class EchoScopeSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double SignalMaxGood READ getSignalMaxGood WRITE setSignalMaxGood NOTIFY SignalMaxGoodChanged)
    Q_PROPERTY(double SignalMaxDecent READ getSignalMaxDecent WRITE setSignalMaxDecent NOTIFY SignalMaxDecentChanged)
    Q_PROPERTY(double NoiseLevelGood READ getNoiseLevelGood WRITE setNoiseLevelGood NOTIFY NoiseLevelGoodChanged)
    Q_PROPERTY(double NoiseLevelDecent READ getNoiseLevelDecent WRITE setNoiseLevelDecent NOTIFY NoiseLevelDecentChanged)
    Q_PROPERTY(double SnrGoodDiff READ getSnrGoodDiff WRITE setSnrGoodDiff NOTIFY SnrGoodDiffChanged)
    Q_PROPERTY(double SnrDecentDiff READ getSnrDecentDiff WRITE setSnrDecentDiff NOTIFY SnrDecentDiffChanged)

    Q_CLASSINFO("SignalMaxGood", "type=value name=SignalMaxGood nameToDisplay=Signal_Max_Good showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=30.0")
    Q_CLASSINFO("SignalMaxDecent", "type=value name=SignalMaxDecent nameToDisplay=Signal_Max_Decent showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=10.0")
    Q_CLASSINFO("NoiseLevelGood", "type=value name=NoiseLevelGood nameToDisplay=Noise_Level_Good showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=10.0")
    Q_CLASSINFO("NoiseLevelDecent", "type=value name=NoiseLevelDecent nameToDisplay=Noise_Level_Decent showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=15.0")
    Q_CLASSINFO("SnrGoodDiff", "type=value name=SnrGoodDiff nameToDisplay=SNR_Good showStatus=true unit=dB measurement=other changeable=false validator=float;0.0;100.0 isProtected=false defaultValue=6.0")
    Q_CLASSINFO("SnrDecentDiff", "type=value name=SnrDecentDiff nameToDisplay=SNR_Decent showStatus=true unit=dB measurement=other changeable=false validator=float;0.0;100.0 isProtected=false defaultValue=3.0")

public:
    // The metadata defaults are not applied here; a new object holds 0.0 in each limit until the
    // setters are called.
    explicit EchoScopeSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    double getSignalMaxGood() const;
    double getSignalMaxDecent() const;
    // In mV like the signal limits, but a lower reading is the better one.
    double getNoiseLevelGood() const;
    double getNoiseLevelDecent() const;
    // In dB, with metadata bounds of 0 to 100 instead of the 0 to 65535 of the mV limits.
    double getSnrGoodDiff() const;
    double getSnrDecentDiff() const;

    // The setters take any double; the validator bounds in the class info are not checked here.
    void setSignalMaxGood(double value);
    void setSignalMaxDecent(double value);
    void setNoiseLevelGood(double value);
    void setNoiseLevelDecent(double value);
    void setSnrGoodDiff(double value);
    void setSnrDecentDiff(double value);

signals:
    // Emitted on each write, also for an unchanged limit, so a slot that writes the same limit
    // back would call itself again.
    void SignalMaxGoodChanged(double value);
    void SignalMaxDecentChanged(double value);
    void NoiseLevelGoodChanged(double value);
    void NoiseLevelDecentChanged(double value);
    void SnrGoodDiffChanged(double value);
    void SnrDecentDiffChanged(double value);

private:
    // Zero means not yet set, which differs from the metadata default, 30.0 for this limit.
    double signalMaxGood = 0.0;
    double signalMaxDecent = 0.0;
    double noiseLevelGood = 0.0;
    double noiseLevelDecent = 0.0;
    double snrGoodDiff = 0.0;
    double snrDecentDiff = 0.0;
};

#endif // ECHOSCOPESETUP_H
