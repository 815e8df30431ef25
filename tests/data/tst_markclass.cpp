/*
 * Checks how a mark travels as a text record and comes out as readable text, on the sending and on
 * the receiving side. A record goes into deserialize, its fields are applied, the mark text
 * becomes a display text with a channel index, and markReceived announces both with the receiver's
 * clock; serializeForSending puts the record on the signal hub first and then runs the same steps
 * on its own object. The tests build their own mark objects, but the clock and the hub are shared
 * by the whole process, so initTestCase has to replace the clock before the first mark is stamped.
 * The later tables feed in faulty and overlong texts, which must still end in one announcement.
 */
#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "DataClassChecks.h"
#include "core/ApplicationClock.h"
#include "data/ESOptionsSetup.h"
#include "data/MarkClass.h"
#include "data/MarkParser.h"
#include "data/RangeValueFromEnumCalculator.h"
#include "nmea/SignalEmitter.h"

namespace {

// The computer's clock during these tests: 5 March 2024, 09:07:08 UTC. The correction flag is set with a
// correction of 0, so the application clock reads this UTC whatever the machine's time zone.
const QDateTime testNow(QDate(2024, 3, 5), QTime(9, 7, 8), Qt::UTC);

// Returns the same instant at each call, so stamps and announced times can be compared for
// equality without a tolerance.
QDateTime fakeNow()
{
    return testNow;
}

// Ends with "//", so a row appends just the value. The 2 in TransducerSetup2 is what the tests
// expect as channel index 1, since the announced index counts from 0.
const QString rangePath = "ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup2##Range(x)//";
// Ends with "##", so a row appends the property, "//" and the value: "CombinedGain//4", for
// example. The digit 1 stands for channel index 0.
const QString channel1Path = "ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup1##";

// The sender's stamp of 2020 lies far from testNow, so a test can tell whether a time came from
// the record or from the receiver's clock.
QString markRecord(const QString& markText)
{
    return "Type_Mark,Date=01-01-2020,Time=01-02-03,Depth=45.6,MarkData=" + markText;
}

// Logs, in order, what the mark object sends and announces: the record on the signal hub, the change
// signals of its properties and the announced mark.
class MarkEventLog
{
public:
    // The handlers capture this object and are bound to context, so their connections, also those
    // on the shared hub, end with the log and no later mark writes into a destroyed list.
    explicit MarkEventLog(MarkClass& mark)
    {
        QObject::connect(SerializableClass::signalEmitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis,
                         &context, [this](const QString& record, const QStringList& sfis) {
                             events << "send(" + record + " to " + sfis.join(';') + ")";
                         });
        QObject::connect(&mark, &MarkClass::DateChanged, &context, [this](const QString& v) { events << "Date=" + v; });
        QObject::connect(&mark, &MarkClass::TimeChanged, &context, [this](const QString& v) { events << "Time=" + v; });
        QObject::connect(&mark, &MarkClass::DepthChanged, &context, [this](const QString& v) { events << "Depth=" + v; });
        QObject::connect(&mark, &MarkClass::MarkDataChanged, &context, [this](const QString& v) { events << "MarkData=" + v; });
        QObject::connect(&mark, &MarkClass::markReceived, &context,
                         [this](int channel, const QString& text, const QDateTime& time, const QString& depth) {
                             // The three texts go in through one arg call, which fills its places
                             // in a single pass, so a percent sign inside a mark text cannot be
                             // taken for a place marker. The conversion to UTC gives the time its
                             // closing Z.
                             events << QStringLiteral("markReceived(%1,%2,%3,%4)")
                                           .arg(channel)
                                           .arg(text, time.toUTC().toString(Qt::ISODate), depth);
                         });
    }

