#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "../core/PlatformRecorders.h"
#include "NamedChild.h"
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
    void floodOfFrequenciesTitledOnceAFrame();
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

// Received frequencies alternating within a frame: the first is titled at once, the rest once when the frame
// ends, with the frequency of that moment. A burst that ends where it began still ends on its title.
void TestTransducerFrequencySelector::floodOfFrequenciesTitledOnceAFrame()
{
    QPushButton receiver;
    TransducerFrequencySelector selector;
    QSignalSpy titles(&selector, &TransducerFrequencySelector::signalRightTitleLableText);
    selector.setPressReceiver(&receiver);
    selector.setTransducerChannel("1");
    QTimer* frame = NAMED_CHILD(QTimer, &selector, "transducerTitleFrameTimer");
    // Frames end only here, however slowly this build runs.
    frame->setInterval(3600000);
    const auto endFrame = [frame] {
        frame->stop();
        QMetaObject::invokeMethod(frame, "timeout");
    };
    const auto shown = [&titles] {
        QStringList texts;
        for (const QList<QVariant>& title : qAsConst(titles))
            texts << title.at(0).toString();
        return texts;
    };
    EnumPropertyInfo* frequency = channelEnum("SensorFrequency", 1);

    for (int i = 1; i <= 101; ++i)
        frequency->setCurrentValueToDisplay(i % 2 ? "200" : "50");
    QCOMPARE(shown(), (QStringList{"Fwd /50 kHz", "Fwd /200 kHz"}));
    endFrame();
    QCOMPARE(shown(), (QStringList{"Fwd /50 kHz", "Fwd /200 kHz", "Fwd /200 kHz"}));

    // Changed and back within the frame: its end shows the frequency as it is.
    frequency->setCurrentValueToDisplay("50");
    frequency->setCurrentValueToDisplay("200");
    QCOMPARE(titles.count(), 3);
    endFrame();
    QCOMPARE(shown().mid(3), (QStringList{"Fwd /200 kHz"}));
    endFrame();
    QCOMPARE(titles.count(), 4);

    // After a quiet frame the first change is titled at once; so is a new channel.
    frequency->setCurrentValueToDisplay("50");
    QCOMPARE(shown().mid(4), (QStringList{"Fwd /50 kHz"}));
    selector.setTransducerChannel("2");
    QCOMPARE(shown().mid(5), (QStringList{"Aft /50 kHz"}));
}

QTEST_MAIN(TestTransducerFrequencySelector)
#include "tst_transducerfrequencyselector.moc"
