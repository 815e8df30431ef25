/*
 * Depth, draft and summary sentences are taken in as text, and the tests look at where their
 * values end up: the shared NMEA store, the runtime data or the transducer setups. snapshot()
 * turns a store into a list of texts, so comparing the lists from before and after a sentence
 * shows what it changed and that nothing else did. Drafts take another path: the XDR handler
 * matches the name in a measurement to a transducer's position, and the setup then signals, saves
 * and sends the change. The stores outlive the single tests, so a test sets the starting values it
 * depends on itself.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializableClass.h"
#include "nmea/HandlerDat.h"
#include "nmea/HandlerDbk.h"
#include "nmea/HandlerDbs.h"
#include "nmea/HandlerDbt.h"
#include "nmea/HandlerDpt.h"
#include "nmea/HandlerPtlvDpt.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/HandlerXdr.h"
#include "nmea/MsgXdr.h"
#include "nmea/NmeaData.h"
#include "nmea/PtlvDptData.h"
#include "nmea/SignalEmitter.h"

namespace {
QString line(const char* text)
{
    return QString::fromLatin1(text);
}

int received(const QString& sentence)
{
    return SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance());
}

// Every value of a store as text with its validity, to see what a sentence changed.
QStringList snapshot(const QObject* store)
{
    QStringList values;
    const QMetaObject* meta = store->metaObject();
    // Starts at 1 because property 0 is QObject's own objectName. The others have to be pointers
    // to a ValidatedProperty, since the result of the cast is used without a null check.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        auto* value = qobject_cast<ValidatedProperty*>(meta->property(i).read(store).value<QObject*>());
        values << QString::fromLatin1(meta->property(i).name()) + "=" + value->toString()
                      + (value->isValid() ? "" : " (invalid)");
    }
    return values;
}

EsTransducerSetup* transducer(int number)
{
    ESTransducerSelectSetup* select = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return number == 1 ? select->TransducerSetup1() : select->TransducerSetup2();
}
} // namespace

// The depth, draft and summary sentences through the registry, the parse and their handlers, and the
// handler container they are filed in.
class TestDepthSentences : public QObject
{
    Q_OBJECT

    // What each transducer setup did during an XDR.
    struct DraftRecorder {
        // Recording starts when the struct is built, so the tests create it after setting
        // positions and starting drafts, which are then not counted. The third spy listens to an
        // emitter shared by the setups, so its count is the sum over both.
        QSignalSpy changed1{transducer(1), &EsTransducerSetup::DraftChanged};
        QSignalSpy changed2{transducer(2), &EsTransducerSetup::DraftChanged};
        QSignalSpy sent{SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString};
    };

private slots:
    void initTestCase();
    // Every test starts with nothing held back by the writer of received settings.
    void init() { CoalescedSetupWriter::instance()->flush(); }
    void containerLookups();
    void depthSentencesAreStored_data();
    void depthSentencesAreStored();
    void dptOnlyFromTheSpeedLog();
    void datIntoTheRuntimeData();
    void depthOutput();
    void xdrParse();
    void xdrSetsTheDraftsOfMatchingTransducers();
    void xdrRejectedMeasurements_data();
    void xdrRejectedMeasurements();
    void xdrBothTransducersAtOnePosition();
    void xdrFloodIsSavedAndSentOnlyOnChange_data();
    void xdrFloodIsSavedAndSentOnlyOnChange();
    void proprietaryDepthPerChannel();
};

void TestDepthSentences::initTestCase()
{
    qRegisterMetaType<Port>("Port");
    // The central object builds the data root before the handlers; the DAT handler's store lives there.
    ESDataClass::instance();
    NmeaHandlerContainer::instance();
    ValidatedProperty::validityTimer()->stop();
}

void TestDepthSentences::containerLookups()
{
    NmeaHandlerContainer* container = NmeaHandlerContainer::instance();
    NmeaHandler* dpt = container->getHandler("SD", "DPT");
    QVERIFY(qobject_cast<HandlerDpt*>(dpt));
    // The talker makes no difference between SD and GP, which share one handler, while PTLV has
    // its own. The lookup minds case and does not fall back from PTLV to the standard handlers or
    // the other way round, as the four null results show.
    QCOMPARE(container->getHandler("GP", "DPT"), dpt);
    QVERIFY(qobject_cast<HandlerPtlvDpt*>(container->getHandler("PTLV", "DPT")));
    QVERIFY(qobject_cast<HandlerDbt*>(container->getHandler("II", "DBT")));
    QVERIFY(qobject_cast<HandlerDbs*>(container->getHandler("II", "DBS")));
    QVERIFY(qobject_cast<HandlerDbk*>(container->getHandler("II", "DBK")));
    QVERIFY(qobject_cast<HandlerXdr*>(container->getHandler("II", "XDR")));
    QVERIFY(qobject_cast<HandlerDat*>(container->getHandler("SD", "DAT")));
    QVERIFY(qobject_cast<HandlerPtlvPair*>(container->getHandler("PTLV", "PAIR")));
    QCOMPARE(container->getHandler("ptlv", "PAIR"), nullptr);
    QCOMPARE(container->getHandler("SD", "dpt"), nullptr);
    QCOMPARE(container->getHandler("PTLV", "DBT"), nullptr);
    QCOMPARE(container->getHandler("SD", "PAIR"), nullptr);

    const QList<NmeaHandler*> handlers = container->getHandlers();
    QCOMPARE(handlers.size(), 43);  // with the navigation, alert, heartbeat, error statistics and every unit's handlers
    // A set drops repeats, so the same size proves that no handler is filed twice.
    QCOMPARE(QSet<NmeaHandler*>(handlers.begin(), handlers.end()).size(), 43);
    for (NmeaHandler* handler : handlers)
        QCOMPARE(handler->parent(), container);

    QCOMPARE(dpt->getReceiveStore(), NmeaData::instance());
    QVERIFY(dpt->isPeriodic());
    NmeaHandler* dat = container->getHandler("SD", "DAT");
    QCOMPARE(dat->getReceiveStore(), ESDataClass::instance()->getRuntime());
    QCOMPARE(dat->getOutputStore(), ESDataClass::instance()->getRuntime());
    QVERIFY(!dat->isPeriodic());
    // No store, as this handler sets the drafts of the transducer setups instead of filling the
    // values of one data object.
    QCOMPARE(container->getHandler("II", "XDR")->getReceiveStore(), nullptr);
}

void TestDepthSentences::depthSentencesAreStored_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("changed");  // the store's values afterwards that differ from before

    // The expected texts stand in the order in which snapshot() lists the store's properties. The
    // values have to differ from what the store holds before the row, since a repeated value would
    // not show up as a change.
    QTest::newRow("DBT") << line("$IIDBT,40.4,f,12.3,M,6.7,F*10")
                         << QStringList{"DepthBlwTransducerFeet=40.4", "DepthBlwTransducerMeters=12.3",
                                        "DepthBlwTransducerFathoms=6.7"};
    QTest::newRow("DBS") << line("$IIDBS,47.0,f,14.3,M,7.8,F*1C")
                         << QStringList{"DepthBlwSurfaceFeet=47.0", "DepthBlwSurfaceMeters=14.3",
                                        "DepthBlwSurfaceFathoms=7.8"};
    // The empty metres field leaves the stored metres as they are, so they are missing from the
    // list.
    QTest::newRow("DBK without metres") << line("$IIDBK,132.9,f,,M,22.1,F*18")
                                        << QStringList{"DepthBlwKeelFeet=132.9", "DepthBlwKeelFathoms=22.1"};
}

void TestDepthSentences::depthSentencesAreStored()
{
    QFETCH(QString, sentence);
    QFETCH(QStringList, changed);
    const QStringList before = snapshot(NmeaData::instance());
    QCOMPARE(SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance()), 0);
    const QStringList after = snapshot(NmeaData::instance());
    QStringList differences;
    for (int i = 0; i < after.size(); ++i) {
        if (after.at(i) != before.at(i))
            differences << after.at(i);
    }
    QCOMPARE(differences, changed);
}

void TestDepthSentences::dptOnlyFromTheSpeedLog()
{
    NmeaData* data = NmeaData::instance();
    QStringList before = snapshot(data);
    // S XOR D is hex 17 and so is G XOR P, hence the same checksum 7F for both talkers. The two
    // letters of II cancel out to 0, which gives 68 below.
    QCOMPARE(received("$SDDPT,12.3,0.5,100*7F"), 0);
    QCOMPARE(received("$GPDPT,12.3,0.5,100*7F"), 0);
    QCOMPARE(snapshot(data), before);

    // 9.9 differs from the 12.3 to come, so a depth written to this value instead of the one from
    // the log would show.
    data->DepthBlwTransducerMeters->setValue(9.9);
    before = snapshot(data);
    QCOMPARE(received("$IIDPT,12.3,0.5,100*68"), 0);
    const QStringList after = snapshot(data);
    for (int i = 0; i < after.size(); ++i) {
        if (after.at(i).startsWith("DepthBlwTransducerMetersFromLOG="))
            QCOMPARE(after.at(i), line("DepthBlwTransducerMetersFromLOG=12.3"));
        else
            QCOMPARE(after.at(i), before.at(i));
    }
    QVERIFY(data->DepthBlwTransducerMetersFromLOG->isValid());
    // An II depth field left empty changes nothing either.
    QCOMPARE(received("$IIDPT,,0.5,100*" + calculateChecksum("IIDPT,,0.5,100")), 0);
    QCOMPARE(snapshot(data), after);
}

void TestDepthSentences::datIntoTheRuntimeData()
{
    ESRuntime* runtime = ESDataClass::instance()->getRuntime();
    const QStringList names{"DepthSurface", "DepthKeel", "DepthTransducer", "SpeedGPS", "SpeedSOGLog",
                            "SpeedSTWLog", "Heading", "ROT", "LOGDepth"};
    // The old heading tells a kept value from one set to zero. Marked invalid with the others, it
    // has to keep its 11.0 and stay invalid when the sentence brings an empty heading field.
    runtime->setProperty("Heading", 11.0);
    for (const QString& name : names)
        runtime->setPropertyValid(name, false);

    QCOMPARE(received("$SDDAT,12.3,10.1,11.0,8.5,8.4,8.2,,-2.5,11.9*42"), 0);
    QList<double> values;
    for (const QString& name : names) {
        values << runtime->property(name.toLatin1().constData()).toDouble();
        QCOMPARE(runtime->isPropertyValid(name), name != "Heading");
    }
    QCOMPARE(values, (QList<double>{12.3, 10.1, 11.0, 8.5, 8.4, 8.2, 11.0, -2.5, 11.9}));

    QCOMPARE(received("$SDDAT,12.3,10.1,11.0,8.5,8.4,8.2,123.4,-2.5,11.9*68"), 0);
    QCOMPARE(runtime->property("Heading").toDouble(), 123.4);
    for (const QString& name : names)
        QVERIFY(runtime->isPropertyValid(name));

    // Sent back from the runtime data: fields of invalid values are empty.
    runtime->setPropertyValid("ROT", false);
    QCOMPARE(NmeaHandlerContainer::instance()->getHandler("SD", "DAT")->getMessages(),
             QStringList{"$SDDAT,12.3,10.1,11.0,8.5,8.4,8.2,123.4,,11.9*"
                         + calculateChecksum("SDDAT,12.3,10.1,11.0,8.5,8.4,8.2,123.4,,11.9") + "\r\n"});
}

void TestDepthSentences::depthOutput()
{
    NmeaData* data = NmeaData::instance();
    QCOMPARE(received("$IIDBT,40.4,f,12.3,M,6.7,F*10"), 0);
    // Received from II and sent as SD out of the same store: the change of talker alone turns
    // checksum 10 into 07, as S XOR D is hex 17.
    QCOMPARE(NmeaHandlerContainer::instance()->getHandler("SD", "DBT")->getMessages(),
             QStringList{"$SDDBT,40.4,f,12.3,M,6.7,F*07\r\n"});

    // Marked invalid, these two go out as the empty fields behind the depth.
    data->OffsetFromTransducerMeters->setValid(false);
    data->MaximumRangeScale->setValid(false);
    // The created message belongs to the caller, so the scoped pointer deletes it;
    // refreshMessage() fills it from the store.
    QScopedPointer<NmeaMessage> fresh(NmeaMessage::createMessage("SD", "DPT"));
    NmeaHandlerContainer::instance()->getHandler("SD", "DPT")->refreshMessage(fresh.data());
    QCOMPARE(fresh->getCompleteMessage(), line("$SDDPT,12.3,,*65\r\n"));
}

void TestDepthSentences::xdrParse()
{
    MsgXdr xdr(QStringLiteral("II"));
    // Read in groups of four: type, value, unit, name. The first group stays; the one of type C,
    // the one with -1 and the one with nan are dropped; 0 is a valid draft and stays; the last
    // group is cut short and ignored. None of this fails the sentence.
    QCOMPARE(xdr.deserializeParamaters("D,1.5,M,FWD_DRAFT,C,2.0,M,X,D,-1,M,AFT,D,nan,M,AFT,D,0,M,AFT,D,2"), 0);
    // The four lists run in parallel: the same index belongs to the same measurement.
    QCOMPARE(xdr.getTypes(), (QStringList{"D", "D"}));
    QCOMPARE(xdr.getValues(), (QList<float>{1.5f, 0.0f}));
    QCOMPARE(xdr.getUnits(), (QStringList{"M", "M"}));
    QCOMPARE(xdr.getNames(), (QStringList{"FWD_DRAFT", "AFT"}));
    MsgXdr nothing(QStringLiteral("II"));
    QCOMPARE(nothing.deserializeParamaters("D,1.5,M"), 0);
    QVERIFY(nothing.getNames().isEmpty());
    QCOMPARE(nothing.getFields(), line("D,1.5,M"));

    // Case does not count, and forward wins over aft: "forward draft" holds "aft" within "draft"
    // and still gives 0. Aft in turn wins over port, so "Draft_port" gives 1 and not 2. A name
    // without a known place gives -1.
    QCOMPARE(HandlerXdr::positionOfName("Draft_port"), 1);
    QCOMPARE(HandlerXdr::positionOfName("forward draft"), 0);
    QCOMPARE(HandlerXdr::positionOfName("PRT"), 2);
    QCOMPARE(HandlerXdr::positionOfName("Starboard"), 3);
    QCOMPARE(HandlerXdr::positionOfName("keel"), -1);
}

void TestDepthSentences::xdrSetsTheDraftsOfMatchingTransducers()
{
    // Position 0 is forward and 1 is aft, the numbers positionOfName() gives for the two names in
    // the sentence.
    transducer(1)->setPosition(0);
    transducer(2)->setPosition(1);
    transducer(1)->setDraft(2.0);
    transducer(2)->setDraft(2.0);
    // Files left by earlier changes are removed, so one found further down was written for the
    // sentence.
    QFile::remove(transducer(1)->filePath());
    QFile::remove(transducer(2)->filePath());
    DraftRecorder recorder;

    QCOMPARE(received("$IIXDR,D,1.5,M,FWD_DRAFT,D,1.2,M,AFT_DRAFT*4F"), 0);

    QCOMPARE(transducer(1)->Draft(), 1.5);
    // Values are parsed as float and widened to double, so 1.2 arrives as double(1.2f), which is
    // not equal to the double 1.2. The 1.5 above is exact in both.
    QCOMPARE(transducer(2)->Draft(), double(1.2f));
    QCOMPARE(recorder.changed1.size(), 1);
    QCOMPARE(recorder.changed1.at(0).at(0).toDouble(), 1.5);
    QCOMPARE(recorder.changed2.size(), 1);
    QCOMPARE(recorder.sent.size(), 2);
    for (const QList<QVariant>& record : recorder.sent)
        QVERIFY2(record.at(0).toString().contains("Draft"), qPrintable(record.at(0).toString()));
    for (int number : {1, 2}) {
        QFile file(transducer(number)->filePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY(file.readAll().contains("Draft"));
    }

    // "DRAFT" holds "aft": a name without "fwd" or "forward" goes aft.
    QCOMPARE(received("$IIXDR,D,1.5,M,DRAFT_PORT*6E"), 0);
    QCOMPARE(transducer(2)->Draft(), 1.5);
    // The forward transducer is left alone: its count stays at 1 while that of the aft one goes
    // from 1 to 2.
    QCOMPARE(recorder.changed1.size(), 1);
    QCOMPARE(recorder.changed2.size(), 2);

    // A trailing incomplete quadruple is ignored.
    QCOMPARE(received("$IIXDR,D,1.7,M,FWD_DRAFT,D,1.2*" + calculateChecksum("IIXDR,D,1.7,M,FWD_DRAFT,D,1.2")), 0);
    QCOMPARE(transducer(1)->Draft(), double(1.7f));
    QCOMPARE(transducer(2)->Draft(), 1.5);
}

void TestDepthSentences::xdrRejectedMeasurements_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("debugLine");
    // Longer than a received line may be: given to the message directly.
    QTest::newRow("type, unit, sign, empty value, empty name")
        << "C,1.5,M,FWD_DRAFT,D,1.5,F,FWD_DRAFT,D,-1.0,M,FWD_DRAFT,D,,M,FWD_DRAFT,D,1.5,M," << QString();
    // positionOfName() gives -1 for this name, so no transducer matches and nothing is logged.
    QTest::newRow("no location in the name") << "D,1.5,M,KEEL" << QString();
    QTest::newRow("above the greatest draft") << "D,62.0,M,FWD_DRAFT" << "XDR draft out of range: FWD_DRAFT 62";
    // Infinity ends at the range check and is logged, while nan is already dropped by the parse,
    // as xdrParse() shows.
    QTest::newRow("infinite") << "D,inf,M,FWD_DRAFT" << "XDR draft out of range: FWD_DRAFT inf";
}

void TestDepthSentences::xdrRejectedMeasurements()
{
    QFETCH(QString, fields);
    QFETCH(QString, debugLine);
    transducer(1)->setPosition(0);
    // Differs from the values in the rows, so a measurement wrongly let through would change the
    // draft and be signalled.
    transducer(1)->setDraft(2.0);
    QFile::remove(transducer(1)->filePath());
    DraftRecorder recorder;
    if (!debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));

    MsgXdr xdr(QStringLiteral("II"));
    QCOMPARE(xdr.deserializeParamaters(fields), 0);
    NmeaHandlerContainer::instance()->getHandler("II", "XDR")->handleReceivedMessage(&xdr);

    QCOMPARE(transducer(1)->Draft(), 2.0);
    QCOMPARE(recorder.changed1.size(), 0);
    QCOMPARE(recorder.changed2.size(), 0);
    QCOMPARE(recorder.sent.size(), 0);
    QVERIFY(!QFile::exists(transducer(1)->filePath()));
}

void TestDepthSentences::xdrBothTransducersAtOnePosition()
{
    transducer(1)->setPosition(0);
    transducer(2)->setPosition(0);
    QList<int> order;
    // The lambdas write to a local list by reference, so the connections have to be cut before the
    // function returns: the setups live on, and later tests change their drafts.
    connect(transducer(1), &EsTransducerSetup::DraftChanged, this, [&] { order << 1; });
    connect(transducer(2), &EsTransducerSetup::DraftChanged, this, [&] { order << 2; });
    QCOMPARE(received("$IIXDR,D,3.5,M,FWD*" + calculateChecksum("IIXDR,D,3.5,M,FWD")), 0);
    QCOMPARE(order, (QList<int>{1, 2}));
    QCOMPARE(transducer(1)->Draft(), 3.5);
    QCOMPARE(transducer(2)->Draft(), 3.5);
    disconnect(transducer(1), nullptr, this, nullptr);
    disconnect(transducer(2), nullptr, this, nullptr);
}

// A flood of XDR from any talker: the draft it holds already changes nothing, and changes are saved and sent
// at once and then at most once more an interval, with the last value. The interval is 0 here: it ends when
// the test lets events run.
void TestDepthSentences::xdrFloodIsSavedAndSentOnlyOnChange_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("writes");
    QStringList same;
    QStringList alternating;
    // Even places hold 2.5 and odd ones 2.6, so each alternating value differs from the one before
    // and the last is 2.6.
    for (int i = 0; i < 1000; ++i) {
        same << "2.5";
        alternating << (i % 2 ? "2.6" : "2.5");
    }
    QTest::newRow("the same draft") << same << 1;
    QTest::newRow("alternating drafts") << alternating << 2;
    // "2" equals the 2.0 the test starts from, so nothing is written or sent.
    QTest::newRow("the draft held already") << QStringList{"2", "2", "2"} << 0;
    QTest::newRow("one change") << QStringList{"2.5"} << 1;
    QTest::newRow("two changes") << QStringList{"2.5", "2.6"} << 2;
}

void TestDepthSentences::xdrFloodIsSavedAndSentOnlyOnChange()
{
    QFETCH(QStringList, values);
    QFETCH(int, writes);
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
    // An interval of 0 ends in the event loop, which the loop over the values does not run, so
    // they all fall into one interval.
    writer->setIntervalMs(0);
    transducer(1)->setPosition(0);
    // DRAFT_FWD means position 0, so 4 keeps the second transducer out; its texts would otherwise
    // be counted as sent too.
    transducer(2)->setPosition(4);
    transducer(1)->setDraft(2.0);
    const QString path = transducer(1)->filePath();
    QFile::remove(path);
    DraftRecorder recorder;

    int saves = 0;
    for (const QString& value : values) {
        const QString fields = "IIXDR,D," + value + ",M,DRAFT_FWD";
        QCOMPARE(received("$" + fields + "*" + calculateChecksum(fields)), 0);
        // remove() succeeds just when there is a file, so one step counts the write and clears the
        // way for the next.
        saves += QFile::remove(path) ? 1 : 0;
    }
    QCOMPARE(saves, qMin(writes, 1));
    QCOMPARE(recorder.sent.size(), qMin(writes, 1));
    // The interval ends: what was held back is written with the last value, once.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // The loop left no file behind, so one found here is the held-back write.
    saves += QFile::exists(path) ? 1 : 0;
    QCOMPARE(saves, writes);
    QCOMPARE(recorder.sent.size(), writes);
    // The setup holds the last draft.
    QCOMPARE(transducer(1)->Draft(), double(values.last().toFloat()));
    // The write held back to the end of the interval carries the last value.
    if (writes == 2) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), transducer(1)->serialize());
    }
    if (writes == 2)
        QVERIFY(recorder.sent.first().at(0).toString() != recorder.sent.last().at(0).toString());
    // Replays the values to count how often the draft changes, comparing as float like the parsed
    // ones. The alternating row gives 1000: changes are signalled one by one although the writes
    // are held back.
    int changes = 0;
    float held = 2.0f;
    for (const QString& value : values) {
        changes += value.toFloat() != held ? 1 : 0;
        held = value.toFloat();
    }
    QCOMPARE(recorder.changed1.size(), changes);
    // The writer is shared by the tests: what is pending is written first, then the usual interval
    // is restored.
    writer->flush();
    writer->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
}

void TestDepthSentences::proprietaryDepthPerChannel()
{
    NmeaData* data = NmeaData::instance();
    PtlvDptData* channel1 = data->getPtlvDptData(1);
    PtlvDptData* channel2 = data->getPtlvDptData(2);
    // These values show the formatting of the sentence: 12.34 goes out as 12.3 and 100 as 100.0,
    // while echo strength and frequency have no decimals.
    channel1->DepthBlwTransducerMeters->setValue(12.34);
    channel1->OffsetFromTransducerMeters->setValue(0.5);
    channel1->MaximumRangeScale->setValue(100);
    channel1->BottomEchoStrength->setValue(55);
    channel1->TransducerFrequency->setValue(200);
    channel1->TransducerPosition->setValue(QString());
    auto* handler = qobject_cast<HandlerPtlvDpt*>(NmeaHandlerContainer::instance()->getHandler("PTLV", "DPT"));
    QVERIFY(handler);
    QCOMPARE(handler->getTalker(), line("PTLV"));

    // One call makes a sentence for each of the two channels. Nothing was set on channel 2, so its
    // six fields are empty.
    QCOMPARE(handler->getMessages(),
             (QStringList{"$PTLVDPT,12.3,0.5,100.0,55,200,*76\r\n", "$PTLVDPT,,,,,,*5E\r\n"}));
    // Making the messages moves the handler's stores from channel to channel; afterwards both
    // point to the last one.
    QCOMPARE(handler->getReceiveStore(), channel2);
    QCOMPARE(handler->getOutputStore(), channel2);

    const QStringList before1 = snapshot(channel1);
    const QStringList before2 = snapshot(channel2);
    // Accepted with 0 but stored in neither channel, although the handler's receive store is
    // channel 2 at this point.
    QCOMPARE(received("$PTLVDPT,1.0,2.0,3.0,4,5,AFT*" + calculateChecksum("PTLVDPT,1.0,2.0,3.0,4,5,AFT")), 0);
    QCOMPARE(snapshot(channel1), before1);
    QCOMPARE(snapshot(channel2), before2);
}

QTEST_GUILESS_MAIN(TestDepthSentences)
#include "tst_depthsentences.moc"