    QStringList events;

private:
    // Declared after events and therefore destroyed before it: the connections are gone before the
    // list they write to.
    QObject context;
};

// The parser the mark object uses, showing ranges in a depth unit: -1 for no options setup, else its
// ScalesDepth.
class DepthUnitChoice
{
public:
    explicit DepthUnitChoice(int unit)
    {
        // Units 0, 1 and 2 are shown as metres, feet and fathoms. Higher numbers are passed on
        // unchanged, because the tests for unhandled units need them to reach the parser.
        if (unit >= 0) {
            options = std::make_unique<ESOptionsSetup>(nullptr, "OptionsSetup");
            options->setScalesDepth(unit);
        }
        // With unit -1 the options pointer is null here; the row "range without options setup"
        // expects metres in that case.
        parser = std::make_unique<MarkParser>(options.get(), *RangeValueFromEnumCalculator::instance());
    }
    // Lends the parser without giving it away, so this object must outlive the mark's use of it.
    // The tests declare it before the mark, which is then destroyed first.
    void useFor(MarkClass& mark) const { mark.setMarkParser(parser.get()); }

private:
    // The parser is built with a pointer to these options. Being declared first, they are
    // destroyed after it.
    std::unique_ptr<ESOptionsSetup> options;
    std::unique_ptr<MarkParser> parser;
};

} // namespace

class TestMarkClass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void propertiesWithoutMetadata();
    void everyWriteEmits();
    void sendingStampsSendsAndShows_data();
    void sendingStampsSendsAndShows();
    void receivedMarkShownWithReceiverTime_data();
    void receivedMarkShownWithReceiverTime();
    void unreadableReceivedMarkShownRaw_data();
    void unreadableReceivedMarkShownRaw();
    void channelDigitOutsideTheChannels();
    void incompleteRecordStillAnnounced();
    void longTextsCut_data();
    void longTextsCut();
    void cleanupTestCase();
};

void TestMarkClass::initTestCase()
{
    // Both settings hold for the whole process and stay in force for the tests that follow, until
    // cleanupTestCase.
    setSystemUtcClock(&fakeNow);
    setUtcCorrectionValid(true);
}

void TestMarkClass::cleanupTestCase()
{
    setUtcCorrectionValid(false);
    setSystemUtcClock(nullptr);
}

void TestMarkClass::propertiesWithoutMetadata()
{
    MarkClass mark;
    QCOMPARE(mark.objectName(), QString("MarkObject"));
    QCOMPARE(mark.getTypeName(), QString("Type_Mark"));
    QCOMPARE(mark.getFileName(), QString());
    QVERIFY(!mark.parent());

    const QMetaObject* meta = mark.metaObject();
    const QStringList names = {"Date", "Time", "Depth", "MarkData"};
    // The count includes inherited properties, and index 0 is QObject's objectName. Taking one off
    // leaves the four of the mark, and the loop reads them from index 1 on, so their order is
    // checked too.
    QCOMPARE(meta->propertyCount() - 1, names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QMetaProperty property = meta->property(i + 1);
        QCOMPARE(QString(property.name()), names.at(i));
        QCOMPARE(property.typeName(), "QString");
        QVERIFY(property.isWritable());
        QCOMPARE(QString(property.notifySignal().methodSignature()), names.at(i) + "Changed(QString)");
    }
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), 0);
    // The lookup needs the exact parameter types. If the signal's signature changed, the index
    // would be -1, the method invalid and its name empty, and the comparison would fail.
    QCOMPARE(QString(meta->method(meta->indexOfSignal("markReceived(int,QString,QDateTime,QString)")).name()),
             QString("markReceived"));

    QObject owner;
    MarkClass named(&owner, "OtherMark");
    QCOMPARE(named.objectName(), QString("OtherMark"));
    QCOMPARE(DataClassChecks::copyFailure(mark), QString("Object name not set for serializable class"));
}

