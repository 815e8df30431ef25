/*
 * Checks the alert table and its entries: the enumerations, the property metadata, the change
 * signals, the local alert for a lost junction-box link, and the text records that carry the
 * table. The tests build their own tables, so alert states do not pass between them. One fixed
 * order of entries and of entry properties runs through the whole suite, joining property indexes,
 * the entry list, the descriptor rows and the record sections. Changes are followed in two stages,
 * first the signals of single entries and then the table's dataReceivedFromCommunication, which
 * tells a panel to redraw.
 */
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include "data/AlertEnumerations.h"
#include "data/ES_Alerts.h"
#include "nmea/SignalEmitter.h"

namespace {

// The order matters: entry i is expected at property index i + 2, at position i of alertList() and
// in row i of the descriptor.
const QStringList entryNames = {"AlarmShallow",      "AlertDeep",         "AlertBottomLost",
                                "AlertSensorComms",  "AlertSensorMuted",  "AlertDisplayComms",
                                "AlertPowerFailure", "AlertTest",         "AlertDisplayError"};

// In the order of declaration, which is also the order of the fields within a record section.
const QStringList infoProperties = {"AlertState",        "AlertCategory",   "AlertPriority",
                                    "AlertInstanceNumber", "EscalationCounter", "RevisionCounter",
                                    "ActionSource",      "AlertText"};

} // namespace

class TestES_Alerts : public QObject
{
    Q_OBJECT

private slots:
    void enumerationNames();
    void alertInfoProperties();
    void tableProperties();
    void alertsDescriptor();
    void startsNormalWithoutText();
    void writesAlwaysEmit();
    void commsFailureLeavesOnlyItsOwnAlert();
    void localFailureStates_data();
    void localFailureStates();
    void alertRecordAppliedThenAnnounced();
    void sectionOfUnknownEntryDropped();
    void acknowledgementRecord();
};

void TestES_Alerts::enumerationNames()
{
    // The position of a name is its numeric value: RectifiedUnacknowledged is at index 4 and
    // Normal at index 5. Records carry these numbers, so reordering the names would change what a
    // stored or received number means.
    QCOMPARE(alertStateNames(), QStringList({"ActiveUnacknowledged", "ActiveSilenced", "ActiveAcknowledged",
                                             "ActiveResponsibilityTransferred", "RectifiedUnacknowledged", "Normal"}));
    QCOMPARE(alertPriorityNames(), QStringList({"Alarm", "Alert", "Caution", "EmergencyAlarm"}));
    QCOMPARE(alertCategoryNames(), QStringList({"CatA", "CatB", "CatC"}));
    QCOMPARE(alertEscalationNames(), QStringList({"None", "WarningToWarning", "WarningToAlarm", "AlarmToAlarm"}));
    QCOMPARE(int(AlertState::RectifiedUnacknowledged), 4);
    QCOMPARE(int(AlertState::Normal), 5);
    QCOMPARE(int(AlertPriority::EmergencyAlarm), 3);
    QCOMPARE(int(AlertCategory::CatC), 2);
    QCOMPARE(int(AlertEscalation::AlarmToAlarm), 3);
}

void TestES_Alerts::alertInfoProperties()
{
    SerializableAlertInfo info(nullptr, "AlertTest");
    QCOMPARE(info.getTypeName(), QString("Type_Alert"));
    const QMetaObject* meta = info.metaObject();
    // One is subtracted for objectName, which every QObject has at index 0.
    QCOMPARE(meta->propertyCount() - 1, infoProperties.size());
    // The offset leaves out class infos inherited from base classes.
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), infoProperties.size());
    for (int i = 0; i < infoProperties.size(); ++i) {
        const QMetaProperty property = meta->property(i + 1);
        const QString name = property.name();
        QCOMPARE(name, infoProperties.at(i));
        // The two text properties are QString and the other six are int; the signal signature and
        // the default below follow from this.
        const char* type = name == "ActionSource" || name == "AlertText" ? "QString" : "int";
        QCOMPARE(property.typeName(), type);
        // For AlertState this expects AlertStateChanged(int), for AlertText
        // AlertTextChanged(QString).
        QCOMPARE(QString(property.notifySignal().methodSignature()), name + "Changed(" + type + ")");
        QCOMPARE(QString(meta->classInfo(meta->classInfoOffset() + i).name()), name);
        // The QByteArray makes this a comparison of characters and not of two pointers. The
        // results are 1 for AlertInstanceNumber, 0 for the other integers and nothing for the
        // texts.
        const QString defaultValue = name == "AlertInstanceNumber" ? "1" : type == QByteArray("int") ? "0" : "";
        QCOMPARE(QString(meta->classInfo(meta->classInfoOffset() + i).value()),
                 "type=runtime name=" + name + " defaultValue=" + defaultValue);
    }
}

