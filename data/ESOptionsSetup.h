/*
 * Declares a Qt object that carries echosounder options as named properties, each joined to a
 * getter, a setter, a change signal and a private field. Beside each property stands a class info
 * string under the same name, which generic code can look up through the meta-object without
 * knowing this class. A write passes through the setter into the field and leaves as the signal,
 * with the new value as its argument. The strings only describe: neither the setters nor the field
 * initialisers read them, so a range or default given there has no effect by itself.
 */
#ifndef ESOPTIONSSETUP_H
#define ESOPTIONSSETUP_H

#include "data/SetupSerializableClass.h"

// General echosounder options of the junction box: vessel picture, acoustics, speed of sound, display
// units, the named setup save and restore commands, transceiver identification, power and TVG references,
// the auto-function switches and the depth-based switching between the deep- and shallow-water transducer.
// SetupSave, RequestAvailableSetupsList, AvailableSetupsList and SetupRestore stay silent on an equal value;
// every other setter stores and announces each write. RequestDefaultAutoSensorSettings is a one-shot command
// that falls back to 0 ("Ignore") from the event loop after each 1 ("Request") it announces.
class ESOptionsSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int VesselImage READ VesselImage WRITE setVesselImage NOTIFY VesselImageChanged)
    Q_CLASSINFO("VesselImage", "type=enum name=VesselImage nameToDisplay=Vessel_Image enumList=Cruise;Tanker;Offshore;Platform;File+")
    Q_PROPERTY(int Acoustics READ Acoustics WRITE setAcoustics NOTIFY AcousticsChanged)
    Q_CLASSINFO("Acoustics", "type=enum name=Acoustics enumList=Auto;Chirp;Continuous")
    Q_PROPERTY(int SpeedOfSound READ SpeedOfSound WRITE setSpeedOfSound NOTIFY SpeedOfSoundChanged)
    Q_CLASSINFO("SpeedOfSound", "type=enum name=SpeedOfSound nameToDisplay=Speed_Of_Sound enumList=1500_m/s;Temp_Adjust;User_Defined;Via_Nmea")
    Q_PROPERTY(int UserDefinedSpeedOfSound READ UserDefinedSpeedOfSound WRITE setUserDefinedSpeedOfSound NOTIFY UserDefinedSpeedOfSoundChanged)
    Q_CLASSINFO("UserDefinedSpeedOfSound", "type=value name=UserDefinedSpeedOfSound validator=int;1300;1700 unit=m/s measurement=speed changeable=false defaultValue=1500")
    Q_PROPERTY(int SpeedOfSoundValue READ SpeedOfSoundValue WRITE setSpeedOfSoundValue NOTIFY SpeedOfSoundValueChanged)
    Q_CLASSINFO("SpeedOfSoundValue", "type=value name=SpeedOfSoundValue validator=int;1300;1700 unit=m/s measurement=speed changeable=false defaultValue=1500")
    Q_PROPERTY(QString SetupSave READ SetupSave WRITE setSetupSave NOTIFY SetupSaveChanged)
    Q_CLASSINFO("SetupSave", "type=value name=SetupSave nameToDisplay=Setup_Save isNumeric=false defaultValue=_ validator=regex;[A-z0-9]{2,20}")
    Q_PROPERTY(int RequestAvailableSetupsList READ RequestAvailableSetupsList WRITE setRequestAvailableSetupsList NOTIFY RequestAvailableSetupsListChanged)
    Q_CLASSINFO("RequestAvailableSetupsList", "type=enum name=RequestAvailableSetupsList enumList=Ignore;Request")
    Q_PROPERTY(QString AvailableSetupsList READ AvailableSetupsList WRITE setAvailableSetupsList NOTIFY AvailableSetupsListChanged)
    Q_CLASSINFO("AvailableSetupsList", "type=value name=AvailableSetupsList isNumeric=false defaultValue=_ validator=regex;x")
    Q_PROPERTY(QString SetupRestore READ SetupRestore WRITE setSetupRestore NOTIFY SetupRestoreChanged)
    Q_CLASSINFO("SetupRestore", "type=value name=SetupRestore nameToDisplay=Setup_Restore isNumeric=false defaultValue=_ validator=regex;x")
    Q_PROPERTY(int ScalesSpeed READ ScalesSpeed WRITE setScalesSpeed NOTIFY ScalesSpeedChanged)
    Q_CLASSINFO("ScalesSpeed", "type=enum name=ScalesSpeed nameToDisplay=Scales_Speed enumList=kn;m/s;mi/h")
    Q_PROPERTY(int ScalesDepth READ ScalesDepth WRITE setScalesDepth NOTIFY ScalesDepthChanged)
    Q_CLASSINFO("ScalesDepth", "type=enum name=ScalesDepth nameToDisplay=Scales_Depth enumList=m;ft;fm")
    Q_PROPERTY(QString TranscieverHardwareVersion READ TranscieverHardwareVersion WRITE setTranscieverHardwareVersion NOTIFY TranscieverHardwareVersionChanged)
    Q_CLASSINFO("TranscieverHardwareVersion", "type=value name=TranscieverHardwareVersion nameToDisplay=Hardware_Version isNumeric=false defaultValue=Unknown validator=regex;x")
    Q_PROPERTY(QString TranscieverFirmwareVersion READ TranscieverFirmwareVersion WRITE setTranscieverFirmwareVersion NOTIFY TranscieverFirmwareVersionChanged)
    Q_CLASSINFO("TranscieverFirmwareVersion", "type=value name=TranscieverFirmwareVersion nameToDisplay=Firmware_Version isNumeric=false defaultValue=Unknown validator=regex;x")
    Q_PROPERTY(QString TranscieverCommunicationProtocolVersion READ TranscieverCommunicationProtocolVersion WRITE setTranscieverCommunicationProtocolVersion NOTIFY TranscieverCommunicationProtocolVersionChanged)
    Q_CLASSINFO("TranscieverCommunicationProtocolVersion", "type=value name=TranscieverCommunicationProtocolVersion nameToDisplay=Comm_Protocol_Version isNumeric=false defaultValue=Unknown validator=regex;x")
    Q_PROPERTY(QString TransceiverSerialNumber READ TransceiverSerialNumber WRITE setTransceiverSerialNumber NOTIFY TransceiverSerialNumberChanged)
    Q_CLASSINFO("TransceiverSerialNumber", "type=value name=TransceiverSerialNumber nameToDisplay=Transceiver_Serial isNumeric=false showStatus=true isLocal=true defaultValue=Unknown validator=regex;x")
    Q_PROPERTY(int PowerAt100Percent READ PowerAt100Percent WRITE setPowerAt100Percent NOTIFY PowerAt100PercentChanged)
    Q_CLASSINFO("PowerAt100Percent", "type=value name=PowerAt100Percent validator=int;1;40000 defaultValue=40000")
    Q_PROPERTY(double TvgAt100Percent READ TvgAt100Percent WRITE setTvgAt100Percent NOTIFY TvgAt100PercentChanged)
    Q_CLASSINFO("TvgAt100Percent", "type=value name=TvgAt100Percent validator=int;1;50 defaultValue=20")
    Q_PROPERTY(int AutoFunctions READ AutoFunctions WRITE setAutoFunctions NOTIFY AutoFunctionsChanged)
    Q_CLASSINFO("AutoFunctions", "type=enum name=AutoFunctions nameToDisplay=Auto_Functions showStatus=true enumList=ON;off defaultValue=0 bidirectionalChange=false")
    Q_PROPERTY(int RequestDefaultAutoSensorSettings READ RequestDefaultAutoSensorSettings WRITE setRequestDefaultAutoSensorSettings NOTIFY RequestDefaultAutoSensorSettingsChanged)
    Q_CLASSINFO("RequestDefaultAutoSensorSettings", "type=enum name=RequestDefaultAutoSensorSettings nameToDisplay=Request_Default_Auto_Sensor_Settings showStatus=false enumList=Ignore;Request defaultValue=0 bidirectionalChange=false")
    Q_PROPERTY(int SwitchChannelBasedOnDepth READ SwitchChannelBasedOnDepth WRITE setSwitchChannelBasedOnDepth NOTIFY SwitchChannelBasedOnDepthChanged)
    Q_CLASSINFO("SwitchChannelBasedOnDepth", "type=enum name=SwitchChannelBasedOnDepth nameToDisplay=Switch_Channel_Based_On_Depth showStatus=true enumList=ON;off defaultValue=1 bidirectionalChange=false")
    Q_PROPERTY(int SwitchToDeepWaterTransAtRange READ SwitchToDeepWaterTransAtRange WRITE setSwitchToDeepWaterTransAtRange NOTIFY SwitchToDeepWaterTransAtRangeChanged)
    Q_CLASSINFO("SwitchToDeepWaterTransAtRange", "type=enumWithDifferentUnits name=SwitchToDeepWaterTransAtRange nameToDisplay=Switch_to_Deep_Water_Transducer_at_Range unit=m measurement=depth changeable=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListFeet=15;30;60;150;300;450;650;800;950;1150;1300;1450;1600 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270 defaultValue=6 isProtected=true")
    Q_PROPERTY(int SwitchToShallowWaterTransAtRange READ SwitchToShallowWaterTransAtRange WRITE setSwitchToShallowWaterTransAtRange NOTIFY SwitchToShallowWaterTransAtRangeChanged)
    Q_CLASSINFO("SwitchToShallowWaterTransAtRange", "type=enumWithDifferentUnits name=SwitchToShallowWaterTransAtRange nameToDisplay=Switch_to_Shallow_Water_Transducer_at_Range unit=m measurement=depth changeable=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListFeet=15;30;60;150;300;450;650;800;950;1150;1300;1450;1600 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270 defaultValue=5 isProtected=true")
    Q_PROPERTY(int PulseWidthAutoFunction READ PulseWidthAutoFunction WRITE setPulseWidthAutoFunction NOTIFY PulseWidthAutoFunctionChanged)
    Q_CLASSINFO("PulseWidthAutoFunction", "type=enum name=PulseWidthAutoFunction nameToDisplay=Pulse_Width_Auto_Function showStatus=true enumList=ON;off defaultValue=0")
    Q_PROPERTY(int FrequencyAutoFunction READ FrequencyAutoFunction WRITE setFrequencyAutoFunction NOTIFY FrequencyAutoFunctionChanged)
    Q_CLASSINFO("FrequencyAutoFunction", "type=enum name=FrequencyAutoFunction nameToDisplay=Frequency_Auto_Function showStatus=true enumList=ON;off defaultValue=0")