void TestMarkClass::everyWriteEmits()
{
    MarkClass mark;
    DataClassChecks::NotifyRecorder recorder(&mark);
    // The second round writes equal values, which must signal again: four properties times two
    // rounds give eight entries. The expected list is grouped by property, not by the time of the
    // writes.
    for (int round = 0; round < 2; ++round) {
        mark.setDate("05-03-2024");
        mark.setTime("09-07-08");
        mark.setDepth("12.30");
        mark.setMarkData("ManualMark");
    }
    QCOMPARE(recorder.emitted(), QStringList({"DateChanged(05-03-2024)", "DateChanged(05-03-2024)",
                                              "TimeChanged(09-07-08)", "TimeChanged(09-07-08)",
                                              "DepthChanged(12.30)", "DepthChanged(12.30)",
                                              "MarkDataChanged(ManualMark)", "MarkDataChanged(ManualMark)"}));
    QCOMPARE(mark.serialize(), QString("Type_Mark,Date=05-03-2024,Time=09-07-08,Depth=12.30,MarkData=ManualMark"));
}

// The rows show the conversions: underscores of an alarm name become blanks and its trailing "//1"
// is dropped, range entry 3 reads 50 m, and gain step 4 is shown as 5 because the steps count from
// 0.
void TestMarkClass::sendingStampsSendsAndShows_data()
{
    QTest::addColumn<QString>("markText");
    QTest::addColumn<QString>("displayText");
    QTest::addColumn<int>("channel");
    QTest::newRow("manual") << "ManualMark" << "Manual Mark" << -1;
    QTest::newRow("alarm") << "AlarmMark//Shallow_Alarm//1" << "Shallow Alarm" << -1;
    QTest::newRow("range of channel 2") << rangePath + "3_auto" << "Range=50m auto" << 1;
    QTest::newRow("gain of channel 1") << channel1Path + "CombinedGain//4" << "Gain=5" << 0;
}

// The record goes out first, stamped with the clock without change signals; the object then applies it
// to itself (four change signals with the raw text) and announces the display text with the send time.
void TestMarkClass::sendingStampsSendsAndShows()
{
    QFETCH(QString, markText);
    QFETCH(QString, displayText);
    QFETCH(int, channel);
    DepthUnitChoice metres(0);
    MarkClass mark;
    metres.useFor(mark);
    mark.setDepth("12.30");
    mark.setMarkData(markText);
    // Created after the two setters, so their change signals stay out of the log and the list
    // below starts with the sending.
    MarkEventLog log(mark);

    const QString record = mark.serializeForSending({"VD0001", "VD0002"});

    const QString expectedRecord = "Type_Mark,Date=05-03-2024,Time=09-07-08,Depth=12.30,MarkData=" + markText;
    QCOMPARE(record, expectedRecord);
    QCOMPARE(log.events, QStringList({"send(" + expectedRecord + " to VD0001;VD0002)", "Date=05-03-2024",
                                      "Time=09-07-08", "Depth=12.30", "MarkData=" + markText,
                                      QStringLiteral("markReceived(%1,%2,2024-03-05T09:07:08Z,12.30)").arg(channel).arg(displayText)}));
    // The object ends up holding the display text, not the raw one. This replacement gives no
    // signal of its own: the log above has a single MarkData entry, with the raw text.
    QCOMPARE(mark.getMarkData(), displayText);
}

