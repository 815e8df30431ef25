/*
 * Checks the buzzer pattern that AlertBuzzerRule::patternFor gives for a set of alerts. Each data
 * row names its alerts as text lines and the three flags expected; the test applies the lines in
 * order to a new ES_Alerts and compares the result flag by flag. entry() writes the lines and
 * applyEntry() reads them back, so both must keep the same order of fields.
 */
#include <QtTest>

#include "app/AlertBuzzerRule.h"
#include "data/ES_Alerts.h"
#include "data/SerializableAlertInfo.h"

namespace {

// States as the plain numbers setAlertState takes; the last data row also uses 4, rectified but
// unacknowledged.
const int unacknowledged = 0;
const int acknowledged = 2;

// One alert entry as the junction box reports it: "<name> <state> <category> <priority>".
void applyEntry(ES_Alerts& alerts, const QString& line)
{
    const QStringList items = line.split(QLatin1Char(' '));
    auto* entry = qobject_cast<SerializableAlertInfo*>(alerts.childByProperty(items.at(0)));
    // Stops before a null entry is used when the name finds no alert. It leaves only this
    // function: the row is marked failed, but the caller's loop goes on.
    QVERIFY2(entry, qPrintable(items.at(0)));
    entry->setAlertState(items.at(1).toInt());
    entry->setAlertCategory(items.at(2).toInt());
    entry->setAlertPriority(items.at(3).toInt());
}

// The defaults suit rows where only name and state matter: entry("AlertSensorComms", 0) gives
// "AlertSensorComms 0 1 1".
QString entry(const char* name, int state, int category = 1, int priority = 1)
{
    return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(name)).arg(state).arg(category).arg(priority);
}

} // namespace

// The buzzer pattern that the echosounder's alert table requires.
class TestAlertBuzzerRule : public QObject
{
    Q_OBJECT

private slots:
    void patternFollowsTheFirstRuleThatApplies_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("threeBeeps");
        QTest::addColumn<bool>("twoBeeps");

        QTest::newRow("all normal") << QStringList{} << false << false << false;
        QTest::newRow("shallow alarm category A") << QStringList{entry("AlarmShallow", unacknowledged, 0, 0)}
                                                  << true << true << false;
        QTest::newRow("shallow alarm category B") << QStringList{entry("AlarmShallow", unacknowledged, 1, 0)}
                                                  << true << false << true;
        // The test alert's own category 0 would suggest three beeps; two are expected because the
        // shallow alarm's category 1 decides, even though that alarm is acknowledged.
        QTest::newRow("alert test follows the acknowledged shallow alarm's category")
            << QStringList{entry("AlertTest", unacknowledged, 0, 0), entry("AlarmShallow", acknowledged, 1, 0)}
            << true << false << true;
        // The deep entry alone gives two beeps, so three show that the shallow rule was taken.
        QTest::newRow("shallow rule wins over deep")
            << QStringList{entry("AlarmShallow", unacknowledged, 0, 0), entry("AlertDeep", unacknowledged, 1, 0)}
            << true << true << false;
        QTest::newRow("deep as alarm") << QStringList{entry("AlertDeep", unacknowledged, 1, 0)}
                                       << true << false << true;
        QTest::newRow("deep as alert") << QStringList{entry("AlertDeep", unacknowledged, 1, 1)}
                                       << true << false << false;
        QTest::newRow("deep as caution") << QStringList{entry("AlertDeep", unacknowledged, 1, 2)}
                                         << false << false << false;
        QTest::newRow("deep as emergency") << QStringList{entry("AlertDeep", unacknowledged, 1, 3)}
                                           << false << false << false;
        // Sensor comms alone sounds, so silence here shows that an unacknowledged deep alert ends
        // the search even when its priority gives no sound.
        QTest::newRow("deep as caution stops the later rules")
            << QStringList{entry("AlertDeep", unacknowledged, 1, 2), entry("AlertSensorComms", unacknowledged)}
            << false << false << false;
        QTest::newRow("deep acknowledged") << QStringList{entry("AlertDeep", acknowledged, 1, 0)}
                                           << false << false << false;
        QTest::newRow("sensor comms") << QStringList{entry("AlertSensorComms", unacknowledged)}
                                      << true << false << false;
        QTest::newRow("sensor muted") << QStringList{entry("AlertSensorMuted", unacknowledged)}
                                      << true << false << false;
        QTest::newRow("power failure") << QStringList{entry("AlertPowerFailure", unacknowledged)}
                                       << true << false << false;
        QTest::newRow("display error") << QStringList{entry("AlertDisplayError", unacknowledged)}
                                       << true << false << false;
        // Category 0 and priority 0 give three beeps for the shallow alarm, so the silence here
        // and in the next row comes from which alert it is.
        QTest::newRow("bottom lost") << QStringList{entry("AlertBottomLost", unacknowledged, 0, 0)}
                                     << false << false << false;
        QTest::newRow("display comms") << QStringList{entry("AlertDisplayComms", unacknowledged, 0, 0)}
                                       << false << false << false;
        // Differs from the first shallow row in its state alone, 4 instead of 0.
        QTest::newRow("rectified unacknowledged does not count")
            << QStringList{entry("AlarmShallow", 4, 0, 0)} << false << false << false;
    }

    void patternFollowsTheFirstRuleThatApplies()
    {
        QFETCH(QStringList, entries);
        // Built anew for each row, so no entry carries over from the row before in this object.
        ES_Alerts alerts(nullptr, QStringLiteral("ESAlerts"));
        for (const QString& line : entries)
            applyEntry(alerts, line);

        const AlertBuzzerRule::Pattern pattern = AlertBuzzerRule::patternFor(alerts);
        QTEST(pattern.sound, "sound");
        QTEST(pattern.threeBeeps, "threeBeeps");
        QTEST(pattern.twoBeeps, "twoBeeps");
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestAlertBuzzerRule)
#include "tst_alertbuzzerrule.moc"
