/*
 * Plays one fixed sequence of events on a single alert and compares the sentences sent, the state
 * and the priority with a table after each event. The same steps run once with ALF mode on and
 * once with it off, and the mode decides which column of sentences applies. Each step starts from
 * the state, counters and time the previous one left, so a row that is added, moved or removed
 * changes what the later rows have to expect.
 */
#include <QtTest>

#include "AlertEngineFixture.h"
#include "ManualAlertClock.h"
#include "data/AlertEnumerations.h"
#include "alerts/engine/BasicAlert.h"

// The sentences below hold the instance number 1: this executable builds only one alert before them.

namespace {

// The state and priority are those expected after the event, and the event has to be a word that
// play() knows.
struct Step
{
    const char* event;
    AlertState state;
    AlertPriority priority;
    const char* alf; // "" when nothing is emitted
    const char* alr;
};

const qint64 minute = 60000;

// In "$SDALF,1,1,9,,B,A,V,,10456,1,2,1,..." the 9 is the sequence number, followed later by
// identifier 10456, instance 1, revision 2 and escalation 1. The sequence runs on through the
// whole table and goes from 9 to 0. Raising a Normal or rectified alert restarts the revision at 1
// and the escalation at 0, but raising a transferred one continues, here from 5 to 6. The ALR
// column is empty for silencing, the end of a silence, transfer, the raise after a transfer and
// escalation.
const Step steps[] = {
    {"raise", AlertState::ActiveUnacknowledged, AlertPriority::Alert,
     "$SDALF,1,1,0,,B,W,V,,10456,1,1,0,Deep Water*44", "$SDALR,,10456,A,V,Deep Water*04"},
    {"silence", AlertState::ActiveSilenced, AlertPriority::Alert, "$SDALF,1,1,1,,B,W,S,,10456,1,2,0,Deep Water*43",
     ""},
    {"30 s", AlertState::ActiveUnacknowledged, AlertPriority::Alert,
     "$SDALF,1,1,2,,B,W,V,,10456,1,3,0,Deep Water*44", ""},
    {"acknowledge", AlertState::ActiveAcknowledged, AlertPriority::Alert,
     "$SDALF,1,1,3,,B,W,A,,10456,1,4,0,Deep Water*55", "$SDALR,,10456,A,A,Deep Water*13"},
    {"transfer", AlertState::ActiveResponsibilityTransferred, AlertPriority::Alert,
     "$SDALF,1,1,4,,B,W,O,,10456,1,5,0,Deep Water*5D", ""},
    {"raise", AlertState::ActiveUnacknowledged, AlertPriority::Alert,
     "$SDALF,1,1,5,,B,W,V,,10456,1,6,0,Deep Water*46", ""},
    {"clear", AlertState::RectifiedUnacknowledged, AlertPriority::Alert,
     "$SDALF,1,1,6,,B,W,U,,10456,1,7,0,Deep Water*47", "$SDALR,,10456,V,V,Deep Water*13"},
    {"acknowledge", AlertState::Normal, AlertPriority::Alert, "$SDALF,1,1,7,,B,W,N,,10456,1,8,0,Deep Water*52",
     "$SDALR,,10456,V,A,Deep Water*04"},
    {"clear", AlertState::Normal, AlertPriority::Alert, "", ""},
    {"raise", AlertState::ActiveUnacknowledged, AlertPriority::Alert,
     "$SDALF,1,1,8,,B,W,V,,10456,1,1,0,Deep Water*4C", "$SDALR,,10456,A,V,Deep Water*04"},
    {"60 min", AlertState::ActiveUnacknowledged, AlertPriority::Alarm,
     "$SDALF,1,1,9,,B,A,V,,10456,1,2,1,Deep Water*59", ""},
    {"60 min", AlertState::ActiveUnacknowledged, AlertPriority::Alarm,
     "$SDALF,1,1,0,,B,A,V,,10456,1,3,2,Deep Water*52", ""},
    {"clear", AlertState::RectifiedUnacknowledged, AlertPriority::Alarm,
     "$SDALF,1,1,1,,B,A,U,,10456,1,4,2,Deep Water*57", "$SDALR,,10456,V,V,Deep Water*13"},
    {"raise", AlertState::ActiveUnacknowledged, AlertPriority::Alert,
     "$SDALF,1,1,2,,B,W,V,,10456,1,1,0,Deep Water*46", "$SDALR,,10456,A,V,Deep Water*04"},
};

// A word not listed here does nothing. Time passes in the two timed events alone, so each "60 min"
// after a raise covers exactly one escalation period, and "30 s" covers one silence.
void play(const QString& event, SingleAlertTypeController* type, ManualAlertClock& clock)
{
    if (event == "raise")
        type->raiseAlert("Test");
    else if (event == "silence")
        type->silenceAlert("Test");
    else if (event == "acknowledge")
        type->acknowledgeAlert("Test");
    else if (event == "transfer")
        type->transferResponsibility("Test");
    else if (event == "clear")
        type->clearAlert("Test");
    else if (event == "30 s")
        clock.advance(30000);
    else if (event == "60 min")
        clock.advance(60 * minute);
}

} // namespace

class TestAlertStateSentences : public QObject
{
    Q_OBJECT
private slots:
    void eachChangeLeavesAsItsSentence_data();
    void eachChangeLeavesAsItsSentence();
};

void TestAlertStateSentences::eachChangeLeavesAsItsSentence_data()
{
    QTest::addColumn<bool>("alfMode");
    QTest::newRow("ALF mode") << true;
    QTest::newRow("ALR mode") << false;
}

void TestAlertStateSentences::eachChangeLeavesAsItsSentence()
{
    QFETCH(bool, alfMode);
    // The clock has to be there before the fixture builds the engine, and by its place it also
    // outlives it.
    ManualAlertClock clock;
    AlertEngineFixture fixture({alertDeepRow});
    fixture.engine.setAlfMode(alfMode);
    SingleAlertTypeController* deep = fixture.type("AlertDeep");
    // The number matters in ALF mode alone, as the ALR sentences do not contain it. The second
    // data row builds another alert, which is no longer the first of the process.
    if (alfMode)
        QCOMPARE(deep->getAlert()->getInstanceNumber(), 1);

    int row = 1;
    for (const Step& step : steps) {
        play(step.event, deep, clock);
        // Put in front of both sides of the comparisons, so that a failure message names the step.
        const QString where = QString("row %1, %2: ").arg(row++).arg(step.event);
        // Taking the sentences also empties the record, so each step sees its own. Joining them
        // makes a surplus sentence fail the comparison as well.
        const QStringList sentences = alfMode ? fixture.takeAlf() : fixture.takeAlr();
        QCOMPARE(where + sentences.join(" | "), where + (alfMode ? step.alf : step.alr));
        // States are compared as text, which makes a failure readable.
        QCOMPARE(where + alertStateToString(int(deep->getAlert()->getState())),
                 where + alertStateToString(int(step.state)));
        QCOMPARE(where + alertPriorityToString(int(deep->getAlert()->getPriority())),
                 where + alertPriorityToString(int(step.priority)));
        for (const QString& sentence : sentences) {
            // The taken sentences have no line end, so it is added before the message check. Steps
            // without a sentence skip this loop.
            QString line = sentence + "\r\n";
            QCOMPARE(NmeaMessage::validateMessage(line), NmeaAccepted);
        }
    }
}

QTEST_GUILESS_MAIN(TestAlertStateSentences)
#include "tst_alertstatesentences.moc"
