#include <QtTest>

#include "HubFixture.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"

using namespace EchoTestData;

// The one-channel product: every channel shares the buffers of channel index 0.
class TestHubOneChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void channelsShareIndexZero();
};

void TestHubOneChannel::initTestCase()
{
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX100", "SD", "161")));
    ESDataClass::instance();
}

void TestHubOneChannel::channelsShareIndexZero()
{
    HubFixture f;
    QCOMPARE(f.hub.getBuffer(1, "5 min"), f.hub.getBuffer(0, "5 min"));
    QVERIFY(!f.hub.getBuffer(2, "5 min"));
    for (int i = 0; i < 9; ++i) {
        HubFixture::now = 1000 * i;
        f.ping("Ech", 1, record(), 500, 5);
    }
    f.ping("Ech", 0, record(), 500, 6);
    QCOMPARE(f.events.filter("newData").size(), 10);
    QCOMPARE(f.events.at(0), QString("newData(1,15)"));
    QCOMPARE(f.events.last(), QString("newData(0,15)"));
    // The tenth ping of index 0 goes to history, with the index.
    QCOMPARE(f.events.filter("history"), QStringList({"history(" + record() + ",0)"}));
    QCOMPARE(f.hub.getBuffer(0, "10 min")->getHeadIndex(), 10);
    QCOMPARE(f.hub.getBuffer(0, "10 min")->getNewestColumn()[0], uchar(6));

    // Refresh columns go to the one index only.
    f.events.clear();
    for (int tick = 0; tick < 3; ++tick)
        QMetaObject::invokeMethod(&f.hub, "increaseTimeFromRefresh", Qt::DirectConnection);
    QCOMPARE(f.events.filter("newData"), QStringList({"newData(0,10)"}));
}

QTEST_GUILESS_MAIN(TestHubOneChannel)
#include "tst_hubonechannel.moc"
