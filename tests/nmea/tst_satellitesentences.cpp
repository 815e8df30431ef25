/*
 * Drives the GSA, GST and GSV handlers, which hold several sentences at once, and checks how
 * entries are looked up, replaced, expired and composed again. GSA entries are found by satellite
 * system, GST by talker, and GSV by total and number. GSV works in two stages: sentences are
 * collected until there are as many as the total says, then the series is copied, and the output
 * comes from that copy. Time moves only through tick, because the shared validity timer is
 * stopped.
 */
#include <QtTest>

#include <QPointer>

#include "SentenceIntake.h"
#include "StoreValues.h"
#include "nmea/HandlerGsa.h"
#include "nmea/HandlerGst.h"
#include "nmea/HandlerGsv.h"
#include "nmea/MsgGsa.h"
#include "nmea/MsgGsv.h"
#include "nmea/NmeaData.h"

namespace {
const char* const gsvOneOfThree = "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00,1*69";
const char* const gsvTwoOfThree = "$GPGSV,3,2,11,14,25,170,00,16,57,208,39,18,67,296,40,19,40,246,00,1*69";
const char* const gsvThreeOfThree = "$GPGSV,3,3,11,22,42,067,42,24,14,311,43,27,05,244,00,09,10,100,20,1*6B";
const char* const gsvOneOfTwo = "$GPGSV,2,1,08,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00,1*60";

// Fires the timeout of the stopped timer by name, since QTimer's timeout is a private signal that
// other code cannot emit. The direct connection makes the connected slots finish before the next
// round, so expiry can be counted exactly.
void tick(int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(QMetaObject::invokeMethod(ValidatedProperty::validityTimer(), "timeout", Qt::DirectConnection));
}

QStringList withLineEnds(const QStringList& sentences)
{
    QStringList lines;
    for (const QString& sentence : sentences)
        lines << sentence + "\r\n";
    return lines;
}
} // namespace

// Satellite sentence groups: kept per key, replaced in place, expired on the validity timer, and
// composed again from their fields for output.
class TestSatelliteSentences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void gsaKeptPerSatelliteSystem();
    void gsaEntriesExpire();
    void gstKeptPerTalker();
    void gsvSeriesCompletes();
    void gsvNewTotalStartsANewSeries();
    void gsvCompleteSeriesExpires();
    void gsvSatellitesOfOneBlock();
};

void TestSatelliteSentences::initTestCase()
{
    NmeaData::instance();
    ValidatedProperty::validityTimer()->stop();
}

void TestSatelliteSentences::init()
{
    StoreValues::invalidateAll(NmeaData::instance());
}

void TestSatelliteSentences::gsaKeptPerSatelliteSystem()
{
    HandlerGsa handler(nullptr);
    QVERIFY(handler.isMultiSentence());
    QCOMPARE(SentenceIntake::feed(&handler, "$GPGSA,A,3,04,05,09,12,,,,,,,,,2.5,1.3,2.1*3F"), 0);
    QCOMPARE(SentenceIntake::feed(&handler, "$GLGSA,A,3,68,70,,,,,,,,,,,2.5,1.3,2.1*21"), 0);
    QCOMPARE(SentenceIntake::feed(&handler, "$GAGSA,A,3,30,40,,,,,,,,,,,2.5,1.3,2.1*22"), 0);
    QCOMPARE(handler.collectedSentenceCount(), 3);
    QCOMPARE(handler.getGsaMessage("GLONASS")->getTalker(), QStringLiteral("GL"));
    QCOMPARE(handler.getGsaMessage("Galileo")->getTalker(), QStringLiteral("GA"));

    QCOMPARE(SentenceIntake::feed(&handler, "$GPGSA,A,3,04,12,,,,,,,,,,,2.6,1.4,2.2*34"), 0);
    // The second GP sentence takes the place of the first at the head of the list. Numbers are
    // written without leading zeros, so 04 becomes 4, and the one dropped character 0 (30
    // hexadecimal) turns the checksum 34 into 04.
    const QStringList kept{"$GPGSA,A,3,4,12,,,,,,,,,,,2.6,1.4,2.2*04", "$GLGSA,A,3,68,70,,,,,,,,,,,2.5,1.3,2.1*21",
                           "$GAGSA,A,3,30,40,,,,,,,,,,,2.5,1.3,2.1*22"};
    QCOMPARE(handler.getMultiSentenceMessages(), withLineEnds(kept));

    // One satellite: no second ID, which reads as 0, a GPS number.
    QCOMPARE(SentenceIntake::feed(&handler, "$GPGSA,A,3,04,,,,,,,,,,,,2.5,1.3,2.1*30"), 0);
    QCOMPARE(handler.collectedSentenceCount(), 3);
    QCOMPARE(handler.getGsaMessage("GPS")->GSA_SatelliteID_1->value(), 4);
    QVERIFY(!handler.getGsaMessage("GPS")->GSA_SatelliteID_2->isValid());

    QVERIFY(handler.isLastMessageValid());
    // GSA content stays inside the handler; unlike GST below, it leaves no valid value in
    // NmeaData.
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList());
}

