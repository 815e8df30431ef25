#ifndef SERIALREADER_H
#define SERIALREADER_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSerialPort;
class QThread;

// One serial NMEA 0183 line of the board: the device "/dev/<port name>" below the platform layer's root,
// 8 data bits, no parity, 1 stop bit, no flow control. Received bytes are collected into lines, each from
// its "$" (or "!") to its line feed, CR LF kept, and emitted with the port number; a line holding a later "$"
// begins at its last "$" (a "!" never cuts a line). Line noise costs only the
// line it damages: a NUL byte drops the text from the line's start character to the NUL, and unterminated
// text too long for a sentence is dropped up to the next start character that could still begin one.
class SerialReader : public QObject
{
    Q_OBJECT
public:
    enum OpenMode { ReadOnly = 0, WriteOnly = 1, ReadWrite = 2 };
    enum QueryMode { Polling = 0, EventDriven = 1 };

    SerialReader(const QString& portName, int portNumber, int openMode, int baudRate);
    ~SerialReader() override;

    bool openPort();
    void closePort();

    // Only 4800, 38400 and 115200 are taken (false for any other); an open port is reopened at the new
    // rate and the result of reopening is returned.
    bool setBaudRate(int baudRate);
    // 1 gives 38400, 2 gives 115200, any other index 4800.
    bool setBaudRateFromIndex(int index);
    static bool isValidBaudRate(int baudRate);

    QString getPortName() const { return portName; }
    void setPortName(const QString& name) { portName = name; }
    int getPortNumber() const { return portNumber; }
    int getOpenMode() const { return openMode; }
    void setOpenMode(int mode) { openMode = mode; }
    int getBaudRate() const { return baudRate; }
    bool isOpen() const;
    bool getLineOutputEnabled() const { return lineOutputEnabled; }
    void setLineOutputEnabled(bool enabled) { lineOutputEnabled = enabled; }
    // Whether the serial port controller takes this reader's lines.
    bool getConnectForReading() const { return connectForReading; }
    // RS-485 on the line driver: set on the port when it opens, and at once on an open port. A device that
    // has no RS-485 mode (a pseudo-terminal) refuses it: that is logged and the port goes on as it is.
    bool getUseRs485() const { return useRs485; }
    void setUseRs485(bool use);
    // Taken when the port opens. A polling reader lives in the one polling thread that all polling readers
    // share; its port's readyRead() is not connected, and nothing reads it periodically yet.
    void setQueryMode(int mode) { queryMode = mode; }
    int getConnectionType() const { return connectionType; }
    void setConnectionType(int type) { connectionType = type; }
    // Bytes as read from the port: the lines they complete are emitted (while line output is enabled).
    void receiveBytes(const QByteArray& received);

signals:
    void lineReceived(QString line, int port_number);

public slots:
    virtual void readAllLines();
    // Writes the text as Latin-1: the count of bytes written, -1 without a writable port.
    virtual int sendMessage(QString msg);

protected:
    QSerialPort* serialPort() const { return port; }

    bool connectForReading = true;
    bool useRs485 = false;

private:
    bool openWithMode();
    // Connects readyRead() to readAllLines() in event-driven mode.
    void connectReading();
    void applyRs485();
    static QThread* pollingThread();
    // Adds received bytes to the text not yet emitted and takes out the complete lines.
    QStringList takeLines(const QByteArray& received);

    QSerialPort* port = nullptr;
    QString portName;
    int portNumber;
    int openMode;
    int baudRate;
    bool lineOutputEnabled = true;
    // Received text from its start character on whose line end has not arrived yet.
    QByteArray pending;
    QString openName;
    int queryMode = EventDriven;
    int connectionType = Qt::QueuedConnection;
};

#endif // SERIALREADER_H
