/*
 * Keeps the test screen's settings and tells listeners about writes. A setter assigns its field
 * first and emits the matching signal afterwards, so a directly connected slot that reads the
 * getter already sees the new value. No setter compares with the old value or checks a range:
 * writing the same number twice emits twice, and a slot that writes back to the property it
 * listens to would call itself again without end. Sensor mute and the pinging states are coupled,
 * because one setter re-announces or overwrites what another one owns.
 */
#include "data/ESTestScreenSetup.h"

ESTestScreenSetup::ESTestScreenSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , dateTimeFormat(QStringLiteral("dd-MM-yyyy-hh-mm"))
{
    // The three mirror fields already hold 0 from their initializers, so these calls leave the
    // stored state as it was. The caller has no pointer to the object yet, so slots it connects
    // later do not receive these signals.
    setNmea1MirrorToOutput(0);
    setNmea2MirrorToOutput(0);
    setNmea3MirrorToOutput(0);
}

// Qt tells months from minutes by case in this pattern: MM is the month and mm the minute.
// Swapping the case would still give text of the same shape, but with the wrong numbers.
QString ESTestScreenSetup::getDateTimeFormat() const
{
    return dateTimeFormat;
}

int ESTestScreenSetup::getRestartTransceiver() const
{
    return restartTransceiver;
}

int ESTestScreenSetup::getTransceiverRebootCounter() const
{
    return transceiverRebootCounter;
}

int ESTestScreenSetup::getResetCounter() const
{
    return resetCounter;
}

QString ESTestScreenSetup::getCounterResetDateTime() const
{
    return counterResetDateTime;
}

QString ESTestScreenSetup::getTransceiverRebootDateTime() const
{
    return transceiverRebootDateTime;
}

double ESTestScreenSetup::getHoursSinceCounterReset() const
{
    return hoursSinceCounterReset;
}

double ESTestScreenSetup::getHoursSinceTransceiverReboot() const
{
    return hoursSinceTransceiverReboot;
}

int ESTestScreenSetup::getUpdateTransceiverRebootInfo() const
{
    return updateTransceiverRebootInfo;
}

int ESTestScreenSetup::getSensorChannelNumber() const
{
    return sensorChannelNumber;
}

double ESTestScreenSetup::getTestDepthLimitH() const
{
    return testDepthLimitH;
}

double ESTestScreenSetup::getTestDepthLimitL() const
{
    return testDepthLimitL;
}

int ESTestScreenSetup::getLedDepthIndication() const
{
    return ledDepthIndication;
}

int ESTestScreenSetup::getLoadTestSettings() const
{
    return loadTestSettings;
}

int ESTestScreenSetup::getScopeScreenOpen() const
{
    return scopeScreenOpen;
}

int ESTestScreenSetup::getNmea1MirrorToOutput() const
{
    return nmea1MirrorToOutput;
}

int ESTestScreenSetup::getNmea2MirrorToOutput() const
{
    return nmea2MirrorToOutput;
}

int ESTestScreenSetup::getNmea3MirrorToOutput() const
{
    return nmea3MirrorToOutput;
}

int ESTestScreenSetup::getLoggingToDisk() const
{
    return loggingToDisk;
}

int ESTestScreenSetup::getBitShift() const
{
    return bitShift;
}

int ESTestScreenSetup::getPingingSequence() const
{
    return pingingSequence;
}

int ESTestScreenSetup::getPingingMultiplexed() const
{
    return pingingMultiplexed;
}

int ESTestScreenSetup::getPingingUsingWaitState() const
{
    return pingingUsingWaitState;
}

int ESTestScreenSetup::getUseSensorMutedAlert() const
{
    return useSensorMutedAlert;
}

int ESTestScreenSetup::getSensorMute() const
{
    return sensorMute;
}

int ESTestScreenSetup::getCh1PingingOn() const
{
    return ch1PingingOn;
}