void TestSatelliteSentences::gsaEntriesExpire()
{
    HandlerGsa handler(nullptr);
    SentenceIntake::feed(&handler, "$GPGSA,A,3,04,05,09,12,,,,,,,,,2.5,1.3,2.1*3F");
    // An entry lives for ten ticks from its arrival. GPS arrives at 0 and GLONASS at 5: after 9
    // ticks both are there, the tenth removes GPS, and the fifteenth removes GLONASS.
    tick(5);
    SentenceIntake::feed(&handler, "$GLGSA,A,3,68,70,,,,,,,,,,,2.5,1.3,2.1*21");
    tick(4);
    QCOMPARE(handler.getValidSentences().size(), 2);
    tick(1);
    QCOMPARE(handler.collectedSentenceCount(), 1);
    QCOMPARE(handler.getGsaMessage("GPS"), nullptr);
    tick(5);
    QCOMPARE(handler.getMultiSentenceMessages(), QStringList());
}

void TestSatelliteSentences::gstKeptPerTalker()
{
    HandlerGst handler(nullptr);
    QCOMPARE(SentenceIntake::feed(&handler, "$GPGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031*6A"), 0);
    QCOMPARE(SentenceIntake::feed(&handler, "$GNGST,172814.0,0.008,0.025,0.021,270.1,0.024,0.022,0.033*7E"), 0);
    QCOMPARE(handler.collectedSentenceCount(), 2);
    QVERIFY(handler.getGstMessage("GP"));
    QVERIFY(handler.getGstMessage("GN"));
    QVERIFY(handler.isLastMessageValid());
    // GST_RMS is shared by the talkers, so the later sentence wins with 0.008. With one decimal
    // this reads 0.0 in the list, which is why the exact value is compared as well.
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList{"GST_RMS=0.0"});
    QCOMPARE(NmeaData::instance()->GST_RMS->value(), 0.008);
}

void TestSatelliteSentences::gsvSeriesCompletes()
{
    HandlerGsv handler(nullptr);
    QSignalSpy complete(&handler, &NmeaMultiSentenceHandler::sentenceComplete);
    SentenceIntake::feed(&handler, gsvOneOfThree);
    SentenceIntake::feed(&handler, gsvTwoOfThree);
    QCOMPARE(complete.size(), 0);
    QCOMPARE(handler.getMultiSentenceMessages(), QStringList());

    SentenceIntake::feed(&handler, gsvThreeOfThree);
    QCOMPARE(complete.size(), 1);
    const QStringList sent = handler.getMultiSentenceMessages();
    QCOMPARE(sent.size(), 3);
    // Eleven leading zeros are dropped here, an odd number, so the checksum 69 becomes 59. The
    // third sentence loses four, an even number, and keeps 6B.
    QCOMPARE(sent.at(0), QStringLiteral("$GPGSV,3,1,11,3,3,111,0,4,15,270,0,6,1,10,0,13,6,292,0,1*59\r\n"));
    QCOMPARE(sent.at(2), QStringLiteral("$GPGSV,3,3,11,22,42,67,42,24,14,311,43,27,5,244,0,9,10,100,20,1*6B\r\n"));
    // Each satellite takes up five numbers: its four fields and then the signal ID from the end of
    // the sentence. Four satellites therefore give twenty numbers, with leading zeros gone.
    QCOMPARE(handler.getSatellites().value(2),
             (QList<int>{22, 42, 67, 42, 1, 24, 14, 311, 43, 1, 27, 5, 244, 0, 1, 9, 10, 100, 20, 1}));

    // The first sentence again: it takes the old one's place, and the series is complete and copied again.
    // The old copy is gone (a new one may take its freed address, as it does in a Release build).
    QPointer<MsgGsv> copyBefore = handler.getGsvMessage("3,1");
    QVERIFY(copyBefore);
    SentenceIntake::feed(&handler, gsvOneOfThree);
    QCOMPARE(handler.collectedSentenceCount(), 3);
    // A repeated sentence does not raise the count, but it completes the series once more, so the
    // signal comes a second time.
    QCOMPARE(complete.size(), 2);
    QVERIFY(copyBefore.isNull());
    QVERIFY(handler.getGsvMessage("3,1"));
    QCOMPARE(handler.getMultiSentenceMessages(), sent);
    QVERIFY(handler.isLastMessageValid());
}

