/*
 * Feeds complete GGA, GLL, VTG, RMC and DTM sentences to one handler at a time and compares the
 * return code, the verdict, the stored values and the text the handler sends. Two results stay
 * apart: the code returned by the intake tells whether the fields could be read, while
 * isLastMessageValid tells whether their content was accepted. The tests share the NmeaData
 * singleton, so it is invalidated before each one, whereas the handlers are local and start with
 * nothing kept.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "StoreValues.h"
#include "data/ESCommunicationsSetup.h"
#include "data/TmpPortsSetupAdapter.h"
#include "nmea/HandlerDtm.h"
#include "nmea/HandlerGga.h"
#include "nmea/HandlerGll.h"
#include "nmea/HandlerRmc.h"
#include "nmea/HandlerVtg.h"
#include "nmea/MsgDtm.h"
#include "nmea/MsgGga.h"
#include "nmea/NmeaData.h"
#include "nmea/SignalEmitter.h"

namespace {
const char* const acceptedGga = "$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*69";
const char* const acceptedRmc = "$GPRMC,123519.00,A,4807.038,N,01131.000,E,5.5,54.7,230394,3.1,W,A,S*6C";
}

// Position, course and datum sentences: judged by their status and mode, stored into the received data,
// and the unit's own sentences built from what was kept.
class TestPositionSentences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void ggaByQuality();
    void ggaRejectedByItsFields();
    void ggaSentBeforeAndAfter();
    void gll_data();
    void gll();
    void vtg_data();
    void vtg();
    void rmc_data();
    void rmc();
    void dtmIsKeptAndRelayed();
};

void TestPositionSentences::initTestCase()
{
    // The DTM test spies on a signal with a Port argument, and QSignalSpy can record that argument
    // only if its type is registered.
    qRegisterMetaType<Port>("Port");
    NmeaData::instance();
    // With the timer stopped, no stored value loses its validity through elapsed time while a test
    // is running.
    ValidatedProperty::validityTimer()->stop();
}

void TestPositionSentences::init()
{
    // QtTest calls this before each test function and also before each data row, so values stored
    // by one row cannot show up in the validOnes list of the next.
    StoreValues::invalidateAll(NmeaData::instance());
}

void TestPositionSentences::ggaByQuality()
{
    NmeaData* data = NmeaData::instance();
    HandlerGga handler(nullptr);
    QSignalSpy received(data, &NmeaData::ggaReceived);

    QCOMPARE(SentenceIntake::feed(&handler, acceptedGga), 0);
    QVERIFY(handler.isLastMessageValid());
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toBool(), true);
    // The list writes numbers with one decimal, so 4807.038 appears as 4807.0; the full values are
    // compared separately below.
    const QStringList stored{"UtcOfPosition=123519.0", "Latitude=4807.0",          "NorthOrSouth=N",
                             "Longitude=1131.0",       "EastOrWest=E",             "NumberOfSatellitesInUse=8",
                             "HorizontalDilutionOfPrecision=0.9"};
    QCOMPARE(StoreValues::validOnes(data), stored);
    QCOMPARE(data->UtcOfPosition->value(), 123519.0);
    QCOMPARE(data->Latitude->value(), 4807.038);
    QCOMPARE(data->Longitude->value(), 1131.0);
    // 4807.038 means 48 degrees and 7.038 minutes, and 7.038 / 60 = 0.1173, which gives 48.1173
    // degrees.
    QVERIFY(qAbs(data->getLatitudeDegrees() - 48.1173) < 0.0001);
    const QStringList sent = handler.getMessages();

    // No fix (0) and the simulator (6) are rejected and change nothing, not even the kept text.
    for (const char* rejected : {"$GPGGA,123519.00,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,*68",
                                 "$GPGGA,123519.00,4807.038,N,01131.000,E,6,08,0.9,545.4,M,46.9,M,,*6E"}) {
        // The rejected sentences carry the same latitude as the accepted one, so a marker of
        // 5000.0 is put in first. Without it, an unwanted write of 4807.038 would go unnoticed.
        data->Latitude->setValue(5000.0);
        received.clear();
        QCOMPARE(SentenceIntake::feed(&handler, rejected), 0);
        QVERIFY(!handler.isLastMessageValid());
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toBool(), false);
        QCOMPARE(data->Latitude->value(), 5000.0);
        QCOMPARE(handler.getMessages(), sent);
    }
}

void TestPositionSentences::ggaRejectedByItsFields()
{
    HandlerGga handler(nullptr);
    QSignalSpy received(NmeaData::instance(), &NmeaData::ggaReceived);
    QTest::ignoreMessage(QtDebugMsg, "wrong field length");
    QTest::ignoreMessage(QtDebugMsg, "GGA  error in NmeaMessage::deserializeParamaters");
    // The latitude 807.038 has seven characters where 4807.038 has eight. Reading ends with code 4
    // before a verdict is announced or a value is stored, and that includes the time, which was
    // readable.
    QCOMPARE(SentenceIntake::feed(&handler, "$GPGGA,123519.00,807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*5D"),
             4);
    QCOMPARE(received.size(), 0);
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList());
}

void TestPositionSentences::ggaSentBeforeAndAfter()
{
    HandlerGga handler(nullptr);
    // A handler that has accepted nothing still has a sentence to send: its fields are empty
    // except for the quality, which is 0.
    QCOMPARE(handler.getMessages(), QStringList{"$SDGGA,,,,,,0,,,,,,,,*66\r\n"});
    SentenceIntake::feed(&handler, acceptedGga);
    // Only the talker changes, from GP to SD. The checksum stays 69 because G xor P and S xor D
    // both give 17 hexadecimal.
    const QStringList passedOn{"$SDGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*69\r\n"};
    QCOMPARE(handler.getMessages(), passedOn);
    SentenceIntake::feed(&handler, "$GPGGA,000000.00,0000.000,S,00000.000,W,0,00,9.9,0.0,M,0.0,M,,*52");
    QCOMPARE(handler.getMessages(), passedOn);
}

void TestPositionSentences::gll_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("active, autonomous") << "$GPGLL,4807.038,N,01131.000,E,123519.00,A,A*66" << true;
    QTest::newRow("active, differential") << "$GPGLL,4807.038,N,01131.000,E,123519.00,A,D*63" << true;
    // Apart from the checksum, each rejected row differs from the first row in a single field, so
    // mode E or status V is enough by itself to cause the rejection.
    QTest::newRow("estimated") << "$GPGLL,4807.038,N,01131.000,E,123519.00,A,E*62" << false;
    QTest::newRow("status V") << "$GPGLL,4807.038,N,01131.000,E,123519.00,V,A*71" << false;
}

void TestPositionSentences::gll()
{
    QFETCH(QString, sentence);
    QFETCH(bool, accepted);
    NmeaData* data = NmeaData::instance();
    HandlerGll handler(nullptr);
    QSignalSpy gga(data, &NmeaData::ggaReceived);
    QSignalSpy vtg(data, &NmeaData::vtgReceived);

    QCOMPARE(SentenceIntake::feed(&handler, sentence), 0);
    QCOMPARE(handler.isLastMessageValid(), accepted);
    const QStringList stored{"UtcOfPosition=123519.0", "Latitude=4807.0", "NorthOrSouth=N", "Longitude=1131.0",
                             "EastOrWest=E"};
    QCOMPARE(StoreValues::validOnes(data), accepted ? stored : QStringList());
    QCOMPARE(gga.size() + vtg.size(), 0);
    // Dropping the 7 characters of "$GPGLL," and the 3 of the checksum leaves the bare fields,
    // hence the size minus 10. A rejected row expects the empty sentence ending in V,N because its
    // new handler has nothing kept.
    const QString expectedSent = accepted ? "$SDGLL," + sentence.mid(7, sentence.size() - 10)
                                          : QStringLiteral("$SDGLL,,,,,,V,N");
    QCOMPARE(handler.getMessages().value(0).section('*', 0, 0), expectedSent);
}

void TestPositionSentences::vtg_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("autonomous") << "$GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A*15" << true;
    QTest::newRow("precise") << "$GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,P*04" << true;
    QTest::newRow("estimated") << "$GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,E*11" << false;
    QTest::newRow("not valid") << "$GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,N*1A" << false;
}

void TestPositionSentences::vtg()
{
    QFETCH(QString, sentence);
    QFETCH(bool, accepted);
    NmeaData* data = NmeaData::instance();
    HandlerVtg handler(nullptr);
    QSignalSpy received(data, &NmeaData::vtgReceived);

    QCOMPARE(SentenceIntake::feed(&handler, sentence), 0);
    QCOMPARE(handler.isLastMessageValid(), accepted);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toBool(), accepted);
    // The order is the one in which validOnes lists the values, not that of the sentence, where
    // the courses come before the speeds.
    const QStringList stored{"SpeedOverGroundKnots=5.5", "SpeedOverGroundKmPerH=10.2", "CourseOverGroundTrue=54.7",
                             "CourseOverGroundMagnetic=34.4"};
    QCOMPARE(StoreValues::validOnes(data), accepted ? stored : QStringList());
}

void TestPositionSentences::rmc_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("accepted");
    // The last field of the sentence decides whether stored values are marked as simulated: S
    // marks them, C does not. The column has no effect in the rejected rows, as they leave no
    // valid value to look at.
    QTest::addColumn<bool>("simulated");
    QTest::newRow("simulator") << acceptedRmc << true << true;
    QTest::newRow("caution") << "$GPRMC,123519.00,A,4807.038,N,01131.000,E,5.5,54.7,230394,3.1,W,A,C*7C" << true
                             << false;
    // The effect of the letter S depends on its place: in the last field the sentence is accepted
    // as simulated, in the field before it the sentence is rejected.
    QTest::newRow("mode S") << "$GPRMC,123519.00,A,4807.038,N,01131.000,E,5.5,54.7,230394,3.1,W,S,C*6E" << false
                            << false;
    QTest::newRow("mode N") << "$GPRMC,123519.00,A,4807.038,N,01131.000,E,5.5,54.7,230394,3.1,W,N,C*73" << false
                            << false;
    QTest::newRow("status V") << "$GPRMC,123519.00,V,4807.038,N,01131.000,E,5.5,54.7,230394,3.1,W,A,C*6B" << false
                              << false;
}

void TestPositionSentences::rmc()
{
    QFETCH(QString, sentence);
    QFETCH(bool, accepted);
    QFETCH(bool, simulated);
    NmeaData* data = NmeaData::instance();
    // Unlike GGA and GLL, the RMC sent is not the received text: 4807.038 goes out as 4807.0, the
    // status is V although A was received, and the three fields after the course stay empty.
    HandlerRmc handler(nullptr);

    QCOMPARE(SentenceIntake::feed(&handler, sentence), 0);
    QCOMPARE(handler.isLastMessageValid(), accepted);
    const QStringList stored{"UtcOfPosition=123519.0", "Latitude=4807.0",          "NorthOrSouth=N",
                             "Longitude=1131.0",       "EastOrWest=E",             "SpeedOverGroundKnots=5.5",
                             "CourseOverGroundTrue=54.7"};
    QCOMPARE(StoreValues::validOnes(data), accepted ? stored : QStringList());
    for (const ValidatedProperty* value : StoreValues::of(data)) {
        if (value->isValid())
            QCOMPARE(value->isSimulated(), simulated);
    }
    // The unit's RMC is filled from the received data, each field written by its own form.
    if (accepted)
        QVERIFY(handler.getMessages().value(0).startsWith("$SDRMC,123519.0,V,4807.0,N,01131.0,E,5.5,54.7,,,,S,V*"));
}

void TestPositionSentences::dtmIsKeptAndRelayed()
{
    const char* const datum = "$GPDTM,W84,,0.0,N,0.0,E,0.0,W84*6F";
    QSignalSpy requests(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
    HandlerDtm handler(nullptr);
    MsgDtm before(QStringLiteral("SD"));
    handler.refreshMessage(&before);
    QCOMPARE(before.getCompleteMessage(), QStringLiteral("$SDDTM,,,,,,,,*4A\r\n"));

    // The port setup has no DTM output: nothing goes out, yet the text is kept.
    ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
    setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    TmpPortsSetupAdapter adapter(&setup);
    // The adapter is set for NmeaHandler as a whole, not for this one handler, and it refers to
    // locals of this test. It is therefore withdrawn with nullptr further down, before adapter and
    // setup are destroyed.
    NmeaHandler::setPortsSetupAdapter(&adapter);
    QCOMPARE(SentenceIntake::feed(&handler, datum), 0);
    QCOMPARE(requests.size(), 0);

    // A port that sends DTM gets one request, and the sentence built for it is the received one.
    handler.addPort(Serial_1);
    QCOMPARE(SentenceIntake::feed(&handler, datum), 0);
    NmeaHandler::setPortsSetupAdapter(nullptr);
    // The first feed led to no request, so this single one belongs to the second feed, made after
    // Serial_1 was added.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0), (QList<QVariant>{"DTM", QVariant::fromValue(Serial_1), "SD"}));
    QVERIFY(handler.isLastMessageValid());
    MsgDtm sent(QStringLiteral("SD"));
    handler.refreshMessage(&sent);
    QCOMPARE(sent.getCompleteMessage(), QStringLiteral("$SDDTM,W84,,0.0,N,0.0,E,0.0,W84*6F\r\n"));
}

QTEST_GUILESS_MAIN(TestPositionSentences)
#include "tst_positionsentences.moc"
