#ifndef DEBUGLINELIMITER_H
#define DEBUGLINELIMITER_H

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Keeps a flood of debug lines from filling the debug stream. Lines are counted by kind, a key the caller
// chooses (the place that writes the line, or the line's text). Of each kind the first linesPerSecond lines
// of a second (counted from the kind's first line) are written, the others only counted; when the second has
// passed, the caller is handed the kind's count to write before the next line. At most trackedKinds kinds
// are counted at one time: lines of any further kind share one kind of their own, untrackedKind, limited
// and counted alike. Writes nothing itself, so it may be used inside a message handler. Safe to use from
// any thread.
class DebugLineLimiter
{
public:
    static constexpr int linesPerSecond = 10;
    static constexpr int trackedKinds = 64;
    static const QString untrackedKind;

    // Milliseconds of a steady clock.
    using Clock = qint64 (*)();

    // The lines of a kind held back in a second that has passed.
    struct Suppressed {
        QtMsgType type;
        // The text given with the kind's first line of that second.
        QString label;
        int count;
    };

    // Null: the steady clock of the process.
    explicit DebugLineLimiter(Clock clock = nullptr, int trackedKinds = DebugLineLimiter::trackedKinds);

    // Counts a line of the kind and tells whether to write it. First ends the seconds that have passed and
    // appends the counts of their kinds that held lines back to `passed`, in the order the kinds came.
    bool admit(QtMsgType type, const QString& kind, const QString& label, QVector<Suppressed>* passed);

    // Ends the seconds that have passed, as admit does, without counting a line.
    void endPassedSeconds(QVector<Suppressed>* passed);

    // Null restores the steady clock. Forgets every count.
    void setClock(Clock clock);

    // The line with every run of ASCII digits written as "#".
    static QString kindOf(const QString& line);

private:
    struct Share {
        QtMsgType type = QtDebugMsg;
        QString label;
        qint64 periodStart = 0;
        int written = 0;
        int suppressed = 0;
        quint64 order = 0;
    };

    void endPassedPeriods(qint64 time, QVector<Suppressed>* passed);

    QMutex mutex;
    Clock clock;
    const int kindsTracked;
    QHash<QString, Share> shares;
    qint64 nextPeriodEnd = 0;
    quint64 kindsSeen = 0;
};

#endif // DEBUGLINELIMITER_H