public:
    // The base constructor runs before the fields below are initialised, and this constructor's
    // body writes no option. Class info defaults can therefore reach the fields only after
    // construction.
    ESOptionsSetup(QObject* parent, const QString& name);

    // A position in the enumList, counted from 0: 0 is Cruise and 4 is File+. A choice inserted in
    // the middle of the list would change the meaning of the numbers after it.
    int VesselImage() const { return vesselImage; }
    int Acoustics() const { return acoustics; }
    // 0 is 1500_m/s, 1 Temp_Adjust, 2 User_Defined and 3 Via_Nmea. This is the choice only; the
    // two properties that follow hold speeds in m/s, and no code in this class keeps the three in
    // step.
    int SpeedOfSound() const { return speedOfSound; }
    int UserDefinedSpeedOfSound() const { return userDefinedSpeedOfSound; }
    int SpeedOfSoundValue() const { return speedOfSoundValue; }
    // The class info default is a single character, while the validator asks for 2 to 20. A name
    // that fits the validator thus differs from that default, and the first one written over it is
    // announced.
    QString SetupSave() const { return setupSave; }
    int RequestAvailableSetupsList() const { return requestAvailableSetupsList; }
    // One string carries the whole list; this class neither splits it nor checks its form.
    QString AvailableSetupsList() const { return availableSetupsList; }
    QString SetupRestore() const { return setupRestore; }
    // 0 is kn, 1 m/s and 2 mi/h. A change of unit converts no stored value in this class.
    int ScalesSpeed() const { return scalesSpeed; }
    int ScalesDepth() const { return scalesDepth; }
    // Qt finds properties by exact spelling. This name and the next two are written Transciever,
    // the serial number Transceiver, so a rename has to change the property, its class info key
    // and each lookup by name together.
    QString TranscieverHardwareVersion() const { return transcieverHardwareVersion; }
    QString TranscieverFirmwareVersion() const { return transcieverFirmwareVersion; }
    QString TranscieverCommunicationProtocolVersion() const { return transcieverCommunicationProtocolVersion; }
    // The only property here whose class info carries isLocal=true.
    QString TransceiverSerialNumber() const { return transceiverSerialNumber; }
    int PowerAt100Percent() const { return powerAt100Percent; }
    // A double, although its class info asks for an integer from 1 to 50; a fraction written
    // through the setter is kept and returned as it is.
    double TvgAt100Percent() const { return tvgAt100Percent; }
    // ON comes first in the list, so 0 means on and 1 means off. Used directly as a condition, the
    // value gives the opposite answer.
    int AutoFunctions() const { return autoFunctions; }
    int RequestDefaultAutoSensorSettings() const { return requestDefaultAutoSensorSettings; }
    // Same reversed order as AutoFunctions, but with the class info default 1, so the depth-based
    // switching is off by default.
    int SwitchChannelBasedOnDepth() const { return switchChannelBasedOnDepth; }
    // A position in three parallel lists, one for each depth unit. The class info default 6 stands
    // for 200 m, 650 ft or 100 fathoms; these are rounded steps, not exact conversions. The lists
    // must keep equal length and order, or one position would mean different depths.
    int SwitchToDeepWaterTransAtRange() const { return switchToDeepWaterTransAtRange; }
    // Uses the same lists as the deep-water limit. The default 5 stands for 150 m, 450 ft or 80
    // fathoms, which leaves 50 m between the two default limits in metres.
    int SwitchToShallowWaterTransAtRange() const { return switchToShallowWaterTransAtRange; }
    // 0 is ON here too. The value is independent of AutoFunctions: writing one leaves the other
    // unchanged in this class.
    int PulseWidthAutoFunction() const { return pulseWidthAutoFunction; }
    int FrequencyAutoFunction() const { return frequencyAutoFunction; }

    void setVesselImage(int value);
    void setAcoustics(int value);
    void setSpeedOfSound(int value);
    // Stores the number unchecked; the range 1300 to 1700 stands only in the class info, so a
    // caller has to apply it first.
    void setUserDefinedSpeedOfSound(int value);
    void setSpeedOfSoundValue(int value);
    void setSetupSave(const QString& value);
    void setRequestAvailableSetupsList(int value);
    void setAvailableSetupsList(const QString& value);
    void setSetupRestore(const QString& value);
    void setScalesSpeed(int value);
    void setScalesDepth(int value);
    void setTranscieverHardwareVersion(const QString& value);
    void setTranscieverFirmwareVersion(const QString& value);
    void setTranscieverCommunicationProtocolVersion(const QString& value);
    void setTransceiverSerialNumber(const QString& value);
    void setPowerAt100Percent(int value);
    void setTvgAt100Percent(double value);
    void setAutoFunctions(int value);
    // After a write of 1 the getter still returns 1 when this call comes back, unless a listener
    // has changed it; the fall back to 0 comes later.
    void setRequestDefaultAutoSensorSettings(int value);
    void setSwitchChannelBasedOnDepth(int value);
    // Does not compare itself with the shallow-water limit, so a caller that needs the deep limit
    // to stay above the shallow one has to check both.
    void setSwitchToDeepWaterTransAtRange(int value);
    void setSwitchToShallowWaterTransAtRange(int value);
    void setPulseWidthAutoFunction(int value);
    void setFrequencyAutoFunction(int value);