void TestES_Alerts::tableProperties()
{
    ES_Alerts alerts(nullptr, "ESAlerts");
    QCOMPARE(alerts.getTypeName(), QString("Type_Alert"));
    const QMetaObject* meta = alerts.metaObject();
    // AckFromDisplay and the nine entries, again without objectName.
    QCOMPARE(meta->propertyCount() - 1, 10);
    QCOMPARE(QString(meta->property(1).name()), QString("AckFromDisplay"));
    QVERIFY(meta->property(1).isWritable());
    QCOMPARE(meta->property(1).notifySignal().methodSignature(), QByteArray("AckFromDisplayChanged(QString)"));

    QCOMPARE(alerts.alertList().size(), entryNames.size());
    for (int i = 0; i < entryNames.size(); ++i) {
        // Index 0 is objectName and index 1 is AckFromDisplay, so the entries begin at index 2.
        const QMetaProperty property = meta->property(i + 2);
        QCOMPARE(QString(property.name()), entryNames.at(i));
        // Code using the property system can change the fields of an entry but cannot replace the
        // entry object.
        QVERIFY(!property.isWritable());
        SerializableAlertInfo* entry = property.read(&alerts).value<SerializableAlertInfo*>();
        QVERIFY(entry);
        QCOMPARE(entry->objectName(), entryNames.at(i));
        // The table is the QObject parent, so it deletes the entries with itself.
        QCOMPARE(entry->parent(), &alerts);
        QCOMPARE(alerts.alertList().at(i), entry);
        // The property, the list and the lookup by name must all lead to the same object; a second
        // copy would miss updates.
        QCOMPARE(alerts.childByProperty(entryNames.at(i)), entry);
    }
    QCOMPARE(alerts.getAlertDisplayError(), alerts.alertList().last());
}

void TestES_Alerts::alertsDescriptor()
{
    ES_Alerts alerts(nullptr, "ESAlerts");
    const QMetaObject* meta = alerts.metaObject();
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), 1);
    QCOMPARE(QString(meta->classInfo(meta->classInfoOffset()).name()), QString("AlertsDescriptor"));
    const QString descriptor = QString::fromUtf8(meta->classInfo(meta->classInfoOffset()).value());
    const QStringList rows = descriptor.split('\n');
    // The fields of a row are entry name, alert text, number, priority, category and escalation.
    // The number is not unique: AlertDisplayComms and AlertDisplayError both have 10459.
    QCOMPARE(rows, QStringList({"AlarmShallow,Shallow Water,230,Alarm,CatA,AlarmToAlarm",
                                "AlertDeep,Deep Water,10456,Alert,CatB,WarningToAlarm",
                                "AlertBottomLost,Bottom Lost,32345,Alert,CatB,WarningToAlarm",
                                "AlertSensorComms,Sensor Comms,10457,Alert,CatB,WarningToAlarm",
                                "AlertSensorMuted,Sensor Muted,10458,Alert,CatB,WarningToAlarm",
                                "AlertDisplayComms,Display Comms,10459,Alert,CatB,WarningToAlarm",
                                "AlertPowerFailure,Power Fail,10460,Alert,CatB,WarningToAlarm",
                                "AlertTest,DPT Alert Test,10461,Alarm,CatA,AlarmToAlarm",
                                "AlertDisplayError,KX70 Comms Fail,10459,Alert,CatB,WarningToAlarm"}));
    // Every row names a table entry, in property order, with words of the alert vocabulary.
    for (int i = 0; i < rows.size(); ++i) {
        // None of the fields contains a comma, so the positions are fixed: in the first row field
        // 3 is Alarm, field 4 CatA and field 5 AlarmToAlarm.
        const QStringList fields = rows.at(i).split(',');
        QCOMPARE(fields.at(0), entryNames.at(i));
        QVERIFY(alertPriorityNames().contains(fields.at(3)));
        QVERIFY(alertCategoryNames().contains(fields.at(4)));
        QVERIFY(alertEscalationNames().contains(fields.at(5)));
    }
}

