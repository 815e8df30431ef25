#ifndef SERIALNUMBERSTORE_H
#define SERIALNUMBERSTORE_H

#include <QString>
#include <QtGlobal>

// The serial numbers of this display unit and of the junction box, held for the whole run; 99999 means
// that no serial number is held. On the board they are kept in a file of two lines (not on "WINDOWS"):
//   DisplaySerialNumber=12345
//   SecondSerialNumber=67890
class SerialNumberStore
{
public:
    // Serial numbers are unsigned 32-bit numbers, as the display's setting is.
    static constexpr quint32 notSet = 99999;

    // The one store of the process, reading "/opt/Serial_Number/Serial_Number.txt" on the board.
    static SerialNumberStore* instance();
    static bool isSerialNumberSet(quint32 number);

    // folder ends with "/"; with fileBacked false the file is never read or written.
    SerialNumberStore(const QString& folder, bool fileBacked);

    bool hasDisplaySerialNumber() const;
    quint32 displaySerialNumber() const;
    // 99999 leaves the held number unchanged; any other number replaces it.
    void setDisplaySerialNumber(quint32 number);
    bool hasSecondSerialNumber() const;
    quint32 secondSerialNumber() const;

    QString filePath() const { return path; }
    void readSerialNumbers();
    void writeSerialNumbers();

private:
    quint32 display = notSet;
    quint32 second = notSet;
    QString path;
    bool fileBacked;
};

#endif // SERIALNUMBERSTORE_H
