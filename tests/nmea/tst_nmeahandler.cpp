/*
 * Checks how NmeaHandler moves data: a received message is written into a store by property name,
 * a store is read back into an outgoing message, and finished sentences leave as signals, one per
 * enabled port. The store classes differ in which names they declare and in how validity is kept,
 * and that decides which property a field meets. The signals come from one static emitter and the
 * port settings from one static adapter, so each test sets up its ports first and attaches its
 * spies just before the calls it measures. Field ageing is driven by hand, because the shared
 * timer is stopped before the first test.
 */
#include <QtTest>

#include "PortsSetupFixture.h"
#include "data/ValidatedObject.h"
#include "nmea/MsgDpt.h"
#include "nmea/MsgPtlvDpt.h"
#include "nmea/NmeaHandler.h"
#include "nmea/SignalEmitter.h"

Q_DECLARE_METATYPE(QList<Port>)

namespace {
// QCOMPARE wants the same type on both sides, so expected literals become QString here before they
// meet a talker or a field text.
QString line(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

// A store that has the field under both names.
class BothNamesStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DPT_DepthBlwTransducerMeters MEMBER DPT_DepthBlwTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMeters MEMBER DepthBlwTransducerMeters)
    Q_CLASSINFO("DPT_DepthBlwTransducerMeters", "type=float")
    Q_CLASSINFO("DepthBlwTransducerMeters", "type=float")
public:
    // The members start as null and initializeProperties() then builds the fields, so a test may
    // use the pointers as soon as the store exists.
    BothNamesStore() { NmeaMessage::initializeProperties(this); }
    // With both names present this one is written and read in preference to the plain one, even
    // while it is still invalid.
    ValidatedFloatProperty* DPT_DepthBlwTransducerMeters = nullptr;
    ValidatedFloatProperty* DepthBlwTransducerMeters = nullptr;
};

// A store with plain names only, and none for the range scale.
class PlainNamesStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMeters MEMBER DepthBlwTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* OffsetFromTransducerMeters MEMBER OffsetFromTransducerMeters)
    Q_CLASSINFO("DepthBlwTransducerMeters", "type=float")
    Q_CLASSINFO("OffsetFromTransducerMeters", "type=float")
public:
    // Lacking the prefixed name, this store shows the fallback to the plain property name.
    PlainNamesStore() { NmeaMessage::initializeProperties(this); }
    ValidatedFloatProperty* DepthBlwTransducerMeters = nullptr;
    ValidatedFloatProperty* OffsetFromTransducerMeters = nullptr;
};

// A data object with plain values and a validity table.
class RuntimeLikeStore : public ValidatedObject
{
    Q_OBJECT
    Q_PROPERTY(double DPT_DepthBlwTransducerMeters MEMBER prefixedDepth)
    Q_PROPERTY(double DepthBlwTransducerMeters MEMBER depth)
    Q_PROPERTY(double OffsetFromTransducerMeters MEMBER offset)
public:
    // Validity lives in the base class, keyed by property name, and not in the values. Assigning a
    // double therefore does not mark it valid; tests call setPropertyValid() for that.
    RuntimeLikeStore() : ValidatedObject(nullptr, QStringLiteral("Runtime")) {}
    double prefixedDepth = 0;
    double depth = 0;
    double offset = 0;
};

// A received sentence that is relayed.
class AcnSentence : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* Identifier MEMBER Identifier)
    Q_CLASSINFO("Identifier", "type=string")
public:
    // The fields are built in this body, where the virtual metaObject() already gives this class.
    // In a base constructor it would still give the base class, without Identifier.
    explicit AcnSentence(const QString& talker) : NmeaMessage(talker, QStringLiteral("ACN"))
    {
        initializeProperties(this);
    }
    ValidatedStringProperty* Identifier = nullptr;
};

// The handler base: talker choice, storing and filling by name, ports, alerts and relaying.
class TestNmeaHandler : public QObject
{
    Q_OBJECT

    // The ports setup: "PortSetupName.Property=value" settings on a setup with its defaults.
    struct Ports : PortsSetupFixture {
        // The settings are applied before the adapter is handed over. The handler class gets the
        // address of a member of this object, so a Ports must outlive the calls that consult it;
        // the tests declare it before their handler.
        explicit Ports(const QStringList& settings)
        {
            apply(settings);
            NmeaHandler::setPortsSetupAdapter(&adapter);
        }
        // Runs before the base class destroys the adapter, so the static pointer does not dangle.
        // A failed QCOMPARE returns early from the test and still passes through here.
        ~Ports() { NmeaHandler::setPortsSetupAdapter(nullptr); }
    };

