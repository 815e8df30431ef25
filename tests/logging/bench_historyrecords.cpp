/*
 * Times three independent benchmarks that share no state: each builds its input outside the timed
 * loop and checks the last pass's result afterwards, so a wrong size or value fails the run. The
 * gain curve runs once per row of its data function, while the file benchmark times opening,
 * writing, closing and reading back together.
 */
#include <QFile>
#include <QtTest>

#include "KeptTemporaryDir.h"
#include "logging/BasicHistoryPoint.h"
#include "logging/ESHistoryPoint.h"
#include "logging/GainCompensation.h"
#include "logging/HistoryFileHeader.h"

// Per-ping parsing of the information text, the echo scope's gain curve, and a day of history points
// (8640 points) written to and read from a history file.
class BenchHistoryRecords : public QObject
{
    Q_OBJECT
private slots:
    void parsePingText();
    void gainCurve_data();
    void gainCurve();
    void historyFileWriteAndRead();
};

void BenchHistoryRecords::parsePingText()
{
    const QString ping =
        "05-03-2019,14-22-07-125,12.3,10.8,14.1,200,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
    ESHistoryPoint record;
    QBENCHMARK {
        QString text = ping;
        record.deserialize(text);
    }
    // 64 is the last comma-separated field, so this shows that parsing reached the end of the
    // text.
    QCOMPARE(record.getGeneralData()->BottomDetectionWindowWidth(), 64);
}

void BenchHistoryRecords::gainCurve_data()
{
    QTest::addColumn<int>("samples");
    QTest::newRow("50 samples") << 50;
    QTest::newRow("1000 samples") << 1000;
}

void BenchHistoryRecords::gainCurve()
{
    QFETCH(int, samples);
    QVector<quint16> curve;
    QBENCHMARK {
        curve = calculateTvgCurve(samples, 100.0f, 10.0f, 2.0f, 1.0f, 3.0f, 20.0f, 1);
    }
    QCOMPARE(curve.size(), samples);
}

void BenchHistoryRecords::historyFileWriteAndRead()
{
    const QDateTime start(QDate(2019, 3, 5), QTime(0, 0), Qt::UTC);
    QList<BasicHistoryPoint> points;
    for (int i = 0; i < 8640; ++i) {
        HistoryDepths depths;
        // Depths cycle from 10.0 to 19.9: point 250 gets 15.0.
        depths[0] = 10.0f + float(i % 100) / 10.0f;
        const bool mark = i % 500 == 0;
        points.append(BasicHistoryPoint(start.addSecs(10 * i), 0, depths, {mark ? "Manual" : "", mark}));
    }
    HistoryFileHeader header(1, 42);
    header.setTimes(points.first().time, points.last().time);
    KeptTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("HDX_History_Ch1");
    QList<BasicHistoryPoint> read;
    // Opening for writing truncates the file and reading a list replaces its contents, so repeated
    // passes do not add up. Closing flushes the points before the second handle reads them, header
    // first as written.
    QBENCHMARK {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        QDataStream writer(&out);
        writer << header << points;
        out.close();
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        QDataStream stream(&in);
        HistoryFileHeader readHeader;
        stream >> readHeader >> read;
    }
    QCOMPARE(read.size(), 8640);
}

QTEST_GUILESS_MAIN(BenchHistoryRecords)
#include "bench_historyrecords.moc"