signals:
    // The bodies of these signals are generated by moc. Each name has to match the NOTIFY entry of
    // its property, so the two are renamed together.
    void VesselImageChanged(int value);
    void AcousticsChanged(int value);
    void SpeedOfSoundChanged(int value);
    void UserDefinedSpeedOfSoundChanged(int value);
    void SpeedOfSoundValueChanged(int value);
    // Handed over by value, so a slot that stores the text is not affected by later writes to the
    // field.
    void SetupSaveChanged(QString value);
    void RequestAvailableSetupsListChanged(int value);
    void AvailableSetupsListChanged(QString value);
    void SetupRestoreChanged(QString value);
    void ScalesSpeedChanged(int value);
    void ScalesDepthChanged(int value);
    void TranscieverHardwareVersionChanged(QString value);
    void TranscieverFirmwareVersionChanged(QString value);
    void TranscieverCommunicationProtocolVersionChanged(QString value);
    void TransceiverSerialNumberChanged(QString value);
    void PowerAt100PercentChanged(int value);
    void TvgAt100PercentChanged(double value);
    void AutoFunctionsChanged(int value);
    // One request brings two signals, 1 and later 0. A listener that carries out the request
    // should act on the 1 alone.
    void RequestDefaultAutoSensorSettingsChanged(int value);
    void SwitchChannelBasedOnDepthChanged(int value);
    // Carries the list position, so a listener needs the list of the chosen unit to obtain a
    // depth.
    void SwitchToDeepWaterTransAtRangeChanged(int value);
    void SwitchToShallowWaterTransAtRangeChanged(int value);
    void PulseWidthAutoFunctionChanged(int value);
    void FrequencyAutoFunctionChanged(int value);

