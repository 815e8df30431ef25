/*
 * Gives one view two pings, one of them under another channel's index, and counts the columns
 * drawn. QtTest runs initTestCase first, so the system information and the counting renderer are
 * in place before the view is made.
 */
#include <QtTest>

#include "RuntimeViewFixture.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"

// On the one-channel product every ping feeds every view, whatever its channel.
class TestTransducerRuntimeWidgetOneChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pingOfOtherChannelDraws();
};

void TestTransducerRuntimeWidgetOneChannel::initTestCase()
{
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX100", "SD", "161")));
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
}

void TestTransducerRuntimeWidgetOneChannel::pingOfOtherChannelDraws()
{
    QWidget window;
    window.resize(600, 500);
    auto* view = new ViewProbe("A", 0, &window);
    view->setGeometry(0, 0, 600, 500);
    view->setChannel(0);
    window.show();
    view->processNewData(1, 10);
    view->processNewData(0, 10);
    // A view on channel 0 that dropped the ping of index 1 would end at 1.
    QCOMPARE(view->counter()->columns, 2);
}

QTEST_MAIN(TestTransducerRuntimeWidgetOneChannel)
#include "tst_transducerruntimewidgetonechannel.moc"