    // Keeps the order of emission. The port sits at a different position in each signal: argument
    // 1 for the type signal, 2 for the two that carry complete sentences.
    static QList<int> portsOf(const QSignalSpy& spy, int argument)
    {
        QList<int> ports;
        for (const QList<QVariant>& emission : spy)
            ports << emission.at(argument).value<Port>();
        return ports;
    }

private slots:
    void initTestCase();
    void talkerChoice();
    void storingByName();
    void storingIntoADataObject();
    void fillingFromStores();
    void sendingToEnabledPorts();
    void ownPorts();
    void alertContents();
    void relayOfAcn();
    void relayWithRawText();
    void singleSentenceHandlerAskedForAGroup();
};

void TestNmeaHandler::initTestCase()
{
    // QSignalSpy can record a Port argument only when the type is known to the meta-type system.
    qRegisterMetaType<Port>("Port");
    // A message with its fields is built before the shared timer is stopped. From then on elapsed
    // time ages nothing, and a slow run gives the same result as a quick one.
    MsgDpt first(QStringLiteral("SD"));
    ValidatedProperty::validityTimer()->stop();
}

void TestNmeaHandler::talkerChoice()
{
    NmeaHandler standard(nullptr, QStringLiteral("DPT"), false, nullptr);
    QCOMPARE(standard.getTalker(), line("SD"));
    QVERIFY(qobject_cast<MsgDpt*>(standard.getOwnMessage()));
    QVERIFY(standard.getMessages().value(0).startsWith("$SDDPT,"));

    // The fifth argument selects the proprietary variant: the same sentence name now yields
    // another message class as well as another talker.
    NmeaHandler proprietary(nullptr, QStringLiteral("DPT"), false, nullptr, true);
    QCOMPARE(proprietary.getTalker(), line("PTLV"));
    QVERIFY(qobject_cast<MsgPtlvDpt*>(proprietary.getOwnMessage()));
    QVERIFY(proprietary.getMessages().value(0).startsWith("$PTLVDPT,"));

    // The seventh argument drops the talker for good, so the later setTalker() has no effect. The
    // checksum is the XOR of the text between $ and *: DPT gives 40, three commas give 2C,
    // together 6C.
    NmeaHandler noTalker(nullptr, QStringLiteral("DPT"), false, nullptr, false, false, true);
    QCOMPARE(noTalker.getTalker(), QString());
    QCOMPARE(noTalker.getMessages(), QStringList{"$DPT,,,*6C\r\n"});
    noTalker.setTalker("II");
    QCOMPARE(noTalker.getTalker(), QString());

    // A new talker applies to the handler only; the own message was built earlier and keeps the
    // one it was created with.
    standard.setTalker("II");
    QCOMPARE(standard.getTalker(), line("II"));
    QCOMPARE(standard.getOwnMessage()->getTalker(), line("SD"));

    // A sentence no class is registered for: no own message, no sentence.
    NmeaHandler unknown(nullptr, QStringLiteral("QQQ"), false, nullptr);
    QCOMPARE(unknown.getOwnMessage(), nullptr);
    QCOMPARE(unknown.getMessages(), QStringList());
}

void TestNmeaHandler::storingByName()
{
    MsgDpt received(QStringLiteral("II"));
    received.DepthBlwTransducerMeters->setValue(12.3);
    received.MaximumRangeScale->setValue(100);  // no store has it: passed over

    BothNamesStore both;
    NmeaHandler intoBoth(&both, QStringLiteral("DPT"), false, nullptr);
    intoBoth.handleReceivedMessage(&received);
    QCOMPARE(both.DPT_DepthBlwTransducerMeters->value(), 12.3);
    QVERIFY(both.DPT_DepthBlwTransducerMeters->isValid());
    // The plain property stays untouched: a field is stored under one name, not under both.
    QVERIFY(!both.DepthBlwTransducerMeters->isValid());

    PlainNamesStore plain;
    // Seeded with a value of its own, so that a field wrongly copied from the message would show.
    plain.OffsetFromTransducerMeters->setValue(7.0);
    NmeaHandler intoPlain(&plain, QStringLiteral("DPT"), false, nullptr);
    intoPlain.handleReceivedMessage(&received);
    QCOMPARE(plain.DepthBlwTransducerMeters->value(), 12.3);
    QVERIFY(plain.DepthBlwTransducerMeters->isValid());
    // The invalid offset field leaves the store alone.
    QCOMPARE(plain.OffsetFromTransducerMeters->value(), 7.0);
    QVERIFY(plain.OffsetFromTransducerMeters->isValid());

    // Without a store nothing is written, yet the message still counts as the last valid one.
    NmeaHandler withoutStore(nullptr, QStringLiteral("DPT"), false, nullptr);
    withoutStore.handleReceivedMessage(&received);
    QVERIFY(withoutStore.isLastMessageValid());
}

