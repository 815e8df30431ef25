/*
 * Declares the settings of one port as list indexes that Qt code can read, write and watch as
 * properties. The lists put the enabling answer first, so 0 switches a thing on and 1 switches it
 * off, the reverse of a C++ bool. The entries are marked isProtected=true in their class-info
 * texts, but the setters make no check of their own.
 */
#ifndef ESPORTSETUP_H
#define ESPORTSETUP_H

#include "data/SetupSerializableClass.h"

// One NMEA port: whether its input is taken, its baud rate index and which sentences it sends
// (0 "ON", 1 "off" for each sentence and for alert sentences).
class ESPortSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int InputEnabled READ InputEnabled WRITE setInputEnabled NOTIFY InputEnabledChanged)
    Q_PROPERTY(int Baud READ Baud WRITE setBaud NOTIFY BaudChanged)
    Q_PROPERTY(int DPT READ DPT WRITE setDPT NOTIFY DPTChanged)
    Q_PROPERTY(int PTLVDPT READ PTLVDPT WRITE setPTLVDPT NOTIFY PTLVDPTChanged)
    Q_PROPERTY(int DBS READ DBS WRITE setDBS NOTIFY DBSChanged)
    Q_PROPERTY(int DBK READ DBK WRITE setDBK NOTIFY DBKChanged)
    Q_PROPERTY(int DBT READ DBT WRITE setDBT NOTIFY DBTChanged)
    Q_PROPERTY(int Alarm READ Alarm WRITE setAlarm NOTIFY AlarmChanged)

    Q_CLASSINFO("InputEnabled", "type=enum name=InputEnabled nameToDisplay=Input_Enabled enumList=Yes;No isProtected=true")
    Q_CLASSINFO("Baud", "type=enum name=Baud nameToDisplay=Baud enumList=4800;38400;115200 isProtected=true")
    Q_CLASSINFO("DPT", "type=enum name=DPT nameToDisplay=DPT enumList=ON;off isProtected=true")
    Q_CLASSINFO("PTLVDPT", "type=enum name=PTLVDPT nameToDisplay=PTLVDPT enumList=ON;off isProtected=true")
    Q_CLASSINFO("DBS", "type=enum name=DBS nameToDisplay=DBS enumList=ON;off isProtected=true defaultValue=1")
    Q_CLASSINFO("DBK", "type=enum name=DBK nameToDisplay=DBK enumList=ON;off isProtected=true defaultValue=1")
    Q_CLASSINFO("DBT", "type=enum name=DBT nameToDisplay=DBT enumList=ON;off isProtected=true defaultValue=1")
    Q_CLASSINFO("Alarm", "type=enum name=Alarm nameToDisplay=Alarm enumList=ON;off isProtected=true")

public:
    // The parent and name go to the base class; the settings come from the member initialisers
    // below.
    explicit ESPortSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    ESPortSetup(const ESPortSetup& other);

    // 0 is Yes and 1 is No, so test for 0 to learn whether input is taken.
    int InputEnabled() const { return m_InputEnabled; }
    // An index and not a speed: 0 is 4800, 1 is 38400 and 2 is 115200. It has to be looked up in
    // the list before it is given to a serial port.
    int Baud() const { return m_Baud; }
    // Since 0 is ON, "if (DPT())" would be true for a sentence that is off; the same goes for the
    // getters below.
    int DPT() const { return m_DPT; }
    int PTLVDPT() const { return m_PTLVDPT; }
    int DBS() const { return m_DBS; }
    int DBK() const { return m_DBK; }
    int DBT() const { return m_DBT; }
    int Alarm() const { return m_Alarm; }

    void setInputEnabled(int value);
    void setBaud(int value);
    void setDPT(int value);
    void setPTLVDPT(int value);
    void setDBS(int value);
    void setDBK(int value);
    void setDBT(int value);
    void setAlarm(int value);

signals:
    // Receivers get the index, so a handler of BaudChanged sees 2 and not 115200.
    void InputEnabledChanged(int value);
    void BaudChanged(int value);
    void DPTChanged(int value);
    void PTLVDPTChanged(int value);
    void DBSChanged(int value);
    void DBKChanged(int value);
    void DBTChanged(int value);
    void AlarmChanged(int value);

private:
    int m_InputEnabled = 0;
    int m_Baud = 0;
    int m_DPT = 0;
    int m_PTLVDPT = 0;
    // The DBS, DBK and DBT members start at 0, which is ON, while their class info gives
    // defaultValue=1, which is off. The other settings of the port state no default.
    int m_DBS = 0;
    int m_DBK = 0;
    int m_DBT = 0;
    int m_Alarm = 0;
};

#endif // ESPORTSETUP_H
