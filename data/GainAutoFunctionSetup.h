/*
 * Exposes five integer gain parameters as Qt properties, each tying a getter, a setter and a
 * change signal to one private field. The class-info text beside a property gives its type and
 * permitted values, and mostly a default, as a string that can be looked up at run time through
 * the meta-object under the property's name. Nothing in this class interprets that text, so
 * editing a range or default there alters neither the setters nor the initial field values.
 */
#ifndef GAINAUTOFUNCTIONSETUP_H
#define GAINAUTOFUNCTIONSETUP_H

#include "data/SetupSerializableClass.h"

// Parameters of the automatic gain: signal-based switch, the signal-maximum limits in percent and the highest
// combined gain level (index into the twelve levels) below 50 m and from 50 m. Every setter stores and
// announces each write.
class GainAutoFunctionSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int SignalBasedAutoGain READ SignalBasedAutoGain WRITE setSignalBasedAutoGain NOTIFY SignalBasedAutoGainChanged)
    Q_CLASSINFO("SignalBasedAutoGain", "type=enum name=SignalBasedAutoGain enumList=ON;off")
    Q_PROPERTY(int SignalMaxLowerLimitPercentage READ SignalMaxLowerLimitPercentage WRITE setSignalMaxLowerLimitPercentage NOTIFY SignalMaxLowerLimitPercentageChanged)
    Q_CLASSINFO("SignalMaxLowerLimitPercentage", "type=value name=SignalMaxLowerLimitPercentage unit=% defaultValue=2 validator=int;0;98 measurement=other changeable=false")
    Q_PROPERTY(int SignalMaxUpperLimitPercentage READ SignalMaxUpperLimitPercentage WRITE setSignalMaxUpperLimitPercentage NOTIFY SignalMaxUpperLimitPercentageChanged)
    Q_CLASSINFO("SignalMaxUpperLimitPercentage", "type=value name=SignalMaxUpperLimitPercentage unit=% defaultValue=30 validator=int;2;100 measurement=other changeable=false")
    Q_PROPERTY(int MaxGainAtLessThan50m READ MaxGainAtLessThan50m WRITE setMaxGainAtLessThan50m NOTIFY MaxGainAtLessThan50mChanged)
    Q_CLASSINFO("MaxGainAtLessThan50m", "type=enum name=MaxGainAtLessThan50m defaultValue=6 nameToDisplay=Max_Gain_At_Less_Than_50m showStatus=true enumList=1;2;3;4;5;6;7;8;9;10;11;12")
    Q_PROPERTY(int MaxGainAt50m READ MaxGainAt50m WRITE setMaxGainAt50m NOTIFY MaxGainAt50mChanged)
    Q_CLASSINFO("MaxGainAt50m", "type=enum name=MaxGainAt50m defaultValue=8 nameToDisplay=Max_Gain_At_50m showStatus=true enumList=1;2;3;4;5;6;7;8;9;10;11;12")
public:
    // Both arguments go straight to the base class; the parameters start from the field
    // initialisers below.
    GainAutoFunctionSetup(QObject* parent, const QString& name);

    int SignalBasedAutoGain() const { return signalBasedAutoGain; }
    int SignalMaxLowerLimitPercentage() const { return signalMaxLowerLimitPercentage; }
    int SignalMaxUpperLimitPercentage() const { return signalMaxUpperLimitPercentage; }
    int MaxGainAtLessThan50m() const { return maxGainAtLessThan50m; }
    int MaxGainAt50m() const { return maxGainAt50m; }

    void setSignalBasedAutoGain(int value);
    // The class info gives 0 to 98 for this limit and 2 to 100 for the upper one. The two ranges
    // are independent, and neither setter compares the limits with each other.
    void setSignalMaxLowerLimitPercentage(int value);
    void setSignalMaxUpperLimitPercentage(int value);
    // The value is an index, so 0 stands for the list entry "1" and 11 for "12".
    void setMaxGainAtLessThan50m(int value);
    void setMaxGainAt50m(int value);

signals:
    void SignalBasedAutoGainChanged(int value);
    void SignalMaxLowerLimitPercentageChanged(int value);
    void SignalMaxUpperLimitPercentageChanged(int value);
    void MaxGainAtLessThan50mChanged(int value);
    void MaxGainAt50mChanged(int value);

private:
    int signalBasedAutoGain = 0;
    // Holds 0 until the setter is called; the default of 2 in the class info, like the 30 of the
    // upper limit, is not applied by this class.
    int signalMaxLowerLimitPercentage = 0;
    int signalMaxUpperLimitPercentage = 0;
    int maxGainAtLessThan50m = 0;
    int maxGainAt50m = 0;
};

#endif // GAINAUTOFUNCTIONSETUP_H
