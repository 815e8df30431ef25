/*
 * Keeps two numbers in memory and mirrors them in a small text file. The constructor loads the
 * file, so the getters answer from memory without touching the disk. A new display number goes
 * through its setter, which rewrites both lines; the second number has no setter and changes only
 * by reading. Without file backing, reading and writing return at once and the numbers last only
 * as long as the object.
 */
#include "core/SerialNumberStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/FolderMaker.h"
#include "core/PlatformLayer.h"
#include "core/RegularFile.h"
#include "core/SystemInformation.h"
#include "core/WholeFileSave.h"

namespace {
const QString displayKey = QStringLiteral("DisplaySerialNumber");
const QString secondKey = QStringLiteral("SecondSerialNumber");
}

SerialNumberStore* SerialNumberStore::instance()
{
    // Built on the first call, so the platform is asked and the file read just once for this
    // store.
    static SerialNumberStore store(PlatformLayer::path(QStringLiteral("/opt/Serial_Number/")),
                                   !SystemInformation::instance()->isWindows);
    return &store;
}

bool SerialNumberStore::isSerialNumberSet(quint32 number)
{
    return number != notSet;
}

SerialNumberStore::SerialNumberStore(const QString& folder, bool fileBacked)
    : path(folder + QStringLiteral("Serial_Number.txt"))
    , fileBacked(fileBacked)
{
    readSerialNumbers();
}

bool SerialNumberStore::hasDisplaySerialNumber() const
{
    return isSerialNumberSet(display);
}

quint32 SerialNumberStore::displaySerialNumber() const
{
    return display;
}

void SerialNumberStore::setDisplaySerialNumber(quint32 number)
{
    // An equal number returns here too, which spares a rewrite of the file.
    if (!isSerialNumberSet(number) || number == display)
        return;
    display = number;
    writeSerialNumbers();
}

bool SerialNumberStore::hasSecondSerialNumber() const
{
    return isSerialNumberSet(second);
}

quint32 SerialNumberStore::secondSerialNumber() const
{
    return second;
}

// A missing file leaves both numbers unset; lines that are not "Name=number" of a known name are skipped.
void SerialNumberStore::readSerialNumbers()
{
    if (!fileBacked)
        return;
    RegularFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text) != RegularFile::Opening::Opened) {
        qDebug().noquote() << "SerialNumberStore - no serial number file: " + path;
        return;
    }
    QTextStream stream(&file.device());
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        const QStringList pair = line.split(QLatin1Char('='));
        bool ok = false;
        // A line without "=" has no second part: value(1) then gives an empty string, which fails
        // to convert. So does 4294967296, one above the 32-bit range.
        const quint32 number = pair.value(1).toUInt(&ok);
        if (pair.size() != 2 || !ok || (pair.at(0) != displayKey && pair.at(0) != secondKey)) {
            qDebug().noquote() << "SerialNumberStore - line skipped: " + line;
            continue;
        }
        (pair.at(0) == displayKey ? display : second) = number;
    }
}

void SerialNumberStore::writeSerialNumbers()
{
    if (!fileBacked)
        return;
    FolderMaker::make(QFileInfo(path).path());
    // An unset number is written as 99999 and reads back as unset, so both lines can always be
    // written.
    const QString text = displayKey + QLatin1Char('=') + QString::number(display) + QLatin1Char('\n') + secondKey
        + QLatin1Char('=') + QString::number(second) + QLatin1Char('\n');
    QString problem;
    if (WholeFileSave::save(path, text.toUtf8(), RegularFile::Links::Refused, &problem) != WholeFileSave::Outcome::Saved)
        qDebug().noquote() << "SerialNumberStore - cannot write serial number file: " + path + ": " + problem;
}