void TestES_Alerts::startsNormalWithoutText()
{
    ES_Alerts alerts(nullptr, "ESAlerts");
    QCOMPARE(alerts.getAckFromDisplay(), QString());
    for (SerializableAlertInfo* entry : alerts.alertList()) {
        // Normal is 5, so a new entry has to be set to it explicitly; a plain zero would mean
        // ActiveUnacknowledged.
        QCOMPARE(entry->getAlertState(), int(AlertState::Normal));
        QCOMPARE(entry->getAlertText(), QString());
        QCOMPARE(entry->getActionSource(), QString());
        // The metadata default for this property is 1, so 0 here shows that constructing the table
        // does not apply the metadata defaults.
        QCOMPARE(entry->getAlertInstanceNumber(), 0);
        QCOMPARE(entry->getEscalationCounter(), 0);
        QCOMPARE(entry->getRevisionCounter(), 0);
        QCOMPARE(entry->getAlertCategory(), 0);
        QCOMPARE(entry->getAlertPriority(), 0);
        for (const QString& name : infoProperties)
            QVERIFY2(entry->isPropertyValid(name), qPrintable(entry->objectName() + "." + name));
    }
}

void TestES_Alerts::writesAlwaysEmit()
{
    ES_Alerts alerts(nullptr, "ESAlerts");
    QSignalSpy ack(&alerts, &ES_Alerts::AckFromDisplayChanged);
    // The same text is written twice because acknowledging the same alert again has to be
    // announced again.
    alerts.setAckFromDisplay("Deep Water");
    alerts.setAckFromDisplay("Deep Water");
    QCOMPARE(ack.size(), 2);
    QCOMPARE(ack.at(1).at(0).toString(), QString("Deep Water"));

    SerializableAlertInfo* entry = alerts.getAlertDeep();
    const QMetaObject* meta = entry->metaObject();
    // Starts at 1 to skip objectName.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Index 1 gets 11 and index 8 gets "text 8". For AlertState 11 is not a value of the
        // enumeration, so the setter is expected to store any integer as it is.
        const QVariant value = property.userType() == QMetaType::QString ? QVariant(QString("text %1").arg(i)) : QVariant(10 + i);
        // A new spy for each property counts only the two writes that follow, and its signal is
        // taken from the metadata.
        QSignalSpy spy(entry, property.notifySignal());
        QVERIFY(property.write(entry, value));
        QVERIFY(property.write(entry, value));
        QCOMPARE(property.read(entry), value);
        QVERIFY2(spy.size() == 2, property.name());
        QCOMPARE(spy.at(1).at(0), value);
    }
}

void TestES_Alerts::commsFailureLeavesOnlyItsOwnAlert()
{
    ES_Alerts alerts(nullptr, "ESAlerts");
    // Makes two other alerts active first, one unacknowledged and one acknowledged, so that
    // raising the link failure has something to clear.
    QVERIFY(alerts.deserialize("Type_Alert,SerializableClass1=AlarmShallow,AlertState=0=T,AlertText=Shallow Water=T,"
                               "SerializableClass1=AlertDeep,AlertState=2=T,AlertText=Deep Water=T,AlertPriority=1=T"));

    SerializableAlertInfo* failure = alerts.getAlertDisplayError();
    QStringList events;
    // Connected after the record is read, so the list holds only the events caused by raising the
    // failure.
    for (SerializableAlertInfo* entry : alerts.alertList()) {
        connect(entry, &SerializableAlertInfo::AlertStateChanged, this,
                [&events, entry](int v) { events << entry->objectName() + " state " + QString::number(v); });
    }
    connect(failure, &SerializableAlertInfo::AlertTextChanged, this, [&events](const QString& t) { events << "text " + t; });
    connect(failure, &SerializableAlertInfo::AlertPriorityChanged, this,
            [&events](int v) { events << "priority " + QString::number(v); });
    connect(&alerts, &ES_Alerts::dataReceivedFromCommunication, this, [&events] { events << "redraw"; });

    alerts.raiseJbCommsFailure();

    QStringList expected;
    // All nine entries go to Normal first, including the one about to be raised.
    for (const QString& name : entryNames)
        expected << name + " state 5";
    // Text and priority come before state 0, so a listener to the state change already finds the
    // alert complete. The redraw comes last, when the whole table is settled.
    expected << "text KX70 Comms Fail" << "priority 1" << "AlertDisplayError state 0" << "redraw";
    QCOMPARE(events, expected);
    for (SerializableAlertInfo* entry : alerts.alertList()) {
        if (entry != failure)
            QCOMPARE(entry->getAlertState(), int(AlertState::Normal));
    }
    QCOMPARE(failure->getAlertText(), QString("KX70 Comms Fail"));
    QCOMPARE(failure->getAlertPriority(), int(AlertPriority::Alert));
    QCOMPARE(failure->getAlertState(), int(AlertState::ActiveUnacknowledged));
}

