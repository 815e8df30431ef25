#include <QtTest>

#include <QWidget>

#include <cstdlib>
#include <ctime>

#include "core/ApplicationClock.h"
#include "echogram/TimeMarks.h"

namespace {

// The computer's UTC, a ping (100 ms) later at each reading.
QDateTime pingClock()
{
    static QDateTime now = QDateTime::currentDateTimeUtc();
    now = now.addMSecs(100);
    return now;
}

} // namespace

// The time axis of a hidden echogram view brought up to date by one ping, in the computer's own time zone (TZ
// unset: the zone comes from the system's zone file), as every ping of its channel does, ten pings a second.
class BenchTimeMarks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qunsetenv("TZ");
        tzset();
        setSystemUtcClock(&pingClock);
    }

    void cleanupTestCase() { setSystemUtcClock(nullptr); }

    void updateOnPing()
    {
        QWidget view;
        view.resize(628, 447);
        TimeMarks marks(&view, 628, 447);
        marks.setTimeScale(10.0);
        marks.resizeTimeMarks(628, 447);
        QBENCHMARK {
            marks.updateAndMoveTimeMarks();
        }
        QVERIFY(!marks.getTickLines().isEmpty());
        // Moved, not rebuilt: the ticks are those of ten minutes.
        QVERIFY(marks.getTickLines().size() >= 9);
    }
};

QTEST_MAIN(BenchTimeMarks)
#include "bench_timemarks.moc"
