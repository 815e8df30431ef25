#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "../core/PlatformRecorders.h"
#include "EchosounderSetupScreenFixture.h"
#include "setup/TransducerFrequencySelector.h"

// The frequency selector where no setting button is bound to the frequency settings: it gives titles and
// forwards nothing.
class TestTransducerFrequencySelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void channelWithoutReceiverGivesNoTitle();
    void unboundFrequencyKeepsTheTitleOnly();
};

void TestTransducerFrequencySelector::initTestCase()
{
    restoreTransducerDefaults();
    QVERIFY(!channelEnum("SensorFrequency", 1)->getButton());
}

void TestTransducerFrequencySelector::channelWithoutReceiverGivesNoTitle()
{
    TransducerFrequencySelector selector;
    QSignalSpy titles(&selector, &TransducerFrequencySelector::signalRightTitleLableText);
    selector.setTransducerChannel("1");
    QCOMPARE(selector.getTransducerChannel(), QString("1"));
    channelEnum("SensorFrequency", 1)->setCurrentValueToDisplay("200");
    QCOMPARE(titles.count(), 0);
    channelEnum("SensorFrequency", 1)->setCurrentValueToDisplay("50");
}

void TestTransducerFrequencySelector::unboundFrequencyKeepsTheTitleOnly()
{
    DebugLog log;
    QPushButton receiver;
    TransducerFrequencySelector selector;
    QSignalSpy titles(&selector, &TransducerFrequencySelector::signalRightTitleLableText);
    QSignalSpy frequencies(channelSetup(1), &EsTransducerSetup::SensorFrequencyChanged);
    selector.setPressReceiver(&receiver);
    selector.setTransducerChannel("1");
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(0).toString(), QString("Fwd /50 kHz"));

    QTest::mousePress(&receiver, Qt::LeftButton);
    QTest::mouseRelease(&receiver, Qt::LeftButton);
    QCOMPARE(frequencies.count(), 0);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(log.lines(), QStringList());

    channelEnum("SensorFrequency", 1)->setCurrentValueToDisplay("200");
    QCOMPARE(titles.count(), 2);
    QCOMPARE(titles.at(1).at(0).toString(), QString("Fwd /200 kHz"));
    channelEnum("SensorFrequency", 1)->setCurrentValueToDisplay("50");
}

QTEST_MAIN(TestTransducerFrequencySelector)
#include "tst_transducerfrequencyselector.moc"
