#ifndef NMEAERRORLOGGER_H
#define NMEAERRORLOGGER_H

#include <QObject>

// Counters of the sentence error types 1 to 8 of one port. Counts and the total stop at the largest int.
class NmeaErrorLogger : public QObject
{
    Q_OBJECT
public:
    explicit NmeaErrorLogger(QObject* parent);

    // A type outside 1..8 is ignored.
    void increaseErrorCounter(int type);
    // -1 outside 1..8.
    int getErrorCount(int type) const;
    int getTotalErrorCount() const;
    void resetCounters();

    static constexpr int typeCount = 8;

private:
    // Sets counts near the largest int, which counting cannot reach within a test's time.
    friend class TestErrorLogger;

    int counters[typeCount] = {};
};

#endif // NMEAERRORLOGGER_H
