/*
 * Declares a Qt object whose int properties carry commands, test states and counts. Code can use
 * the inline getters and setters directly, or reach the same functions by property name through
 * Qt's meta-object, and both ways end in the same private member and change signal. The class-info
 * text under each property's name says how to read the number: as an index into an enumList, or as
 * a plain value with a validator range. Those ranges are descriptions only, since the setters take
 * any int.
 */
#ifndef ESOTHERSETTINGS_H
#define ESOTHERSETTINGS_H

#include "data/SetupSerializableClass.h"

// Momentary commands and states shared with the junction box (mark, auto-TVG dialog, loop and port
// tests, time reception) and two counters. Mark is a command: every write announces it.
class ESOtherSettings : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Mark READ Mark WRITE setMark NOTIFY MarkChanged)
    Q_PROPERTY(int AutoTvgDialog READ AutoTvgDialog WRITE setAutoTvgDialog NOTIFY AutoTvgDialogChanged)
    Q_PROPERTY(int PollingTest READ PollingTest WRITE setPollingTest NOTIFY PollingTestChanged)
    Q_PROPERTY(int NMEALoopTest READ NMEALoopTest WRITE setNMEALoopTest NOTIFY NMEALoopTestChanged)
    Q_PROPERTY(int NmeaPort1Status READ NmeaPort1Status WRITE setNmeaPort1Status NOTIFY NmeaPort1StatusChanged)
    Q_PROPERTY(int NmeaPort2Status READ NmeaPort2Status WRITE setNmeaPort2Status NOTIFY NmeaPort2StatusChanged)
    Q_PROPERTY(int NmeaPort3Status READ NmeaPort3Status WRITE setNmeaPort3Status NOTIFY NmeaPort3StatusChanged)
    Q_PROPERTY(int TransceiverPortStatus READ TransceiverPortStatus WRITE setTransceiverPortStatus NOTIFY TransceiverPortStatusChanged)
    Q_PROPERTY(int DateTimeReceivedCounter READ DateTimeReceivedCounter WRITE setDateTimeReceivedCounter NOTIFY DateTimeReceivedCounterChanged)
    Q_PROPERTY(int TimeReceived READ TimeReceived WRITE setTimeReceived NOTIFY TimeReceivedChanged)
    Q_PROPERTY(int HDX100WindowsConnectedCounter READ HDX100WindowsConnectedCounter WRITE setHDX100WindowsConnectedCounter NOTIFY HDX100WindowsConnectedCounterChanged)

    Q_CLASSINFO("Mark", "type=enum name=Mark enumList=Mark;Mark bidirectionalChange=false")
    Q_CLASSINFO("AutoTvgDialog", "type=enum name=AutoTvgDialog nameToDisplay=Auto_Tvg_Dialog enumList=Closed;Opened")
    Q_CLASSINFO("PollingTest", "type=value isNumeric=true name=PollingTest validator=int;0;20000 defaultValue=0")
    Q_CLASSINFO("NMEALoopTest", "type=enum name=NMEALoopTest nameToDisplay=NMEA_Loop_Test enumList=Start;Running")
    Q_CLASSINFO("NmeaPort1Status", "type=enum name=NmeaPort1Status nameToDisplay=NMEA_Port_1 enumList=Not_Tested;Ok;Error")
    Q_CLASSINFO("NmeaPort2Status", "type=enum name=NmeaPort2Status nameToDisplay=NMEA_Port_2 enumList=Not_Tested;Ok;Error")
    Q_CLASSINFO("NmeaPort3Status", "type=enum name=NmeaPort3Status nameToDisplay=NMEA_Port_3 enumList=Not_Tested;Ok;Error")
    Q_CLASSINFO("TransceiverPortStatus", "type=enum name=TransceiverPortStatus nameToDisplay=Transceiver_Port enumList=Not_Tested;Ok;Error")
    Q_CLASSINFO("DateTimeReceivedCounter", "type=value name=DateTimeReceivedCounter nameToDisplay=Date_Time_Received_Counter defaultValue=0 validator=int;0;2147483647")
    Q_CLASSINFO("TimeReceived", "type=enum name=TimeReceived nameToDisplay=Time_Received enumList=No;Yes")
    Q_CLASSINFO("HDX100WindowsConnectedCounter", "type=value name=HDX100WindowsConnectedCounter nameToDisplay=HDX100WindowsConnectedCounter defaultValue=0 validator=int;0;2147483647")

