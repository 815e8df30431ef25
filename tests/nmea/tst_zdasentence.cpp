/*
 * Feeds whole ZDA sentences through SentenceIntake into a HandlerZda made for each case and
 * watches the one ZdaData store that NmeaData hands out. The accepted sentence is checked by
 * return code 0, one signal and the stored values. Each refused one is checked by its code, its
 * two debug messages and the absence of the signal.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "StoreValues.h"
#include "nmea/HandlerZda.h"
#include "nmea/NmeaData.h"
#include "nmea/ZdaData.h"

// A received ZDA goes into the ZDA store, which announces it; one whose fields fail changes nothing.
class TestZdaSentence : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        NmeaData::instance();
        // The timer is reached through a static call, so this one stop serves every test function
        // until something starts it again.
        ValidatedProperty::validityTimer()->stop();
    }

    void storedAndAnnounced()
    {
        ZdaData* zda = NmeaData::instance()->getZdaData();
        HandlerZda handler(nullptr);
        QCOMPARE(handler.getReceiveStore(), zda);
        QSignalSpy updated(zda, &ZdaData::signalDateTimeUpdated);
        QCOMPARE(SentenceIntake::feed(&handler, "$GPZDA,143005.00,11,12,2026,-02,30*4C"), 0);
        QCOMPARE(updated.size(), 1);
        QVERIFY(handler.isLastMessageValid());
        QCOMPARE(zda->Utc->value(), 143005.0);
        const QStringList stored{"Day=11", "Month=12", "Year=2026", "LocalHoursOffset=-2", "LocalMinutesOffset=30"};
        QCOMPARE(StoreValues::validOnes(zda).mid(1), stored);
        // 143005.0 reads as 14:30:05, and the zone of -2 h 30 min is not applied to it.
        QCOMPARE(zda->getUtcDateTime(), QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5), Qt::UTC));
    }

    void rejectedFields_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("fault");
        // The checksums fit the altered fields, so the field itself is what gets refused: 11 to 32
        // turns 4C into 4D.
        QTest::newRow("day 32") << "$GPZDA,143005.00,32,12,2026,-02,30*4D" << 6 << "invalid value Day";
        QTest::newRow("month 13") << "$GPZDA,143005.00,11,13,2026,-02,30*4D" << 6 << "invalid value Month";
        QTest::newRow("zone hours 14") << "$GPZDA,143005.00,11,12,2026,14,30*66" << 6 << "invalid value LocalHoursOffset";
        QTest::newRow("zone minutes 60") << "$GPZDA,143005.00,11,12,2026,-02,60*49" << 6
                                         << "invalid value LocalMinutesOffset";
        QTest::newRow("one-digit day") << "$GPZDA,143005.00,5,12,2026,-02,30*79" << 4 << "wrong field length";
    }

    void rejectedFields()
    {
        QFETCH(QString, sentence);
        QFETCH(int, code);
        QFETCH(QString, fault);
        HandlerZda handler(nullptr);
        QSignalSpy updated(NmeaData::instance()->getZdaData(), &ZdaData::signalDateTimeUpdated);
        // Both messages must be registered before the feed; QTest also fails the row if one never
        // arrives.
        QTest::ignoreMessage(QtDebugMsg, fault.toLatin1().constData());
        QTest::ignoreMessage(QtDebugMsg, "ZDA  error in NmeaMessage::deserializeParamaters");
        QCOMPARE(SentenceIntake::feed(&handler, sentence), code);
        QCOMPARE(updated.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestZdaSentence)
#include "tst_zdasentence.moc"
