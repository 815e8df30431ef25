// The noise self-test node: its four results objects, the channel summaries, its files and records.
// The whole test runs with a German machine locale, so that month names that follow the machine show.

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include "data/NoiseSelfTestContainer.h"
#include "data/NoiseSelfTestResults.h"
#include "../diagnostics/DiagnosticsFixtures.h"

using DiagnosticsFixtures::fillNoiseResults;
using DiagnosticsFixtures::NoiseSummaryRow;

namespace {

// In the order the constructor creates the objects, which the tests rely on when they match
// children and getters by index. It is not alphabetical, so a comparison with a file list needs a
// sorted copy.
const QStringList resultNames = { "NoiseTestResultsCh1FreqLow", "NoiseTestResultsCh2FreqLow",
                                  "NoiseTestResultsCh1FreqHigh", "NoiseTestResultsCh2FreqHigh" };

QStringList jbFiles()
{
    return QDir(SerializableClass::settingsFolder()).entryList({ "JB_*.txt" }, QDir::Files, QDir::Name);
}

} // namespace

class TestNoiseSelfTestContainer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void constructorCreatesFourResultsAndSummaries();
    void defaultsWalkMarksBothChannelsNotTested();
    void summary_data();
    void summary();
    void summaryMonthsStayEnglishUnderGermanLocale_data();
    void summaryMonthsStayEnglishUnderGermanLocale();
    void unknownChannelChangesNothing();
    void onlyResultsObjectsHaveFiles();
    void setupRecordCarriesSummariesAndResults();
};

// Runs before each test and each data row. It removes files left by an earlier test or run, so
// that a file found later was written by the current test.
void TestNoiseSelfTestContainer::init()
{
    for (const QString& file : jbFiles())
        QFile::remove(SerializableClass::settingsFolder() + file);
}

void TestNoiseSelfTestContainer::constructorCreatesFourResultsAndSummaries()
{
    QObject parent;
    auto* container = new NoiseSelfTestContainer(&parent, QStringLiteral("NoiseSelfTest"));
    const QList<NoiseSelfTestResults*> properties = { container->getNoiseTestResultsCh1FreqLow(),
                                                      container->getNoiseTestResultsCh2FreqLow(),
                                                      container->getNoiseTestResultsCh1FreqHigh(),
                                                      container->getNoiseTestResultsCh2FreqHigh() };
    QStringList childNames;
    for (QObject* child : container->children())
        childNames << child->objectName();
    QCOMPARE(childNames, resultNames);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(properties.at(i), container->children().at(i));
        QCOMPARE(container->childByProperty(resultNames.at(i)), properties.at(i));
        // Indexes count inherited properties first, beginning with objectName at 0. A property
        // added ahead of the four results would move them, and 3 + i would then look at others.
        QVERIFY(!container->metaObject()->property(3 + i).isWritable());
        QCOMPARE(properties.at(i)->getExternalNoiseAvg(), 0.0);
        QCOMPARE(properties.at(i)->getTestDateTime(), QString());
    }
    // Composed from results without a test time: nothing says "Not_Tested" yet.
    QCOMPARE(container->getNoiseResultCH1(), QStringLiteral("Good "));
    // The summary is the level, a space and the time; with an empty time the space remains at the
    // end.
    QCOMPARE(container->getNoiseResultCH2(), QStringLiteral("Good "));
}

