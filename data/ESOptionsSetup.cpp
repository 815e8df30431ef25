/*
 * Stores the option values and announces them. A setter fills its field before it emits, so a
 * directly connected slot that calls the getter already sees the new value. The constructor adds
 * the one link from a signal back into the object, which returns the default-sensor request to 0
 * through its ordinary setter.
 */
#include "data/ESOptionsSetup.h"

ESOptionsSetup::ESOptionsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // Queued, so the setter finishes and directly connected listeners see the 1 before it is
    // cleared. A direct call would write 0 inside the emit of the 1, and listeners connected later
    // would hear 0 first and 1 after it. The thread that owns this object must run an event loop,
    // or the 1 stays.
    connect(this, &ESOptionsSetup::RequestDefaultAutoSensorSettingsChanged, this,
            &ESOptionsSetup::resetRequestDefaultAutoSensorSettings, Qt::QueuedConnection);
}

// Runs from the event loop with the value that was announced: every announced request is answered
// by exactly one reset, whatever the property holds by then.
void ESOptionsSetup::resetRequestDefaultAutoSensorSettings(int emittedValue)
{
    // The test also ends the chain: the 0 written here is announced too and queues another call,
    // which arrives with 0 and does nothing. Two writes of 1 before the event loop runs give two
    // resets and two announcements of 0.
    if (emittedValue == 1)
        setRequestDefaultAutoSensorSettings(0);
}

void ESOptionsSetup::setVesselImage(int value)
{
    vesselImage = value;
    emit VesselImageChanged(value);
}

void ESOptionsSetup::setAcoustics(int value)
{
    acoustics = value;
    emit AcousticsChanged(value);
}

void ESOptionsSetup::setSpeedOfSound(int value)
{
    speedOfSound = value;
    emit SpeedOfSoundChanged(value);
}

void ESOptionsSetup::setUserDefinedSpeedOfSound(int value)
{
    userDefinedSpeedOfSound = value;
    emit UserDefinedSpeedOfSoundChanged(value);
}

void ESOptionsSetup::setSpeedOfSoundValue(int value)
{
    speedOfSoundValue = value;
    emit SpeedOfSoundValueChanged(value);
}

// Writing the same name twice in a row announces it once; a different value has to come between
// for the second to be heard.
void ESOptionsSetup::setSetupSave(const QString& value)
{
    if (setupSave == value)
        return;
    setupSave = value;
    emit SetupSaveChanged(value);
}

// Nothing in this class puts the 1 back to 0, so a second request is announced only after some
// caller has written 0.
void ESOptionsSetup::setRequestAvailableSetupsList(int value)
{
    if (requestAvailableSetupsList == value)
        return;
    requestAvailableSetupsList = value;
    emit RequestAvailableSetupsListChanged(value);
}

void ESOptionsSetup::setAvailableSetupsList(const QString& value)
{
    if (availableSetupsList == value)
        return;
    availableSetupsList = value;
    emit AvailableSetupsListChanged(value);
}

void ESOptionsSetup::setSetupRestore(const QString& value)
{
    if (setupRestore == value)
        return;
    setupRestore = value;
    emit SetupRestoreChanged(value);
}

void ESOptionsSetup::setScalesSpeed(int value)
{
    scalesSpeed = value;
    emit ScalesSpeedChanged(value);
}

void ESOptionsSetup::setScalesDepth(int value)
{
    scalesDepth = value;
    emit ScalesDepthChanged(value);
}

void ESOptionsSetup::setTranscieverHardwareVersion(const QString& value)
{
    transcieverHardwareVersion = value;
    emit TranscieverHardwareVersionChanged(value);
}

void ESOptionsSetup::setTranscieverFirmwareVersion(const QString& value)
{
    transcieverFirmwareVersion = value;
    emit TranscieverFirmwareVersionChanged(value);
}

void ESOptionsSetup::setTranscieverCommunicationProtocolVersion(const QString& value)
{
    transcieverCommunicationProtocolVersion = value;
    emit TranscieverCommunicationProtocolVersionChanged(value);
}

void ESOptionsSetup::setTransceiverSerialNumber(const QString& value)
{
    transceiverSerialNumber = value;
    emit TransceiverSerialNumberChanged(value);
}

void ESOptionsSetup::setPowerAt100Percent(int value)
{
    powerAt100Percent = value;
    emit PowerAt100PercentChanged(value);
}

void ESOptionsSetup::setTvgAt100Percent(double value)
{
    tvgAt100Percent = value;
    emit TvgAt100PercentChanged(value);
}

void ESOptionsSetup::setAutoFunctions(int value)
{
    autoFunctions = value;
    emit AutoFunctionsChanged(value);
}

void ESOptionsSetup::setRequestDefaultAutoSensorSettings(int value)
{
    requestDefaultAutoSensorSettings = value;
    emit RequestDefaultAutoSensorSettingsChanged(value);
}

void ESOptionsSetup::setSwitchChannelBasedOnDepth(int value)
{
    switchChannelBasedOnDepth = value;
    emit SwitchChannelBasedOnDepthChanged(value);
}

// Takes a list position, not a depth: 4 means 100 m, and 100 would be no valid position.
void ESOptionsSetup::setSwitchToDeepWaterTransAtRange(int value)
{
    switchToDeepWaterTransAtRange = value;
    emit SwitchToDeepWaterTransAtRangeChanged(value);
}

void ESOptionsSetup::setSwitchToShallowWaterTransAtRange(int value)
{
    switchToShallowWaterTransAtRange = value;
    emit SwitchToShallowWaterTransAtRangeChanged(value);
}

void ESOptionsSetup::setPulseWidthAutoFunction(int value)
{
    pulseWidthAutoFunction = value;
    emit PulseWidthAutoFunctionChanged(value);
}

void ESOptionsSetup::setFrequencyAutoFunction(int value)
{
    frequencyAutoFunction = value;
    emit FrequencyAutoFunctionChanged(value);
}
