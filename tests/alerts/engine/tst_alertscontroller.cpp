/*
 * Builds AlertsController objects from rows of text and checks the types they make of them: order
 * and ownership, lookups, commands sent to several types at once, and the escalation time the
 * alerts share. Most tests take their rows from the class info of ES_Alerts, so a change to those
 * definitions also changes the names and counts expected here. The helpers reduce lists of types
 * to lists of names, which makes the comparisons independent of pointers.
 */
#include <QtTest>

#include "alerts/engine/AlertsController.h"
#include "alerts/engine/BasicAlert.h"
#include "alerts/SignalExtender.h"
#include "alerts/engine/SingleAlertTypeController.h"
#include "data/ES_Alerts.h"

namespace {

// The definitions are one string under the key AlertsDescriptor, with one row per line. Without
// that key the result would be a list with one empty row, not an empty list.
QStringList descriptorRows()
{
    const QMetaObject& meta = ES_Alerts::staticMetaObject;
    return QString(meta.classInfo(meta.indexOfClassInfo("AlertsDescriptor")).value()).split('\n');
}

QStringList namesOf(const QList<SingleAlertTypeController*>& types)
{
    QStringList names;
    for (const SingleAlertTypeController* type : types)
        names << type->getAlertName();
    return names;
}

// The names of the types whose alert is in the state.
QStringList namesIn(const AlertsController& controller, AlertState state)
{
    QList<SingleAlertTypeController*> types;
    for (SingleAlertTypeController* type : controller.getControllers()) {
        if (type->getAlert()->getState() == state)
            types << type;
    }
    return namesOf(types);
}

// The source "Sounder" differs from those used by the commands afterwards, so getLastSource() can
// tell whether a command reached a type.
void raiseAll(const AlertsController& controller)
{
    for (SingleAlertTypeController* type : controller.getControllers())
        type->raiseAlert("Sounder");
}

} // namespace

class TestAlertsController : public QObject
{
    Q_OBJECT
private slots:
    void typesFollowTheDefinitionRows();
    void lookupsByIdentifierInstanceAndName();
    void categoryAAlertsAreLeftUnacknowledged();
    void commandsOnAllTypes();
    void acknowledgementByTextActsOnTheFirstTypeOnly();
    void escalationTimeChangesOnlyWithTypes();
};

void TestAlertsController::typesFollowTheDefinitionRows()
{
    AlertsController controller(descriptorRows());
    // Building the controller is enough to make it available from the SignalExtender under this
    // name.
    QCOMPARE(SignalExtender::instance()->findObject("AlertsController"), &controller);
    // The types keep the order of the rows, which the positions used with controllerAt() depend
    // on.
    QCOMPARE(namesOf(controller.getControllers()),
             QStringList({"AlarmShallow", "AlertDeep", "AlertBottomLost", "AlertSensorComms", "AlertSensorMuted",
                          "AlertDisplayComms", "AlertPowerFailure", "AlertTest", "AlertDisplayError"}));
    // As children of the controller, the types are deleted together with it.
    for (SingleAlertTypeController* type : controller.getControllers())
        QCOMPARE(type->parent(), &controller);
}

void TestAlertsController::lookupsByIdentifierInstanceAndName()
{
    AlertsController controller(descriptorRows());
    // Two types share the identifier 10459, which is why this lookup returns a list.
    QCOMPARE(namesOf(controller.controllersForIdentifier(10459)),
             QStringList({"AlertDisplayComms", "AlertDisplayError"}));
    // Instance 0 selects every type with the identifier, while another number narrows the result
    // to the type whose alert has it.
    QCOMPARE(namesOf(controller.controllersFor(10459, 0)), QStringList({"AlertDisplayComms", "AlertDisplayError"}));
    SingleAlertTypeController* second = controller.controllerByName("AlertDisplayError");
    QCOMPARE(namesOf(controller.controllersFor(10459, second->getAlert()->getInstanceNumber())),
             QStringList{"AlertDisplayError"});
    const int deepInstance = controller.controllerByName("AlertDeep")->getAlert()->getInstanceNumber();
    // Identifier and instance have to belong to the same type: the number of AlertDeep finds
    // nothing under 10459. No match gives an empty list.
    QCOMPARE(namesOf(controller.controllersFor(10459, deepInstance)), QStringList());
    QCOMPARE(namesOf(controller.controllersForIdentifier(4711)), QStringList());

    // Nine rows make 0 to 8 the valid positions, and the neighbours 9 and -1 give nullptr.
    QCOMPARE(controller.controllerAt(0)->getAlertName(), QString("AlarmShallow"));
    QCOMPARE(controller.controllerAt(8)->getAlertName(), QString("AlertDisplayError"));
    QCOMPARE(controller.controllerAt(9), nullptr);
    QCOMPARE(controller.controllerAt(-1), nullptr);
    QCOMPARE(controller.controllerByName("AlertDeep")->getAlertText(), QString("Deep Water"));
    // "Deep Water" is the text of AlertDeep, and a text is not accepted as a name.
    QCOMPARE(controller.controllerByName("Deep Water"), nullptr);
}

