// The command properties of the SNR calibration: never stored, fired on every write of 1, by a setter or
// by a received record.

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include "data/SnrCalibrationSetup.h"
#include "nmea/SignalEmitter.h"

// Writes down, in order, the name of every signal of the watched object.
class SignalOrder : public QObject
{
    Q_OBJECT
public:
    explicit SignalOrder(QObject* watched)
    {
        const QMetaObject* meta = watched->metaObject();
        // The slot is found by its signature as text, so renaming record() without changing this
        // string would leave nothing to connect to. It takes no arguments and thus fits signals
        // with any argument list.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        // Starting at methodOffset() leaves out the signals of the base classes, such as
        // destroyed(), so the list holds only what the class itself declares.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(watched, meta->method(i), this, slot);
        }
    }
    QStringList names;

public slots:
    // sender() and senderSignalIndex() are valid only while a signal is calling this slot, so it
    // must not be called directly. The direct connections keep the names in the order of emission.
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

class TestSnrCalibrationSetup : public QObject
{
    Q_OBJECT

private slots:
    void commandFiresOnEveryWriteOfOne_data();
    void commandFiresOnEveryWriteOfOne();
    void commandRecordFiresOnReceiverOnly();
    void completeRecordWithIdleCommandsFiresNothing();
};

void TestSnrCalibrationSetup::commandFiresOnEveryWriteOfOne_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : { "InitCalib", "GoToManualDepthEntry", "Start", "Cancel", "AcceptCalib" })
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestSnrCalibrationSetup::commandFiresOnEveryWriteOfOne()
{
    QFETCH(QString, command);
    SnrCalibrationSetup setup(nullptr, QStringLiteral("SnrCalibSetup"));
    const QByteArray name = command.toLatin1();
    SignalOrder order(&setup);
    // SignalOrder records the sequence of the names, this spy the values carried by the Changed
    // signal.
    QSignalSpy changed(&setup, setup.metaObject()->property(setup.metaObject()->indexOfProperty(name)).notifySignal());

    QVERIFY(setup.setProperty(name, 1));
    QVERIFY(setup.setProperty(name, 1));
    // A 1 is never kept. That is why the second write is not taken for an equal value and fires
    // again.
    QCOMPARE(setup.property(name).toInt(), 0);
    const QString fired = command + QStringLiteral("Command");
    const QString announced = command + QStringLiteral("Changed");
    // The command comes before the announcement, and the pair is repeated in full for the second
    // write.
    QCOMPARE(order.names, QStringList({ fired, announced, fired, announced }));
    // The signal carries the 1 that was written, although reading the property already gives 0.
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(changed.at(1).at(0).toInt(), 1);

    order.names.clear();
    changed.clear();
    QVERIFY(setup.setProperty(name, 0));
    QCOMPARE(order.names, QStringList());

    // Any value but 0 is announced, but only 1 fires the command; the 2 is not stored either.
    QVERIFY(setup.setProperty(name, 2));
    QCOMPARE(order.names, QStringList{ announced });
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    QCOMPARE(setup.property(name).toInt(), 0);
}

// The sender puts 1 into the record while its own value stays 0; the receiver's setter fires the command,
// and fires it again for the next such record.
void TestSnrCalibrationSetup::commandRecordFiresOnReceiverOnly()
{
    SnrCalibrationSetup sender(nullptr, QStringLiteral("SnrCalibSetup"));
    SnrCalibrationSetup receiver(nullptr, QStringLiteral("SnrCalibSetup"));
    SignalOrder senderSignals(&sender);
    SignalOrder receiverSignals(&receiver);
    // The emitter is reached through the class and not through an object, so the spy must exist
    // before the record is made.
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);

    // The value is passed in for the record alone: the call returns the text and emits once
    // through the emitter, without going through the sender's setter.
    const QString record = sender.serializeSingleProperty(QStringLiteral("InitCalib"), 1);
    QCOMPARE(record, QStringLiteral("Type_Setup,SingleProperty,SnrCalibSetup,InitCalib=1"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sender.getInitCalib(), 0);
    QCOMPARE(senderSignals.names, QStringList());

    QVERIFY(receiver.deserializeSingleProperty(record));
    QVERIFY(receiver.deserializeSingleProperty(record));
    QCOMPARE(receiverSignals.names,
             QStringList({ "InitCalibCommand", "InitCalibChanged", "InitCalibCommand", "InitCalibChanged" }));
    QCOMPARE(receiver.getInitCalib(), 0);
}

// Complete records and files carry the commands as 0: reading them back fires no command.
void TestSnrCalibrationSetup::completeRecordWithIdleCommandsFiresNothing()
{
    SnrCalibrationSetup sender(nullptr, QStringLiteral("SnrCalibSetup"));
    sender.setDefaultValuesFromClassInfo({});
    // Values other than the defaults, so that the comparisons below show they really came from the
    // text.
    sender.setStatus(4);
    sender.setProgress(55);
    sender.setCh2HighResult(QStringLiteral("12.0_18.5_G_Ok"));
    const QString text = sender.serialize();
    // Makes sure the commands are part of the record at all; if they were left out, the silence
    // checked at the end would prove nothing. The commas on both sides match the whole field.
    QVERIFY(text.contains(QLatin1String(",Start=0,")));

    SnrCalibrationSetup receiver(nullptr, QStringLiteral("SnrCalibSetup"));
    QSignalSpy initCalib(&receiver, &SnrCalibrationSetup::InitCalibCommand);
    QSignalSpy goToManualDepthEntry(&receiver, &SnrCalibrationSetup::GoToManualDepthEntryCommand);
    QSignalSpy start(&receiver, &SnrCalibrationSetup::StartCommand);
    QSignalSpy cancel(&receiver, &SnrCalibrationSetup::CancelCommand);
    QSignalSpy acceptCalib(&receiver, &SnrCalibrationSetup::AcceptCalibCommand);
    QVERIFY(receiver.deserialize(text));
    // The receiver was given no defaults, so an equal text means that the record filled in every
    // property it carries.
    QCOMPARE(receiver.serialize(), text);
    QCOMPARE(receiver.getStatus(), 4);
    QCOMPARE(receiver.getCh2HighResult(), QStringLiteral("12.0_18.5_G_Ok"));
    // Counts cannot be negative, so a sum of 0 means that none of the five fired.
    QCOMPARE(initCalib.count() + goToManualDepthEntry.count() + start.count() + cancel.count() + acceptCalib.count(), 0);
}

QTEST_GUILESS_MAIN(TestSnrCalibrationSetup)
#include "tst_snrcalibrationsetup.moc"
