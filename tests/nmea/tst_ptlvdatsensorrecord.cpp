/*
 * Installs a unit identity with extraProduct4 set, checks that NmeaData then has a PtlvDatData
 * store, and feeds DAT records to a handler bound to that store. A record of system 1 is written
 * and announced; one of system 2 is read without error and leaves no trace.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "StoreValues.h"
#include "core/SystemInformation.h"
#include "nmea/HandlerPtlvDat.h"
#include "nmea/NmeaData.h"
#include "nmea/PtlvDatData.h"

// On a unit whose identity has the speed-sensor record store, the records of system 1 fill it.
class TestPtlvDatSensorRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        auto* identity = new SystemInformation("CU", "CU", "WINDOWS", "HDX200", "SD", "161");
        // The flag is set before the identity is installed, and both come before NmeaData is first
        // used here. The null check below matters because the test dereferences the store, and
        // QtTest runs no test function if initTestCase fails.
        identity->extraProduct4 = true;
        QVERIFY(SystemInformation::installForTesting(identity));
        QVERIFY(NmeaData::instance()->getPtlvDatData());
        ValidatedProperty::validityTimer()->stop();
    }

    void recordOfSystemOne()
    {
        PtlvDatData* store = NmeaData::instance()->getPtlvDatData();
        HandlerPtlvDat handler(nullptr);
        QCOMPARE(handler.getReceiveStore(), store);
        QStringList order;
        connect(store, &PtlvDatData::updateAvailable, this, [&] { order << "updateAvailable"; });
        connect(&handler, &NmeaHandler::validMessageReceived, this, [&] { order << "validMessageReceived"; });

        QCOMPARE(SentenceIntake::feed(&handler, "$PTLVDAT,1,10.5,5,10.4,6,12.5,0.5,-0.3,0.1*4C"), 0);
        // The store announces its update before the handler reports the message, so a receiver of
        // validMessageReceived finds the new values in place.
        QCOMPARE(order, (QStringList{"updateAvailable", "validMessageReceived"}));
        const QStringList stored{"FwdSpeed=10.5", "FwdSignalQuality=5", "AftSpeed=10.4", "AftSignalQuality=6",
                                 "Temperature=12.5", "TiltDegX=0.5", "TiltDegY=-0.3", "TiltDegZ=0.1"};
        QCOMPARE(StoreValues::validOnes(store), stored);

        // Other systems are ignored.
        StoreValues::invalidateAll(store);
        // Store and list are both emptied, so leftovers of the first record cannot be taken for
        // effects of the second.
        order.clear();
        QCOMPARE(SentenceIntake::feed(&handler, "$PTLVDAT,2,10.5,5,10.4,6,12.5,0.5,-0.3,0.1*4F"), 0);
        QCOMPARE(order, QStringList());
        QCOMPARE(StoreValues::validOnes(store), QStringList());

        // A signal quality outside 1 to 8 is taken as it is.
        QCOMPARE(SentenceIntake::feed(&handler, "$PTLVDAT,1,10.5,9,10.4,6,12.5,0.5,-0.3,0.1*40"), 0);
        // The value was invalid after the clearing above, so 9 and its validity can come only from
        // this last record.
        QCOMPARE(store->FwdSignalQuality->value(), 9);
        QVERIFY(store->FwdSignalQuality->isValid());
    }
};

QTEST_GUILESS_MAIN(TestPtlvDatSensorRecord)
#include "tst_ptlvdatsensorrecord.moc"