void TestES_Alerts::localFailureStates_data()
{
    // Operations on the link failure: L loss, A acknowledge, R restore; the state after each.
    QTest::addColumn<QString>("operations");
    QTest::addColumn<QList<int>>("states");
    // The states used are 0 active and unacknowledged, 2 acknowledged, 4 rectified but
    // unacknowledged, and 5 normal.
    QTest::newRow("loss, acknowledge, restore") << "LAR" << QList<int>{0, 2, 5};
    // A link restored before the acknowledgement leaves the alert at 4, so the user still sees it,
    // and the acknowledgement then ends it.
    QTest::newRow("loss, restore, acknowledge") << "LRA" << QList<int>{0, 4, 5};
    // From the normal state neither a restore nor an acknowledgement may create an alert.
    QTest::newRow("restore without loss") << "R" << QList<int>{5};
    QTest::newRow("acknowledge without loss") << "A" << QList<int>{5};
    // A new loss withdraws the earlier acknowledgement and needs one of its own.
    QTest::newRow("second loss after acknowledge") << "LAL" << QList<int>{0, 2, 0};
    QTest::newRow("acknowledged twice") << "LAA" << QList<int>{0, 2, 2};
    QTest::newRow("restored twice") << "LRR" << QList<int>{0, 4, 4};
    // The second cycle takes the other way back to 5, which shows that nothing remains from the
    // first.
    QTest::newRow("whole cycle twice") << "LARLRA" << QList<int>{0, 2, 5, 0, 4, 5};
}

void TestES_Alerts::localFailureStates()
{
    QFETCH(QString, operations);
    QFETCH(QList<int>, states);
    ES_Alerts alerts(nullptr, "ESAlerts");
    SerializableAlertInfo* failure = alerts.getAlertDisplayError();
    QSignalSpy redraw(&alerts, &ES_Alerts::dataReceivedFromCommunication);
    QSignalSpy stateChanges(failure, &SerializableAlertInfo::AlertStateChanged);

    for (int i = 0; i < operations.size(); ++i) {
        // Kept so that the number of state signals can be checked against whether this step
        // changed the state.
        const int before = failure->getAlertState();
        stateChanges.clear();
        const QChar op = operations.at(i);
        if (op == 'L')
            alerts.raiseJbCommsFailure();
        else if (op == 'A')
            alerts.acknowledgeJbCommsFailure();
        else
            alerts.clearJbCommsFailure();
        QCOMPARE(failure->getAlertState(), states.at(i));
        // Each operation asks for a redraw, even one that leaves the state as it was.
        QCOMPARE(redraw.size(), i + 1);
        // A loss is left out because raising it passes through Normal before state 0 and so
        // signals the state twice. In "LAA" the last step goes from 2 to 2 and must give no
        // signal, while the step before it, from 0 to 2, gives one.
        if (op != 'L')
            QCOMPARE(stateChanges.size(), before == states.at(i) ? 0 : 1);
    }
}

