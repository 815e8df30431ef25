/*
 * Computes each time afresh from the computer's UTC, adding the stored correction and offset as
 * the flags ask. One pair of writers learns the two numbers and the other pair decides whether
 * readers apply them, so a correction can be kept up to date while unused. Each atomic is loaded
 * separately, so a reader that overlaps a write may combine an old number with a new flag.
 */
#include "core/ApplicationClock.h"

#include <atomic>
#include <cstdlib>

namespace {

// std::atomic<qint64> must be one 64-bit access, also on a 32-bit processor.
static_assert(std::atomic<qint64>::is_always_lock_free, "the UTC correction needs a lock-free 64-bit atomic");

std::atomic<qint64> utcCorrection{0};
std::atomic<int> utcToLocalOffset{0};
std::atomic<bool> correctionUsed{false};
std::atomic<bool> localTimeUsed{false};
std::atomic<bool> offsetReceived{false};
std::atomic<SystemUtcClock> systemClock{nullptr};

const int takeOverSeconds = 30;

QDateTime systemUtcNow()
{
    // Loaded once, so the pointer tested is the one called even if setSystemUtcClock replaces it
    // in between.
    const SystemUtcClock clock = systemClock.load();
    return clock ? clock().toUTC() : QDateTime::currentDateTimeUtc();
}

QDateTime systemLocalNow()
{
    return systemUtcNow().toLocalTime();
}

} // namespace

QDateTime currentUtcDateTime()
{
    if (correctionUsed.load())
        return currentCorrectedUtcDateTime();
    return systemUtcNow();
}

QDateTime currentCorrectedUtcDateTime()
{
    // Applies the correction even while correctionUsed is false; currentUtcDateTime is the reader
    // that respects the flag.
    return systemUtcNow().addSecs(utcCorrection.load());
}

QDateTime currentLocalDateTime()
{
    if (localTimeUsed.load())
        return currentZoneDateTime();
    return systemLocalNow();
}

QDateTime currentLocalOrUtcDateTime()
{
    if (localTimeUsed.load())
        return currentLocalDateTime();
    if (correctionUsed.load())
        return currentCorrectedUtcDateTime();
    return systemLocalNow();
}

QDateTime currentZoneDateTime()
{
    return currentUtcDateTime().toOffsetFromUtc(utcToLocalOffset.load());
}

qint64 utcCorrectionSeconds()
{
    return utcCorrection.load();
}

int utcToLocalOffsetSeconds()
{
    return utcToLocalOffset.load();
}

bool isUtcCorrectionUsed()
{
    return correctionUsed.load();
}

bool isLocalTimeZoneUsed()
{
    return localTimeUsed.load();
}

bool isLocalTimeOffsetReceived()
{
    return offsetReceived.load();
}

QString currentUtcDateTimeString(const QString& format)
{
    return QLocale(QLocale::English, QLocale::AnyCountry).toString(currentUtcDateTime(), format);
}

QString formatWithUtcOffset(const QDateTime& dateTime, const QString& format, const QLocale& locale)
{
    QString text = locale.toString(dateTime, format) + QStringLiteral(" UTC");
    const int offset = dateTime.offsetFromUtc();
    if (offset == 0)
        return text;
    text += offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // Division truncates toward zero, so each part drops its own sign: -12600 gives -3 and -30,
    // shown as "-03:30".
    text += QStringLiteral("%1:%2")
                .arg(std::abs(offset / 3600), 2, 10, QLatin1Char('0'))
                .arg(std::abs((offset % 3600) / 60), 2, 10, QLatin1Char('0'));
    return text;
}

bool updateUtcCorrection(const QDateTime& received, bool dateReceived)
{
    if (dateReceived)
        offsetReceived.store(true);
    // Measured against the uncorrected clock, so a new correction replaces the stored one instead
    // of adding to it. With 100 stored, 125 is ignored and 131 is taken.
    const qint64 correction = systemUtcNow().secsTo(received.toUTC());
    const qint64 stored = utcCorrection.load();
    if (std::llabs(stored - correction) <= takeOverSeconds)
        return false;
    utcCorrection.store(correction);
    return true;
}

bool setUtcToLocalOffsetSeconds(int offsetSeconds)
{
    offsetReceived.store(true);
    const int stored = utcToLocalOffset.load();
    // Widened to 64 bits because the difference of two ints can overflow.
    if (std::abs(qint64(offsetSeconds) - stored) <= takeOverSeconds)
        return false;
    utcToLocalOffset.store(offsetSeconds);
    return true;
}

// Switching off also zeroes the offset, so switching on again gives UTC until an offset is set;
// offsetReceived stays true.
void setUtcToLocalOffsetValid(bool on)
{
    localTimeUsed.store(on);
    if (on)
        offsetReceived.store(true);
    else
        utcToLocalOffset.store(0);
}

void setUtcCorrectionValid(bool on)
{
    correctionUsed.store(on);
}

void setSystemUtcClock(SystemUtcClock clock)
{
    systemClock.store(clock);
}
