#ifndef SPI_DEVICE_H
#define SPI_DEVICE_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

// One full-duplex exchange on the SPI bus: every segment is sent, and afterwards holds the bytes received
// in its place.
using SpiFrame = QVector<QByteArray>;

// A device on an SPI bus: its settings and the exchange of a frame. This system has no SPI bus: opening
// and exchanging do nothing and report failure (0).
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class SPI_Device : public QObject
{
    Q_OBJECT
public:
    SPI_Device(int deviceNumber, QString devicePath, QObject* parent = nullptr);
    ~SPI_Device() override;

    int deviceNumber() const { return number; }
    QString devicePath() const { return path; }
    QString secondName() const { return second; }
    int deviceHandle() const { return handle; }
    int transferSetting1() const { return setting1; }
    int transferSetting2() const { return setting2; }
    int transferSetting3() const { return setting3; }
    int transferFlag1() const { return flag1; }
    int transferFlag2() const { return flag2; }

    // Nonzero on success.
    virtual int transfer(SpiFrame& frame, int transferSetting1, int transferSetting3, int transferFlag1, int unused);
    int openDevice(int a, int b, int c, int d, int e);

protected:
    // The exchange with this device's own settings.
    int exchange(SpiFrame& frame);

    int number;
    QString path;
    QString second;
    int handle = -1;
    int setting1 = 0;
    int setting2 = 0;
    int setting3 = 0;
    int flag1 = 0;
    int flag2 = 0;
};

#endif // SPI_DEVICE_H
