/*
 * Exposes the test-screen settings as Qt properties, each with a getter, a setter, a change signal
 * and a metadata string stored under the property's name. Code that walks the meta-object can find
 * a setting's kind, options, range and default by that name, so the property, its Q_CLASSINFO key
 * and the name inside the string have to be renamed together. Enum settings hold an index into
 * enumList, and the order differs between them: 0 is off in "off;ON" but on in "ON;off". The
 * member initializers give the state before a write and can differ from the metadata default, such
 * as 0 against 7 for BitShift.
 */
#ifndef ESTESTSCREENSETUP_H
#define ESTESTSCREENSETUP_H

#include <QString>

#include "data/SetupSerializableClass.h"

// Settings of the test screen: transceiver restart and reboot counters, test depth limits, LED depth
// indication, mirroring of the NMEA inputs to the outputs, logging to disk, pinging control and sensor mute.
class ESTestScreenSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int RestartTransceiver READ getRestartTransceiver WRITE setRestartTransceiver NOTIFY RestartTransceiverChanged)
    Q_PROPERTY(int TransceiverRebootCounter READ getTransceiverRebootCounter WRITE setTransceiverRebootCounter NOTIFY TransceiverRebootCounterChanged)
    Q_PROPERTY(int ResetCounter READ getResetCounter WRITE setResetCounter NOTIFY ResetCounterChanged)
    Q_PROPERTY(QString CounterResetDateTime READ getCounterResetDateTime WRITE setCounterResetDateTime NOTIFY CounterResetDateTimeChanged)
    Q_PROPERTY(QString TransceiverRebootDateTime READ getTransceiverRebootDateTime WRITE setTransceiverRebootDateTime NOTIFY TransceiverRebootDateTimeChanged)
    Q_PROPERTY(double HoursSinceCounterReset READ getHoursSinceCounterReset WRITE setHoursSinceCounterReset NOTIFY HoursSinceCounterResetChanged)
    Q_PROPERTY(double HoursSinceTransceiverReboot READ getHoursSinceTransceiverReboot WRITE setHoursSinceTransceiverReboot NOTIFY HoursSinceTransceiverRebootChanged)
    Q_PROPERTY(int UpdateTransceiverRebootInfo READ getUpdateTransceiverRebootInfo WRITE setUpdateTransceiverRebootInfo NOTIFY UpdateTransceiverRebootInfoChanged)
    Q_PROPERTY(int SensorChannelNumber READ getSensorChannelNumber WRITE setSensorChannelNumber NOTIFY SensorChannelNumberChanged)
    Q_PROPERTY(double TestDepthLimitH READ getTestDepthLimitH WRITE setTestDepthLimitH NOTIFY TestDepthLimitHChanged)
    Q_PROPERTY(double TestDepthLimitL READ getTestDepthLimitL WRITE setTestDepthLimitL NOTIFY TestDepthLimitLChanged)
    Q_PROPERTY(int LedDepthIndication READ getLedDepthIndication WRITE setLedDepthIndication NOTIFY LedDepthIndicationChanged)
    Q_PROPERTY(int LoadTestSettings READ getLoadTestSettings WRITE setLoadTestSettings NOTIFY LoadTestSettingsChanged)
    Q_PROPERTY(int ScopeScreenOpen READ getScopeScreenOpen WRITE setScopeScreenOpen NOTIFY ScopeScreenOpenChanged)
    Q_PROPERTY(int Nmea1MirrorToOutput READ getNmea1MirrorToOutput WRITE setNmea1MirrorToOutput NOTIFY Nmea1MirrorToOutputChanged)
    Q_PROPERTY(int Nmea2MirrorToOutput READ getNmea2MirrorToOutput WRITE setNmea2MirrorToOutput NOTIFY Nmea2MirrorToOutputChanged)
    Q_PROPERTY(int Nmea3MirrorToOutput READ getNmea3MirrorToOutput WRITE setNmea3MirrorToOutput NOTIFY Nmea3MirrorToOutputChanged)
    Q_PROPERTY(int LoggingToDisk READ getLoggingToDisk WRITE setLoggingToDisk NOTIFY LoggingToDiskChanged)
    Q_PROPERTY(int BitShift READ getBitShift WRITE setBitShift NOTIFY BitShiftChanged)
    Q_PROPERTY(int PingingSequence READ getPingingSequence WRITE setPingingSequence NOTIFY PingingSequenceChanged)
    Q_PROPERTY(int PingingMultiplexed READ getPingingMultiplexed WRITE setPingingMultiplexed NOTIFY PingingMultiplexedChanged)
    Q_PROPERTY(int PingingUsingWaitState READ getPingingUsingWaitState WRITE setPingingUsingWaitState NOTIFY PingingUsingWaitStateChanged)
    Q_PROPERTY(int UseSensorMutedAlert READ getUseSensorMutedAlert WRITE setUseSensorMutedAlert NOTIFY UseSensorMutedAlertChanged)
    Q_PROPERTY(int SensorMute READ getSensorMute WRITE setSensorMute NOTIFY SensorMuteChanged)
    Q_PROPERTY(int Ch1PingingOn READ getCh1PingingOn WRITE setCh1PingingOn NOTIFY Ch1PingingOnChanged)
    Q_PROPERTY(int Ch1PingingOnBeforeStandby READ getCh1PingingOnBeforeStandby WRITE setCh1PingingOnBeforeStandby NOTIFY Ch1PingingOnBeforeStandbyChanged)
    Q_PROPERTY(int Ch2PingingOn READ getCh2PingingOn WRITE setCh2PingingOn NOTIFY Ch2PingingOnChanged)
    Q_PROPERTY(int Ch2PingingOnBeforeStandby READ getCh2PingingOnBeforeStandby WRITE setCh2PingingOnBeforeStandby NOTIFY Ch2PingingOnBeforeStandbyChanged)
    Q_PROPERTY(int Ch1SinglePing READ getCh1SinglePing WRITE setCh1SinglePing NOTIFY Ch1SinglePingChanged)
    Q_PROPERTY(int Ch2SinglePing READ getCh2SinglePing WRITE setCh2SinglePing NOTIFY Ch2SinglePingChanged)
    Q_PROPERTY(int PingingFrequency READ getPingingFrequency WRITE setPingingFrequency NOTIFY PingingFrequencyChanged)
    Q_PROPERTY(int PingDelay READ getPingDelay WRITE setPingDelay NOTIFY PingDelayChanged)

    Q_CLASSINFO("RestartTransceiver", "type=enum name=RestartTransceiver enumList=Restart defaultValue=0")
    Q_CLASSINFO("TransceiverRebootCounter", "type=value name=TransceiverRebootCounter defaultValue=0 validator=int;0;9999 measurement=other")
    Q_CLASSINFO("ResetCounter", "type=enum name=ResetCounter enumList=Reset defaultValue=0")
    Q_CLASSINFO("CounterResetDateTime", "type=value name=CounterResetDateTime validator=regex;\\b((((([0-1]?\\d)|(2[0-8]))-((0?\\d)|(1[0-2])))|(29\\-((0?[1,3-9])|(1[0-2])))|(30-((0?[1,3-9])|(1[0-2])))|(31-((0?[13578])|(1[0-2]))))-((19\\d{2})|([2-9]\\d{3}))|(29\\-0?2-(((([2468][048])|([3579][26]))00)|(((19)|([2-9]\\d))(([2468]0)|([02468][48])|([13579][26]))))))[\\-](([01]?\\d)|(2[0-3]))(-[0-5]?\\d){1}\\b isNumeric=false defaultValue=01-01-2015-00-00")
    Q_CLASSINFO("TransceiverRebootDateTime", "type=value name=TransceiverRebootDateTime validator=regex;\\b((((([0-1]?\\d)|(2[0-8]))-((0?\\d)|(1[0-2])))|(29\\-((0?[1,3-9])|(1[0-2])))|(30-((0?[1,3-9])|(1[0-2])))|(31-((0?[13578])|(1[0-2]))))-((19\\d{2})|([2-9]\\d{3}))|(29\\-0?2-(((([2468][048])|([3579][26]))00)|(((19)|([2-9]\\d))(([2468]0)|([02468][48])|([13579][26]))))))[\\-](([01]?\\d)|(2[0-3]))(-[0-5]?\\d){1}\\b isNumeric=false defaultValue=01-01-2015-00-00")
    Q_CLASSINFO("HoursSinceCounterReset", "type=value name=HoursSinceCounterReset validator=float;0.0;9999.0 unit=h defaultValue=-1.0 measurement=other")
    Q_CLASSINFO("HoursSinceTransceiverReboot", "type=value name=HoursSinceTransceiverReboot validator=float;0.0;9999.0 unit=h defaultValue=-1.0 measurement=other")
    Q_CLASSINFO("UpdateTransceiverRebootInfo", "type=enum name=UpdateTransceiverRebootInfo enumList=Update defaultValue=0")
    Q_CLASSINFO("SensorChannelNumber", "type=enum name=SensorChannelNumber nameToDisplay=Current_Channel showStatus=true enumList=Channel_1;Channel_2 defaultValue=0")
    Q_CLASSINFO("TestDepthLimitH", "type=value name=TestDepthLimitH validator=float;0.0;500.0 unit=m measurement=depth changeable=true defaultValue=205.0")
    Q_CLASSINFO("TestDepthLimitL", "type=value name=TestDepthLimitL validator=float;0.0;500.0 unit=m measurement=depth changeable=true defaultValue=195.0")
    Q_CLASSINFO("LedDepthIndication", "type=enum name=LedDepthIndication nameToDisplay=Led_Depth_Indication showStatus=true enumList=off;ON defaultValue=0")
    Q_CLASSINFO("LoadTestSettings", "type=enum name=LoadTestSettings nameToDisplay=Load_Test_Settings showStatus=true enumList=Load;Loading defaultValue=0")
    Q_CLASSINFO("ScopeScreenOpen", "type=enum name=ScopeScreenOpen nameToDisplay=Scope_Screen_Open showStatus=false enumList=off;ON defaultValue=0")
    Q_CLASSINFO("Nmea1MirrorToOutput", "type=enum name=Nmea1MirrorToOutput nameToDisplay=NMEA1_Mirror showStatus=true enumList=off;ON defaultValue=0")
    Q_CLASSINFO("Nmea2MirrorToOutput", "type=enum name=Nmea2MirrorToOutput nameToDisplay=NMEA2_Mirror showStatus=true enumList=off;ON defaultValue=0")
    Q_CLASSINFO("Nmea3MirrorToOutput", "type=enum name=Nmea3MirrorToOutput nameToDisplay=NMEA3_Mirror showStatus=true enumList=off;ON defaultValue=0")
    Q_CLASSINFO("LoggingToDisk", "type=enum name=LoggingToDisk nameToDisplay=Logging_To_Disk enumList=ON;off defaultValue=1")
    Q_CLASSINFO("BitShift", "type=enum name=BitShift nameToDisplay=Bit_Shift enumList=0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15 defaultValue=7")
    Q_CLASSINFO("PingingSequence", "type=enum name=PingingSequence nameToDisplay=Pinging_Sequence enumList=Continous;Single_ping defaultValue=0")
    Q_CLASSINFO("PingingMultiplexed", "type=enum name=PingingMultiplexed nameToDisplay=Pinging_Multiplexed enumList=Yes;No defaultValue=1")
    Q_CLASSINFO("PingingUsingWaitState", "type=enum name=PingingUsingWaitState nameToDisplay=Using_Wait_State enumList=Yes;No defaultValue=1")
    Q_CLASSINFO("UseSensorMutedAlert", "type=enum name=UseSensorMutedAlert nameToDisplay=Use_Sensor_Muted_Alert enumList=Yes;No defaultValue=0")
    Q_CLASSINFO("SensorMute", "type=enum name=SensorMute nameToDisplay=Sensor_Mute enumList=ON;off defaultValue=1")
    Q_CLASSINFO("Ch1PingingOn", "type=enum name=Ch1PingingOn nameToDisplay=Ch1_pinging enumList=ON;off defaultValue=0")
    Q_CLASSINFO("Ch1PingingOnBeforeStandby", "type=enum name=Ch1PingingOnBeforeStandby nameToDisplay=Ch1_Pinging_Before_Standby enumList=ON;off defaultValue=0")
    Q_CLASSINFO("Ch2PingingOn", "type=enum name=Ch2PingingOn nameToDisplay=Ch2_pinging enumList=ON;off defaultValue=0")
    Q_CLASSINFO("Ch2PingingOnBeforeStandby", "type=enum name=Ch2PingingOnBeforeStandby nameToDisplay=Ch2_Pinging_Before_Standby enumList=ON;off defaultValue=0")
    Q_CLASSINFO("Ch1SinglePing", "type=enum name=Ch1SinglePing nameToDisplay=Ch1_single_ping enumList=Ping!;Pinging... defaultValue=0")
    Q_CLASSINFO("Ch2SinglePing", "type=enum name=Ch2SinglePing nameToDisplay=Ch2_single_ping enumList=Ping!;Pinging... defaultValue=0")
    Q_CLASSINFO("PingingFrequency", "type=enum name=PingingFrequency nameToDisplay=Pinging_Frequency enumList=Auto;Manual defaultValue=0")
    Q_CLASSINFO("PingDelay", "type=value name=PingDelay nameToDisplay=Ping_Delay showStatus=true measurement=other validator=int;200;10000 defaultValue=1000")

