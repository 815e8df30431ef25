#include <QtTest>

#include <QWidget>

#include <cstdlib>
#include <ctime>

#include "../comms/CommsFixtures.h"
#include "EchoTestData.h"
#include "KeptTemporaryDir.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"

using namespace EchoTestData;

namespace {

// The computer's UTC, 100 ms later at each reading: pings come ten a second.
QDateTime pingClock()
{
    static QDateTime now = QDateTime::currentDateTimeUtc();
    now = now.addMSecs(100);
    return now;
}

} // namespace

// One echogram ping of channel 1 through the unit's hub while the runtime page shows something else: its
// appends to the range buffers, and what it costs the four echogram views of the pages (channel 1 alone,
// channel 2 alone, both), all hidden, in the computer's own time zone. Then the same from the ping's datagram
// on, as a watch sends it (one datagram of 500 samples, the channels in turn), through the image buffer.
class BenchMultipleES_TransducersBuffer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void cleanupTestCase() { setSystemUtcClock(nullptr); }
    void pingWithHiddenViews();
    void pingDatagramWithHiddenViews();

private:
    // The four views of the pages, hidden.
    void makeViews(QWidget& page);

    KeptTemporaryDir workingFolder;
    QList<SingleES_TransducerRuntimeWidget*> views;
};

void BenchMultipleES_TransducersBuffer::initTestCase()
{
    QVERIFY(workingFolder.isValid());
    QDir::setCurrent(workingFolder.path());
    qunsetenv("TZ");
    tzset();
    setSystemUtcClock(&pingClock);
    ESDataClass::instance();
}

void BenchMultipleES_TransducersBuffer::makeViews(QWidget& page)
{
    page.resize(800, 480);
    views.clear();
    for (const auto& [name, channel] : {std::pair<const char*, int>{"A", 0}, {"B", 1}, {"C", 0}, {"C", 1}}) {
        auto* view = new SingleES_TransducerRuntimeWidget(name, channel, &page);
        view->setGeometry(0, 0, 628, 447);
        view->setChannel(channel);
        views << view;
    }
}

void BenchMultipleES_TransducersBuffer::pingWithHiddenViews()
{
    QWidget page;
    makeViews(page);
    MultipleES_TransducersBuffer* hub = ESDataClass::instance()->getTransducersBuffer();
    const QByteArray ping = samples(77);
    const QString info = header("Ech") + record();
    QBENCHMARK {
        hub->addData(ping, info, 0);
    }
    QVERIFY(!views.first()->isVisible());
}

void BenchMultipleES_TransducersBuffer::pingDatagramWithHiddenViews()
{
    QWidget page;
    makeViews(page);
    ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
    // Ticking once a second, as the unit's image buffer does: a tick every 20 pings.
    BinaryInputBuffer intake(1000, nullptr);
    MultipleES_TransducersBuffer* hub = ESDataClass::instance()->getTransducersBuffer();
    connect(&intake, &BinaryInputBuffer::useBinaryMessage, hub, &MultipleES_TransducersBuffer::addData);
    int pings = 0;
    const QObject counter;
    connect(hub, &MultipleES_TransducersBuffer::sigES_NewData, &counter, [&pings] { ++pings; });
    QList<QByteArray> datagrams;
    for (quint8 channel : {1, 2}) {
        BinaryFields fields;
        fields.channel = channel;
        const QByteArray info = "HDX200_C" + QByteArray::number(channel) + "Ech_" + record().toLatin1();
        datagrams << imageDatagrams(samples(77), info, fields);
    }
    QCOMPARE(datagrams.size(), 2);
    quint32 blockId = 0;
    QBENCHMARK {
        // Each ping comes in bytes of its own, as the socket gives them, with a block id of its own.
        QByteArray datagram = datagrams.at(int(blockId % 2));
        const quint32 id = qToBigEndian(++blockId);
        datagram.replace(24, 4, reinterpret_cast<const char*>(&id), 4);
        intake.processDatagram(datagram);
        if (blockId % 20 == 0)
            QMetaObject::invokeMethod(&intake, "imageTimeout");
    }
    QCOMPARE(pings, int(blockId));
    QVERIFY(!views.first()->isVisible());
}

QTEST_MAIN(BenchMultipleES_TransducersBuffer)
#include "bench_multipleestransducersbuffer.moc"
