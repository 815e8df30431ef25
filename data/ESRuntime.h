/*
 * Declares a Qt object that holds one current reading per property and announces each write. The
 * class-info texts describe the readings by unit, label and whether side information shows them,
 * while the members hold bare numbers or text. The two setup lists of each page letter are matched
 * by position: both have fourteen entries, and the fifth pairs CombinedGain with Gain on pages A
 * and B and with Gain_Ch1 on page C. An entry must be added or moved in both lists at once. On
 * page C, six settings name both transducer groups, joined by "_|_", where A and B name one.
 */
#ifndef ESRUNTIME_H
#define ESRUNTIME_H

#include "data/RuntimeSerializableClass.h"

// The runtime values the junction box reports: depths (active channel and per channel), position, speeds,
// heading, rate of turn, the log's depth, UTC date and time with the local offset, and supply voltages.
// Every value starts invalid and received-valid; it becomes valid when a runtime record carries it.
// The "SetupInformation"/"SetupInformationToDisplay" entries list the settings a runtime page's side
// information can show, per page letter: "Property,Group;..." and one display text per entry.
class ESRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double DepthSurface READ getDepthSurface WRITE setDepthSurface NOTIFY DepthSurfaceChanged)
    Q_PROPERTY(double DepthKeel READ getDepthKeel WRITE setDepthKeel NOTIFY DepthKeelChanged)
    Q_PROPERTY(double DepthTransducer READ getDepthTransducer WRITE setDepthTransducer NOTIFY DepthTransducerChanged)
    Q_PROPERTY(double DepthSurfaceCh1 READ getDepthSurfaceCh1 WRITE setDepthSurfaceCh1 NOTIFY DepthSurfaceCh1Changed)
    Q_PROPERTY(double DepthKeelCh1 READ getDepthKeelCh1 WRITE setDepthKeelCh1 NOTIFY DepthKeelCh1Changed)
    Q_PROPERTY(double DepthTransducerCh1 READ getDepthTransducerCh1 WRITE setDepthTransducerCh1 NOTIFY DepthTransducerCh1Changed)
    Q_PROPERTY(double DepthSurfaceCh2 READ getDepthSurfaceCh2 WRITE setDepthSurfaceCh2 NOTIFY DepthSurfaceCh2Changed)
    Q_PROPERTY(double DepthKeelCh2 READ getDepthKeelCh2 WRITE setDepthKeelCh2 NOTIFY DepthKeelCh2Changed)
    Q_PROPERTY(double DepthTransducerCh2 READ getDepthTransducerCh2 WRITE setDepthTransducerCh2 NOTIFY DepthTransducerCh2Changed)
    Q_PROPERTY(QString LatitudeDegreesSigned READ getLatitudeDegreesSigned WRITE setLatitudeDegreesSigned NOTIFY LatitudeDegreesSignedChanged)
    Q_PROPERTY(QString LongitudeDegreesSigned READ getLongitudeDegreesSigned WRITE setLongitudeDegreesSigned NOTIFY LongitudeDegreesSignedChanged)
    Q_PROPERTY(double SpeedGPS READ getSpeedGPS WRITE setSpeedGPS NOTIFY SpeedGPSChanged)
    Q_PROPERTY(double SpeedSOGLog READ getSpeedSOGLog WRITE setSpeedSOGLog NOTIFY SpeedSOGLogChanged)
    Q_PROPERTY(double SpeedSTWLog READ getSpeedSTWLog WRITE setSpeedSTWLog NOTIFY SpeedSTWLogChanged)
    Q_PROPERTY(double Heading READ getHeading WRITE setHeading NOTIFY HeadingChanged)
    Q_PROPERTY(double ROT READ getROT WRITE setROT NOTIFY ROTChanged)
    Q_PROPERTY(double LOGDepth READ getLOGDepth WRITE setLOGDepth NOTIFY LOGDepthChanged)
    Q_PROPERTY(QString UtcDateTime READ getUtcDateTime WRITE setUtcDateTime NOTIFY UtcDateTimeChanged)
    Q_PROPERTY(int UtcToLocalDateTimeSecsOffset READ getUtcToLocalDateTimeSecsOffset WRITE setUtcToLocalDateTimeSecsOffset NOTIFY UtcToLocalDateTimeSecsOffsetChanged)
    Q_PROPERTY(double Cu24V READ getCu24V WRITE setCu24V NOTIFY Cu24VChanged)
    Q_PROPERTY(double Cu5V READ getCu5V WRITE setCu5V NOTIFY Cu5VChanged)
    Q_PROPERTY(double Cu3V3 READ getCu3V3 WRITE setCu3V3 NOTIFY Cu3V3Changed)
    Q_PROPERTY(double Jb24V READ getJb24V WRITE setJb24V NOTIFY Jb24VChanged)
    Q_PROPERTY(double Jb5V READ getJb5V WRITE setJb5V NOTIFY Jb5VChanged)
    Q_PROPERTY(double Jb3V3 READ getJb3V3 WRITE setJb3V3 NOTIFY Jb3V3Changed)
    Q_PROPERTY(double Transceiver5V READ getTransceiver5V WRITE setTransceiver5V NOTIFY Transceiver5VChanged)
    Q_PROPERTY(double TransceiverPowerSupply READ getTransceiverPowerSupply WRITE setTransceiverPowerSupply NOTIFY TransceiverPowerSupplyChanged)
    Q_PROPERTY(double Transceiver30V READ getTransceiver30V WRITE setTransceiver30V NOTIFY Transceiver30VChanged)
    Q_PROPERTY(double TransceiverDCTransmit READ getTransceiverDCTransmit WRITE setTransceiverDCTransmit NOTIFY TransceiverDCTransmitChanged)

    Q_CLASSINFO("DepthSurface", "type=runtime name=DepthSurface nameToDisplay=DPTH_Blw_Surface unit=m measurement=depth changeable=true")
    Q_CLASSINFO("DepthKeel", "type=runtime name=DepthKeel nameToDisplay=DPTH_Blw_Keel unit=m measurement=depth changeable=true")
    Q_CLASSINFO("DepthTransducer", "type=runtime name=DepthTransducer nameToDisplay=DPTH_Blw_Trans unit=m measurement=depth changeable=true")
    Q_CLASSINFO("DepthSurfaceCh1", "type=runtime name=DepthSurfaceCh1 nameToDisplay=DPTH_Blw_Surface unit=m measurement=depth changeable=true shownOnSideInfo=false")
    Q_CLASSINFO("DepthKeelCh1", "type=runtime name=DepthKeelCh1 nameToDisplay=DPTH_Blw_Keel unit=m measurement=depth changeable=true shownOnSideInfo=false")
    Q_CLASSINFO("DepthTransducerCh1", "type=runtime name=DepthTransducerCh1 nameToDisplay=DPTH_Blw_Trans unit=m measurement=depth changeable=true shownOnSideInfo=false")
    Q_CLASSINFO("DepthSurfaceCh2", "type=runtime name=DepthSurfaceCh2 nameToDisplay=DPTH_Blw_Surface unit=m measurement=depth changeable=true shownOnSideInfo=false")
    Q_CLASSINFO("DepthKeelCh2", "type=runtime name=DepthKeelCh2 nameToDisplay=DPTH_Blw_Keel unit=m measurement=depth changeable=true shownOnSideInfo=false")
    Q_CLASSINFO("DepthTransducerCh2", "type=runtime name=DepthTransducerCh2 nameToDisplay=DPTH_Blw_Trans unit=m measurement=depth changeable=true shownOnSideInfo=false")
    Q_CLASSINFO("LatitudeDegreesSigned", "type=runtime name=LatitudeDegreesSigned nameToDisplay=Latitude_° isNumeric=false shownOnSideInfo=false")
    Q_CLASSINFO("LongitudeDegreesSigned", "type=runtime name=LongitudeDegreesSigned nameToDisplay=Longitude_° isNumeric=false shownOnSideInfo=false")
    Q_CLASSINFO("SpeedGPS", "type=runtime name=SpeedGPS nameToDisplay=SOG_From_GPS unit=kn measurement=speed changeable=true")
    Q_CLASSINFO("SpeedSOGLog", "type=runtime name=SpeedSOGLog nameToDisplay=SOG_From_LOG unit=kn measurement=speed changeable=true")
    Q_CLASSINFO("SpeedSTWLog", "type=runtime name=SpeedSTWLog nameToDisplay=STW_From_LOG unit=kn measurement=speed changeable=true")
    Q_CLASSINFO("Heading", "type=runtime name=Heading unit=°")
    Q_CLASSINFO("ROT", "type=runtime name=ROT nameToDisplay=ROT_°/min")
    Q_CLASSINFO("LOGDepth", "type=runtime name=LOGDepth nameToDisplay=DPTH_From_LOG unit=m measurement=depth changeable=true")
    Q_CLASSINFO("UtcDateTime", "type=runtime name=UtcDateTime nameToDisplay=UtcDateTime isNumeric=false shownOnSideInfo=false")
    Q_CLASSINFO("UtcToLocalDateTimeSecsOffset", "type=runtime name=UtcToLocalDateTimeSecsOffset nameToDisplay=UtcToLocalDateTimeSecsOffset isNumeric=true shownOnSideInfo=false defaultValue=0")
    Q_CLASSINFO("Cu24V", "type=runtime name=Cu24V nameToDisplay=Display_24V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false validator=float;21.0;28")
    Q_CLASSINFO("Cu5V", "type=runtime name=Cu5V nameToDisplay=Display_5V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("Cu3V3", "type=runtime name=Cu3V3 nameToDisplay=Display_3V3_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("Jb24V", "type=runtime name=Jb24V nameToDisplay=JB_24V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("Jb5V", "type=runtime name=Jb5V nameToDisplay=JB_5V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("Jb3V3", "type=runtime name=Jb3V3 nameToDisplay=JB_3V3_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("Transceiver5V", "type=runtime name=Transceiver5V nameToDisplay=Transceiver_5V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("TransceiverPowerSupply", "type=runtime name=TransceiverPowerSupply nameToDisplay=Transceiver_Power_Supply unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("Transceiver30V", "type=runtime name=Transceiver30V nameToDisplay=Transceiver_30V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("TransceiverDCTransmit", "type=runtime name=TransceiverDCTransmit nameToDisplay=Transceiver_Transmitted_DC unit=V measurement=other changeable=false shownOnSideInfo=false")
    Q_CLASSINFO("SetupInformationA",
                "AlarmShallow,AlertSetup;AlertDeep,AlertSetup;Draft,TransducerSetup1;Mark,OtherSettings;CombinedGain,TransducerSetup1;TvgPercentage,TransducerSetup1;PicSpeed,RuntimeScreenSetupA;Range,TransducerSetup1;ShowMarks,RuntimeScreenSetupA;MarkTypeToShow,RuntimeScreenSetupA;PowerPercentage,TransducerSetup1;SensorFrequency,TransducerSetup1;AutoFunctions,OptionsSetup;PrintingOnOff,KX70Setup")
    Q_CLASSINFO("SetupInformationToDisplayA",
                "Alarm_Shallow;Alert_Deep;Draft;Mark;Gain;TVG;Pic_Speed;Range;Show_Marks;Mark_Type;Power;Frequency;Auto_Functions;Printing")
    Q_CLASSINFO("SetupInformationB",
                "AlarmShallow,AlertSetup;AlertDeep,AlertSetup;Draft,TransducerSetup2;Mark,OtherSettings;CombinedGain,TransducerSetup2;TvgPercentage,TransducerSetup2;PicSpeed,RuntimeScreenSetupB;Range,TransducerSetup2;ShowMarks,RuntimeScreenSetupB;MarkTypeToShow,RuntimeScreenSetupB;PowerPercentage,TransducerSetup2;SensorFrequency,TransducerSetup2;AutoFunctions,OptionsSetup;PrintingOnOff,KX70Setup")
    Q_CLASSINFO("SetupInformationToDisplayB",
                "Alarm_Shallow;Alert_Deep;Draft;Mark;Gain;TVG;Pic_Speed;Range;Show_Marks;Mark_Type;Power;Frequency;Auto_Functions;Printing")
    Q_CLASSINFO("SetupInformationC",
                "AlarmShallow,AlertSetup;AlertDeep,AlertSetup;Draft,TransducerSetup1_|_TransducerSetup2;Mark,OtherSettings;CombinedGain,TransducerSetup1_|_TransducerSetup2;TvgPercentage,TransducerSetup1_|_TransducerSetup2;PicSpeed,RuntimeScreenSetupC;Range,TransducerSetup1_|_TransducerSetup2;ShowMarks,RuntimeScreenSetupC;MarkTypeToShow,RuntimeScreenSetupC;PowerPercentage,TransducerSetup1_|_TransducerSetup2;SensorFrequency,TransducerSetup1_|_TransducerSetup2;AutoFunctions,OptionsSetup;PrintingOnOff,KX70Setup")
    Q_CLASSINFO("SetupInformationToDisplayC",
                "Alarm_Shallow;Alert_Deep;Draft;Mark;Gain_Ch1;TVG;Pic_Speed;Range;Show_Marks;Mark_Type;Power;Frequency;Auto_Functions;Printing")

public:
    // Readings start at the initialisers below, and the parent and name go to the base class. Pass
    // a real name, as the default is a placeholder.
    explicit ESRuntime(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // In metres by its class info. The nine depth getters return what was last written and compute
    // nothing, so the depths agree with each other only if the writer kept them so. 0.0 is also
    // the value before the first write, and the number alone cannot tell the two apart.
    double getDepthSurface() const { return m_DepthSurface; }
    double getDepthKeel() const { return m_DepthKeel; }
    double getDepthTransducer() const { return m_DepthTransducer; }
    // The channel depths carry the same display labels as the depths without a suffix, for example
    // DPTH_Blw_Surface for all three surface values. A screen that shows more than one must add
    // the channel itself. They are also kept out of the side information by shownOnSideInfo=false.
    double getDepthSurfaceCh1() const { return m_DepthSurfaceCh1; }
    double getDepthKeelCh1() const { return m_DepthKeelCh1; }
    double getDepthTransducerCh1() const { return m_DepthTransducerCh1; }
    // Channel 2 has its own three members, so it can be read beside channel 1 without any switch
    // of state.
    double getDepthSurfaceCh2() const { return m_DepthSurfaceCh2; }
    double getDepthKeelCh2() const { return m_DepthKeelCh2; }
    double getDepthTransducerCh2() const { return m_DepthTransducerCh2; }
    // Position is text, not a number: its class info says isNumeric=false, so a caller that wants
    // to calculate must convert it and handle a failed conversion.
    QString getLatitudeDegreesSigned() const { return m_LatitudeDegreesSigned; }
    QString getLongitudeDegreesSigned() const { return m_LongitudeDegreesSigned; }
    // Speeds are in knots (unit=kn). The three are kept apart by source and kind, and no getter
    // falls back to another when its own source is silent.
    double getSpeedGPS() const { return m_SpeedGPS; }
    // Labelled SOG_From_LOG, so it is the counterpart of the GPS speed and can differ from it.
    double getSpeedSOGLog() const { return m_SpeedSOGLog; }
    // Labelled STW_From_LOG. It comes from the log like the value above but is a different
    // quantity, so one must not stand in for the other.
    double getSpeedSTWLog() const { return m_SpeedSTWLog; }
    // In degrees. The setter does not wrap it, so 360.0 stays 360.0 and a caller that needs one
    // full turn must normalise.
    double getHeading() const { return m_Heading; }
    // In degrees per minute, as the label ROT_°/min says. The unit is part of the label here and
    // there is no separate unit entry, unlike Heading.
    double getROT() const { return m_ROT; }
    // In metres and labelled DPTH_From_LOG. It is separate from the depths above, and writing one
    // does not alter the other.
    double getLOGDepth() const { return m_LOGDepth; }
    // Date and time as text, marked isNumeric=false and hidden from the side information. The
    // local offset is not applied to it.
    QString getUtcDateTime() const { return m_UtcDateTime; }
    // The only int in the class and the only reading whose class info states a default, 0. It is
    // kept beside the UTC text and not merged into it, so local time has to be formed by the
    // reader.
    int getUtcToLocalDateTimeSecsOffset() const { return m_UtcToLocalDateTimeSecsOffset; }
    // In volts. The Cu readings are labelled "Display" on screen, so look for
    // Display_24V_Measurement when tracing this one. It is the only supply reading with a
    // validator, 21.0 to 28.
    double getCu24V() const { return m_Cu24V; }
    double getCu5V() const { return m_Cu5V; }
    double getCu3V3() const { return m_Cu3V3; }
    // The Jb readings repeat the three Cu rails for the unit labelled JB. They have no validator
    // text, so the 24 V limits of the display do not carry over.
    double getJb24V() const { return m_Jb24V; }
    double getJb5V() const { return m_Jb5V; }
    double getJb3V3() const { return m_Jb3V3; }
    double getTransceiver5V() const { return m_Transceiver5V; }
    // Its label, Transceiver_Power_Supply, names no nominal voltage, unlike its 5V and 30V
    // neighbours, so there is no expected figure to compare it with here.
    double getTransceiverPowerSupply() const { return m_TransceiverPowerSupply; }
    double getTransceiver30V() const { return m_Transceiver30V; }
    double getTransceiverDCTransmit() const { return m_TransceiverDCTransmit; }

    // The setters are ordinary methods and also the WRITE side of the properties, so a writer can
    // fill a reading by name. None of them takes a validity flag; a new number alone does not mark
    // a reading as valid here.
    void setDepthSurface(double value);
    void setDepthKeel(double value);
    void setDepthTransducer(double value);
    // A writer that wants both the channel value and the value without a suffix updated has to
    // call both setters.
    void setDepthSurfaceCh1(double value);
    void setDepthKeelCh1(double value);
    void setDepthTransducerCh1(double value);
    void setDepthSurfaceCh2(double value);
    void setDepthKeelCh2(double value);
    void setDepthTransducerCh2(double value);
    // Takes a reference to avoid a copy at the call and then stores its own QString, so the
    // caller's string need not outlive the call.
    void setLatitudeDegreesSigned(const QString& value);
    void setLongitudeDegreesSigned(const QString& value);
    // Expects knots. Give a speed in other units only after conversion: 10 km/h is about 5.4 kn.
    void setSpeedGPS(double value);
    void setSpeedSOGLog(double value);
    void setSpeedSTWLog(double value);
    void setHeading(double value);
    void setROT(double value);
    void setLOGDepth(double value);
    void setUtcDateTime(const QString& value);
    // Changing the offset emits only its own signal and leaves the UTC text alone, so whoever
    // shows local time must watch both properties.
    void setUtcToLocalDateTimeSecsOffset(int value);
    // The voltage setters accept any double, including one outside the validator range or a NaN,
    // so a test for a bad supply belongs with the reader.
    void setCu24V(double value);
    void setCu5V(double value);
    void setCu3V3(double value);
    void setJb24V(double value);
    void setJb5V(double value);
    void setJb3V3(double value);
    void setTransceiver5V(double value);
    void setTransceiverPowerSupply(double value);
    void setTransceiver30V(double value);
    void setTransceiverDCTransmit(double value);

signals:
    // A signal comes with every write, not only with a new number, and carries the reading without
    // its unit or validity.
    void DepthSurfaceChanged(double value);
    void DepthKeelChanged(double value);
    void DepthTransducerChanged(double value);
    // Each channel signal is sent by its own setter alone; a receiver connected only to
    // DepthSurfaceChanged hears nothing of channel writes.
    void DepthSurfaceCh1Changed(double value);
    void DepthKeelCh1Changed(double value);
    void DepthTransducerCh1Changed(double value);
    void DepthSurfaceCh2Changed(double value);
    void DepthKeelCh2Changed(double value);
    void DepthTransducerCh2Changed(double value);
    // Passed by value; QString shares its data until changed, so this copy is cheap.
    void LatitudeDegreesSignedChanged(QString value);
    void LongitudeDegreesSignedChanged(QString value);
    void SpeedGPSChanged(double value);
    void SpeedSOGLogChanged(double value);
    void SpeedSTWLogChanged(double value);
    void HeadingChanged(double value);
    void ROTChanged(double value);
    void LOGDepthChanged(double value);
    void UtcDateTimeChanged(QString value);
    // Independent of UtcDateTimeChanged, with no order promised between the two.
    void UtcToLocalDateTimeSecsOffsetChanged(int value);
    void Cu24VChanged(double value);
    void Cu5VChanged(double value);
    void Cu3V3Changed(double value);
    void Jb24VChanged(double value);
    void Jb5VChanged(double value);
    void Jb3V3Changed(double value);
    void Transceiver5VChanged(double value);
    void TransceiverPowerSupplyChanged(double value);
    void Transceiver30VChanged(double value);
    void TransceiverDCTransmitChanged(double value);

private:
    // The numbers start at 0.0 so that a read before the first write is defined. That zero is a
    // starting value, not a measured depth.
    double m_DepthSurface = 0.0;
    double m_DepthKeel = 0.0;
    double m_DepthTransducer = 0.0;
    double m_DepthSurfaceCh1 = 0.0;
    double m_DepthKeelCh1 = 0.0;
    double m_DepthTransducerCh1 = 0.0;
    double m_DepthSurfaceCh2 = 0.0;
    double m_DepthKeelCh2 = 0.0;
    double m_DepthTransducerCh2 = 0.0;
    // Starts as a null string, which differs from a reading of zero degrees, so the text members
    // show whether anything was written in a way the numbers do not.
    QString m_LatitudeDegreesSigned;
    QString m_LongitudeDegreesSigned;
    double m_SpeedGPS = 0.0;
    double m_SpeedSOGLog = 0.0;
    double m_SpeedSTWLog = 0.0;
    double m_Heading = 0.0;
    double m_ROT = 0.0;
    double m_LOGDepth = 0.0;
    QString m_UtcDateTime;
    // Starts at 0, the same as the default in its class info, so UTC and local time coincide until
    // an offset is written.
    int m_UtcToLocalDateTimeSecsOffset = 0;
    // A supply member at 0.0 may simply not have been written yet, so it must not be taken as a
    // lost supply without the validity state.
    double m_Cu24V = 0.0;
    double m_Cu5V = 0.0;
    double m_Cu3V3 = 0.0;
    double m_Jb24V = 0.0;
    double m_Jb5V = 0.0;
    double m_Jb3V3 = 0.0;
    double m_Transceiver5V = 0.0;
    double m_TransceiverPowerSupply = 0.0;
    double m_Transceiver30V = 0.0;
    double m_TransceiverDCTransmit = 0.0;
};

#endif // ESRUNTIME_H
