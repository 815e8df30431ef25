/*
 * Follows a press on the main window's transducer button to the setting button of the channel on
 * display, with one whole window serving all cases. Switching the stacked runtime page picks the
 * channel, the selector passes press and release on to that channel's button, and the changed
 * frequency comes back as the right-hand title.
 */
#include <QAbstractButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "EchosounderSetupScreenFixture.h"
#include "screens/RuntimeScreens.h"
#include "setup/TransducerFrequencySelector.h"

// The transducer button of the runtime pages acting as the frequency button of the channel on display: its
// presses reach the frequency setting button of the echosounder setup screen's transducer page.
class TestTransducerFrequencySelectorInWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void forwarding_data();
    void forwarding();
    void rebindingTheSameChannelForwardsOnce();

private:
    RuntimeScreens* runtime() { return f->window.getRuntimeScreens(); }
    QStackedWidget* pages() { return runtime()->getStackedEsRuntime(); }
    void pressTransducerButton();

    QScopedPointer<MainWindow> f;
};

namespace {
QAbstractButton* frequencyButton(int channel)
{
    return channelEnum("SensorFrequency", channel)->getButton();
}
} // namespace

void TestTransducerFrequencySelectorInWindow::initTestCase()
{
    f.reset(new MainWindow);
    f->show();
    f->window.initialize();
    restoreTransducerDefaults();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentWidget(), static_cast<QWidget*>(runtime()));
    // The tests set their spies on these two buttons, so a channel without one has to stop the run
    // here.
    for (int channel : {1, 2}) {
        QAbstractButton* bound = frequencyButton(channel);
        QVERIFY(bound);
        QCOMPARE(bound->objectName(), "es_st_SensorFrequency_TransducerSetup" + QString::number(channel) + "_btn");
        QVERIFY(FOUND(f->widget("es_setup_setup"))->isAncestorOf(bound));
    }
}

// Runs before each data row too: the page B row leaves channel 2 at 38 and channel 1 at 200, while
// both rows count on starting from 50.
void TestTransducerFrequencySelectorInWindow::init()
{
    setupEnum("AutoFunctions", "OptionsSetup")->setCurrentValueToDisplay("off");
    for (int channel : {1, 2})
        channelEnum("SensorFrequency", channel)->setCurrentValueToDisplay("50");
}

void TestTransducerFrequencySelectorInWindow::cleanupTestCase()
{
    f.reset();
}

void TestTransducerFrequencySelectorInWindow::pressTransducerButton()
{
    QPushButton* button = f->window.getTransducerButton();
    QVERIFY(button->isVisible());
    // Press and release are sent separately because the tests count how often each of them reaches
    // the setting button.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

void TestTransducerFrequencySelectorInWindow::forwarding_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("title");
    QTest::newRow("page B") << 1 << 2 << "Aft /38 kHz";
    QTest::newRow("page A after page B") << 0 << 1 << "Fwd /38 kHz";
}

// A press and release step the shown channel's frequency from 50 to 38 kHz; the other channel is left alone
// and its changes give no title.
void TestTransducerFrequencySelectorInWindow::forwarding()
{
    QFETCH(int, page);
    QFETCH(int, channel);
    // Turns 1 into 2 and 2 into 1.
    const int other = 3 - channel;
    // QStackedWidget signals only a real change of page, so the other page comes first: for page 1
    // the index goes to 0, then 1, whatever it was before.
    pages()->setCurrentIndex(1 - page);
    pages()->setCurrentIndex(page);
    QSignalSpy pressed(frequencyButton(channel), &QAbstractButton::pressed);
    QSignalSpy released(frequencyButton(channel), &QAbstractButton::released);
    QSignalSpy otherPressed(frequencyButton(other), &QAbstractButton::pressed);

    pressTransducerButton();
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QCOMPARE(otherPressed.count(), 0);
    QCOMPARE(channelEnum("SensorFrequency", channel)->getCurrentValueToDisplay(), QString("38"));
    QCOMPARE(channelEnum("SensorFrequency", other)->getCurrentValueToDisplay(), QString("50"));
    QTEST(f->text("title_label_right"), "title");

    // Created after the press, so the title for the step to 38 is not counted.
    QSignalSpy titles(runtime(), &RuntimeScreens::signalRightTitleLabelText);
    channelEnum("SensorFrequency", other)->setCurrentValueToDisplay("200");
    QCOMPARE(titles.count(), 0);
}

void TestTransducerFrequencySelectorInWindow::rebindingTheSameChannelForwardsOnce()
{
    pages()->setCurrentIndex(0);
    auto* selector = runtime()->findChild<TransducerFrequencySelector*>();
    QVERIFY(selector);
    // If the second call added to the first call's connections instead of replacing them, one
    // press would arrive twice: the count would be 2 and the frequency would step past 38.
    selector->setTransducerChannel("1");
    selector->setTransducerChannel("1");
    QSignalSpy pressed(frequencyButton(1), &QAbstractButton::pressed);
    pressTransducerButton();
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(channelEnum("SensorFrequency", 1)->getCurrentValueToDisplay(), QString("38"));
}

QTEST_MAIN(TestTransducerFrequencySelectorInWindow)
#include "tst_transducerfrequencyselectorinwindow.moc"
