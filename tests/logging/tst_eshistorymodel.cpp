/*
 * Fills history models with data points and marks, directly or through a HistoryLogger, and checks
 * the rows, texts, colours and signals that come out. A model given a logger first takes over what
 * the logger holds and then follows its additions; when the logger announces a complete change,
 * the rows are built again. The filter tests put a proxy on top of such a model and count the rows
 * it lets through. The settings are shared, so they are reset before each test.
 */
#include <QSignalSpy>
#include <QtTest>

#include "HistoryViewFixture.h"
#include "logging/ESHistoryFilterProxyModel.h"
#include "logging/ESHistoryModel.h"
#include "logging/HistoryLogger.h"
#include "logging/NoHistoryValue.h"

using namespace HistoryView;

// The history table of one channel and the filter that hides its rows by message.
class TestESHistoryModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneRowPerSixthDataPoint();
    void rowTexts();
    void rowBackgrounds_data();
    void rowBackgrounds();
    void headers();
    void keepsTheNewestDataRows();
    void rebuildIsAnnounced();
    void filterModes_data();
    void filterModes();

private:
    // One row: a data row (the sixth data point) for an empty message, a mark row otherwise.
    static void addRow(ESHistoryModel& model, const QString& message, float depth)
    {
        const QDateTime time(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC);
        if (message.isEmpty()) {
            // The model makes a row from the sixth point, so fewer than six would leave it empty.
            for (int i = 0; i < 6; ++i)
                model.addDataPointRow(point(time, depth, 1.0f, 1.0f));
        } else {
            model.addMarkRow(mark(time, message, depth));
        }
    }
    static QString text(const ESHistoryModel& model, int row, int column)
    {
        // An invalid value also turns into an empty text here, so tests for a missing value ask
        // data() directly.
        return model.data(model.index(row, column)).toString();
    }
};

void TestESHistoryModel::init()
{
    // rowTexts() switches the depth unit to feet while other tests expect metres, so the unit must
    // not carry over.
    resetSettings();
}

void TestESHistoryModel::oneRowPerSixthDataPoint()
{
    HistoryLogger logger(0, true, QStringLiteral("history_ch1"));
    const QDateTime first(QDate(2019, 3, 5), QTime(14, 0, 0), Qt::UTC);
    // The depths run from 10 to 21 m. A row takes the depth of the sixth point itself, 15.0 m and
    // then 21.0 m, and not the mean of its six points, which would be 12.5 m for the first row.
    for (int i = 0; i < 12; ++i)
        logger.addHistoryData(point(first.addSecs(10 * i), 10.0f + i, 8.0f, 12.0f));
    ESHistoryModel model(0);
    model.setHistoryLogger(&logger);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(text(model, 0, 1), QStringLiteral("15.0 m"));
    QCOMPARE(text(model, 1, 1), QStringLiteral("21.0 m"));

    // Rows follow the logger; a mark is always a row.
    logger.addMarkData(mark(first.addSecs(125), QStringLiteral("Manual 1")));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(text(model, 2, 2), QStringLiteral("Manual 1"));
}

void TestESHistoryModel::rowTexts()
{
    ESHistoryModel model(0);
    model.addMarkRow(mark(QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC), QStringLiteral("Manual"), 12.34f));
    QCOMPARE(text(model, 0, 0), QStringLiteral("05/Mar/2019     14:07:09"));
    QCOMPARE(text(model, 0, 1), QStringLiteral("12.3 m"));
    QCOMPARE(text(model, 0, 2), QStringLiteral("Manual"));
    QVERIFY(!model.data(model.index(0, 3)).isValid());
    QVERIFY(!model.data(model.index(0, 1), Qt::EditRole).isValid());

    // The unit in force when the row is made.
    options()->setScalesDepth(1);
    // 30.48 m / 0.3048 = 100.0 ft. The row made earlier keeps its metres, because its text is not
    // worked out again when the unit changes.
    model.addMarkRow(mark(QDateTime(QDate(2019, 3, 5), QTime(14, 8, 0), Qt::UTC), QStringLiteral("Manual"), 30.48f));
    QCOMPARE(text(model, 1, 1), QStringLiteral("100.0 ft"));
    QCOMPARE(text(model, 0, 1), QStringLiteral("12.3 m"));
}

