/*
 * Declares six independent switches as Qt properties, so that they can be read, written and
 * watched by name. Each is built from the same parts: a property, a class info text describing it
 * as an enum, a getter, a setter, a signal and a field. A switch added or renamed has to be
 * changed in all of them together.
 */
#ifndef COMMSERRORLOGGINGSETUP_H
#define COMMSERRORLOGGINGSETUP_H

#include "data/SetupSerializableClass.h"

// Which input-error logs are written: per NMEA port and for the two kinds of received datagram.
class CommsErrorLoggingSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Nmea1 READ Nmea1 WRITE setNmea1 NOTIFY Nmea1Changed)
    Q_PROPERTY(int Nmea2 READ Nmea2 WRITE setNmea2 NOTIFY Nmea2Changed)
    Q_PROPERTY(int Nmea3 READ Nmea3 WRITE setNmea3 NOTIFY Nmea3Changed)
    Q_PROPERTY(int NmeaUdp READ NmeaUdp WRITE setNmeaUdp NOTIFY NmeaUdpChanged)
    Q_PROPERTY(int UdpNmeaDatagram READ UdpNmeaDatagram WRITE setUdpNmeaDatagram NOTIFY UdpNmeaDatagramChanged)
    Q_PROPERTY(int UdpBinaryDatagram READ UdpBinaryDatagram WRITE setUdpBinaryDatagram NOTIFY UdpBinaryDatagramChanged)

    Q_CLASSINFO("Nmea1", "type=enum name=Nmea1 nameToDisplay=NMEA_1_Input_Error enumList=ON;off")
    Q_CLASSINFO("Nmea2", "type=enum name=Nmea2 nameToDisplay=NMEA_2_Input_Error enumList=ON;off")
    Q_CLASSINFO("Nmea3", "type=enum name=Nmea3 nameToDisplay=NMEA_3_Input_Error enumList=ON;off")
    Q_CLASSINFO("NmeaUdp", "type=enum name=NmeaUdp nameToDisplay=NMEA_UDP_Input_Error enumList=ON;off")
    Q_CLASSINFO("UdpNmeaDatagram", "type=enum name=UdpNmeaDatagram nameToDisplay=UDP_NMEA_Datagram_Input_Error enumList=ON;off")
    Q_CLASSINFO("UdpBinaryDatagram", "type=enum name=UdpBinaryDatagram nameToDisplay=UDP_Binary_Datagram_Input_Error enumList=ON;off")

public:
    // The default name is the same placeholder text that the copy constructor passes on.
    explicit CommsErrorLoggingSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    CommsErrorLoggingSetup(const CommsErrorLoggingSetup& other);

    // The READ side of the properties: each returns the stored number as it is.
    int Nmea1() const { return m_Nmea1; }
    int Nmea2() const { return m_Nmea2; }
    int Nmea3() const { return m_Nmea3; }
    int NmeaUdp() const { return m_NmeaUdp; }
    int UdpNmeaDatagram() const { return m_UdpNmeaDatagram; }
    int UdpBinaryDatagram() const { return m_UdpBinaryDatagram; }

    // The WRITE side takes a plain int and checks no range, so a number with no entry in the
    // enumList is stored and announced too.
    void setNmea1(int value);
    void setNmea2(int value);
    void setNmea3(int value);
    void setNmeaUdp(int value);
    void setUdpNmeaDatagram(int value);
    void setUdpBinaryDatagram(int value);

signals:
    // Named by NOTIFY in the properties above; each carries the value just stored, so a receiver
    // need not read it back.
    void Nmea1Changed(int value);
    void Nmea2Changed(int value);
    void Nmea3Changed(int value);
    void NmeaUdpChanged(int value);
    void UdpNmeaDatagramChanged(int value);
    void UdpBinaryDatagramChanged(int value);

private:
    // The constructors assign none of these, so a new object holds 0 in each until a setter is
    // called.
    int m_Nmea1 = 0;
    int m_Nmea2 = 0;
    int m_Nmea3 = 0;
    int m_NmeaUdp = 0;
    int m_UdpNmeaDatagram = 0;
    int m_UdpBinaryDatagram = 0;
};

#endif // COMMSERRORLOGGINGSETUP_H
