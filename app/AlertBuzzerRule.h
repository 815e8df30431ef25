#ifndef ALERTBUZZERRULE_H
#define ALERTBUZZERRULE_H

class ES_Alerts;

// Which buzzer pattern the echosounder's unacknowledged alerts require. The first rule that applies decides:
// the shallow-water alarm or the alert test sounds three beeps when the shallow-water alarm's category is A,
// else two; the deep-water alert sounds two beeps as an alarm, the escalation pattern as an alert, nothing
// at a lower priority; a sensor, power or display alert sounds the escalation pattern. Bottom-lost and
// display-communication alerts never sound.
class AlertBuzzerRule
{
public:
    struct Pattern
    {
        bool sound = false;
        bool threeBeeps = false;
        bool twoBeeps = false;
    };

    static Pattern patternFor(const ES_Alerts& alerts);
};

#endif // ALERTBUZZERRULE_H
