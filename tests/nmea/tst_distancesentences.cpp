/*
 * Feeds distance and trip sentences to handlers built on the stack and checks where their values
 * go. VLW values land in the shared received data and are sent from the separate outgoing data,
 * while the trip sentences are observed through two signals of the received data. Both data
 * objects are shared by all tests, so each VLW test invalidates the one it uses before setting
 * values.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "StoreValues.h"
#include "nmea/HandlerPtlvRsto.h"
#include "nmea/HandlerPtlvRstt.h"
#include "nmea/HandlerPtlvStl.h"
#include "nmea/HandlerVlw.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

// Distances run, and the trip and total settings announced by the proprietary trip sentences.
class TestDistanceSentences : public QObject
{
    Q_OBJECT

    // The trip and total announcements in the order they came, as "trip 12.5".
    struct DistanceAnnouncements : QObject {
        QStringList fired;
        DistanceAnnouncements()
        {
            // The object itself is the context of both connections, so they end with it and each
            // row starts with an empty list.
            connect(NmeaData::instance(), &NmeaData::tripSetSignal, this,
                    [this](float trip) { fired << "trip " + QString::number(double(trip)); });
            connect(NmeaData::instance(), &NmeaData::totalSetSignal, this,
                    [this](float total) { fired << "total " + QString::number(double(total)); });
        }
    };

private slots:
    void initTestCase()
    {
        NmeaData::instance();
        NmeaOutputData::instance();
        ValidatedProperty::validityTimer()->stop();
    }

    void vlwStoresTheWaterDistances()
    {
        NmeaData* data = NmeaData::instance();
        StoreValues::invalidateAll(data);
        // Set beforehand because the sentence leaves this field empty: the 500.0 must survive. The
        // ground distance since reset is empty too but was invalid, so only its unit appears in
        // the list.
        data->VLW_TotalCumulativeGroundDistance->setValue(500.0);
        HandlerVlw handler(nullptr);
        QCOMPARE(SentenceIntake::feed(&handler, "$VMVLW,1234.5,N,12.3,N,,N,,N*57"), 0);
        const QStringList stored{"VLW_TotalCumulativeWaterDistance=1234.5",
                                 "VLW_TotalCumulativeWaterDistanceString=N",
                                 "VLW_WaterDistanceSinceReset=12.3",
                                 "VLW_WaterDistanceSinceResetString=N",
                                 "VLW_TotalCumulativeGroundDistance=500.0",
                                 "VLW_TotalCumulativeGroundDistanceString=N",
                                 "VLW_GroundDistanceSinceResetString=N"};
        QCOMPARE(StoreValues::validOnes(data), stored);

        // Expected messages must be registered before the call that logs them, and the test fails
        // if one does not come. The unit M in place of N is what turns the result from 0 into 6.
        QTest::ignoreMessage(QtDebugMsg, "invalid value WaterDistanceSinceResetString");
        QTest::ignoreMessage(QtDebugMsg, "VLW  error in NmeaMessage::deserializeParamaters");
        QCOMPARE(SentenceIntake::feed(&handler, "$VMVLW,1234.5,N,12.3,M,,N,,N*54"), 6);
    }

    void vlwSentFromTheOutgoingData()
    {
        StoreValues::invalidateAll(NmeaOutputData::instance());
        HandlerVlw handler(nullptr);
        QCOMPARE(handler.getMessages(), QStringList{"$SDVLW,,N,,N,,N,,N*5A\r\n"});
        // Sent with one decimal, so 12.34 becomes 12.3. The units go out as N even where a
        // distance is missing.
        NmeaOutputData::instance()->WaterDistanceSinceReset->setValue(12.34);
        QCOMPARE(handler.getMessages(), QStringList{"$SDVLW,,N,12.3,N,,N,,N*44\r\n"});
    }

    void tripSentences_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("trip reset") << "$PTLVRSTT,*33" << QStringList{"trip 0"};
        QTest::newRow("trip reset with text") << "$PTLVRSTT,x*4B" << QStringList{"trip 0"};
        QTest::newRow("total reset") << "$PTLVRSTO,*28" << QStringList{"total 0"};
        QTest::newRow("trip and total") << "$PTLVSTL,12.5,300.25*57" << QStringList{"trip 12.5", "total 300.25"};
        // An empty trip field is announced as 0, not skipped, and the trip still comes before the
        // total.
        QTest::newRow("total only") << "$PTLVSTL,,300*66" << QStringList{"trip 0", "total 300"};
    }

    void tripSentences()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, announced);
        HandlerPtlvRstt rstt(nullptr);
        HandlerPtlvRsto rsto(nullptr);
        HandlerPtlvStl stl(nullptr);
        // The casts give the branches a common pointer type. A sentence with neither prefix falls
        // through to the last handler, so a row for another formatter needs its own branch.
        NmeaHandler* handler = sentence.startsWith("$PTLVRSTT") ? static_cast<NmeaHandler*>(&rstt)
                               : sentence.startsWith("$PTLVRSTO") ? static_cast<NmeaHandler*>(&rsto)
                                                                  : &stl;
        QVERIFY(handler->isProprietary());
        DistanceAnnouncements announcements;
        QCOMPARE(SentenceIntake::feed(handler, sentence), 0);
        QCOMPARE(announcements.fired, announced);
    }
};

QTEST_GUILESS_MAIN(TestDistanceSentences)
#include "tst_distancesentences.moc"
