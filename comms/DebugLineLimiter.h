#ifndef DEBUGLINELIMITER_H
#define DEBUGLINELIMITER_H

#include <QHash>
#include <QMutex>
#include <QString>

// The debug lines written for single received datagrams, limited so that no flood fills the debug stream.
// A line's kind is its text with every run of digits written as "#". Of each kind the first
// linesPerSecond lines of a second (counted from the kind's first line) are written, the others only
// counted; the first line written after that second is preceded by
//   <n> more lines like this suppressed: <kind>
// At most trackedKinds kinds are counted at one time: lines of any further kind share one kind of their
// own, "(lines of untracked kinds)", limited and counted alike. Safe to use from any thread.
class DebugLineLimiter
{
public:
    static constexpr int linesPerSecond = 10;
    static constexpr int trackedKinds = 64;

    // Milliseconds of a steady clock.
    using Clock = qint64 (*)();

    // The one limiter the communication layers share.
    static DebugLineLimiter& shared();

    // Null: the steady clock of the process.
    explicit DebugLineLimiter(Clock clock = nullptr);

    // Writes the line to the debug stream unless its kind has had its share of the current second.
    void write(const QString& line);

    static QString kindOf(const QString& line);

private:
    struct Share {
        qint64 periodStart = 0;
        int written = 0;
        int suppressed = 0;
        quint64 order = 0;
    };

    void endPassedPeriods(qint64 time);
    bool take(const QString& kind, qint64 time);

    QMutex mutex;
    Clock clock;
    QHash<QString, Share> shares;
    qint64 nextPeriodEnd = 0;
    quint64 kindsSeen = 0;
};

#endif // DEBUGLINELIMITER_H
