#include <QtTest>

#include "core/DebugLineLimiter.h"

namespace {
qint64 fakeTime = 0;
qint64 fakeClock()
{
    return fakeTime;
}

// What a writer of the lines shows: each admitted line, after the counts of the seconds that passed.
QStringList shown(DebugLineLimiter& limiter, const QVector<qint64>& times, const QStringList& lines)
{
    QStringList written;
    for (int i = 0; i < lines.size(); ++i) {
        fakeTime = 100000 + times.at(i);
        const QString kind = DebugLineLimiter::kindOf(lines.at(i));
        QVector<DebugLineLimiter::Suppressed> passed;
        const bool admitted = limiter.admit(QtDebugMsg, kind, kind, &passed);
        for (const DebugLineLimiter::Suppressed& count : passed)
            written.append(QString("%1 more lines like this suppressed: %2").arg(count.count).arg(count.label));
        if (admitted)
            written.append(lines.at(i));
    }
    return written;
}

// n copies of the line.
QStringList lines(int n, const QString& line)
{
    QStringList repeated;
    for (int i = 0; i < n; ++i)
        repeated.append(line);
    return repeated;
}
}

// The limiter of flooding debug lines, driven by a clock of its own: each row counts its lines (of the kind
// their text gives) at the times given and lists exactly what a writer of them shows.
class TestDebugLineLimiter : public QObject
{
    Q_OBJECT

private slots:
    void kindOfLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kind");
        QTest::newRow("numbers") << "UDP datagram size: 1461 is greater than MAX_UDP_SIZE (1460)!"
                                 << "UDP datagram size: # is greater than MAX_UDP_SIZE (#)!";
        QTest::newRow("no number") << "Source tag not found: g:a-b-c" << "Source tag not found: g:a-b-c";
        QTest::newRow("digits outside ASCII stay") << QString::fromUtf8("n:\u0663 and 7") << QString::fromUtf8("n:\u0663 and #");
        QTest::newRow("empty") << "" << "";
    }
    void kindOfLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, kind);
        QCOMPARE(DebugLineLimiter::kindOf(line), kind);
    }

    void linesWritten_data()
    {
        QTest::addColumn<QVector<qint64>>("times");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        const QString size = "UDP datagram size: %1 is greater than MAX_UDP_SIZE (1460)!";
        const QString sizeKind = "UDP datagram size: # is greater than MAX_UDP_SIZE (#)!";

        QStringList sizes;
        for (int i = 0; i < 13; ++i)
            sizes.append(size.arg(1461 + i));
        QVector<qint64> times(13, 0);
        times.append(1000);
        QTest::newRow("ten of a kind a second, then its count")
            << times << (sizes + QStringList{"Line tag not found: x"})
            << (sizes.mid(0, 10) + QStringList{"3 more lines like this suppressed: " + sizeKind, "Line tag not found: x"});

        QTest::newRow("the second runs from the kind's first line")
            << QVector<qint64>{0, 500, 500, 500, 500, 500, 500, 500, 500, 500, 999, 999, 1000}
            << lines(13, "Missing end of tag: s:AB")
            << (lines(10, "Missing end of tag: s:AB")
                + QStringList{"2 more lines like this suppressed: Missing end of tag: s:AB", "Missing end of tag: s:AB"});

        QTest::newRow("kinds are limited apart")
            << QVector<qint64>(23, 0) << (lines(12, "a: 1") + lines(11, "b: 2"))
            << (lines(10, "a: 1") + lines(10, "b: 2"));

        QTest::newRow("a second without excess writes no count")
            << QVector<qint64>{0, 0, 2000} << QStringList{"a 1", "a 2", "b"} << QStringList{"a 1", "a 2", "b"};

        // Counts of several kinds come in the order the kinds first came.
        QTest::newRow("counts in the order of the kinds")
            << (QVector<qint64>(22, 0) << 1500) << (lines(11, "b") + lines(11, "a") + QStringList{"c"})
            << (lines(10, "b") + lines(10, "a")
                + QStringList{"1 more lines like this suppressed: b", "1 more lines like this suppressed: a", "c"});

        // Every line its own kind: the tracked kinds take one line each, the rest share one more kind.
        QStringList distinct;
        for (int i = 0; i < DebugLineLimiter::trackedKinds + 30; ++i)
            distinct.append(QString("Wrong format of source tag: %1").arg(QChar('A' + i % 26)) + QString(i / 26 + 1, 'x'));
        QVector<qint64> distinctTimes(distinct.size(), 0);
        distinctTimes.append(1000);
        QTest::newRow("kinds beyond the table still limited")
            << distinctTimes << (distinct + QStringList{"z"})
            << (distinct.mid(0, DebugLineLimiter::trackedKinds + 10)
                + QStringList{"20 more lines like this suppressed: (lines of untracked kinds)", "z"});
    }
    void linesWritten()
    {
        QFETCH(QVector<qint64>, times);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QCOMPARE(times.size(), lines.size());
        DebugLineLimiter limiter(&fakeClock);
        QCOMPARE(shown(limiter, times, lines), expected);
    }

    // A flood of ever different lines within one second writes no more than the table allows.
    void floodOfDifferentLinesIsBounded()
    {
        DebugLineLimiter limiter(&fakeClock);
        QStringList lines;
        for (int i = 0; i < 100000; ++i)
            lines.append(QString("Source tag not found: %1").arg(QString::number(i, 26)));
        const QStringList written = shown(limiter, QVector<qint64>(lines.size(), 0), lines);
        QVERIFY(written.size() >= DebugLineLimiter::linesPerSecond);
        QVERIFY(written.size() <= (DebugLineLimiter::trackedKinds + 1) * DebugLineLimiter::linesPerSecond);
    }
};

QTEST_GUILESS_MAIN(TestDebugLineLimiter)
#include "tst_debuglinelimiter.moc"