// The tree walk sets metadata defaults on leaves; the summaries of this grouping node follow them.
void TestNoiseSelfTestContainer::defaultsWalkMarksBothChannelsNotTested()
{
    NoiseSelfTestContainer container(nullptr, QStringLiteral("NoiseSelfTest"));
    QSignalSpy ch1(&container, &NoiseSelfTestContainer::NoiseResultCH1Changed);
    container.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    QCOMPARE(container.getNoiseResultCH1(), QStringLiteral("Not_Tested"));
    QCOMPARE(container.getNoiseResultCH2(), QStringLiteral("Not_Tested"));
    // The text goes from "Good " to "Not_Tested" in one change, so nothing in between may be
    // announced.
    QCOMPARE(ch1.count(), 1);
    QCOMPARE(container.getNoiseTestResultsCh2FreqHigh()->getTestDateTime(), QStringLiteral("Not_Tested"));
    QCOMPARE(container.getNoiseTestResultsCh2FreqHigh()->getSensorFrequency(), 1);
    QCOMPARE(container.getNoiseTestResultsCh2FreqHigh()->getTestStatus(), 1);

    // A walk that keeps the results objects, as restoring the defaults does, still gives both texts.
    container.setNoiseResultCH1(QStringLiteral("Bad 01.Jan.2021 00:00:00"));
    container.getNoiseTestResultsCh1FreqLow()->setTestDateTime(QStringLiteral("21_Jan_01_(00:00:00)"));
    QMap<SerializableClass*, QStringList> keepResults;
    // An empty list excludes the whole object, so the results keep their values, such as the test
    // time just set.
    for (SerializableClass* results : container.serializableChildren())
        keepResults.insert(results, QStringList());
    container.setDefaultValuesFromClassInfo_RecursivelyForAllChildren(keepResults);
    // The stored test time does not show up here: the walk puts in this fixed text, while
    // updateChannelResult() writes -/- for results that were not tested.
    QCOMPARE(container.getNoiseResultCH1(), QStringLiteral("Not_Tested"));
    QCOMPARE(container.getNoiseTestResultsCh1FreqLow()->getTestDateTime(), QStringLiteral("21_Jan_01_(00:00:00)"));
}

void TestNoiseSelfTestContainer::summary_data()
{
    // The first two numbers of a row belong to the low results and the next two to the high
    // results, followed by their two test times and the expected line.
    DiagnosticsFixtures::addNoiseSummaryColumns();
    const QString low = QStringLiteral("20_Dec_09_(18:59:49)");
    const QString high = QStringLiteral("21_Jan_02_(01:02:03)");
    const QString lowShown = QStringLiteral("09.Dec.2020 18:59:49");
    const QString highShown = QStringLiteral("02.Jan.2021 01:02:03");
    // The loudest value of the channel picks both level and time: 25.0 is from the low results and
    // lies between 20 and 40, so the text is Poor with the low time.
    QTest::newRow("poor, low results loudest") << 12.0 << 25.0 << 19.9 << 3.0 << low << high << "Poor " + lowShown;
    QTest::newRow("bad, high results loudest") << 12.0 << 19.0 << 41.0 << 3.0 << low << high << "Bad " + highShown;
    // The limits belong to the higher level: 20.0 is already Poor and 40.0 already Bad, while
    // 19.99 is still Good.
    QTest::newRow("exactly 20.0 is poor") << 20.0 << 0.0 << 0.0 << 0.0 << low << high << "Poor " + lowShown;
    QTest::newRow("just below 20.0 is good") << 0.0 << 0.0 << 19.99 << 0.0 << low << high << "Good " + highShown;
    QTest::newRow("exactly 40.0 is bad") << 0.0 << 0.0 << 0.0 << 40.0 << low << high << "Bad " + highShown;
    // 30.0 occurs in both results. Had the later one been taken, its Not_Tested time would have
    // given -/- instead.
    QTest::newRow("first of equal values wins") << 0.0 << 30.0 << 30.0 << 0.0 << low << "Not_Tested" << "Poor " + lowShown;
    // With no value above zero the low results supply the time, so the valid time of the high
    // results is not used.
    QTest::newRow("all zero, not tested") << 0.0 << 0.0 << 0.0 << 0.0 << "Not_Tested" << high << "-/- ";
    QTest::newRow("all zero, tested") << 0.0 << 0.0 << 0.0 << 0.0 << low << high << "Good " + lowShown;
    QTest::newRow("negative values keep the low time") << -5.0 << -1.0 << -3.0 << -2.0 << "Not_Tested" << high << "-/- ";
    // 50.0 alone would be Bad, but when the loudest results were not tested the text is -/-
    // whatever the level.
    QTest::newRow("loudest high results not tested") << 10.0 << 0.0 << 50.0 << 0.0 << low << "Not_Tested" << "-/- ";
    // A time that cannot be read costs only the date; the level stays, unlike with Not_Tested.
    QTest::newRow("time of another form") << 25.0 << 0.0 << 0.0 << 0.0 << "2020-12-09 18:59" << high << "Poor ";
    QTest::newRow("time without its closing bracket") << 25.0 << 0.0 << 0.0 << 0.0 << "20_Dec_09_(18:59:49" << high << "Poor ";
    // The two-digit year 00 has to become 2000 before the date is checked, because 1900 had no 29
    // February.
    QTest::newRow("leap day of 2000") << 1.0 << 0.0 << 0.0 << 0.0 << "00_Feb_29_(12:00:00)" << high << "Good 29.Feb.2000 12:00:00";
}

