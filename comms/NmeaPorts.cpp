/*
 * Owns three serial readers and hands them out by list index; the list starts empty, so lookups
 * give null until it is filled.
 */
#include "comms/NmeaPorts.h"

#include <QDebug>

#include "comms/SerialReader.h"

NmeaPorts::NmeaPorts(QObject* parent)
    : QObject(parent)
{
}

NmeaPorts::~NmeaPorts()
{
    delete port1;
    delete port2;
    delete port3;
}

bool NmeaPorts::createPorts()
{
    // A repeated call replaces the readers, so pointers obtained earlier must not be used
    // afterwards.
    delete port1;
    delete port2;
    delete port3;
    port1 = new SerialReader(QStringLiteral("ttyS3"), 0, SerialReader::ReadWrite, 4800);
    port2 = new SerialReader(QStringLiteral("ttyS1"), 1, SerialReader::ReadOnly, 4800);
    port3 = new SerialReader(QStringLiteral("ttyS2"), 2, SerialReader::ReadWrite, 4800);
    ports = {port1, port2, port3};
    bool allOpened = true;
    // openPort() stands before &&, so one failed line does not keep later ones from opening.
    for (SerialReader* reader : qAsConst(ports))
        allOpened = reader->openPort() && allOpened;
    return allOpened;
}

SerialReader* NmeaPorts::getPort(int index) const
{
    if (index < 0 || index >= ports.size()) {
        qDebug().noquote() << "Wrong index/name of NMEA port!!!";
        return nullptr;
    }
    return ports.at(index);
}
