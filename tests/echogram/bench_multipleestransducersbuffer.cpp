#include <QtTest>

#include <QWidget>

#include <cstdlib>
#include <ctime>

#include "EchoTestData.h"
#include "KeptTemporaryDir.h"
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
// channel 2 alone, both), all hidden, in the computer's own time zone.
class BenchMultipleES_TransducersBuffer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { workingFolder.keepIfFailed(); }
    void cleanupTestCase() { setSystemUtcClock(nullptr); }
    void pingWithHiddenViews();

private:
    KeptTemporaryDir workingFolder;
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

void BenchMultipleES_TransducersBuffer::pingWithHiddenViews()
{
    QWidget page;
    page.resize(800, 480);
    QList<SingleES_TransducerRuntimeWidget*> views;
    for (const auto& [name, channel] : {std::pair<const char*, int>{"A", 0}, {"B", 1}, {"C", 0}, {"C", 1}}) {
        auto* view = new SingleES_TransducerRuntimeWidget(name, channel, &page);
        view->setGeometry(0, 0, 628, 447);
        view->setChannel(channel);
        views << view;
    }
    MultipleES_TransducersBuffer* hub = ESDataClass::instance()->getTransducersBuffer();
    const QByteArray ping = samples(77);
    const QString info = header("Ech") + record();
    QBENCHMARK {
        hub->addData(ping, info, 0);
    }
    QVERIFY(!views.first()->isVisible());
}

QTEST_MAIN(BenchMultipleES_TransducersBuffer)
#include "bench_multipleestransducersbuffer.moc"