void TestNmeaHandler::storingIntoADataObject()
{
    MsgDpt received(QStringLiteral("II"));
    received.DepthBlwTransducerMeters->setValue(12.3);
    RuntimeLikeStore store;
    NmeaHandler handler(&store, QStringLiteral("DPT"), false, nullptr);

    handler.handleReceivedMessage(&received);
    QCOMPARE(store.depth, 12.3);
    QVERIFY(store.isPropertyValid("DepthBlwTransducerMeters"));
    // Unlike the pointer store, a data object takes the prefixed name only when its validity table
    // marks it valid. Here it does not, so 12.3 went to the plain property.
    QCOMPARE(store.prefixedDepth, 0.0);
    QVERIFY(!store.isPropertyValid("OffsetFromTransducerMeters"));  // invalid field: untouched
    QVERIFY(!store.isPropertyValid("MaximumRangeScale"));
    // QObject::setProperty() creates a dynamic property for an undeclared name; the empty list
    // shows that storing made none.
    QCOMPARE(store.dynamicPropertyNames(), QList<QByteArray>());

    // Marking the prefixed name valid redirects the next store: 15.5 lands there and the plain
    // property keeps 12.3 from before.
    store.setPropertyValid("DPT_DepthBlwTransducerMeters", true);
    received.DepthBlwTransducerMeters->setValue(15.5);
    handler.handleReceivedMessage(&received);
    QCOMPARE(store.prefixedDepth, 15.5);
    QCOMPARE(store.depth, 12.3);
}

void TestNmeaHandler::fillingFromStores()
{
    RuntimeLikeStore runtime;
    runtime.depth = 12.34;
    runtime.prefixedDepth = 20.0;
    runtime.offset = 0.5;
    runtime.setPropertyValid("DepthBlwTransducerMeters", true);
    // An invalid source blanks the field: the 3.0 set in the message below is gone after the
    // refresh. The prefixed depth is not marked valid, so the plain 12.34 is used and printed with
    // one decimal as 12.3.
    runtime.setPropertyValid("OffsetFromTransducerMeters", false);
    NmeaHandler fromRuntime(&runtime, QStringLiteral("DPT"), false, nullptr);
    MsgDpt message(QStringLiteral("SD"));
    message.OffsetFromTransducerMeters->setValue(3.0);
    fromRuntime.refreshMessage(&message);
    QCOMPARE(message.getFields(), line("12.3,,"));
    runtime.setPropertyValid("DPT_DepthBlwTransducerMeters", true);
    fromRuntime.refreshMessage(&message);
    QCOMPARE(message.getFields(), line("20.0,,"));

    BothNamesStore both;
    both.DPT_DepthBlwTransducerMeters->setValue(4.0);
    both.DepthBlwTransducerMeters->setValue(5.0);
    NmeaHandler fromBoth(&both, QStringLiteral("DPT"), false, nullptr);
    MsgDpt fresh(QStringLiteral("SD"));
    fresh.MaximumRangeScale->setValue(50);  // no store property: kept
    fromBoth.refreshMessage(&fresh);
    QCOMPARE(fresh.getFields(), line("4.0,,50"));
    // With no output store a refresh has nothing to read. The source field is made invalid as
    // well, so the unchanged 4.0 shows that the message was left alone.
    fromBoth.setOutputStore(nullptr);
    both.DPT_DepthBlwTransducerMeters->setValid(false);
    fromBoth.refreshMessage(&fresh);
    QCOMPARE(fresh.getFields(), line("4.0,,50"));
}