void TestMarkClass::receivedMarkShownWithReceiverTime_data()
{
    QTest::addColumn<QString>("markText");
    QTest::addColumn<int>("depthUnit");
    QTest::addColumn<QString>("displayText");
    QTest::addColumn<int>("channel");
    QTest::newRow("alarm") << "AlarmMark//Shallow_Alarm" << 0 << "Shallow Alarm" << -1;
    // The alarm prefix decides before the word ManualMark further on in the text is looked at.
    QTest::newRow("alarm before manual") << "AlarmMark//Deep_Water_Alert//ManualMark" << 0 << "Deep Water Alert" << -1;
    QTest::newRow("manual") << "ManualMark" << 0 << "Manual Mark" << -1;
    // A manual mark stays one even with a setting path behind it, so the 2 in TransducerSetup2
    // gives no channel here.
    QTest::newRow("manual with a path") << "ManualMark##TransducerSetup2##Range//3" << 0 << "Manual Mark" << -1;
    QTest::newRow("range feet") << rangePath + "3_auto" << 1 << "Range=150ft auto" << 1;
    QTest::newRow("range metres") << rangePath + "3_auto" << 0 << "Range=50m auto" << 1;
    QTest::newRow("range fathoms, last entry") << rangePath + "27" << 2 << "Range=3250fm" << 1;
    QTest::newRow("range without options setup") << rangePath + "3_auto" << -1 << "Range=50m auto" << 1;
    // A range value that is no number is shown as 5 m, whereas a gain that is no number makes the
    // whole mark unreadable, as the next table expects.
    QTest::newRow("range not a number") << rangePath + "x" << 0 << "Range=5m" << 1;
    // The word auto is shown for a value of two parts, as in "3_auto"; with a third part it is
    // left out.
    QTest::newRow("three value parts") << rangePath + "3_auto_x" << 0 << "Range=50m" << 1;
    // Steps 0 and 11 are the two ends of the accepted gains, shown as 1 and 12.
    QTest::newRow("gain 0") << channel1Path + "CombinedGain//0" << 0 << "Gain=1" << 0;
    QTest::newRow("gain 11") << channel1Path + "CombinedGain//11_auto" << 0 << "Gain=12 auto" << 0;
    QTest::newRow("tvg") << channel1Path + "TvgPercentage//65" << 0 << "TVG=65%" << 0;
    QTest::newRow("power") << channel1Path + "PowerPercentage//50" << 0 << "Power=50%" << 0;
    QTest::newRow("no channel digit") << "ESSetup##TvgPercentage//65" << 0 << "TVG=65%" << -1;
}

void TestMarkClass::receivedMarkShownWithReceiverTime()
{
    QFETCH(QString, markText);
    QFETCH(int, depthUnit);
    QFETCH(QString, displayText);
    QFETCH(int, channel);
    DepthUnitChoice unit(depthUnit);
    MarkClass mark;
    unit.useFor(mark);
    QSignalSpy received(&mark, &MarkClass::markReceived);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis);

    QVERIFY(mark.deserialize(markRecord(markText)));

    QCOMPARE(received.count(), 1);
    const QList<QVariant> arguments = received.takeFirst();
    QCOMPARE(arguments.at(0).toInt(), channel);
    QCOMPARE(arguments.at(1).toString(), displayText);
    // The announcement carries the receiver's time, while the Date and Time properties below keep
    // the sender's stamp from the record.
    QCOMPARE(arguments.at(2).toDateTime(), testNow);
    QCOMPARE(arguments.at(3).toString(), QString("45.6"));
    QCOMPARE(mark.getMarkData(), displayText);
    QCOMPARE(mark.getDate(), QString("01-01-2020"));
    QCOMPARE(mark.getTime(), QString("01-02-03"));
    // Receiving must not send: the hub stays silent, in contrast to serializeForSending.
    QCOMPARE(sent.count(), 0);
}

