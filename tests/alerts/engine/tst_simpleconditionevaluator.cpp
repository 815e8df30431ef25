/*
 * Checks that SimpleConditionEvaluator signals changes rather than calls: repeating a state or a
 * text sends nothing. Signal spies count what is sent, and the raise and clear signals must carry
 * the source name given to the constructor.
 */
#include <QtTest>

#include <QSignalSpy>

#include "alerts/engine/SimpleConditionEvaluator.h"

class TestSimpleConditionEvaluator : public QObject
{
    Q_OBJECT
private slots:
    void conditionChangesAreReportedOnce();
    void alertTextIsSentWhenItChanges();
};

void TestSimpleConditionEvaluator::conditionChangesAreReportedOnce()
{
    SimpleConditionEvaluator evaluator("AlertPowerFailure", "KX70");
    QSignalSpy raised(&evaluator, &AlertConditionEvaluator::raiseAlert);
    QSignalSpy cleared(&evaluator, &AlertConditionEvaluator::clearAlert);
    QVERIFY(evaluator.isConditionNormal());

    // A new evaluator is already normal, so this is no change and must not send a clear.
    evaluator.setConditionStateNormal(true);
    QCOMPARE(raised.count() + cleared.count(), 0);
    evaluator.setConditionStateNormal(false);
    // The condition is abnormal already, so the count stays at one raise.
    evaluator.setConditionStateNormal(false);
    QCOMPARE(raised.count(), 1);
    QCOMPARE(raised.at(0).at(0).toString(), QString("KX70"));
    QVERIFY(!evaluator.isConditionNormal());
    evaluator.setConditionStateNormal(true);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.at(0).at(0).toString(), QString("KX70"));
    QCOMPARE(raised.count(), 1);
}

void TestSimpleConditionEvaluator::alertTextIsSentWhenItChanges()
{
    SimpleConditionEvaluator evaluator("AlertPowerFailure", "KX70");
    QSignalSpy texts(&evaluator, &AlertConditionEvaluator::setAlertText);
    evaluator.updateAlertText("KX70 Voltage");
    // Compared with the text sent last; three calls therefore give two signals.
    evaluator.updateAlertText("KX70 Voltage");
    evaluator.updateAlertText("Other");
    QCOMPARE(texts.count(), 2);
    QCOMPARE(texts.at(0).at(0).toString(), QString("KX70 Voltage"));
    QCOMPARE(texts.at(1).at(0).toString(), QString("Other"));
}

QTEST_GUILESS_MAIN(TestSimpleConditionEvaluator)
#include "tst_simpleconditionevaluator.moc"
