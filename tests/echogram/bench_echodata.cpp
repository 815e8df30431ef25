/*
 * Measures with QBENCHMARK what storing a ping costs, in a lone buffer and through the hub. Ping
 * and text are built before each timed loop, and a check after it shows that the data arrived: the
 * newest depth for the buffer, a count of sigES_NewData for the hub.
 */
#include <QtTest>

#include "EchoTestData.h"
#include "KeptTemporaryDir.h"
#include "data/ESDataClass.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MultipleES_TransducersBuffer.h"

using namespace EchoTestData;

// Appending one ping to one echo buffer, and one echogram ping through the hub (nine appends).
class BenchEchoData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void addColumn();
    void hubEchogramPing();

private:
    KeptTemporaryDir workingFolder;
};

void BenchEchoData::initTestCase()
{
    QVERIFY(workingFolder.isValid());
    // Made current before the first ESDataClass::instance() call, so relative paths used from then
    // on resolve inside this folder.
    QDir::setCurrent(workingFolder.path());
    ESDataClass::instance();
}

void BenchEchoData::addColumn()
{
    EchosounderDataBuffer buffer(600, 500);
    const QByteArray ping = samples(77);
    const auto* data = reinterpret_cast<const unsigned char*>(ping.constData());
    const QString text = record();
    // Each pass hands over its own copy of the text, so no change made to it reaches the next
    // pass.
    QBENCHMARK {
        QString info = text;
        buffer.addColumn(data, info);
    }
    QCOMPARE(buffer.getNewestDepth(), 12.3f);
}

void BenchEchoData::hubEchogramPing()
{
    MultipleES_TransducersBuffer hub;
    const QByteArray ping = samples(77);
    const QString info = header("Ech") + record();
    int pings = 0;
    connect(&hub, &MultipleES_TransducersBuffer::sigES_NewData, this, [&pings] { ++pings; });
    QBENCHMARK {
        hub.addData(ping, info, 0);
    }
    QVERIFY(pings > 0);
}

QTEST_GUILESS_MAIN(BenchEchoData)
#include "bench_echodata.moc"
