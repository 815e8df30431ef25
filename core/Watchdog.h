#ifndef WATCHDOG_H
#define WATCHDOG_H

#include <QMap>
#include <QObject>
#include <QString>

class QThread;
class QTimer;
class WatchdogTimer;

// Watches threads whose event loops must keep running. Each watched thread kicks the watchdog from a timer
// of its own; every checkPeriodMs the watchdog adds the period to each running thread's count, and a count
// above the thread's timeout writes a report to "Watchdog_Info/Info.txt" and ends the program (status 1).
// Lives on a thread of its own; other threads reach it through WatchdogSingletonWrapper.
class Watchdog : public QObject
{
    Q_OBJECT
public:
    // The period of the checks, and the step by which a thread's count goes up at each.
    static constexpr int checkPeriodMs = 1000;

    explicit Watchdog(QObject* parent = nullptr);
    // The kick timers still registered are handed to their threads for deletion; the process-wide wrapper
    // forgets this watchdog when it is the one set there.
    ~Watchdog() override;

    // Moves the watchdog to the thread it lives on; its checks go on there once that thread runs its loop.
    void moveToWatchdogThread(QThread* thread);

    void setSoftwareVersion(const QString& version);
    QString getSoftwareVersion() const { return softwareVersion; }

public slots:
    void registerThread(QThread* thread, uint kick_interval_msecs, uint timeout_interval_msecs, QString thread_name);
    void unregisterThread(QThread* thread);

protected:
    // Milliseconds left in the current check period.
    virtual int remainingCheckTime() const;

private slots:
    void kickFromThread(QThread* thread);
    void checkThreads(int msesc_count);
    void checkThreads();

private:
    void reportStuckThread(QThread* thread);

    QTimer* checkTimer;
    QMap<QThread*, uint> elapsed;
    QMap<QThread*, uint> timeouts;
    QMap<QThread*, QString> names;
    QMap<QThread*, WatchdogTimer*> timers;
    QString softwareVersion;
    QString reportFolder;
    QString reportFileName;
};

#endif // WATCHDOG_H