void TestMarkClass::unreadableReceivedMarkShownRaw_data()
{
    QTest::addColumn<QString>("markText");
    QTest::addColumn<int>("depthUnit");
    QTest::addColumn<QString>("fault");
    QTest::newRow("unknown property") << channel1Path + "Frequency//2" << 0 << "unknown property \"Frequency\"";
    QTest::newRow("gain not a number") << channel1Path + "CombinedGain//high" << 0 << "gain \"high\" is no gain step";
    QTest::newRow("empty gain") << channel1Path + "CombinedGain//_auto" << 0 << "gain \"\" is no gain step";
    // The shown gain is the step plus one, which an int could not hold for this value, so it has
    // to be refused before the addition.
    QTest::newRow("gain at the int limit") << channel1Path + "CombinedGain//2147483647" << 0
                                           << "gain \"2147483647\" is no gain step";
    QTest::newRow("negative gain") << channel1Path + "CombinedGain//-5" << 0 << "gain \"-5\" is no gain step";
    QTest::newRow("gain 12") << channel1Path + "CombinedGain//12_auto" << 0 << "gain \"12\" is no gain step";
    QTest::newRow("range index at the int limit") << rangePath + "2147483647" << 0
                                                  << "range index 2147483647 outside the 28 range entries";
    QTest::newRow("range index 99") << rangePath + "99" << 1 << "range index 99 outside the 28 range entries";
    // The first index past the end: 28 entries run from 0 to 27, and 27 is accepted in the table
    // of readable marks.
    QTest::newRow("range index 28") << rangePath + "28" << 0 << "range index 28 outside the 28 range entries";
    QTest::newRow("negative range index") << rangePath + "-1_auto" << 2 << "range index -1 outside the 28 range entries";
    // Range index 3 is valid by itself, so the depth unit is the one fault in this row and the
    // next.
    QTest::newRow("received depth unit 3") << rangePath + "3" << 3 << "depth unit 3 not handled";
    QTest::newRow("received depth unit 99") << rangePath + "3" << 99 << "depth unit 99 not handled";
    QTest::newRow("no //") << channel1Path + "Range(x)" << 0 << "no \"//\" or \"=\" before the value";
    QTest::newRow("empty mark") << "" << 0 << "no \"//\" or \"=\" before the value";
    QTest::newRow("no ## part") << "Range//3" << 0 << "setting path of fewer than two \"##\" parts";
    QTest::newRow("alarm without //") << "AlarmMark" << 0 << "alarm mark without \"//\"";
}

// The mark text comes from the other unit: whatever it holds, nothing is thrown, the raw text is shown
// without a channel and a debug line names the fault.
void TestMarkClass::unreadableReceivedMarkShownRaw()
{
    QFETCH(QString, markText);
    QFETCH(int, depthUnit);
    QFETCH(QString, fault);
    DepthUnitChoice unit(depthUnit);
    MarkClass mark;
    unit.useFor(mark);
    QSignalSpy received(&mark, &MarkClass::markReceived);

    const QString debugLine = "MarkClass::parseMarkText - mark text not understood (" + fault + "), shown as received: " + markText;
    // The expected line must be registered before the call that prints it, and the test fails if
    // it does not appear, so the wording of each fault is checked as well.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    bool ok = false;
    try {
        ok = mark.deserialize(markRecord(markText));
    } catch (const char* text) {
        QFAIL(text);
    }

    // An unreadable mark text does not count as a failed reading: the record itself was well
    // formed, so the result is true.
    QVERIFY(ok);
    QCOMPARE(received.count(), 1);
    const QList<QVariant> arguments = received.takeFirst();
    QCOMPARE(arguments.at(0).toInt(), -1);
    QCOMPARE(arguments.at(1).toString(), markText);
    QCOMPARE(arguments.at(2).toDateTime(), testNow);
    QCOMPARE(mark.getMarkData(), markText);
}

// Only channel digits 1 and 2 name a transducer channel; the setting itself is still shown.
void TestMarkClass::channelDigitOutsideTheChannels()
{
    DepthUnitChoice metres(0);
    MarkClass mark;
    metres.useFor(mark);
    QSignalSpy received(&mark, &MarkClass::markReceived);
    // Digit 3 costs the mark its channel but not its text, so this is no unreadable mark: the
    // display text is still built.
    const QString markText = "ESSetup##TransducerSetup3##TvgPercentage//40";
    QTest::ignoreMessage(QtDebugMsg, qPrintable("MarkClass::parseMarkText - channel digit 3 names no transducer channel, "
                                                "mark shown without channel: " + markText));

    QVERIFY(mark.deserialize(markRecord(markText)));

    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().at(0).toInt(), -1);
    QCOMPARE(received.first().at(1).toString(), QString("TVG=40%"));
}