int ESTestScreenSetup::getCh1PingingOnBeforeStandby() const
{
    return ch1PingingOnBeforeStandby;
}

int ESTestScreenSetup::getCh2PingingOn() const
{
    return ch2PingingOn;
}

int ESTestScreenSetup::getCh2PingingOnBeforeStandby() const
{
    return ch2PingingOnBeforeStandby;
}

int ESTestScreenSetup::getCh1SinglePing() const
{
    return ch1SinglePing;
}

int ESTestScreenSetup::getCh2SinglePing() const
{
    return ch2SinglePing;
}

int ESTestScreenSetup::getPingingFrequency() const
{
    return pingingFrequency;
}

int ESTestScreenSetup::getPingDelay() const
{
    return pingDelay;
}

// Only records and announces the request; the restart itself is left to whoever receives the
// signal.
void ESTestScreenSetup::setRestartTransceiver(int value)
{
    restartTransceiver = value;
    emit RestartTransceiverChanged(value);
}

void ESTestScreenSetup::setTransceiverRebootCounter(int value)
{
    transceiverRebootCounter = value;
    emit TransceiverRebootCounterChanged(value);
}

// Leaves transceiverRebootCounter alone. Setting that back to 0 takes a separate call of
// setTransceiverRebootCounter().
void ESTestScreenSetup::setResetCounter(int value)
{
    resetCounter = value;
    emit ResetCounterChanged(value);
}

// Stored as given, without parsing, and hoursSinceCounterReset is not recalculated from it.
void ESTestScreenSetup::setCounterResetDateTime(const QString& value)
{
    counterResetDateTime = value;
    emit CounterResetDateTimeChanged(value);
}

void ESTestScreenSetup::setTransceiverRebootDateTime(const QString& value)
{
    transceiverRebootDateTime = value;
    emit TransceiverRebootDateTimeChanged(value);
}

void ESTestScreenSetup::setHoursSinceCounterReset(double value)
{
    hoursSinceCounterReset = value;
    emit HoursSinceCounterResetChanged(value);
}

void ESTestScreenSetup::setHoursSinceTransceiverReboot(double value)
{
    hoursSinceTransceiverReboot = value;
    emit HoursSinceTransceiverRebootChanged(value);
}

void ESTestScreenSetup::setUpdateTransceiverRebootInfo(int value)
{
    updateTransceiverRebootInfo = value;
    emit UpdateTransceiverRebootInfoChanged(value);
}

void ESTestScreenSetup::setSensorChannelNumber(int value)
{
    sensorChannelNumber = value;
    emit SensorChannelNumberChanged(value);
}

// The two limits are written one at a time, so a listener can see a half-updated pair. Going from
// 205/195 down to 100/90, writing L first passes through 205/90, while writing H first passes
// through 100/195 with H below L. When both go up, H should be written first.
void ESTestScreenSetup::setTestDepthLimitH(double value)
{
    testDepthLimitH = value;
    emit TestDepthLimitHChanged(value);
}

void ESTestScreenSetup::setTestDepthLimitL(double value)
{
    testDepthLimitL = value;
    emit TestDepthLimitLChanged(value);
}

void ESTestScreenSetup::setLedDepthIndication(int value)
{
    ledDepthIndication = value;
    emit LedDepthIndicationChanged(value);
}

void ESTestScreenSetup::setLoadTestSettings(int value)
{
    loadTestSettings = value;
    emit LoadTestSettingsChanged(value);
}

void ESTestScreenSetup::setScopeScreenOpen(int value)
{
    scopeScreenOpen = value;
    emit ScopeScreenOpenChanged(value);
}

void ESTestScreenSetup::setNmea1MirrorToOutput(int value)
{
    nmea1MirrorToOutput = value;
    emit Nmea1MirrorToOutputChanged(value);
}

void ESTestScreenSetup::setNmea2MirrorToOutput(int value)
{
    nmea2MirrorToOutput = value;
    emit Nmea2MirrorToOutputChanged(value);
}