private:
    // An ordinary private member is enough, as the constructor connects it by member pointer from
    // inside the class. It works on the announced value, not on the field: if 1 and then 0 are
    // written before the event loop runs, the call for the 1 still writes 0 once more.
    void resetRequestDefaultAutoSensorSettings(int emittedValue);

    int vesselImage = 0;
    int acoustics = 0;
    int speedOfSound = 0;
    // The initial 0 lies outside the class info range of 1300 to 1700 and is no usable speed until
    // a real value or the default 1500 is written. The same holds for the next field.
    int userDefinedSpeedOfSound = 0;
    int speedOfSoundValue = 0;
    QString setupSave;
    int requestAvailableSetupsList = 0;
    QString availableSetupsList;
    QString setupRestore;
    int scalesSpeed = 0;
    int scalesDepth = 0;
    QString transcieverHardwareVersion;
    QString transcieverFirmwareVersion;
    QString transcieverCommunicationProtocolVersion;
    QString transceiverSerialNumber;
    // Starts at 0, below the class info minimum of 1; the default named there is 40000. Code that
    // divides by this value has to wait until it has been filled.
    int powerAt100Percent = 0;
    double tvgAt100Percent = 0.0;
    int autoFunctions = 0;
    int requestDefaultAutoSensorSettings = 0;
    // The initial 0 reads as ON, while the class info default 1 means off, so the two disagree
    // until the default or a stored value is written.
    int switchChannelBasedOnDepth = 0;
    // The initial position 0 means 5 m, far from the default position 6. The shallow-water field
    // also starts at 0, so both limits are equal until they are filled.
    int switchToDeepWaterTransAtRange = 0;
    int switchToShallowWaterTransAtRange = 0;
    int pulseWidthAutoFunction = 0;
    int frequencyAutoFunction = 0;
};

#endif // ESOPTIONSSETUP_H
