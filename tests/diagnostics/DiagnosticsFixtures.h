#ifndef DIAGNOSTICSFIXTURES_H
#define DIAGNOSTICSFIXTURES_H

#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/NoiseSelfTestContainer.h"
#include "data/NoiseSelfTestResults.h"

// Fixtures of the diagnostics screen tests.
namespace DiagnosticsFixtures {

// Makes the identity record name one product for the life of the object, then puts the flags back.
class ProductIdentity
{
public:
    explicit ProductIdentity(bool hdx100)
        : record(SystemInformation::instance())
        , was100(record->isHdx100)
        , was200(record->isHdx200)
    {
        record->isHdx100 = hdx100;
        record->isHdx200 = !hdx100;
    }
    ~ProductIdentity()
    {
        record->isHdx100 = was100;
        record->isHdx200 = was200;
    }

private:
    SystemInformation* record;
    bool was100;
    bool was200;
};

// The columns of a noise summary case: four averages of channel 1 (low external, low internal, high
// external, high internal), the two test times and the line that the summary must read.
inline void addNoiseSummaryColumns()
{
    QTest::addColumn<double>("lowExternal");
    QTest::addColumn<double>("lowInternal");
    QTest::addColumn<double>("highExternal");
    QTest::addColumn<double>("highInternal");
    QTest::addColumn<QString>("lowTime");
    QTest::addColumn<QString>("highTime");
    QTest::addColumn<QString>("line");
}

// The noise summary cases.
inline void addNoiseSummaryRows()
{
    addNoiseSummaryColumns();

    const QString notTested = QStringLiteral("Not_Tested");
    QTest::newRow("largest in the high set picks its time")
        << 12.5 << 8.0 << 25.1 << 9.0 << notTested << "24_Mar_05_(14:22:10)" << "Poor 05.Mar.2024 14:22:10";
    QTest::newRow("largest in the low set picks its time")
        << 12.5 << 30.0 << 25.1 << 9.0 << "23_Dec_31_(23:59:59)" << notTested << "Poor 31.Dec.2023 23:59:59";
    QTest::newRow("chosen time not tested") << 1.0 << 2.0 << 3.0 << 4.0 << "24_Mar_05_(14:22:10)" << notTested
                                            << "-/- ";
    QTest::newRow("just below 20 is good") << 19.99 << 0.0 << 0.0 << 0.0 << "24_Jan_10_(08:00:00)" << notTested
                                           << "Good 10.Jan.2024 08:00:00";
    QTest::newRow("exactly 20 is poor") << 20.0 << 0.0 << 0.0 << 0.0 << "24_Jan_10_(08:00:00)" << notTested
                                        << "Poor 10.Jan.2024 08:00:00";
    QTest::newRow("exactly 40 is bad") << 0.0 << 0.0 << 0.0 << 40.0 << notTested << "24_Oct_01_(00:00:01)"
                                       << "Bad 01.Oct.2024 00:00:01";
    QTest::newRow("equal values: the first wins") << 0.0 << 25.0 << 25.0 << 0.0 << "24_May_02_(10:00:00)"
                                                   << "24_Jun_03_(11:00:00)" << "Poor 02.May.2024 10:00:00";
    QTest::newRow("nothing above zero stays at the low set") << 0.0 << -1.0 << 0.0 << 0.0
                                                             << "24_Feb_29_(12:00:00)" << notTested
                                                             << "Good 29.Feb.2024 12:00:00";
    QTest::newRow("time out of format keeps the grade") << 45.0 << 0.0 << 0.0 << 0.0 << "2024-03-05 14:22"
                                                         << notTested << "Bad ";
}

// One results set: its two averages and its test time.
inline void fillNoiseResults(NoiseSelfTestResults* results, double external, double internal,
                             const QString& testDateTime)
{
    results->setExternalNoiseAvg(external);
    results->setInternalNoiseAvg(internal);
    results->setTestDateTime(testDateTime);
}

// The current noise summary case (see addNoiseSummaryColumns).
struct NoiseSummaryRow {
    double lowExternal;
    double lowInternal;
    double highExternal;
    double highInternal;
    QString lowTime;
    QString highTime;
    QString line;

    static NoiseSummaryRow fetched()
    {
        QFETCH(double, lowExternal);
        QFETCH(double, lowInternal);
        QFETCH(double, highExternal);
        QFETCH(double, highInternal);
        QFETCH(QString, lowTime);
        QFETCH(QString, highTime);
        QFETCH(QString, line);
        return {lowExternal, lowInternal, highExternal, highInternal, lowTime, highTime, line};
    }
    // The low and the high results set of one channel filled from the case.
    void fill(NoiseSelfTestResults* low, NoiseSelfTestResults* high) const
    {
        fillNoiseResults(low, lowExternal, lowInternal, lowTime);
        fillNoiseResults(high, highExternal, highInternal, highTime);
    }
};

// Fills channel 1's result sets from the current row and lets them report; returns nothing, the caller reads
// the summary.
inline void applyNoiseSummaryRow()
{
    NoiseSelfTestContainer* noise = ESDataClass::instance()->getSetup()->getNoiseSelfTest();
    NoiseSelfTestResults* high = noise->getNoiseTestResultsCh1FreqHigh();
    NoiseSummaryRow::fetched().fill(noise->getNoiseTestResultsCh1FreqLow(), high);
    emit high->TestStatusChanged(0);
}

} // namespace DiagnosticsFixtures

#endif // DIAGNOSTICSFIXTURES_H