void ESTestScreenSetup::setNmea3MirrorToOutput(int value)
{
    nmea3MirrorToOutput = value;
    emit Nmea3MirrorToOutputChanged(value);
}

void ESTestScreenSetup::setLoggingToDisk(int value)
{
    loggingToDisk = value;
    emit LoggingToDiskChanged(value);
}

// A value beyond the listed 0 to 15 is kept too, so code that shifts by it has to bound it.
void ESTestScreenSetup::setBitShift(int value)
{
    bitShift = value;
    emit BitShiftChanged(value);
}

void ESTestScreenSetup::setPingingSequence(int value)
{
    pingingSequence = value;
    emit PingingSequenceChanged(value);
}

void ESTestScreenSetup::setPingingMultiplexed(int value)
{
    pingingMultiplexed = value;
    emit PingingMultiplexedChanged(value);
}

void ESTestScreenSetup::setPingingUsingWaitState(int value)
{
    pingingUsingWaitState = value;
    emit PingingUsingWaitStateChanged(value);
}

void ESTestScreenSetup::setUseSensorMutedAlert(int value)
{
    useSensorMutedAlert = value;
    emit UseSensorMutedAlertChanged(value);
}

// Listeners re-evaluate pinging after every mute change, so both pinging states are announced again.
void ESTestScreenSetup::setSensorMute(int value)
{
    // Stored before the three signals go out, so a slot on a pinging signal that asks for the mute
    // state gets the new one.
    sensorMute = value;
    emit SensorMuteChanged(value);
    // Sends the stored states unchanged; muting does not switch either channel off in these
    // fields, so unmuting needs nothing restored.
    emit Ch1PingingOnChanged(ch1PingingOn);
    emit Ch2PingingOnChanged(ch2PingingOn);
}

// The state before standby follows silently, so that leaving standby restores it.
void ESTestScreenSetup::setCh1PingingOn(int value)
{
    // Both fields are set before the signal, so a slot reacting to it finds the pair already
    // equal.
    ch1PingingOn = value;
    ch1PingingOnBeforeStandby = value;
    emit Ch1PingingOnChanged(value);
}

// Does not touch ch1PingingOn. When both values are being restored, this one must be written last:
// writing 0 here and then 1 with setCh1PingingOn() leaves 1 in both fields, whereas the other
// order keeps 1 and 0.
void ESTestScreenSetup::setCh1PingingOnBeforeStandby(int value)
{
    ch1PingingOnBeforeStandby = value;
    emit Ch1PingingOnBeforeStandbyChanged(value);
}

// Same coupling as channel 1, but only with channel 2's own fields; the channels never overwrite
// each other.
void ESTestScreenSetup::setCh2PingingOn(int value)
{
    ch2PingingOn = value;
    ch2PingingOnBeforeStandby = value;
    emit Ch2PingingOnChanged(value);
}

// Has to follow setCh2PingingOn() when both are restored, for the same reason as on channel 1.
void ESTestScreenSetup::setCh2PingingOnBeforeStandby(int value)
{
    ch2PingingOnBeforeStandby = value;
    emit Ch2PingingOnBeforeStandbyChanged(value);
}

// The value stays until the next write; nothing here puts it back to 0 once a ping is done.
void ESTestScreenSetup::setCh1SinglePing(int value)
{
    ch1SinglePing = value;
    emit Ch1SinglePingChanged(value);
}

void ESTestScreenSetup::setCh2SinglePing(int value)
{
    ch2SinglePing = value;
    emit Ch2SinglePingChanged(value);
}

void ESTestScreenSetup::setPingingFrequency(int value)
{
    pingingFrequency = value;
    emit PingingFrequencyChanged(value);
}

void ESTestScreenSetup::setPingDelay(int value)
{
    pingDelay = value;
    emit PingDelayChanged(value);
}
