/*
 * Turns the alert states into one buzzer pattern by a chain in which the first unacknowledged
 * group decides and the later ones are not looked at. A pattern with sound but neither beep flag
 * means the escalation pattern, which CentralBaseClass::setAlarmBuzzerRequiredState works out.
 */
#include "app/AlertBuzzerRule.h"

#include "data/AlertEnumerations.h"
#include "data/ES_Alerts.h"

namespace {

bool unacknowledged(const SerializableAlertInfo* alert)
{
    return alert->getAlertState() == static_cast<int>(AlertState::ActiveUnacknowledged);
}

} // namespace

AlertBuzzerRule::Pattern AlertBuzzerRule::patternFor(const ES_Alerts& alerts)
{
    Pattern pattern;
    if (unacknowledged(alerts.getAlarmShallow()) || unacknowledged(alerts.getAlertTest())) {
        pattern.sound = true;
        if (alerts.getAlarmShallow()->getAlertCategory() == static_cast<int>(AlertCategory::CatA))
            pattern.threeBeeps = true;
        else
            pattern.twoBeeps = true;
    } else if (unacknowledged(alerts.getAlertDeep())) {
        const int priority = alerts.getAlertDeep()->getAlertPriority();
        // A deep-water alert of lower priority still ends the chain: an unacknowledged sensor
        // alert then stays silent too.
        if (priority <= static_cast<int>(AlertPriority::Alert)) {
            pattern.sound = true;
            pattern.twoBeeps = priority == static_cast<int>(AlertPriority::Alarm);
        }
    } else if (unacknowledged(alerts.getAlertSensorComms()) || unacknowledged(alerts.getAlertSensorMuted())
               || unacknowledged(alerts.getAlertPowerFailure()) || unacknowledged(alerts.getAlertDisplayError())) {
        pattern.sound = true;
    }
    return pattern;
}