void TestSatelliteSentences::gsvNewTotalStartsANewSeries()
{
    HandlerGsv handler(nullptr);
    QSignalSpy complete(&handler, &NmeaMultiSentenceHandler::sentenceComplete);
    for (const char* sentence : {gsvOneOfThree, gsvTwoOfThree, gsvThreeOfThree})
        SentenceIntake::feed(&handler, sentence);
    const QStringList oldSeries = handler.getMultiSentenceMessages();

    SentenceIntake::feed(&handler, gsvOneOfTwo);
    // A sentence with another total clears the three collected ones at once, while the output
    // still shows the old series. Receivers therefore keep a full set until the new one is
    // complete.
    QCOMPARE(handler.collectedSentenceCount(), 1);
    QCOMPARE(handler.getMultiSentenceMessages(), oldSeries);
    QCOMPARE(complete.size(), 1);

    // Numbers 1 and 5 of 2 are two sentences of a series of 2.
    SentenceIntake::feed(&handler, "$GPGSV,2,5,08,14,25,170,00,16,57,208,39,18,67,296,40,19,40,246,00,1*67");
    // Completeness depends on how many different sentences have arrived, not on their numbers
    // running from 1 to the total.
    QCOMPARE(complete.size(), 2);
    QCOMPARE(handler.getMultiSentenceMessages().size(), 2);
    QVERIFY(handler.getGsvMessage("2,5"));
}

void TestSatelliteSentences::gsvCompleteSeriesExpires()
{
    HandlerGsv handler(nullptr);
    for (const char* sentence : {gsvOneOfThree, gsvTwoOfThree, gsvThreeOfThree})
        SentenceIntake::feed(&handler, sentence);
    tick(20);
    // This feed renews the finished series. It is still there 20 + 39 = 59 ticks after it was
    // first complete, and goes on the fortieth tick after the renewal.
    SentenceIntake::feed(&handler, gsvThreeOfThree);
    tick(39);
    QCOMPARE(handler.getMultiSentenceMessages().size(), 3);
    tick(1);
    QCOMPARE(handler.getMultiSentenceMessages(), QStringList());
}

void TestSatelliteSentences::gsvSatellitesOfOneBlock()
{
    MsgGsv received(QStringLiteral("GP"));
    // Only the parameters are passed, without header and checksum. After the three leading fields
    // come four for one satellite, and the final 1 has to be read as the signal ID, not as the ID
    // of a second satellite.
    QCOMPARE(received.deserializeParamaters("1,1,01,07,33,123,45,1"), 0);
    QCOMPARE(received.satellitesInSentence(), 1);
    QCOMPARE(received.getSatellites(), (QList<int>{7, 33, 123, 45, 1}));
    QVERIFY(!received.GSV_SatelliteID_2->isValid());
    QCOMPARE(received.GSV_SignalID->value(), 1);
}

QTEST_GUILESS_MAIN(TestSatelliteSentences)
#include "tst_satellitesentences.moc"
