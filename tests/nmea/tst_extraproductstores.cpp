#include <QtTest>

#include "core/SystemInformation.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaHandler.h"
#include "nmea/PtlvDatData.h"

// On a unit whose identity sets an extra-product flag the received-data store has the proprietary DAT
// store. The identity is installed before its first use, so this runs in an executable of its own.
class TestExtraProductStores : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        auto* record = new SystemInformation("JB", "JB", "LINUX", "VP2", "VP", "161");
        record->extraProduct5 = true;
        QVERIFY(SystemInformation::installForTesting(record));
    }

    void proprietaryDatStoreExists()
    {
        PtlvDatData* dat = NmeaData::instance()->getPtlvDatData();
        QVERIFY(dat);
        QCOMPARE(dat->parent(), NmeaData::instance());
        QCOMPARE(dat->metaObject()->propertyCount() - 1, 8);
        QVERIFY(dat->FwdSignalQuality && dat->TiltDegZ);
        QCOMPARE(dat->FwdSignalQuality->fromString("9"), int(ValidatedProperty::InvalidValue));
        QSignalSpy updated(dat, &PtlvDatData::updateAvailable);
        dat->notifyUpdate();
        QCOMPARE(updated.size(), 1);
    }

    void standardHandlersTakeTheUnitsTalker()
    {
        NmeaHandler handler(nullptr, QStringLiteral("DPT"), false, nullptr);
        QCOMPARE(handler.getTalker(), QString("VP"));
        QVERIFY(handler.getMessages().value(0).startsWith("$VPDPT,"));
    }
};

QTEST_GUILESS_MAIN(TestExtraProductStores)
#include "tst_extraproductstores.moc"
