/*
 * Feeds sentences to individual handlers and compares the received-data store, the announcements
 * and the returned code with what is expected; in the other direction it fills the outgoing store
 * and reads the sentences built from it. Both stores are singletons shared by the cases, so they
 * are invalidated before each case and each data row. What is valid afterwards was therefore put
 * there by the case itself.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "StoreValues.h"
#include "nmea/HandlerCur.h"
#include "nmea/HandlerHdt.h"
#include "nmea/HandlerIivbw.h"
#include "nmea/HandlerMtw.h"
#include "nmea/HandlerRot.h"
#include "nmea/HandlerThs.h"
#include "nmea/HandlerVbw.h"
#include "nmea/HandlerVhw.h"
#include "nmea/MsgVbw.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

namespace {
// The ground speeds 10.7 and 0.3 carry status V; the water group and both stern groups carry A.
const char* const speeds = "$VMVBW,10.5,0.2,A,10.7,0.3,V,0.1,A,0.2,A*4F";
}

// Heading, rate of turn, water speed, temperature and current: what each handler accepts and stores in
// the received data, and the sentences it builds from the outgoing data.
class TestHeadingWaterSentences : public QObject
{
    Q_OBJECT

    // Which of the received-data announcements fired, with their verdicts.
    struct Announcements {
        // A spy counts from its construction, so the struct has to be created before the sentence
        // is fed.
        QSignalSpy ths{NmeaData::instance(), &NmeaData::thsReceived};
        QSignalSpy rot{NmeaData::instance(), &NmeaData::rotReceived};
        QSignalSpy vbw{NmeaData::instance(), &NmeaData::vbwReceived};

        // Lists the emissions grouped by signal in the order ths, rot, vbw, not in the order they
        // fired. A signal that fired twice appears twice, so comparing with a one-element list
        // also rules out repeats and other announcements.
        QStringList all() const
        {
            QStringList fired;
            // The first pair spells out its type because the element type of the braced list is
            // deduced from it; the bare braces after it have none of their own. Pointers are used
            // as a QSignalSpy cannot be copied.
            for (const auto& [name, spy] : {std::pair<const char*, const QSignalSpy*>{"ths", &ths},
                                            {"rot", &rot}, {"vbw", &vbw}}) {
                for (const QList<QVariant>& emission : *spy)
                    fired << QString::fromLatin1(name) + (emission.at(0).toBool() ? "(true)" : "(false)");
            }
            return fired;
        }
    };

private slots:
    void initTestCase();
    void init();
    void headingAndTurn_data();
    void headingAndTurn();
    void vbwKeepsOutTheSpeedsOfGroupsWithStatusV();
    void iivbw();
    void vhw();
    void mtw();
    void cur();
};

void TestHeadingWaterSentences::initTestCase()
{
    NmeaData::instance();
    NmeaOutputData::instance();
    // With the timer stopped, nothing it triggers can change a stored value between feeding a
    // sentence and checking the store.
    ValidatedProperty::validityTimer()->stop();
}

void TestHeadingWaterSentences::init()
{
    StoreValues::invalidateAll(NmeaData::instance());
    StoreValues::invalidateAll(NmeaOutputData::instance());
}

void TestHeadingWaterSentences::headingAndTurn_data()
{
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("valid");
    // The valid properties in the order the store lists them, which need not be that of the
    // fields: for HDT the T comes before 123.4.
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("HDT") << "HDT" << "$HEHDT,123.4,T*2B" << true
                         << QStringList{"HDT_HeadingTrueString=T", "HDT_HeadingTrue=123.4"};
    QTest::newRow("THS autonomous") << "THS" << "$HETHS,123.4,A*29" << true
                                    << QStringList{"THS_HeadingTrue=123.4", "THS_ModeIndicator=A"};
    // Mode E is well formed but not accepted, so the row expects a false verdict and an untouched
    // store.
    QTest::newRow("THS estimated") << "THS" << "$HETHS,123.4,E*2D" << false << QStringList();
    QTest::newRow("ROT") << "ROT" << "$HEROT,-3.5,A*00" << true << QStringList{"ROT=-3.5"};
    // An empty status field counts as accepted; the row below shows that V does not.
    QTest::newRow("ROT without status") << "ROT" << "$HEROT,-3.5,*41" << true << QStringList{"ROT=-3.5"};
    QTest::newRow("ROT status V") << "ROT" << "$HEROT,-3.5,V*17" << false << QStringList();
}

void TestHeadingWaterSentences::headingAndTurn()
{
    QFETCH(QString, formatter);
    QFETCH(QString, sentence);
    QFETCH(bool, valid);
    QFETCH(QStringList, stored);
    QScopedPointer<NmeaHandler> handler;
    if (formatter == "HDT")
        handler.reset(new HandlerHdt(nullptr));
    else if (formatter == "THS")
        handler.reset(new HandlerThs(nullptr));
    else
        handler.reset(new HandlerRot(nullptr));
    QCOMPARE(handler->getOutputStore(), NmeaOutputData::instance());
    Announcements announced;

    // The code is 0 for the rejected rows too: it tells that the sentence could be read, while the
    // verdict comes from the handler and the announcement.
    QCOMPARE(SentenceIntake::feed(handler.data(), sentence), 0);
    QCOMPARE(handler->isLastMessageValid(), valid);
    // HDT has no announcement of its own among the three and shares that of THS, so a good HDT row
    // expects "ths(true)".
    const QString announcement = (formatter == "ROT" ? "rot" : "ths") + QString(valid ? "(true)" : "(false)");
    QCOMPARE(announced.all(), QStringList{announcement});
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), stored);
}

void TestHeadingWaterSentences::vbwKeepsOutTheSpeedsOfGroupsWithStatusV()
{
    NmeaData* data = NmeaData::instance();
    // The earlier ground speeds differ from those in the sentence, 3.0 against 10.7 and 0.5
    // against 0.3, so an overwrite would show.
    data->LongitudinalGroundSpeed->setValue(3.0);
    data->TransverseGroundSpeed->setValue(0.5);
    HandlerVbw handler(nullptr);
    Announcements announced;

    QCOMPARE(SentenceIntake::feed(&handler, speeds), 0);
    // One group with status V is enough to make the verdict false, although the other three groups
    // are still stored.
    QCOMPARE(announced.all(), QStringList{"vbw(false)"});
    QVERIFY(!handler.isLastMessageValid());
    // The status V itself is stored, while the two speeds next to it keep their earlier values and
    // stay valid.
    const QStringList stored{"LongitudinalWaterSpeed=10.5",    "TransverseWaterSpeed=0.2",
                             "StatusWaterSpeed=A",             "SternTransverseWaterSpeed=0.1",
                             "StatusSternWaterSpeed=A",        "LongitudinalGroundSpeed=3.0",
                             "TransverseGroundSpeed=0.5",      "StatusGroundSpeed=V",
                             "SternTransverseGroundSpeed=0.2", "StatusSternGroundSpeed=A"};
    QCOMPARE(StoreValues::validOnes(data), stored);

    // Without clearing, the list would still begin with "vbw(false)" from the first sentence.
    announced.vbw.clear();
    QCOMPARE(SentenceIntake::feed(&handler, "$VMVBW,10.5,0.2,A,10.7,0.3,A,0.1,A,0.2,A*58"), 0);
    QCOMPARE(announced.all(), QStringList{"vbw(true)"});
    QCOMPARE(data->LongitudinalGroundSpeed->value(), 10.7);
}

void TestHeadingWaterSentences::iivbw()
{
    HandlerIivbw handler(nullptr);
    QCOMPARE(handler.getTalker(), QString());
    // Setting a talker has no effect on the sentence built, which still starts with $IIVBW.
    handler.setTalker(QStringLiteral("VM"));
    QCOMPARE(handler.getMessages(), QStringList{"$IIVBW,,,V,,,V,,V,,V*43\r\n"});

    Announcements announced;
    // The message is filled from its bare parameters, without talker or checksum, and handed
    // straight to the handler.
    MsgVbw received(QStringLiteral("II"));
    QCOMPARE(received.deserializeParamaters("10.5,0.2,A,10.7,0.3,A,0.1,A,0.2,A"), 0);
    handler.handleReceivedMessage(&received);
    QCOMPARE(announced.all(), QStringList{"vbw(true)"});
    NmeaData* data = NmeaData::instance();
    // The transverse ground speed goes to a property of its own and leaves the VBW one invalid,
    // while the longitudinal ground speed lands in the property that VBW uses too.
    QCOMPARE(data->IIVBW_TransverseGroundSpeed->value(), 0.3);
    QVERIFY(data->IIVBW_TransverseGroundSpeed->isValid());
    QVERIFY(!data->TransverseGroundSpeed->isValid());
    QCOMPARE(data->LongitudinalGroundSpeed->value(), 10.7);
}

void TestHeadingWaterSentences::vhw()
{
    NmeaOutputData* output = NmeaOutputData::instance();
    HandlerVhw handler(nullptr);
    // One stored speed fills two fields: 10.0 knots times 1.852 is 18.52 km/h, written as 18.5.
    output->LongitudinalWaterSpeed->setValue(10.0);
    QCOMPARE(handler.getMessages(), QStringList{"$SDVHW,,T,,M,10.0,N,18.5,K*4F\r\n"});
    // Once the speed is invalid both fields are left empty, though the value was set before.
    output->LongitudinalWaterSpeed->setValid(false);
    QCOMPARE(handler.getMessages(), QStringList{"$SDVHW,,T,,M,,N,,K*42\r\n"});

    QCOMPARE(SentenceIntake::feed(&handler, "$VWVHW,123.0,T,120.0,M,10.0,N,18.5,K*5A"), 0);
    // Of the four numbers received just the speed in knots is kept; the two headings and the speed
    // in km/h leave no valid property behind.
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList{"LongitudinalWaterSpeed=10.0"});
}

void TestHeadingWaterSentences::mtw()
{
    HandlerMtw handler(nullptr);
    QCOMPARE(SentenceIntake::feed(&handler, "$YXMTW,12.5,C*14"), 0);
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList{"MTW_WaterTemperature=12.5"});

    // Expected messages have to be registered before the feed. The number 12.5 is fine here, it is
    // the unit F that makes the sentence fail with a non-zero code.
    QTest::ignoreMessage(QtDebugMsg, "invalid value Celsius");
    QTest::ignoreMessage(QtDebugMsg, "MTW  error in NmeaMessage::deserializeParamaters");
    QCOMPARE(SentenceIntake::feed(&handler, "$YXMTW,12.5,F*11"), 6);
}

void TestHeadingWaterSentences::cur()
{
    HandlerCur handler(nullptr);
    QCOMPARE(handler.getMessages(), QStringList{"$SDCUR,V,,,,,T,,,,T,B*6B\r\n"});
    // A current sentence with V is read without error, yet no property becomes valid.
    QCOMPARE(SentenceIntake::feed(&handler, "$VWCUR,V,1,1,5.0,45.0,T,1.2,10.0,90.0,T,B*6C"), 0);
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList());

    QTest::ignoreMessage(QtDebugMsg, "invalid value Validity");
    QTest::ignoreMessage(QtDebugMsg, "CUR  error in NmeaMessage::deserializeParamaters");
    QCOMPARE(SentenceIntake::feed(&handler, "$VWCUR,A,1,1,5.0,45.0,T,1.2,10.0,90.0,T,B*7B"), 6);
}

QTEST_GUILESS_MAIN(TestHeadingWaterSentences)
#include "tst_headingwatersentences.moc"
