#include <QtTest>

#include "ZdaSending.h"

// With a received UTC in use but no local offset received, the unit's ZDA carries time and zone, no date.
class TestZdaSendWithoutDate : public QObject
{
    Q_OBJECT
private slots:
    void timeAndZone()
    {
        setUtcCorrectionValid(true);
        QVERIFY(!isLocalTimeOffsetReceived());
        QCOMPARE(ZdaSending::sentAfterReceiving(), QStringLiteral("$SDZDA,143005.0,,,,-2,30*49\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestZdaSendWithoutDate)
#include "tst_zdasendwithoutdate.moc"
