#include <QtTest>

#include "ZdaSending.h"

// While the clock does not use a received UTC, the unit's ZDA carries no time.
class TestZdaSendWithoutCorrection : public QObject
{
    Q_OBJECT
private slots:
    void freshSentence()
    {
        QVERIFY(!isUtcCorrectionUsed());
        QCOMPARE(ZdaSending::sentAfterReceiving(), QStringLiteral("$SDZDA,,,,,,*48\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestZdaSendWithoutCorrection)
#include "tst_zdasendwithoutcorrection.moc"