// A field without "=" ends the reading: what came before it stays applied and the mark is still announced.
void TestMarkClass::incompleteRecordStillAnnounced()
{
    MarkClass mark;
    MarkEventLog log(mark);

    // The result is false, yet the mark is announced. Time and Depth stand behind the broken field
    // and stay empty, hence the empty last argument in the log; the announced time comes from the
    // clock and does not depend on them.
    QVERIFY(!mark.deserialize("Type_Mark,Date=01-01-2020,MarkData=ManualMark,Broken,Time=01-02-03,Depth=45.6"));

    QCOMPARE(log.events, QStringList({"Date=01-01-2020", "MarkData=ManualMark",
                                      "markReceived(-1,Manual Mark,2024-03-05T09:07:08Z,)"}));
    QCOMPARE(mark.getTime(), QString());
}

void TestMarkClass::longTextsCut_data()
{
    QTest::addColumn<QString>("markText");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("shownDepth");

    const QString cut = "MarkClass::parseMarkText - mark text of %1 characters cut to 128";
    const QString longest = QString(128, 'W');
    // The bound counts the text to be shown, without the "AlarmMark//" prefix: 129 characters lose
    // one, while the 128 of the next row pass whole and without a message.
    QTest::newRow("alarm text of 129 characters")
        << "AlarmMark//" + QString(129, 'W') << "4.5" << QStringList({cut.arg(129)}) << longest << "4.5";
    QTest::newRow("alarm text of 128 characters") << "AlarmMark//" + longest << "4.5" << QStringList() << longest << "4.5";
    // The cut comes before the report, so the second message quotes 128 characters instead of
    // 100,000.
    QTest::newRow("unreadable text of 100,000 characters")
        << QString(100000, 'x') << "4.5"
        << QStringList({cut.arg(100000), "MarkClass::parseMarkText - mark text not understood (no \"//\" or \"=\" before "
                                         "the value), shown as received: " + QString(128, 'x')})
        << QString(128, 'x') << "4.5";
    // The last character takes two UTF-16 units, making 127 + 2 = 129. A cut at 128 would leave
    // half of it, so the whole character goes and 127 remain.
    QTest::newRow("pair of surrogates across the bound")
        << "AlarmMark//" + QString(127, 'W') + QString::fromUtf8("\xF0\x9F\x8C\x8A") << "4.5"
        << QStringList({cut.arg(129)}) << QString(127, 'W') << "4.5";
    // The depth has a smaller bound of its own, 20 characters, and cutting it leaves the mark text
    // as it was.
    QTest::newRow("depth of 21 characters") << "ManualMark" << QString(21, '9')
                                            << QStringList({"MarkClass::parseMarkText - depth text of 21 characters cut to 20"})
                                            << "Manual Mark" << QString(20, '9');
}

// What every listener keeps of a mark (history, print job, echogram labels) is bounded, whatever arrives.
void TestMarkClass::longTextsCut()
{
    QFETCH(QString, markText);
    QFETCH(QString, depth);
    QFETCH(QStringList, messages);
    QFETCH(QString, shownText);
    QFETCH(QString, shownDepth);
    MarkClass mark;
    QSignalSpy received(&mark, &MarkClass::markReceived);
    for (const QString& message : messages)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));

    // Built by hand because markRecord has a fixed depth.
    QVERIFY(mark.deserialize("Type_Mark,Date=01-01-2020,Time=01-02-03,Depth=" + depth + ",MarkData=" + markText));

    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().at(1).toString(), shownText);
    QCOMPARE(received.first().at(3).toString(), shownDepth);
    // The properties must hold the cut texts too, not just the arguments of the signal.
    QCOMPARE(mark.getMarkData(), shownText);
    QCOMPARE(mark.getDepth(), shownDepth);
}

// Runs with a core application and without a window system, which the marks do not need.
QTEST_GUILESS_MAIN(TestMarkClass)
#include "tst_markclass.moc"
