#ifndef SERIALNUMBERSTORE_H
#define SERIALNUMBERSTORE_H

#include <QString>

// The serial numbers of this display unit and of the junction box, held for the whole run; 99999 means
// that no serial number is held. On the board they are kept in a file of two lines (not on "WINDOWS"):
//   DisplaySerialNumber=12345
//   SecondSerialNumber=67890
class SerialNumberStore
{
public:
    static constexpr int notSet = 99999;

    // The one store of the process, reading "/opt/Serial_Number/Serial_Number.txt" on the board.
    static SerialNumberStore* instance();
    static bool isSerialNumberSet(int number);

    // folder ends with "/"; with fileBacked false the file is never read or written.
    SerialNumberStore(const QString& folder, bool fileBacked);

    bool hasDisplaySerialNumber() const;
    int displaySerialNumber() const;
    // 99999 leaves the held number unchanged; any other number replaces it.
    void setDisplaySerialNumber(int number);
    bool hasSecondSerialNumber() const;
    int secondSerialNumber() const;

    QString filePath() const { return path; }
    void readSerialNumbers();
    void writeSerialNumbers();

private:
    int display = notSet;
    int second = notSet;
    QString path;
    bool fileBacked;
};

#endif // SERIALNUMBERSTORE_H