// Each row is run for both channels, with the other channel's results set so that they would give
// another summary, and only the channel asked for is stored and announced.
void TestNoiseSelfTestContainer::summary()
{
    const NoiseSummaryRow row = NoiseSummaryRow::fetched();
    const QString& expected = row.line;
    for (int channel = 1; channel <= 2; ++channel) {
        NoiseSelfTestContainer container(nullptr, QStringLiteral("NoiseSelfTest"));
        // Brings both texts to Not_Tested, the value the untouched channel is checked against at
        // the end.
        container.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        NoiseSelfTestResults* ch1Low = container.getNoiseTestResultsCh1FreqLow();
        NoiseSelfTestResults* ch1High = container.getNoiseTestResultsCh1FreqHigh();
        NoiseSelfTestResults* ch2Low = container.getNoiseTestResultsCh2FreqLow();
        NoiseSelfTestResults* ch2High = container.getNoiseTestResultsCh2FreqHigh();
        row.fill(channel == 1 ? ch1Low : ch2Low, channel == 1 ? ch1High : ch2High);
        // If the channels were mixed up, 99.0 would turn the summary into Bad with a date in July
        // 2019, which no row expects.
        fillNoiseResults(channel == 1 ? ch2Low : ch1Low, 99.0, 99.0, QStringLiteral("19_Jul_04_(07:08:09)"));
        fillNoiseResults(channel == 1 ? ch2High : ch1High, 99.0, 99.0, QStringLiteral("19_Jul_04_(07:08:09)"));
        QSignalSpy ch1(&container, &NoiseSelfTestContainer::NoiseResultCH1Changed);
        QSignalSpy ch2(&container, &NoiseSelfTestContainer::NoiseResultCH2Changed);

        container.updateChannelResult(channel);
        QSignalSpy& announced = channel == 1 ? ch1 : ch2;
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toString(), expected);
        QCOMPARE((channel == 1 ? ch2 : ch1).count(), 0);
        QCOMPARE(channel == 1 ? container.getNoiseResultCH1() : container.getNoiseResultCH2(), expected);
        QCOMPARE(channel == 1 ? container.getNoiseResultCH2() : container.getNoiseResultCH1(), QStringLiteral("Not_Tested"));
    }
}

void TestNoiseSelfTestContainer::summaryMonthsStayEnglishUnderGermanLocale_data()
{
    QTest::addColumn<QString>("testDateTime");
    QTest::addColumn<QString>("expected");
    // The German short names of these months differ from the English ones, for example Dez, Mai
    // and Okt, so a month that followed the locale would show.
    QTest::newRow("Dec") << "20_Dec_09_(18:59:49)" << "Poor 09.Dec.2020 18:59:49";
    QTest::newRow("Mar") << "24_Mar_05_(14:22:10)" << "Poor 05.Mar.2024 14:22:10";
    QTest::newRow("May") << "23_May_31_(23:59:59)" << "Poor 31.May.2023 23:59:59";
    QTest::newRow("Oct") << "22_Oct_01_(00:00:00)" << "Poor 01.Oct.2022 00:00:00";
}

void TestNoiseSelfTestContainer::summaryMonthsStayEnglishUnderGermanLocale()
{
    QFETCH(QString, testDateTime);
    QFETCH(QString, expected);
    const QLocale previous;
    // A failed QCOMPARE leaves the function early; the guard puts the former default locale back
    // on that path too.
    const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // These two checks prove that the default and the machine locale are really German; without
    // that the test could pass and show nothing. Only three letters are compared, as the short
    // name may end in a dot.
    QCOMPARE(QLocale().monthName(12, QLocale::ShortFormat).left(3), QStringLiteral("Dez"));
    QCOMPARE(QLocale::system().monthName(12, QLocale::ShortFormat).left(3), QStringLiteral("Dez"));

    NoiseSelfTestContainer container(nullptr, QStringLiteral("NoiseSelfTest"));
    fillNoiseResults(container.getNoiseTestResultsCh2FreqLow(), 25.0, 0.0, testDateTime);
    container.updateChannelResult(2);
    QCOMPARE(container.getNoiseResultCH2(), expected);
}