public:
    // The values of SensorMute and LoggingToDisk, indexes into "ON;off": 0 is on (the sensor muted, the raw
    // echo data logged).
    enum SensorMuteValue { SensorMuteOn = 0, SensorMuteOff = 1 };
    // The numbers follow the word order in the LoggingToDisk metadata. Swapping the words there
    // without swapping these values would turn a stored 0 from on into off.
    enum LoggingToDiskValue { LoggingToDiskOn = 0, LoggingToDiskOff = 1 };

    // A caller that passes no name hands the literal text UNINITIALIZED to the base class, so two
    // unnamed objects get the same name.
    explicit ESTestScreenSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // The form of CounterResetDateTime and TransceiverRebootDateTime.
    QString getDateTimeFormat() const;

    // RestartTransceiver, ResetCounter and UpdateTransceiverRebootInfo each list a single option,
    // so 0 is the only index with a label. The value itself says little; a listener acts on the
    // write and its signal.
    int getRestartTransceiver() const;
    // Declared range 0 to 9999. This is whatever was written last, as the class does not count
    // reboots itself.
    int getTransceiverRebootCounter() const;
    int getResetCounter() const;
    // Day, month, year, hour and minute joined by dashes: 01-01-2015-00-00 is midnight on 1
    // January 2015. The text is empty until something is written, so a parser has to cope with
    // that too.
    QString getCounterResetDateTime() const;
    QString getTransceiverRebootDateTime() const;
    // In hours, and independent of CounterResetDateTime: a new reset time leaves this figure as it
    // was until its own setter is called. The declared default is -1.0, so a reader can meet a
    // negative number.
    double getHoursSinceCounterReset() const;
    double getHoursSinceTransceiverReboot() const;
    int getUpdateTransceiverRebootInfo() const;
    // An index and not a channel number: 0 is Channel_1 and 1 is Channel_2, so add 1 to get the
    // number shown.
    int getSensorChannelNumber() const;
    // In metres. The declared defaults, 205.0 here and 195.0 for the L limit, leave a band of 10 m
    // centred on 200 m.
    double getTestDepthLimitH() const;
    double getTestDepthLimitL() const;
    int getLedDepthIndication() const;
    // 0 is labelled Load and 1 Loading; going back to Load takes another write.
    int getLoadTestSettings() const;
    int getScopeScreenOpen() const;
    // The mirrors use "off;ON", the opposite order to LoggingToDisk and SensorMute, so here 1
    // means that the input is mirrored.
    int getNmea1MirrorToOutput() const;
    int getNmea2MirrorToOutput() const;
    int getNmea3MirrorToOutput() const;
    // Compare with LoggingToDiskValue instead of testing for non-zero, since 1 means that logging
    // is off.
    int getLoggingToDisk() const;
    // The labels run from 0 to 15 in order, so the index equals the shift shown: index 7, the
    // declared default, is labelled 7. Inserting or dropping a label would break that match.
    int getBitShift() const;
    int getPingingSequence() const;
    // Index into "Yes;No": 0 means multiplexed and 1, the declared default, means not.
    // PingingUsingWaitState has the same order and default.
    int getPingingMultiplexed() const;
    int getPingingUsingWaitState() const;
    // Uses "Yes;No" as well, but its declared default is 0, so the alert is in use unless No is
    // chosen.
    int getUseSensorMutedAlert() const;
    // A plain truth test reads backwards here: a non-zero result means that the sensor is not
    // muted. Compare with SensorMuteOn or SensorMuteOff.
    int getSensorMute() const;
    // 0 is on and 1 is off. Muting does not change this value, so code that decides whether to
    // ping has to look at SensorMute as well.
    int getCh1PingingOn() const;
    // Equals getCh1PingingOn() after each write of that setting, and differs only once its own
    // setter has been given another value.
    int getCh1PingingOnBeforeStandby() const;
    int getCh2PingingOn() const;
    int getCh2PingingOnBeforeStandby() const;
    // 0 carries the label Ping! and 1 the label Pinging..., so 1 stands for a ping in progress.
    int getCh1SinglePing() const;
    int getCh2SinglePing() const;
    // 0 is Auto and 1 is Manual: this selects how the frequency is chosen and is not itself a
    // frequency.
    int getPingingFrequency() const;
    // Declared range 200 to 10000, default 1000. The metadata names no unit, so check the code
    // that uses the value before changing the range.
    int getPingDelay() const;

    // These are also the WRITE accessors, so QObject::setProperty() with a property name ends up
    // here and sends the same signals as a direct call.
    void setRestartTransceiver(int value);
    void setTransceiverRebootCounter(int value);
    void setResetCounter(int value);
    // Expects text already in the form of getDateTimeFormat(), for example from
    // QDateTime::toString() with that format.
    void setCounterResetDateTime(const QString& value);
    void setTransceiverRebootDateTime(const QString& value);
    void setHoursSinceCounterReset(double value);
    void setHoursSinceTransceiverReboot(double value);
    void setUpdateTransceiverRebootInfo(int value);
    void setSensorChannelNumber(int value);
    void setTestDepthLimitH(double value);
    void setTestDepthLimitL(double value);
    void setLedDepthIndication(int value);
    void setLoadTestSettings(int value);
    void setScopeScreenOpen(int value);
    void setNmea1MirrorToOutput(int value);
    void setNmea2MirrorToOutput(int value);
    void setNmea3MirrorToOutput(int value);
    void setLoggingToDisk(int value);
    void setBitShift(int value);
    void setPingingSequence(int value);
    void setPingingMultiplexed(int value);
    void setPingingUsingWaitState(int value);
    void setUseSensorMutedAlert(int value);
    // Sends three signals per call, one for the mute and one for each channel, so a slot connected
    // to all of them runs three times.
    void setSensorMute(int value);
    // Overwrites the before-standby value as well. Code that enters standby by switching pinging
    // off therefore has to put the wanted value back afterwards: from on (0 and 0), writing 1 here
    // gives 1 and 1, and setCh1PingingOnBeforeStandby(0) then gives 1 and 0, so the 0 is there to
    // restore.
    void setCh1PingingOn(int value);
    void setCh1PingingOnBeforeStandby(int value);
    void setCh2PingingOn(int value);
    void setCh2PingingOnBeforeStandby(int value);
    void setCh1SinglePing(int value);
    void setCh2SinglePing(int value);
    void setPingingFrequency(int value);
    void setPingDelay(int value);