void TestNmeaHandler::sendingToEnabledPorts()
{
    // A setting of 0 enables a port and 1 disables it. UDP is enabled here and also added to the
    // handler's own ports, yet gets each sentence once.
    Ports ports({"NmeaPort1Setup.DPT=0", "NmeaPort3Setup.DPT=1", "UdpPortSetup.DPT=0"});
    NmeaHandler handler(nullptr, QStringLiteral("DPT"), false, nullptr);
    handler.addPort(UDP);
    SignalEmitter* emitter = NmeaHandler::getSignalEmitter();
    QSignalSpy byType(emitter, &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
    QSignalSpy complete(emitter, &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);
    QSignalSpy lists(emitter, &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI);

    handler.sendMessageToEnabledPorts();
    QCOMPARE(portsOf(byType, 1), (QList<int>{Serial_1, UDP}));
    QCOMPARE(byType.at(0).at(0).toString(), line("DPT"));
    QCOMPARE(byType.at(0).at(2).toString(), line("SD"));

    const QString sentence = "$SDDPT,12.3,0.5,100*7F\r\n";
    handler.sendCompleteMessageToEnabledPorts(sentence);
    QCOMPARE(portsOf(complete, 2), (QList<int>{Serial_1, UDP}));
    // The last argument is false for ordinary sending and true for the UDP forward further down.
    QCOMPARE(complete.at(0), (QList<QVariant>{"DPT", sentence, QVariant::fromValue(Serial_1), false}));

    // Each port gets one emission that holds the whole list, not one emission per sentence.
    handler.sendCompleteMessageListToEnabledPorts({sentence, sentence});
    QCOMPARE(portsOf(lists, 2), (QList<int>{Serial_1, UDP}));
    QCOMPARE(lists.at(1).at(1).value<QList<QString>>(), (QList<QString>{sentence, sentence}));
    QCOMPARE(lists.at(1).at(3).toString(), QString());
    QCOMPARE(lists.at(1).at(4).toString(), QString());

    complete.clear();
    // Goes to UDP alone, although Serial_1 is enabled too.
    handler.forwardSentenceOverUdp(sentence);
    QCOMPARE(complete.size(), 1);
    QCOMPARE(complete.at(0), (QList<QVariant>{"DPT", sentence, QVariant::fromValue(UDP), true}));
    QCOMPARE(byType.size(), 2);
}

void TestNmeaHandler::ownPorts()
{
    Ports ports({"NmeaPort1Setup.DPT=1", "NmeaPort2Setup.DPT=0", "NmeaPort3Setup.DPT=1", "UdpPortSetup.DPT=0"});
    NmeaHandler handler(nullptr, QStringLiteral("DPT"), false, nullptr);
    QSignalSpy byType(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
    handler.sendMessageToEnabledPorts();
    QCOMPARE(portsOf(byType, 1), (QList<int>{UDP}));  // Serial_2 is never enabled by the setup

    // A repeated port is dropped and the order of first appearance is kept.
    handler.setPorts({UDP, UDP, Serial_1});
    QCOMPARE(handler.getPorts(), (QList<Port>{UDP, Serial_1}));
    handler.addPort(Serial_2);
    handler.removePort(Serial_1);
    QCOMPARE(handler.getPorts(), (QList<Port>{UDP, Serial_2}));
    byType.clear();
    handler.sendMessageToEnabledPorts();
    // The handler's own ports are joined with those of the setup. Sending does not follow the
    // order of the list, where UDP stood before Serial_2.
    QCOMPARE(portsOf(byType, 1), (QList<int>{Serial_2, UDP}));
}

void TestNmeaHandler::alertContents()
{
    // Alerts follow the Alarm settings, whatever the sentence name, so disabling DPT on the third
    // port plays no part.
    Ports ports({"NmeaPort1Setup.Alarm=0", "NmeaPort3Setup.Alarm=1", "UdpPortSetup.Alarm=0", "NmeaPort3Setup.DPT=0"});
    NmeaHandler handler(nullptr, QStringLiteral("ALR"), false, nullptr);
    handler.addPort(Serial_3);  // not consulted for alerts
    QSignalSpy lists(NmeaHandler::getSignalEmitter(),
                     &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI);

    // Each content starts with its comma, since the handler only puts $SDALR in front and the
    // checksum behind. For ",a" the XOR of SDALR and the comma is 64, and with a (61) it becomes
    // 05.
    handler.sendAlertMessageContents({",a", ",b"}, "SD0108");

    const QList<QString> sentences{"$SDALR,a*05\r\n", "$SDALR,b*06\r\n"};
    QCOMPARE(lists.size(), 2);
    QCOMPARE(portsOf(lists, 2), (QList<int>{Serial_1, UDP}));
    for (const QList<QVariant>& emission : lists) {
        QCOMPARE(emission.at(0).toString(), line("ALR"));
        QCOMPARE(emission.at(1).value<QList<QString>>(), sentences);
        QCOMPARE(emission.at(3).toString(), QString());
        QCOMPARE(emission.at(4).toString(), line("SD0108"));
    }
}

void TestNmeaHandler::relayOfAcn()
{
    Ports ports({"UdpPortSetup.DPT=0"});
    NmeaHandler handler(nullptr, QStringLiteral("ACN"), false, nullptr);
    handler.setRelayMode(true);
    AcnSentence received(QStringLiteral("II"));
    QCOMPARE(received.deserializeParamaters("X1"), 0);
    received.setSource("SD0108");
    QSignalSpy forwarded(&handler, &NmeaHandler::forwardMessage);
    QSignalSpy byType(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);

    handler.handleReceivedMessage(&received);

    QCOMPARE(forwarded.size(), 1);
    // The relayed text keeps the talker II of the sender, and the source set on the message
    // travels along as the second argument.
    QCOMPARE(forwarded.at(0), (QList<QVariant>{"$IIACN,X1*" + calculateChecksum("IIACN,X1") + "\r\n", "SD0108"}));
    // This sentence leaves through forwardMessage alone; nothing is announced to the ports.
    QCOMPARE(byType.size(), 0);
}

void TestNmeaHandler::relayWithRawText()
{
    Ports ports({"NmeaPort1Setup.DPT=0", "NmeaPort3Setup.DPT=1", "UdpPortSetup.DPT=1"});
    NmeaHandler handler(nullptr, QStringLiteral("DPT"), false, nullptr);
    handler.setRelayMode(true);
    // Has the handler keep the received field text. Formatting from the parsed values would give
    // one decimal, 12.3 for 12.34; the kept text preserves both.
    handler.setKeepRawSentence();
    MsgDpt received(QStringLiteral("II"));
    QCOMPARE(received.deserializeParamaters("12.34,0.55,100"), 0);
    QSignalSpy byType(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
    QSignalSpy forwarded(&handler, &NmeaHandler::forwardMessage);

    handler.handleReceivedMessage(&received);

    // In relay mode a DPT goes to the enabled ports and not through forwardMessage, the reverse of
    // ACN.
    QCOMPARE(portsOf(byType, 1), (QList<int>{Serial_1}));
    QCOMPARE(forwarded.size(), 0);
    MsgDpt outgoing(QStringLiteral("SD"));
    handler.refreshMessage(&outgoing);
    // The fields are the received ones but the talker is that of the outgoing message, so the
    // checksum is calculated anew.
    QCOMPARE(outgoing.getCompleteMessage(), "$SDDPT,12.34,0.55,100*" + calculateChecksum("SDDPT,12.34,0.55,100") + "\r\n");

    // The kept text lapses after ten ticks of the handler's own validity count.
    for (int i = 0; i < 9; ++i)
        QVERIFY(QMetaObject::invokeMethod(&handler, "validityTimerTimeout"));
    handler.refreshMessage(&outgoing);
    QCOMPARE(outgoing.getFields(), line("12.34,0.55,100"));
    // The tenth tick drops the text; with no store behind the handler, the next refresh leaves the
    // fields empty.
    QVERIFY(QMetaObject::invokeMethod(&handler, "validityTimerTimeout"));
    handler.refreshMessage(&outgoing);
    QCOMPARE(outgoing.getFields(), line(",,"));
}

void TestNmeaHandler::singleSentenceHandlerAskedForAGroup()
{
    PlainNamesStore store;
    store.DepthBlwTransducerMeters->setValue(12.3);
    NmeaHandler handler(&store, QStringLiteral("DPT"), false, nullptr);
    QVERIFY(!handler.isMultiSentence());
    // The expected debug line must be announced before the call that prints it. The call still
    // answers, with the single sentence as a list of one.
    QTest::ignoreMessage(QtDebugMsg, "Should not be called on non multi-sentence handler!!!");
    QCOMPARE(handler.getMultiSentenceMessages(), QStringList{"$SDDPT,12.3,,*65\r\n"});
}

// Runs the slots under a QCoreApplication. The moc include below supplies the meta-object code for
// the Q_OBJECT classes declared in this source file.
QTEST_GUILESS_MAIN(TestNmeaHandler)
#include "tst_nmeahandler.moc"
