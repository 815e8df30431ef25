/*
 * Feeds text records to a SerializationController and checks which object's property each one
 * changes, then plays the link supervision by hand to see when PAIR requests go out and when the
 * link is announced as lost or restored. The data objects come from the shared ESDataClass
 * instance and keep their values from one test to the next, so a test must set what it depends on.
 * Apart from the test of the shared instance, each test builds its own controller, which starts
 * with a fresh tick count and link state. Signals are written to a string list in order of
 * arrival, so the comparisons check order as well as content.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTimer>

#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ES_Alerts.h"
#include "data/MarkClass.h"
#include "data/SerializationController.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {

// Stands in for the PAIR handler: counts the requests and announces each like the real one.
class FakePairHandler : public HandlerPtlvPair
{
public:
    int requests = 0;
    void sendPairRequest() override
    {
        // Raised before the signal, so a slot already sees the new count.
        ++requests;
        emit aboutToSendPairMsg();
    }
};

// Must match the controller's debug output exactly: QTest::ignoreMessage compares the whole text
// and fails the test if the message never comes.
const char* const setupFailedLine = "Deserialization of setups failed, sending new PAIR message...";

} // namespace

// The receiver of the junction box's records: which record goes to which object, and the supervision of
// the link with its PAIR requests.
class TestSerializationController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void oneControllerAndItsTimer();
    void dispatch_data();
    void dispatch();
    void newFileReadyIsLogged();
    void noDataSendsPairEveryElevenTicks();
    void completeSetupBringsTheLinkBack();
    void recordsHoldTheLinkOnlyAfterACompleteSetup();
    void failedCompleteSetupAsksToPairAtOnce();
    void withoutPairHandlerNothingBreaks();

private:
    QObject* findObject(const QString& name) const;
    QStringList tick(SerializationController& controller, int ticks, const std::function<void()>& eachTick = {});
    void watchSignals(SerializationController& controller, QStringList& log);

    ESDataClass* root = nullptr;
    // Lives as long as the test object, so it outlasts every controller built on a test's stack.
    // Connections from it must therefore be tied to something shorter-lived.
    FakePairHandler pairHandler;
};

void TestSerializationController::initTestCase()
{
    root = ESDataClass::instance();
    // Has to be in place before a test calls connectPairHandler(), which otherwise finds no
    // handler.
    NmeaHandlerContainer::instance()->registerHandler("PTLV", "PAIR", &pairHandler);
}

// Runs after each test function and after each data row, also when a check failed and the test
// returned early. That is why the handler is put back here and not at the end of the test that
// removes it.
void TestSerializationController::cleanup()
{
    pairHandler.requests = 0;
    NmeaHandlerContainer::instance()->registerHandler("PTLV", "PAIR", &pairHandler);
}

// Returns the first object with this name, in the order of the list, or nullptr if there is none.
// The top objects are compared by hand because findChild() looks only at descendants.
QObject* TestSerializationController::findObject(const QString& name) const
{
    for (QObject* top : std::initializer_list<QObject*>{root->getSetup(), root->getRuntime(), root->getLocalSetup(),
                                                        root->alerts, root->getMarkObject(), root->communicationInformation}) {
        if (top->objectName() == name)
            return top;
        if (QObject* found = top->findChild<QObject*>(name))
            return found;
    }
    return nullptr;
}

// Runs the supervision slot the given number of times; returns the ticks (from 1) at which PAIR went out.
QStringList TestSerializationController::tick(SerializationController& controller, int ticks,
                                              const std::function<void()>& eachTick)
{
    QStringList pairTicks;
    for (int i = 1; i <= ticks; ++i) {
        // Runs before the tick, so a record sent here reaches the controller ahead of that tick's
        // supervision. An empty function must be skipped, as calling one throws.
        if (eachTick)
            eachTick();
        // The count runs on through the whole test, so a request is detected by the difference.
        // Several requests within one tick would still list that tick once.
        const int before = pairHandler.requests;
        // Called directly instead of waiting for the timer, so eleven ticks take no real time.
        controller.timerTimeout();
        if (pairHandler.requests != before)
            pairTicks << QString::number(i);
    }
    return pairTicks;
}

// The log is captured by reference and must exist for as long as signals can arrive.
void TestSerializationController::watchSignals(SerializationController& controller, QStringList& log)
{
    connect(&controller, &SerializationController::commsToKX70StateChanged, this,
            [&log](bool ok) { log << QStringLiteral("comms(%1)").arg(ok ? "true" : "false"); });
    connect(&controller, &SerializationController::aboutToDeserializeCompleteSetup, this, [&log] { log << "about"; });
    connect(&controller, &SerializationController::finishedDeserializingCompleteSetup, this,
            [&log](bool fresh) { log << QStringLiteral("finished(%1)").arg(fresh ? "true" : "false"); });
    // The controller is the context object here, not this: the handler survives the test, and the
    // connection has to end with the controller. Otherwise a request in a later test would write
    // to a list that is gone.
    connect(&pairHandler, &HandlerPtlvPair::aboutToSendPairMsg, &controller, [&log] { log << "PAIR"; });
}

void TestSerializationController::oneControllerAndItsTimer()
{
    SerializationController* controller = SerializationController::instance();
    QCOMPARE(SerializationController::instance(), controller);
    QVERIFY(!controller->parent());
    QTimer* timer = controller->findChild<QTimer*>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isActive());
    controller->startCommsTimer();
    QVERIFY(timer->isActive());
    // The shared instance outlives this test; a running timer could tick during later ones and
    // send requests through the same fake handler.
    timer->stop();
    QVERIFY(controller->isConnectingToJb());
}

void TestSerializationController::dispatch_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    // Written to the property before the record is sent. A row with equal before and after expects
    // the record to be ignored.
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");

    QTest::newRow("setup single without acknowledgement")
        << "Type_SetupNoAck,SingleProperty,ESSetup,KX70Setup,SystemName=Bridge1" << "KX70Setup" << "SystemName"
        << QVariant("Before") << QVariant("Bridge1");
    QTest::newRow("setup single") << "Type_Setup,SingleProperty,ESSetup,KX70Setup,Printer=3" << "KX70Setup" << "Printer"
                                  << QVariant(0) << QVariant(3);
    // A complete setup containing Set_Mark is dropped whole: the name stays Before, and the empty
    // log in dispatch() shows that not even the start of a complete setup is announced.
    QTest::newRow("complete setup holding a setting mark")
        << "Type_Setup,SerializableClass1=KX70Setup,SystemName=Set_Mark" << "KX70Setup" << "SystemName"
        << QVariant("Before") << QVariant("Before");
    QTest::newRow("local single") << "Type_LocalSetup,SingleProperty,ESLocalSetup,DisplaySetup,SystemName=Local1"
                                  << "DisplaySetup" << "SystemName" << QVariant("Before") << QVariant("Before");
    QTest::newRow("local complete") << "Type_LocalSetup,SerializableClass1=DisplaySetup,SystemName=Local2"
                                    << "DisplaySetup" << "SystemName" << QVariant("Before") << QVariant("Before");
    QTest::newRow("unknown type") << "Type_Other,SingleProperty,ESSetup,KX70Setup,SystemName=Other1" << "KX70Setup"
                                  << "SystemName" << QVariant("Before") << QVariant("Before");
    // A complete runtime record carries a validity flag after each value: 12.30=T sets 12.3 and
    // marks it valid, while DepthKeel==F has an empty value.
    QTest::newRow("runtime complete") << "Type_Runtime,DepthSurface=12.30=T,DepthKeel==F" << "ESRuntime"
                                      << "DepthSurface" << QVariant(1.0) << QVariant(12.3);
    // The kind of record is read up to the second comma, or to the end of a record that has none.
    QTest::newRow("runtime complete of one field") << "Type_Runtime,DepthSurface=7.50" << "ESRuntime" << "DepthSurface"
                                                   << QVariant(1.0) << QVariant(7.5);
    // The runtime object is itself the target, so the property follows the class name directly,
    // without the object name that the setup rows have in between.
    QTest::newRow("runtime single") << "Type_Runtime,SingleProperty,ESRuntime,DepthKeel=3.5" << "ESRuntime"
                                    << "DepthKeel" << QVariant(1.0) << QVariant(3.5);
    QTest::newRow("alert complete") << "Type_Alert,AckFromDisplay=Ack1=T" << "ESAlerts" << "AckFromDisplay"
                                    << QVariant("Before") << QVariant("Ack1");
    QTest::newRow("alert single") << "Type_Alert,SingleProperty,ESAlerts,AlertTest,AlertState=2" << "AlertTest"
                                  << "AlertState" << QVariant(5) << QVariant(2);
    QTest::newRow("mark complete") << "Type_Mark,Date=01-01-2020,Time=01-02-03,Depth=45.6,MarkData=ManualMark"
                                   << "MarkObject" << "Depth" << QVariant("Before") << QVariant("45.6");
    // Unlike the complete mark record above, a single mark property is not applied.
    QTest::newRow("mark single") << "Type_Mark,SingleProperty,MarkObject,Depth=9.9" << "MarkObject" << "Depth"
                                 << QVariant("Before") << QVariant("Before");
    QTest::newRow("comms information complete")
        << "Type_SetupCommsInfo,CommsInfoOn=1,ChannelNumber=2,DataDirection=0,DataFormat=0,CommsData=,AuxStates=0,"
           "CuPortsIn=,CuPort1Out=,CuPort3Out="
        << "ComminicationInformation" << "ChannelNumber" << QVariant(0) << QVariant(2);
    // The object name is spelled this way in the record and in the lookup; both must agree. The <
    // in the value arrives unchanged.
    QTest::newRow("comms information single without acknowledgement")
        << "Type_SetupCommsInfoNoAck,SingleProperty,ComminicationInformation,CuPortsIn=GPDPT<1.0"
        << "ComminicationInformation" << "CuPortsIn" << QVariant("Before") << QVariant("GPDPT<1.0");
    // A lone type field would read as an empty, successful complete setup.
    QTest::newRow("one field") << "Type_Setup" << "KX70Setup" << "SystemName" << QVariant("Before") << QVariant("Before");
    QTest::newRow("empty") << "" << "KX70Setup" << "SystemName" << QVariant("Before") << QVariant("Before");
}

void TestSerializationController::dispatch()
{
    QFETCH(QString, record);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    QObject* target = findObject(object);
    QVERIFY(target);
    // setProperty() returns false for a name that is not a declared property, so a mistyped row
    // stops here.
    QVERIFY(target->setProperty(property.toLatin1(), before));

    SerializationController controller;
    QStringList log;
    watchSignals(controller, log);
    controller.deserializeData(record);

    QCOMPARE(target->property(property.toLatin1()), after);
    // No row may announce a link change or a complete setup, or cause a PAIR request.
    QCOMPARE(log, QStringList());
}

void TestSerializationController::newFileReadyIsLogged()
{
    const QString record = "Type_Setup,SingleProperty,ESSetup,HistorySetup,NewFileReadyCounterCh1=3";
    // Has to be set up before the record is sent. The expected text is the prefix followed by the
    // entire record.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("NEW FILE READY: " + record));
    SerializationController controller;
    controller.deserializeData(record);
    QCOMPARE(findObject("HistorySetup")->property("NewFileReadyCounterCh1"), QVariant(3));
}

void TestSerializationController::noDataSendsPairEveryElevenTicks()
{
    SerializationController controller;
    controller.connectPairHandler();
    controller.deserializeData("Type_Runtime,DepthSurface=4.00=T,DepthKeel=3.00=T");
    ESRuntime* runtime = root->getRuntime();
    QVERIFY(runtime->isPropertyValid("DepthSurface"));
    QSignalSpy comms(&controller, &SerializationController::commsToKX70StateChanged);
    // Created after the first record, so the announcement of that record is not counted.
    QSignalSpy depthAnnounced(runtime, &ESRuntime::DepthSurfaceChanged);

    QStringList validAtLoss;
    // Samples the validity while the loss is being announced. The 1 expected below means listeners
    // still see valid values at that moment; they are invalidated afterwards.
    connect(&controller, &SerializationController::commsToKX70StateChanged, this,
            [&] { validAtLoss << QString::number(runtime->isPropertyValid("DepthSurface")); });

    QCOMPARE(tick(controller, 10), QStringList());
    QCOMPARE(comms.count(), 0);
    QCOMPARE(depthAnnounced.count(), 0);
    // These follow ten silent ticks, so 1, 12 and 23 are ticks 11, 22 and 33 overall: the count
    // restarts after each request.
    QCOMPARE(tick(controller, 23), QStringList({"1", "12", "23"}));

    QCOMPARE(comms.count(), 1);
    QCOMPARE(comms.at(0).at(0).toBool(), false);
    QCOMPARE(validAtLoss, QStringList{"1"});
    const QMetaObject* meta = runtime->metaObject();
    // Starts at 1 to skip objectName, the property every QObject has at index 0.
    for (int i = 1; i < meta->propertyCount(); ++i)
        QVERIFY2(!runtime->isPropertyValid(meta->property(i).name()), meta->property(i).name());
    // Every runtime display is told once, at the loss.
    QCOMPARE(depthAnnounced.count(), 1);
    // The value itself is kept; only its validity is cleared.
    QCOMPARE(depthAnnounced.at(0).at(0).toDouble(), 4.0);
    QCOMPARE(pairHandler.requests, 3);
    QVERIFY(controller.isConnectingToJb());
}

void TestSerializationController::completeSetupBringsTheLinkBack()
{
    SerializationController controller;
    controller.connectPairHandler();
    QStringList log;
    watchSignals(controller, log);
    const QString setupRecord = root->getSetup()->serialize();
    // A record with a setting mark would be ignored, as the dispatch row shows, and the checks
    // below would fail for the wrong reason.
    QVERIFY(!setupRecord.contains("Set_Mark"));

    // The first setup after start: the link was never lost, the request came from the start.
    controller.deserializeData(setupRecord);
    QCOMPARE(log, QStringList({"about", "finished(true)"}));
    QVERIFY(!controller.isConnectingToJb());
    log.clear();

    controller.deserializeData(setupRecord);
    // A repeated setup while the link is up reports false, since no pairing was pending.
    QCOMPARE(log, QStringList({"about", "finished(false)"}));
    log.clear();

    QCOMPARE(tick(controller, 11), QStringList{"11"});
    QCOMPARE(log, QStringList({"comms(false)", "PAIR"}));
    QVERIFY(controller.isConnectingToJb());
    log.clear();

    controller.deserializeData(setupRecord);
    // The restored link is announced after the setup has started but before it is reported
    // finished.
    QCOMPARE(log, QStringList({"about", "comms(true)", "finished(true)"}));
    log.clear();
    controller.deserializeData(setupRecord);
    QCOMPARE(log, QStringList({"about", "finished(false)"}));
}

void TestSerializationController::recordsHoldTheLinkOnlyAfterACompleteSetup()
{
    SerializationController controller;
    controller.connectPairHandler();
    QStringList log;
    watchSignals(controller, log);
    const auto runtimeRecord = [&] { controller.deserializeData("Type_Runtime,DepthSurface=4.00=T"); };

    // Before any complete setup, records do not hold off the supervision.
    QCOMPARE(tick(controller, 11, runtimeRecord), QStringList{"11"});
    QCOMPARE(log, QStringList({"comms(false)", "PAIR"}));
    log.clear();

    controller.deserializeData(root->getSetup()->serialize());
    QCOMPARE(log, QStringList({"about", "comms(true)", "finished(true)"}));
    log.clear();

    // A record each tick keeps the link up; eleven silent ticks declare it lost once.
    QCOMPARE(tick(controller, 30, runtimeRecord), QStringList());
    runtimeRecord();
    QCOMPARE(tick(controller, 10), QStringList());
    // Arrives after ten silent ticks, one short of the limit, and resets the count. Ten more ticks
    // then pass quietly and the next, the eleventh since this record, declares the loss.
    controller.deserializeData("Type_Alert,SingleProperty,ESAlerts,AlertTest,AlertState=5");
    QCOMPARE(tick(controller, 10), QStringList());
    QCOMPARE(log, QStringList());
    QCOMPARE(tick(controller, 1), QStringList{"1"});
    QCOMPARE(log, QStringList({"comms(false)", "PAIR"}));
}

void TestSerializationController::failedCompleteSetupAsksToPairAtOnce()
{
    SerializationController controller;
    controller.connectPairHandler();
    QStringList log;
    watchSignals(controller, log);

    QTest::ignoreMessage(QtDebugMsg, setupFailedLine);
    controller.deserializeData("Type_Setup,Bogus");
    // All of this happens inside deserializeData(), without a tick.
    QCOMPARE(log, QStringList({"about", "comms(false)", "PAIR"}));
    QCOMPARE(pairHandler.requests, 1);
    log.clear();

    QTest::ignoreMessage(QtDebugMsg, setupFailedLine);
    controller.deserializeData("Type_Setup,Bogus");
    // The link is already lost, so the loss is not announced again, but the request is repeated.
    QCOMPARE(log, QStringList({"about", "PAIR"}));
    QCOMPARE(pairHandler.requests, 2);
    log.clear();

    // The count starts again after the request.
    QCOMPARE(tick(controller, 11), QStringList{"11"});
    QCOMPARE(log, QStringList{"PAIR"});
}

void TestSerializationController::withoutPairHandlerNothingBreaks()
{
    NmeaHandlerContainer::instance()->registerHandler("PTLV", "PAIR", nullptr);
    SerializationController controller;
    QSignalSpy comms(&controller, &SerializationController::commsToKX70StateChanged);
    QTest::ignoreMessage(QtDebugMsg, "SerializationController::connectPairHandler - no PAIR handler registered");
    controller.connectPairHandler();

    QTest::ignoreMessage(QtDebugMsg, "SerializationController::timerTimeout - no PAIR handler, PAIR request not sent");
    // The loss is still announced without a handler. The returned list is of no use here, because
    // the fake cannot be reached.
    tick(controller, 11);
    QCOMPARE(comms.count(), 1);

    QTest::ignoreMessage(QtDebugMsg, setupFailedLine);
    // A failed setup ends in the same message as a timeout, although no tick takes place.
    QTest::ignoreMessage(QtDebugMsg, "SerializationController::timerTimeout - no PAIR handler, PAIR request not sent");
    controller.deserializeData("Type_Setup,Bogus");
    QCOMPARE(comms.count(), 1);
    QCOMPARE(pairHandler.requests, 0);
}

// Creates a QCoreApplication without a GUI, which is enough for the controller's QTimer.
QTEST_GUILESS_MAIN(TestSerializationController)
#include "tst_serializationcontroller.moc"
