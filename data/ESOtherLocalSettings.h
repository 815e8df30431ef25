/*
 * Declares a Qt object that keeps display choices as numbers: an int property holds a zero-based
 * index into the enumList of its class-info text, and the two doubles hold quantities. Each
 * property names a getter, a setter slot and a change signal, so Qt's property system can read,
 * write and watch it by name. The class-info texts are plain strings in the meta-object, found
 * under the property's name, and the compiler does not check them against the properties. Renaming
 * a property or reordering a list therefore has to be carried through by hand, because a stored
 * index has no meaning without its list.
 */
#ifndef ESOTHERLOCALSETTINGS_H
#define ESOTHERLOCALSETTINGS_H

#include "data/LocalSerializableClass.h"

// Display-side choices of other screens: time mode, NMEA loop test, transducer and connector shown,
// history-screen marks, range and channel, scope scale and noise-result filters.
class ESOtherLocalSettings : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int None READ getNone WRITE setNone NOTIFY NoneChanged)
    Q_PROPERTY(int TimeMode READ getTimeMode WRITE setTimeMode NOTIFY TimeModeChanged)
    Q_PROPERTY(int NMEALoopTest READ getNMEALoopTest WRITE setNMEALoopTest NOTIFY NMEALoopTestChanged)
    Q_PROPERTY(int NmeaPort1Status READ getNmeaPort1Status WRITE setNmeaPort1Status NOTIFY NmeaPort1StatusChanged)
    Q_PROPERTY(int NmeaPort2Status READ getNmeaPort2Status WRITE setNmeaPort2Status NOTIFY NmeaPort2StatusChanged)
    Q_PROPERTY(int NmeaPort3Status READ getNmeaPort3Status WRITE setNmeaPort3Status NOTIFY NmeaPort3StatusChanged)
    Q_PROPERTY(int Transducer READ getTransducer WRITE setTransducer NOTIFY TransducerChanged)
    Q_PROPERTY(int SelectedConnectorOnRuntimeScreen READ getSelectedConnectorOnRuntimeScreen WRITE setSelectedConnectorOnRuntimeScreen NOTIFY SelectedConnectorOnRuntimeScreenChanged)
    Q_PROPERTY(int ShowMarksOnHistoryScreen READ getShowMarksOnHistoryScreen WRITE setShowMarksOnHistoryScreen NOTIFY ShowMarksOnHistoryScreenChanged)
    Q_PROPERTY(int MarkTypeToShowOnHistoryScreen READ getMarkTypeToShowOnHistoryScreen WRITE setMarkTypeToShowOnHistoryScreen NOTIFY MarkTypeToShowOnHistoryScreenChanged)
    Q_PROPERTY(double HistoryRangeValue READ getHistoryRangeValue WRITE setHistoryRangeValue NOTIFY HistoryRangeValueChanged)
    Q_PROPERTY(int HistoryRange READ getHistoryRange WRITE setHistoryRange NOTIFY HistoryRangeChanged)
    Q_PROPERTY(int HistoryShowChannel READ getHistoryShowChannel WRITE setHistoryShowChannel NOTIFY HistoryShowChannelChanged)
    Q_PROPERTY(double ScopeRangeY READ getScopeRangeY WRITE setScopeRangeY NOTIFY ScopeRangeYChanged)
    Q_PROPERTY(int NoiseResShowChannel READ getNoiseResShowChannel WRITE setNoiseResShowChannel NOTIFY NoiseResShowChannelChanged)
    Q_PROPERTY(int NoiseResShowFreq READ getNoiseResShowFreq WRITE setNoiseResShowFreq NOTIFY NoiseResShowFreqChanged)

    Q_CLASSINFO("None", "type=enum name=None enumList=_ isLocal=true")
    Q_CLASSINFO("TimeMode", "type=enum name=TimeMode nameToDisplay=Time_Mode showStatus=true enumList=UTC;Local;Other isLocal=true")
    Q_CLASSINFO("NMEALoopTest", "type=enum name=NMEALoopTest nameToDisplay=NMEA_Loop_Test enumList=Start;Running")
    Q_CLASSINFO("NmeaPort1Status", "type=enum name=NmeaPort1Status nameToDisplay=NMEA_Port_1 enumList=Not_Tested;Ok;Error")
    Q_CLASSINFO("NmeaPort2Status", "type=enum name=NmeaPort2Status nameToDisplay=NMEA_Port_2 enumList=Not_Tested;Ok;Error")
    Q_CLASSINFO("NmeaPort3Status", "type=enum name=NmeaPort3Status nameToDisplay=NMEA_Port_3 enumList=Not_Tested;Ok;Error")
    Q_CLASSINFO("Transducer", "type=enum name=Transducer enumList=Fore;Aft isLocal=true")
    Q_CLASSINFO("SelectedConnectorOnRuntimeScreen", "type=enum name=SelectedConnectorOnRuntimeScreen enumList=1;2 isLocal=true")
    Q_CLASSINFO("ShowMarksOnHistoryScreen", "type=enum name=ShowMarksOnHistoryScreen nameToDisplay=Show_Marks enumList=None;Lines;Info;Full isLocal=true defaultValue=3")
    Q_CLASSINFO("MarkTypeToShowOnHistoryScreen", "type=enum name=MarkTypeToShowOnHistoryScreen nameToDisplay=Mark_Type_To_Show enumList=Alr_and_Man;Basic;Other;All isLocal=true defaultValue=0 bidirectionalChange=false")
    Q_CLASSINFO("HistoryRangeValue", "type=valueFromEnum name=HistoryRangeValue unit=m measurement=depth changeable=true isLocal=true validator=float;0;6000 defaultValue=500")
    Q_CLASSINFO("HistoryRange", "type=enumWithDifferentUnits name=HistoryRange unit=m measurement=depth changeable=true isLocal=true enumList=10;20;50;100;200;400;500;1000 enumListMeters=10;20;50;100;200;400;500;1000 enumListFeet=30;60;150;300;600;1300;1600;3300 enumListFathoms=5;10;25;50;100;150;250;500 defaultValue=6")
    Q_CLASSINFO("HistoryShowChannel", "type=enum name=HistoryShowChannel nameToDisplay=Show_Channel enumList=Channel_1;Channel_2")
    Q_CLASSINFO("ScopeRangeY", "type=value name=ScopeRangeY nameToDisplay=Scope showStatus=true measurement=other validator=float;0.01;10000 defaultValue=20.0 unit=mV")
    Q_CLASSINFO("NoiseResShowChannel", "type=enum name=NoiseResShowChannel nameToDisplay=Show_Channel enumList=Channel_1;Channel_2")
    Q_CLASSINFO("NoiseResShowFreq", "type=enum name=NoiseResShowFreq nameToDisplay=Show_Frequency enumList=Low;High")

