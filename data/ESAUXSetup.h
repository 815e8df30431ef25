/*
 * Describes the junction box's auxiliary connections as Qt properties: four list choices and two
 * depths in metres. The class-information texts carry the lists, limits and defaults, while the
 * setters store whatever number they get. Because a choice is saved as a position, inserting or
 * reordering list entries changes the meaning of values already held.
 */
#ifndef ESAUXSETUP_H
#define ESAUXSETUP_H

#include "data/SetupSerializableClass.h"

// Function of each auxiliary input and output of the junction box, and the depth limits its alarm
// outputs refer to. Each index belongs to its own list: 12 is "Disabled" for the input but not for the outputs.
class ESAUXSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int AuxInput4 READ AuxInput4 WRITE setAuxInput4 NOTIFY AuxInput4Changed)
    Q_PROPERTY(int AuxOutput1 READ AuxOutput1 WRITE setAuxOutput1 NOTIFY AuxOutput1Changed)
    Q_PROPERTY(int AuxOutput2 READ AuxOutput2 WRITE setAuxOutput2 NOTIFY AuxOutput2Changed)
    Q_PROPERTY(int AuxOutput3Relay READ AuxOutput3Relay WRITE setAuxOutput3Relay NOTIFY AuxOutput3RelayChanged)
    Q_PROPERTY(double DeepLimit READ DeepLimit WRITE setDeepLimit NOTIFY DeepLimitChanged)
    Q_PROPERTY(double ShallowLimit READ ShallowLimit WRITE setShallowLimit NOTIFY ShallowLimitChanged)

    Q_CLASSINFO("AuxInput4", "type=enum name=AuxInput4 nameToDisplay=Aux_Input_4 enumList=AckCatBAlr+;AckCatBAlr-;AckAllAlr+;AckAllAlr-;SilenceAlr+;SilenceAlr-;PingNow+;PingNow-;MuteIn+;MuteIn-;MuteNoAlr+;MuteNoAlr-;Disabled")
    Q_CLASSINFO("AuxOutput1", "type=enum name=AuxOutput1 nameToDisplay=Aux_Output_1 enumList=PowerFailure;Ping+;Ping-;ShallowAlarm+;ShallowAlarm-;ShallAlrBeep+;ShallAlrBeep-;DeepAlarm+;DeepAlarm-;DeepAlrBeep+;DeepAlrBeep-;ShallDeepAlr+;ShallDeepAlr-;ShallDeepAlrBeep+;ShallDeepAlrBeep-;ShallDeepLimit+;ShallDeepLimit-;SynchOut+;SynchOut-;MuteConfirm+;MuteConfirm-;Disabled defaultValue=3")
    Q_CLASSINFO("AuxOutput2", "type=enum name=AuxOutput2 nameToDisplay=Aux_Output_2 enumList=PowerFailure;Ping+;Ping-;ShallowAlarm+;ShallowAlarm-;ShallAlrBeep+;ShallAlrBeep-;DeepAlarm+;DeepAlarm-;DeepAlrBeep+;DeepAlrBeep-;ShallDeepAlr+;ShallDeepAlr-;ShallDeepAlrBeep+;ShallDeepAlrBeep-;ShallDeepLimit+;ShallDeepLimit-;SynchOut+;SynchOut-;MuteConfirm+;MuteConfirm-;Disabled defaultValue=7")
    Q_CLASSINFO("AuxOutput3Relay", "type=enum name=AuxOutput3Relay nameToDisplay=Aux_Output_3_Relay enumList=PowerFailure;ShallowAlarm+;ShallAlrBeep+;DeepAlarm+;DeepAlrBeep+;ShallDeepAlr+;ShallDeepAlrBeep+;ShallDeepLimit+;MuteConfirm+;Disabled defaultValue=7")
    Q_CLASSINFO("DeepLimit", "type=value name=DeepLimit nameToDisplay=Deep_Limit unit=m measurement=depth changeable=true validator=float;50.0;1000.0 defaultValue=500")
    Q_CLASSINFO("ShallowLimit", "type=value name=ShallowLimit nameToDisplay=Shallow_Limit unit=m measurement=depth changeable=true validator=float;5.0;100.0 defaultValue=50")

public:
    // Leaves the members at zero; the defaults in the class information are text and take effect
    // only when something writes them through the setters.
    explicit ESAUXSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    ESAUXSetup(const ESAUXSetup& other);

    // The entries come in pairs, "+" on even and "-" on odd positions: 4 is SilenceAlr+ and 5 is
    // SilenceAlr-. This pairing ends at 12.
    int AuxInput4() const { return m_AuxInput4; }
    // PowerFailure takes position 0, which shifts the pairs by one against the input: "+" is odd
    // and "-" is even. The default 3 is ShallowAlarm+ and 21 is Disabled.
    int AuxOutput1() const { return m_AuxOutput1; }
    // Uses the same list as output 1 but has the default 7, DeepAlarm+.
    int AuxOutput2() const { return m_AuxOutput2; }
    // The relay list has no "-" entries, so its numbers cannot be carried over from the other
    // outputs: 7 is ShallDeepLimit+ here but DeepAlarm+ there, and Disabled is 9 instead of 21.
    int AuxOutput3Relay() const { return m_AuxOutput3Relay; }
    double DeepLimit() const { return m_DeepLimit; }
    double ShallowLimit() const { return m_ShallowLimit; }

    void setAuxInput4(int value);
    void setAuxOutput1(int value);
    void setAuxOutput2(int value);
    void setAuxOutput3Relay(int value);
    void setDeepLimit(double value);
    void setShallowLimit(double value);

signals:
    void AuxInput4Changed(int value);
    void AuxOutput1Changed(int value);
    void AuxOutput2Changed(int value);
    void AuxOutput3RelayChanged(int value);
    void DeepLimitChanged(double value);
    void ShallowLimitChanged(double value);

private:
    // Zero selects AckCatBAlr+ and does not mean disabled.
    int m_AuxInput4 = 0;
    // Zero selects PowerFailure, as it does for the other two outputs.
    int m_AuxOutput1 = 0;
    int m_AuxOutput2 = 0;
    int m_AuxOutput3Relay = 0;
    // Zero lies below the stated range of 50 to 1000 m, so it only marks a limit not yet written;
    // the stated default is 500.
    double m_DeepLimit = 0.0;
    // Likewise outside its range of 5 to 100 m until written; the stated default is 50.
    double m_ShallowLimit = 0.0;
};

#endif // ESAUXSETUP_H