void TestESHistoryModel::rowBackgrounds_data()
{
    QTest::addColumn<float>("depth");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("depthText");
    // An invalid colour stands for a row without a background.
    QTest::addColumn<QColor>("background");

    // A depth of 0.05 m is treated like a missing value: a dash on yellow.
    QTest::newRow("shallow data row") << 0.05f << QString() << "-" << QColor(255, 255, 102, 35);
    QTest::newRow("no value") << noHistoryValue() << QString() << "-" << QColor(255, 255, 102, 35);
    // As a float, 0.1 is stored as about 0.1000000015. It must count as a real depth, with its
    // text and no background.
    QTest::newRow("0.1 as stored") << 0.1f << QString() << "0.1 m" << QColor();
    // The message goes before the depth: the text is the dash of a shallow row, but the colour is
    // the red of the alarm. The reboot row shows the same with orange.
    QTest::newRow("alarm without depth") << 0.0f << "Alarm shallow" << "-" << QColor(255, 0, 0, 90);
    QTest::newRow("alr") << 5.0f << "Alr 2" << "5.0 m" << QColor(255, 0, 0, 90);
    QTest::newRow("warning") << 5.0f << "Warn deep" << "5.0 m" << QColor(255, 128, 0, 75);
    QTest::newRow("reboot") << 0.0f << "Reboot" << "-" << QColor(255, 128, 0, 75);
    QTest::newRow("plain mark") << 5.0f << "Range 50" << "5.0 m" << QColor();
}

void TestESHistoryModel::rowBackgrounds()
{
    QFETCH(float, depth);
    QFETCH(QString, message);
    QFETCH(QString, depthText);
    QFETCH(QColor, background);

    ESHistoryModel model(0);
    addRow(model, message, depth);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(text(model, 0, 1), depthText);
    const QVariant brush = model.data(model.index(0, 1), Qt::BackgroundRole);
    if (!background.isValid()) {
        // No background means an invalid value, not a transparent brush.
        QVERIFY(!brush.isValid());
        return;
    }
    QCOMPARE(brush.value<QBrush>().style(), Qt::SolidPattern);
    QCOMPARE(brush.value<QBrush>().color(), background);
}

void TestESHistoryModel::headers()
{
    ESHistoryModel model(0);
    QStringList horizontal;
    for (int section = 0; section < 3; ++section) {
        horizontal << model.headerData(section, Qt::Horizontal).toString();
        QVERIFY(!model.headerData(section, Qt::Vertical).isValid());
    }
    QCOMPARE(horizontal, (QStringList{"Time (UTC)", "Depth", "Message"}));
    // Sections and roles without a header must give an invalid value rather than an empty text.
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void TestESHistoryModel::keepsTheNewestDataRows()
{
    ESHistoryModel model(0);
    const QDateTime first(QDate(2019, 3, 5), QTime(0, 0, 0), Qt::UTC);
    // This mark stands before the oldest data row, which decides what is removed below.
    model.addMarkRow(mark(first, QStringLiteral("Manual")));
    for (int row = 0; row < ESHistoryModel::maxDataRows; ++row) {
        for (int i = 0; i < 6; ++i)
            model.addDataPointRow(point(first.addSecs(60 * row + 10 * i), 10.0f, 8.0f, 12.0f));
    }
    // Marks do not count toward the limit, so the mark and maxDataRows data rows are all still
    // there.
    QCOMPARE(model.rowCount(), 1 + ESHistoryModel::maxDataRows);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Six more points make one data row too many.
    for (int i = 0; i < 6; ++i)
        model.addDataPointRow(point(first.addSecs(60 * ESHistoryModel::maxDataRows + 10 * i), 11.0f, 8.0f, 12.0f));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(removed.count(), 1);
    // One removal takes everything up to and including the oldest data row, here the mark in row 0
    // and the data row in row 1. The count becomes 1 + maxDataRows + 1 - 2 = maxDataRows.
    QCOMPARE(removed.first().at(1).toInt(), 0);
    QCOMPARE(removed.first().at(2).toInt(), 1);
    QCOMPARE(model.rowCount(), ESHistoryModel::maxDataRows);
    QCOMPARE(text(model, 0, 2), QString());
    QCOMPARE(text(model, model.rowCount() - 1, 1), QStringLiteral("11.0 m"));
}

void TestESHistoryModel::rebuildIsAnnounced()
{
    HistoryLogger logger(0, true, QStringLiteral("history_ch1"));
    feed(logger, 60);
    logger.addMarkData(mark(newest(), QStringLiteral("Alarm")));
    ESHistoryModel model(1);
    model.setHistoryLogger(&logger);
    // Ten rows from 60 points, and the mark as the eleventh.
    QCOMPARE(model.rowCount(), 11);

    QStringList events;
    connect(&model, &ESHistoryModel::aboutToInitialize, this, [&] { events << "about"; });
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex&, int first, int last) { events << QStringLiteral("removed %1-%2").arg(first).arg(last); });
    connect(&model, &ESHistoryModel::finishedInitialization, this, [&] { events << "finished"; });
    emit logger.completeHistoryChanged();
    // The old rows go in a single removal between the two announcements, and all of it has
    // happened when emit returns.
    QCOMPARE(events, (QStringList{"about", "removed 0-10", "finished"}));
    // The same number of rows is back, read again from the logger.
    QCOMPARE(model.rowCount(), 11);
}