void TestAlertsController::categoryAAlertsAreLeftUnacknowledged()
{
    AlertsController controller(descriptorRows());
    raiseAll(controller);
    controller.ackCatB_and_CatC_Alerts("Panel");
    // Two of the nine raised alerts stay unacknowledged, which leaves 9 - 2 = 7 acknowledged.
    QCOMPARE(namesIn(controller, AlertState::ActiveUnacknowledged), QStringList({"AlarmShallow", "AlertTest"}));
    QCOMPARE(namesIn(controller, AlertState::ActiveAcknowledged).size(), 7);
    QCOMPARE(controller.controllerByName("AlertDeep")->getLastSource(), QString("Panel"));
}

void TestAlertsController::commandsOnAllTypes()
{
    AlertsController controller(descriptorRows());
    raiseAll(controller);
    // An acknowledged alert ignores silencing, so AlertDeep keeps its state and the other eight
    // become silenced.
    controller.controllerByName("AlertDeep")->acknowledgeAlert("Panel");
    controller.silenceAllAlerts("Panel");
    QCOMPARE(namesIn(controller, AlertState::ActiveAcknowledged), QStringList{"AlertDeep"});
    QCOMPARE(namesIn(controller, AlertState::ActiveSilenced).size(), 8);

    // This command also acknowledges silenced alerts and those that ackCatB_and_CatC_Alerts()
    // passes over, such as AlertTest, so the count reaches 8 + 1 = 9.
    controller.ackAllAlerts("Bridge");
    QCOMPARE(namesIn(controller, AlertState::ActiveAcknowledged).size(), 9);
    QCOMPARE(controller.controllerByName("AlertTest")->getLastSource(), QString("Bridge"));
}

void TestAlertsController::acknowledgementByTextActsOnTheFirstTypeOnly()
{
    // Name, text and identifier are enough for a row. "First" and "Second" share their text on
    // purpose.
    AlertsController controller({"First,Same text,1", "Other,Other text,2", "Second,Same text,3"});
    raiseAll(controller);
    controller.ackAlertByText("Panel", "Same text");
    // The command ends with the first type in row order that has the text, so "Second" stays
    // unacknowledged.
    QCOMPARE(namesIn(controller, AlertState::ActiveAcknowledged), QStringList{"First"});
    controller.ackAlertByText("Panel", "same text");
    controller.ackAlertByText("Panel", "Same");
    QCOMPARE(namesIn(controller, AlertState::ActiveAcknowledged), QStringList{"First"});
}

void TestAlertsController::escalationTimeChangesOnlyWithTypes()
{
    // The braces are needed: with parentheses this line would declare a function.
    AlertsController empty{QStringList()};
    QVERIFY(empty.getControllers().isEmpty());
    // The escalation time is static, so this value may stem from alerts built by earlier tests in
    // this executable.
    QCOMPARE(BasicAlert::getEscaltionTime(), 60);
    // Without types the new time is not taken over, and commands on all types simply have nothing
    // to act on.
    empty.setEscalationTime(3);
    empty.ackAllAlerts("Panel");
    empty.silenceAllAlerts("Panel");
    QCOMPARE(BasicAlert::getEscaltionTime(), 60);

    // The last field is the escalation time. Building the type's alert takes over the 20, and
    // since this controller has a type, its setter then works too.
    AlertsController controller({"Some,Some text,9,Alert,CatB,WarningToWarning,,true,20"});
    QCOMPARE(BasicAlert::getEscaltionTime(), 20);
    controller.setEscalationTime(3);
    QCOMPARE(BasicAlert::getEscaltionTime(), 3);
}

QTEST_GUILESS_MAIN(TestAlertsController)
#include "tst_alertscontroller.moc"