signals:
    // Qt allows a NOTIFY signal one parameter at most, of the property's type and holding the new
    // value. If a property's type changes, its signal has to change with it.
    void RestartTransceiverChanged(int value);
    void TransceiverRebootCounterChanged(int value);
    void ResetCounterChanged(int value);
    // Passed by value here and by const reference in the setter. Qt matches both as QString when
    // connecting, so a slot may take either form.
    void CounterResetDateTimeChanged(QString value);
    void TransceiverRebootDateTimeChanged(QString value);
    void HoursSinceCounterResetChanged(double value);
    void HoursSinceTransceiverRebootChanged(double value);
    void UpdateTransceiverRebootInfoChanged(int value);
    void SensorChannelNumberChanged(int value);
    void TestDepthLimitHChanged(double value);
    void TestDepthLimitLChanged(double value);
    void LedDepthIndicationChanged(int value);
    void LoadTestSettingsChanged(int value);
    void ScopeScreenOpenChanged(int value);
    void Nmea1MirrorToOutputChanged(int value);
    void Nmea2MirrorToOutputChanged(int value);
    void Nmea3MirrorToOutputChanged(int value);
    void LoggingToDiskChanged(int value);
    void BitShiftChanged(int value);
    void PingingSequenceChanged(int value);
    void PingingMultiplexedChanged(int value);
    void PingingUsingWaitStateChanged(int value);
    void UseSensorMutedAlertChanged(int value);
    void SensorMuteChanged(int value);
    // Also sent by setSensorMute() with the state unchanged, so receiving it does not prove that
    // channel 1 was switched.
    void Ch1PingingOnChanged(int value);
    // In this class only setCh1PingingOnBeforeStandby() sends it. A listener that also needs the
    // value written by setCh1PingingOn() should read the getter when Ch1PingingOnChanged arrives.
    void Ch1PingingOnBeforeStandbyChanged(int value);
    void Ch2PingingOnChanged(int value);
    void Ch2PingingOnBeforeStandbyChanged(int value);
    void Ch1SinglePingChanged(int value);
    void Ch2SinglePingChanged(int value);
    void PingingFrequencyChanged(int value);
    void PingDelayChanged(int value);

