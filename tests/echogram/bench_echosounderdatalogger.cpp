#include <QDir>
#include <QtTest>

#include "EchoTestData.h"
#include "KeptTemporaryDir.h"
#include "echogram/EchosounderDataLogger.h"

using namespace EchoTestData;

// Writing one record of a 500-sample ping into a raw ping file on a local disk: the size check, the
// record built from the information text, opening for appending, writing, closing.
class BenchEchosounderDataLogger : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { folder.keepIfFailed(); }
    void recordOfOnePing();

private:
    KeptTemporaryDir folder;
};

void BenchEchosounderDataLogger::initTestCase()
{
    QVERIFY(folder.isValid());
}

void BenchEchosounderDataLogger::recordOfOnePing()
{
    EchosounderDataLogger logger(folder.path(), 1800);
    logger.setDeviceInfo(true, folder.path());
    logger.startStopLogging(true);
    const QByteArray ping = samples(77);
    const QString text = record();
    int channel = 0;
    QBENCHMARK {
        logger.receivedDataForLogging(ping, text, channel);
        channel ^= 1;
    }
}

QTEST_GUILESS_MAIN(BenchEchosounderDataLogger)
#include "bench_echosounderdatalogger.moc"
