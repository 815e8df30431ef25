#include <QtTest>

#include "ZdaSending.h"

// With a received UTC in use and a local offset received, the unit's ZDA carries time, date and zone.
class TestZdaSendWithDate : public QObject
{
    Q_OBJECT
private slots:
    void timeDateAndZone()
    {
        setUtcCorrectionValid(true);
        setUtcToLocalOffsetSeconds(9000);
        QVERIFY(isLocalTimeOffsetReceived());
        QCOMPARE(ZdaSending::sentAfterReceiving(), QStringLiteral("$SDZDA,143005.0,11,12,2026,-2,30*4C\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestZdaSendWithDate)
#include "tst_zdasendwithdate.moc"