private:
    int restartTransceiver = 0;
    int transceiverRebootCounter = 0;
    int resetCounter = 0;
    QString counterResetDateTime;
    QString transceiverRebootDateTime;
    double hoursSinceCounterReset = 0.0;
    double hoursSinceTransceiverReboot = 0.0;
    int updateTransceiverRebootInfo = 0;
    int sensorChannelNumber = 0;
    // Both limits are 0.0 until written, so before that the band between them has no width.
    double testDepthLimitH = 0.0;
    double testDepthLimitL = 0.0;
    int ledDepthIndication = 0;
    int loadTestSettings = 0;
    int scopeScreenOpen = 0;
    int nmea1MirrorToOutput = 0;
    int nmea2MirrorToOutput = 0;
    int nmea3MirrorToOutput = 0;
    // 0 equals LoggingToDiskOn, so the getter reports logging as on until the declared default 1
    // or another value has been written.
    int loggingToDisk = 0;
    int bitShift = 0;
    int pingingSequence = 0;
    int pingingMultiplexed = 0;
    int pingingUsingWaitState = 0;
    int useSensorMutedAlert = 0;
    // 0 equals SensorMuteOn, so the state before the first write reads as muted, while the
    // declared default is 1, not muted.
    int sensorMute = 0;
    int ch1PingingOn = 0;
    int ch1PingingOnBeforeStandby = 0;
    // Channel 2 has its own pair of states; the channels share only the mute, whose setter
    // announces both.
    int ch2PingingOn = 0;
    int ch2PingingOnBeforeStandby = 0;
    int ch1SinglePing = 0;
    int ch2SinglePing = 0;
    int pingingFrequency = 0;
    int pingDelay = 0;

    // Filled in the constructor and given neither setter nor property, so it is not one of the
    // settings. The regex validators of the two date-time settings spell out the same field order,
    // so a new format means changing them too.
    QString dateTimeFormat;
};

#endif // ESTESTSCREENSETUP_H