public:
    // The default name is only a placeholder, so a caller that wants the object known by a real
    // name has to pass it here.
    explicit ESOtherLocalSettings(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // The list behind this property has the single entry "_", so 0 is its one index.
    int getNone() const;
    // 0 is UTC, 1 is Local and 2 is Other.
    int getTimeMode() const;
    int getNMEALoopTest() const;
    // The port results have three states: 0 Not_Tested, 1 Ok, 2 Error. Compare with 1 for success,
    // because a plain non-zero test would also accept an error.
    int getNmeaPort1Status() const;
    int getNmeaPort2Status() const;
    int getNmeaPort3Status() const;
    int getTransducer() const;
    // The labels are "1" and "2" but the value is an index, so 0 means connector 1 and 1 means
    // connector 2.
    int getSelectedConnectorOnRuntimeScreen() const;
    int getShowMarksOnHistoryScreen() const;
    int getMarkTypeToShowOnHistoryScreen() const;
    // A distance in metres by its class info, with a stated range of 0 to 6000, unlike the index
    // that getHistoryRange gives.
    double getHistoryRangeValue() const;
    // An index into lists of eight steps, one list per unit. Index 6 is 500 in metres, 1600 in
    // feet and 250 in fathoms, so the steps are rounded for each unit and are not exact
    // conversions of each other.
    int getHistoryRange() const;
    int getHistoryShowChannel() const;
    // A quantity in mV, not a list index; its class info allows 0.01 to 10000.
    double getScopeRangeY() const;
    int getNoiseResShowChannel() const;
    int getNoiseResShowFreq() const;

public slots:
    // As slots, the setters can be called by name through the meta-object and be the target of
    // string-based connections, besides serving as the WRITE side of the properties.
    void setNone(int value);
    void setTimeMode(int value);
    void setNMEALoopTest(int value);
    void setNmeaPort1Status(int value);
    void setNmeaPort2Status(int value);
    void setNmeaPort3Status(int value);
    void setTransducer(int value);
    void setSelectedConnectorOnRuntimeScreen(int value);
    void setShowMarksOnHistoryScreen(int value);
    void setMarkTypeToShowOnHistoryScreen(int value);
    void setHistoryRangeValue(double value);
    void setHistoryRange(int value);
    void setHistoryShowChannel(int value);
    void setScopeRangeY(double value);
    void setNoiseResShowChannel(int value);
    void setNoiseResShowFreq(int value);

signals:
    // These are the NOTIFY signals of the properties. Qt's moc generates their bodies, so they are
    // declared here and must not be defined by hand.
    void NoneChanged(int value);
    void TimeModeChanged(int value);
    void NMEALoopTestChanged(int value);
    void NmeaPort1StatusChanged(int value);
    void NmeaPort2StatusChanged(int value);
    void NmeaPort3StatusChanged(int value);
    void TransducerChanged(int value);
    void SelectedConnectorOnRuntimeScreenChanged(int value);
    void ShowMarksOnHistoryScreenChanged(int value);
    void MarkTypeToShowOnHistoryScreenChanged(int value);
    void HistoryRangeValueChanged(double value);
    void HistoryRangeChanged(int value);
    void HistoryShowChannelChanged(int value);
    void ScopeRangeYChanged(double value);
    void NoiseResShowChannelChanged(int value);
    void NoiseResShowFreqChanged(int value);

private:
    int m_None = 0;
    int m_TimeMode = 0;
    // The loop test and port states have namesakes in ESOtherSettings with the same lists, but
    // each class has its own members.
    int m_NMEALoopTest = 0;
    int m_NmeaPort1Status = 0;
    int m_NmeaPort2Status = 0;
    int m_NmeaPort3Status = 0;
    int m_Transducer = 0;
    int m_SelectedConnectorOnRuntimeScreen = 0;
    // The initialiser is None, while the class info gives defaultValue=3, which is Full in the
    // list None;Lines;Info;Full.
    int m_ShowMarksOnHistoryScreen = 0;
    int m_MarkTypeToShowOnHistoryScreen = 0;
    double m_HistoryRangeValue = 0.0;
    // The class-info default is index 6, the 500 m step, which agrees with the default of 500
    // given for HistoryRangeValue. A change to either default or to the list order needs the other
    // checked.
    int m_HistoryRange = 0;
    int m_HistoryShowChannel = 0;
    double m_ScopeRangeY = 0.0;
    int m_NoiseResShowChannel = 0;
    int m_NoiseResShowFreq = 0;
};

#endif // ESOTHERLOCALSETTINGS_H
