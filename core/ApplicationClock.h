#ifndef APPLICATIONCLOCK_H
#define APPLICATIONCLOCK_H

#include <QDateTime>
#include <QLocale>
#include <QString>

// The system's time: the computer's UTC corrected by whole seconds learnt from a received UTC, and a local
// time derived from a received fixed UTC-to-local offset. Written only in the GUI thread; read from any
// thread (every value is a sequentially consistent atomic).

// Readers.
QDateTime currentUtcDateTime();
QDateTime currentCorrectedUtcDateTime();
QDateTime currentLocalDateTime();
QDateTime currentLocalOrUtcDateTime();
QDateTime currentZoneDateTime();
qint64 utcCorrectionSeconds();
int utcToLocalOffsetSeconds();
bool isUtcCorrectionUsed();
bool isLocalTimeZoneUsed();
bool isLocalTimeOffsetReceived();
// Formatted with English month and day names, whatever the computer's locale.
QString currentUtcDateTimeString(const QString& format);
// "<formatted> UTC", then "+hh:mm" or "-hh:mm" unless the date-time's offset from UTC is 0.
QString formatWithUtcOffset(const QDateTime& dateTime, const QString& format, const QLocale& locale);

// Writers (GUI thread only). A new correction or offset is taken only when it differs from the
// stored one by more than 30 seconds.
bool updateUtcCorrection(const QDateTime& received, bool dateReceived);
bool setUtcToLocalOffsetSeconds(int offsetSeconds);
void setUtcToLocalOffsetValid(bool on);
void setUtcCorrectionValid(bool on);

// Where the computer's UTC comes from; null restores the computer's own clock.
// The function is called from every reading thread.
using SystemUtcClock = QDateTime (*)();
void setSystemUtcClock(SystemUtcClock clock);

#endif // APPLICATIONCLOCK_H