public:
    // Creates the object with every member at 0. The default arguments also make this the default
    // constructor, which a Qt value meta type needs beside the copy constructor below.
    explicit ESOtherSettings(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    ESOtherSettings(const ESOtherSettings& other);

    // Says little by itself, since both entries of the list read "Mark". The event is the
    // MarkChanged signal, which also comes when 0 is written over 0.
    int Mark() const { return m_Mark; }
    // 0 is Closed and 1 is Opened.
    int AutoTvgDialog() const { return m_AutoTvgDialog; }
    // A plain number with a stated range of 0 to 20000, not a list index like the other test
    // properties.
    int PollingTest() const { return m_PollingTest; }
    // 0 reads "Start" and 1 reads "Running", so 0 is the state in which no test is running.
    int NMEALoopTest() const { return m_NMEALoopTest; }
    // The three NMEA ports and the transceiver port share one coding: 0 Not_Tested, 1 Ok, 2 Error.
    // A fresh object therefore reports untested ports, not good ones.
    int NmeaPort1Status() const { return m_NmeaPort1Status; }
    int NmeaPort2Status() const { return m_NmeaPort2Status; }
    int NmeaPort3Status() const { return m_NmeaPort3Status; }
    int TransceiverPortStatus() const { return m_TransceiverPortStatus; }
    // The stated range ends at 2147483647, the largest value of a 32-bit int, so a caller must not
    // add one to that value.
    int DateTimeReceivedCounter() const { return m_DateTimeReceivedCounter; }
    // 0 is No and 1 is Yes; it is a flag and holds no time.
    int TimeReceived() const { return m_TimeReceived; }
    int HDX100WindowsConnectedCounter() const { return m_HDX100WindowsConnectedCounter; }

    // The setters are ordinary methods, not slots. They can still be called by property name,
    // through the WRITE entry, or be connected by function pointer.
    void setMark(int value);
    void setAutoTvgDialog(int value);
    void setPollingTest(int value);
    void setNMEALoopTest(int value);
    void setNmeaPort1Status(int value);
    void setNmeaPort2Status(int value);
    void setNmeaPort3Status(int value);
    void setTransceiverPortStatus(int value);
    void setDateTimeReceivedCounter(int value);
    void setTimeReceived(int value);
    void setHDX100WindowsConnectedCounter(int value);

signals:
    // Each signal carries the value just stored. It does not say whether that value differs from
    // the one before, so a receiver that cares must remember the old one.
    void MarkChanged(int value);
    void AutoTvgDialogChanged(int value);
    void PollingTestChanged(int value);
    void NMEALoopTestChanged(int value);
    void NmeaPort1StatusChanged(int value);
    void NmeaPort2StatusChanged(int value);
    void NmeaPort3StatusChanged(int value);
    void TransceiverPortStatusChanged(int value);
    void DateTimeReceivedCounterChanged(int value);
    void TimeReceivedChanged(int value);
    void HDX100WindowsConnectedCounterChanged(int value);

private:
    // The initialisers matter to both constructors, as neither sets a member itself.
    int m_Mark = 0;
    int m_AutoTvgDialog = 0;
    int m_PollingTest = 0;
    int m_NMEALoopTest = 0;
    int m_NmeaPort1Status = 0;
    int m_NmeaPort2Status = 0;
    int m_NmeaPort3Status = 0;
    int m_TransceiverPortStatus = 0;
    int m_DateTimeReceivedCounter = 0;
    int m_TimeReceived = 0;
    int m_HDX100WindowsConnectedCounter = 0;
};

#endif // ESOTHERSETTINGS_H