void TestES_Alerts::alertRecordAppliedThenAnnounced()
{
    // The junction box writes its table the same way.
    ES_Alerts sender(nullptr, "ESAlerts");
    SerializableAlertInfo* deep = sender.getAlertDeep();
    deep->setAlertState(int(AlertState::ActiveSilenced));
    deep->setAlertCategory(int(AlertCategory::CatB));
    deep->setAlertPriority(int(AlertPriority::Alert));
    deep->setAlertInstanceNumber(2);
    deep->setEscalationCounter(3);
    deep->setRevisionCounter(4);
    deep->setActionSource("JB");
    deep->setAlertText("Deep Water");
    // A second changed entry, far behind AlertDeep in the record, lets the receiver show that it
    // has read on to the later sections.
    sender.getAlertTest()->setAlertText("DPT Alert Test");
    sender.getAlertTest()->setAlertState(int(AlertState::ActiveUnacknowledged));
    const QString record = sender.serialize();
    // The table's own property comes first, then a section for each entry opened by
    // SerializableClass1 and its name. Entries left at their starting values are written too, as
    // AlarmShallow shows with AlertState=5.
    QVERIFY(record.startsWith("Type_Alert,AckFromDisplay==T,SerializableClass1=AlarmShallow,AlertState=5=T,"
                              "AlertCategory=0=T,AlertPriority=0=T,AlertInstanceNumber=0=T,EscalationCounter=0=T,"
                              "RevisionCounter=0=T,ActionSource==T,AlertText==T,SerializableClass1=AlertDeep,"
                              "AlertState=1=T,AlertCategory=1=T,AlertPriority=1=T,AlertInstanceNumber=2=T,"
                              "EscalationCounter=3=T,RevisionCounter=4=T,ActionSource=JB=T,AlertText=Deep Water=T,"));

    ES_Alerts receiver(nullptr, "ESAlerts");
    QStringList seenAtRedraw;
    // The values are copied inside the handler, so they show what a panel would read at the moment
    // it is told to redraw.
    connect(&receiver, &ES_Alerts::dataReceivedFromCommunication, this, [&] {
        seenAtRedraw << receiver.getAlertDeep()->getAlertText() << receiver.getAlertTest()->getAlertText()
                     << QString::number(receiver.getAlertDisplayError()->getAlertState());
    });
    QVERIFY(receiver.deserialize(record));

    // Both the early and the late section are already applied when the signal arrives. Three items
    // also mean that the whole record gives one signal, not one for each section.
    QCOMPARE(seenAtRedraw, QStringList({"Deep Water", "DPT Alert Test", "5"}));
    for (int i = 0; i < entryNames.size(); ++i) {
        SerializableAlertInfo* sent = sender.alertList().at(i);
        SerializableAlertInfo* got = receiver.alertList().at(i);
        // Compares through property names, so all eight fields of all nine entries are covered,
        // including those left untouched.
        for (const QString& name : infoProperties)
            QCOMPARE(got->property(qPrintable(name)), sent->property(qPrintable(name)));
    }
}

void TestES_Alerts::sectionOfUnknownEntryDropped()
{
    ES_Alerts alerts(nullptr, "ESAlerts");
    QSignalSpy redraw(&alerts, &ES_Alerts::dataReceivedFromCommunication);
    // The unknown section comes first, so the test also shows that reading continues with the next
    // known entry and still reports success.
    QVERIFY(alerts.deserialize("Type_Alert,SerializableClass1=NoSuchAlert,AlertState=0=T,AlertText=Ghost=T,"
                               "SerializableClass1=AlertBottomLost,AlertState=0=T,AlertText=Bottom Lost=T"));
    QCOMPARE(redraw.size(), 1);
    QCOMPARE(alerts.getAlertBottomLost()->getAlertText(), QString("Bottom Lost"));
    QCOMPARE(alerts.getAlertBottomLost()->getAlertState(), int(AlertState::ActiveUnacknowledged));
    // The fields of the dropped section must not end up in any other entry.
    for (SerializableAlertInfo* entry : alerts.alertList()) {
        if (entry != alerts.getAlertBottomLost()) {
            QCOMPARE(entry->getAlertText(), QString());
            QCOMPARE(entry->getAlertState(), int(AlertState::Normal));
        }
    }

    // A broken record still makes the panel redraw.
    QVERIFY(!alerts.deserialize("Type_Alert,SerializableClass1=AlertDeep,AlertState"));
    QCOMPARE(redraw.size(), 2);
}

void TestES_Alerts::acknowledgementRecord()
{
    ES_Alerts alerts(nullptr, "ESAlerts");
    // The emitter is reached through the class and not through this table, so the spy is made just
    // before the steps it counts.
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    alerts.setAckFromDisplay("Shallow Water");
    // The call returns the record and also sends it. The object name ESAlerts stands in the record
    // to address the table.
    QCOMPARE(alerts.serializeSingleProperty("AckFromDisplay", alerts.getAckFromDisplay()),
             QString("Type_Alert,SingleProperty,ESAlerts,AckFromDisplay=Shallow Water"));
    // One record for both calls together: setting the property does not send anything in addition
    // to the explicit call.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), QString("Type_Alert,SingleProperty,ESAlerts,AckFromDisplay=Shallow Water"));

    // A single entry changed by the junction box.
    QVERIFY(alerts.deserializeSingleProperty("Type_Alert,SingleProperty,ESAlerts,AlertSensorMuted,AlertState=2"));
    // The record names the table and then the entry, so the value reaches a child of the addressed
    // object. Unlike a field of the full record, this one has no =T after the value.
    QCOMPARE(alerts.getAlertSensorMuted()->getAlertState(), int(AlertState::ActiveAcknowledged));
}

QTEST_GUILESS_MAIN(TestES_Alerts)
#include "tst_esalerts.moc"