void TestNoiseSelfTestContainer::unknownChannelChangesNothing()
{
    NoiseSelfTestContainer container(nullptr, QStringLiteral("NoiseSelfTest"));
    container.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    QSignalSpy ch1(&container, &NoiseSelfTestContainer::NoiseResultCH1Changed);
    QSignalSpy ch2(&container, &NoiseSelfTestContainer::NoiseResultCH2Changed);
    QTest::ignoreMessage(QtDebugMsg, "NoiseSelfTestContainer::updateChannelResult - no such channel: 3");
    container.updateChannelResult(3);
    QCOMPARE(ch1.count() + ch2.count(), 0);
    QCOMPARE(container.getNoiseResultCH1(), QStringLiteral("Not_Tested"));
}

void TestNoiseSelfTestContainer::onlyResultsObjectsHaveFiles()
{
    NoiseSelfTestContainer container(nullptr, QStringLiteral("NoiseSelfTest"));
    container.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    // The container itself writes no JB_ file; the step after this shows that saveAllToFiles()
    // writes one for each results object below it.
    container.saveToFile();
    QCOMPARE(jbFiles(), QStringList());

    fillNoiseResults(container.getNoiseTestResultsCh2FreqHigh(), 31.5, 4.25, QStringLiteral("20_Dec_09_(18:59:49)"));
    container.saveAllToFiles();
    QStringList expectedFiles;
    for (const QString& name : resultNames)
        expectedFiles << "JB_" + name + ".txt";
    expectedFiles.sort();
    QCOMPARE(jbFiles(), expectedFiles);

    NoiseSelfTestContainer reader(nullptr, QStringLiteral("NoiseSelfTest"));
    reader.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    reader.loadAllFromFiles({});
    NoiseSelfTestResults* read = reader.getNoiseTestResultsCh2FreqHigh();
    QCOMPARE(read->getExternalNoiseAvg(), 31.5);
    QCOMPARE(read->getInternalNoiseAvg(), 4.25);
    QCOMPARE(read->getTestDateTime(), QStringLiteral("20_Dec_09_(18:59:49)"));
    // Loading the results does not refresh the summary. updateChannelResult() has to be called
    // afterwards, and then 31.5 gives Poor with the time that was loaded.
    QCOMPARE(reader.getNoiseResultCH2(), QStringLiteral("Not_Tested"));
    reader.updateChannelResult(2);
    QCOMPARE(reader.getNoiseResultCH2(), QStringLiteral("Poor 09.Dec.2020 18:59:49"));
}

// The junction box sends the summaries ready made, together with the results, in its setup record.
void TestNoiseSelfTestContainer::setupRecordCarriesSummariesAndResults()
{
    NoiseSelfTestContainer sender(nullptr, QStringLiteral("NoiseSelfTest"));
    sender.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    fillNoiseResults(sender.getNoiseTestResultsCh1FreqHigh(), 45.0, 2.0, QStringLiteral("21_Jan_02_(01:02:03)"));
    // 0 differs from the default 1, so the receiver's value cannot be mistaken for a default.
    sender.getNoiseTestResultsCh1FreqHigh()->setTestStatus(0);
    sender.updateChannelResult(1);
    const QString text = sender.serialize();
    // The container's own properties come first, then its results as numbered children in creation
    // order. On failure the whole record is printed.
    QVERIFY2(text.startsWith(QLatin1String("Type_Setup,NoiseResultCH1=Bad 02.Jan.2021 01:02:03,NoiseResultCH2=Not_Tested,"
                                           "SerializableClass1=NoiseTestResultsCh1FreqLow,SensorFrequency=1,")),
             qPrintable(text));

    // No defaults walk and no updateChannelResult() on this side: both summaries must come from
    // the record.
    NoiseSelfTestContainer receiver(nullptr, QStringLiteral("NoiseSelfTest"));
    QVERIFY(receiver.deserialize(text));
    QCOMPARE(receiver.serialize(), text);
    QCOMPARE(receiver.getNoiseResultCH1(), QStringLiteral("Bad 02.Jan.2021 01:02:03"));
    QCOMPARE(receiver.getNoiseTestResultsCh1FreqHigh()->getTestStatus(), 0);
}

// Written out instead of using a Qt Test macro because the locale variables have to be set before
// the application object is made and Qt reads them. The result of qExec(), which is 0 when all
// tests pass, becomes the exit code.
int main(int argc, char** argv)
{
    // The machine's own locale, which Qt reads from the environment once.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    TestNoiseSelfTestContainer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noiseselftestcontainer.moc"