void TestESHistoryModel::filterModes_data()
{
    QTest::addColumn<QString>("include");
    QTest::addColumn<QString>("exclude");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");

    // Mode 0 lets the row through although the exclusion matches and the inclusion does not.
    QTest::newRow("mode 0") << "Range" << "auto" << 0 << "auto gain" << true;
    // In mode 1 the inclusion overrides the exclusion: "Range auto" matches both and stays, "auto
    // gain" matches the exclusion alone and is hidden. A message that matches neither also stays.
    QTest::newRow("mode 1, both") << "Range" << "auto" << 1 << "Range auto" << true;
    QTest::newRow("mode 1, exclusion only") << "Range" << "auto" << 1 << "auto gain" << false;
    QTest::newRow("mode 1, empty message") << "Range" << "auto" << 1 << "" << true;
    // The pattern x* matches an empty text too, so an empty message is tested like others and not
    // let through beforehand.
    QTest::newRow("mode 1, exclusion matches empty") << "Range" << "x*" << 1 << "" << false;
    // In mode 2 the inclusion must match and the exclusion must not: "Range auto" matches both and
    // is hidden, and "Manual" is hidden because it matches neither.
    QTest::newRow("mode 2, inclusion only") << "auto" << "Range" << 2 << "auto gain" << true;
    QTest::newRow("mode 2, both") << "auto" << "Range" << 2 << "Range auto" << false;
    QTest::newRow("mode 2, neither") << "auto" << "Range" << 2 << "Manual" << false;
    // "Auto" does not match the inclusion "auto", so mode 2 hides the row.
    QTest::newRow("case matters") << "auto" << "Range" << 2 << "Auto gain" << false;
}

void TestESHistoryModel::filterModes()
{
    QFETCH(QString, include);
    QFETCH(QString, exclude);
    QFETCH(int, mode);
    QFETCH(QString, message);
    QFETCH(bool, accepted);

    ESHistoryModel model(0);
    addRow(model, message, 5.0f);
    ESHistoryFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // Before a filter is set the row is shown. setFilter() must then take effect at once, without
    // the source model being set again.
    QCOMPARE(proxy.rowCount(), 1);
    proxy.setFilter(QRegularExpression(include), QRegularExpression(exclude), mode);
    QCOMPARE(proxy.rowCount(), accepted ? 1 : 0);
}

QTEST_MAIN(TestESHistoryModel)
#include "tst_eshistorymodel.moc"
