#ifndef NMEAPORTS_H
#define NMEAPORTS_H

#include <QList>
#include <QObject>

class SerialReader;

// The board's three serial NMEA lines, in port order: "ttyS3" (read and write), "ttyS1" (read only) and
// "ttyS2" (read and write), each at 4800 baud.
class NmeaPorts : public QObject
{
    Q_OBJECT
public:
    explicit NmeaPorts(QObject* parent = nullptr);
    ~NmeaPorts() override;

    // Opens all three lines; true only when every one opened.
    bool createPorts();
    // Null, with a debug line, for an index outside the lines.
    SerialReader* getPort(int index) const;
    QList<SerialReader*> getPorts() const { return ports; }

protected:
    // Replaces the list of lines handed out (the readers stay with their owner).
    void setPortList(const QList<SerialReader*>& readers) { ports = readers; }

private:
    SerialReader* port1 = nullptr;
    SerialReader* port2 = nullptr;
    SerialReader* port3 = nullptr;
    QList<SerialReader*> ports;
};

#endif // NMEAPORTS_H
