#ifndef UNITADDRESS_H
#define UNITADDRESS_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "nmea/NmeaMessage.h"

// A started unit's own address, its display's local SFI, which the paired junction box's queries name and the
// unit's answers carry.

// Makes the unit's working folder with the address in its settings; empty, or what could not be made.
inline QString makeUnitFolder(const QString& folder, const QByteArray& sfi)
{
    if (!QDir().mkpath(folder + "/Setup_Files/HDX 200"))
        return "cannot make " + folder;
    QFile display(folder + "/Setup_Files/HDX 200/CU_DisplaySetup.txt");
    if (!display.open(QIODevice::WriteOnly) || display.write("LocalSFI=" + sfi) <= 0)
        return "cannot write " + display.fileName();
    return QString();
}

// The error-code query from the paired junction box (SD0108) to the unit at the address, with its line number.
inline QByteArray errorCodeQuery(const QByteArray& sfi, int line)
{
    const QByteArray fields = "s:SD0108,d:" + sfi + ",n:" + QByteArray::number(line);
    return QByteArray("UdPbC", 6) + "\\" + fields + "*" + calculateChecksum(QString::fromLatin1(fields)).toLatin1()
        + "\\" + "$PTLVVMPCGTER,0*0E\r\n";
}

#endif // UNITADDRESS_H
