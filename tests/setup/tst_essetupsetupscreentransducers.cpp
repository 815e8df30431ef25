/*
 * Builds one real main window for the whole run and drives it through button clicks and descriptor
 * values, then reads back widget states, displayed names and the records sent out. Window, screen
 * and descriptors are shared by the tests, so the defaults are restored and the dialog is hidden
 * before each data row. Channel values are set through the descriptors, and the tests check what
 * follows in the other channel, on the runtime pages and in the buttons. Where updates are held
 * back, a test first checks the state in between, then ends the wait itself with a flush or by
 * ending the frames, so it does not depend on real time.
 */
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "EchosounderSetupScreenFixture.h"
#include "NamedChild.h"
#include "data/CoalescedSetupWriter.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "setup/ESSetupSetupScreen.h"
#include "widgets/CustomDialog.h"

// The transducer page of the echosounder setup screen in the main window, on this build's identity ("HDX200"):
// the channel shown, the part-number rule, the single primary channel, the runtime pages and names that follow
// a channel's position, and the interference warning when the page is left.
class TestEchosounderSetupTransducers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void channelShown();
    void partDependentButtons_data();
    void partDependentButtons();
    void primaryChannel_data();
    void primaryChannel();
    void receivedPrimaryFloodSentPaced_data();
    void receivedPrimaryFloodSentPaced();
    void positionSwitchesRuntimePages_data();
    void positionSwitchesRuntimePages();
    void positionFloodShownOnceAFrame();
    void interferenceWarning_data();
    void interferenceWarning();
    void warningOncePerVisit();

private:
    void openScreen();
    void openTransducerPage() { FOUND(button("transducer_setup_btn"))->click(); }
    void leaveTransducerPage() { f->shortPressConfig(); }
    // Looks only below the setup screen, so a button elsewhere in the window needs the lookup
    // through f instead.
    QPushButton* button(const QString& name) { return namedChild<QPushButton>(screen, name); }
    QStackedWidget* channelPages() { return namedChild<QStackedWidget>(screen, "transducerStack"); }
    CustomDialog* dialog() { return f->window.getCustomDialog(); }

    QScopedPointer<MainWindow> f;
    // Not owned: it points into the window held by f and is valid only between initTestCase and
    // cleanupTestCase.
    ESSetupSetupScreen* screen = nullptr;
};

namespace {
// Compared with the label character for character, including the line break, the space after it
// and the blank at the end.
const QString warning = "Two transducers of the same frequency are positioned close to each other, might interfere.\n "
                        "If this is the case, activate the function 'Pinging Multiplexed' in ES setup -> Main Setup. ";
// These are property names, not button names; partDependentButtons builds
// "es_st_<property>_TransducerSetup<channel>_btn" from them.
const QStringList partDependent = {"SensorFrequencyHigh", "SensorFrequencyLow", "SwitchToLowFreqBelowRange",
                                   "MaxPowerPercentage", "MaxRange"};

QString showPage(const QString& letter)
{
    return localEnum("ShowPage", "RuntimeScreenSetup" + letter)->getCurrentValueToDisplay();
}

// Gives both flags as displayed, channel 1 first, so "Yes/No" means that channel 1 is primary.
QString primaries()
{
    return channelEnum("ApprovedPrimary", 1)->getCurrentValueToDisplay() + "/"
           + channelEnum("ApprovedPrimary", 2)->getCurrentValueToDisplay();
}
} // namespace

void TestEchosounderSetupTransducers::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    screen = FOUND(f->widget<ESSetupSetupScreen>("es_setup_setup"));
    openScreen();
}

// Qt Test runs this before each data row, not just once per test function. Hiding the dialog
// matters because a test that leaves the transducer page can end with the warning still open, and
// the next one checks that it is not visible.
void TestEchosounderSetupTransducers::init()
{
    restoreTransducerDefaults();
    dialog()->hide();
}

void TestEchosounderSetupTransducers::cleanupTestCase()
{
    f.reset();
}

void TestEchosounderSetupTransducers::openScreen()
{
    // The config button is pressed only when the base stack is away from index 0, so that the
    // setup button is clicked from the base page.
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    FOUND(f->button("es_es_setup_btn"))->click();
    QVERIFY(screen->isVisible());
}

// Checks both ways of choosing a channel: the navigation buttons, and the connectorSelected call,
// which must also move the checked state of the buttons.
void TestEchosounderSetupTransducers::channelShown()
{
    openTransducerPage();
    FOUND(button("transducer_2_navigation_btn"))->click();
    QCOMPARE(FOUND(channelPages())->currentWidget()->objectName(), QString("pageB"));
    FOUND(button("transducer_1_navigation_btn"))->click();
    QCOMPARE(FOUND(channelPages())->currentWidget()->objectName(), QString("pageA"));

    // Called by name through the meta-object, so the check also fails when the screen has no
    // invokable method with this name and a QString argument.
    QVERIFY(QMetaObject::invokeMethod(screen, "connectorSelected", Q_ARG(QString, "2")));
    QCOMPARE(FOUND(channelPages())->currentWidget()->objectName(), QString("pageB"));
    QVERIFY(FOUND(button("transducer_2_navigation_btn"))->isChecked());
    QVERIFY(!FOUND(button("transducer_1_navigation_btn"))->isChecked());
    // There is no page for connector "3": the page and the checked button must stay as "2" left
    // them.
    QVERIFY(QMetaObject::invokeMethod(screen, "connectorSelected", Q_ARG(QString, "3")));
    QCOMPARE(FOUND(channelPages())->currentWidget()->objectName(), QString("pageB"));
    QVERIFY(FOUND(button("transducer_2_navigation_btn"))->isChecked());
    leaveTransducerPage();
}

void TestEchosounderSetupTransducers::partDependentButtons_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("enabled");
    for (int channel : {1, 2}) {
        const QString c = QString::number(channel);
        QTest::newRow(qPrintable("Other, channel " + c)) << channel << "Other" << partDependent;
        QTest::newRow(qPrintable("Other_50, channel " + c))
            << channel << "Other_50" << QStringList{"MaxPowerPercentage", "MaxRange"};
        QTest::newRow(qPrintable("Other_200, channel " + c))
            << channel << "Other_200" << QStringList{"MaxPowerPercentage", "MaxRange"};
        QTest::newRow(qPrintable("TRB50200, channel " + c))
            << channel << "TRB50200" << QStringList{"SwitchToLowFreqBelowRange"};
        // An empty list means that all five buttons must be disabled for this part.
        QTest::newRow(qPrintable("TRA200, channel " + c)) << channel << "TRA200" << QStringList();
    }
}

// The buttons follow the part number of their own channel only, however often the descriptors are shown again.
void TestEchosounderSetupTransducers::partDependentButtons()
{
    QFETCH(int, channel);
    QFETCH(QString, part);
    QFETCH(QStringList, enabled);
    auto buttonOf = [this](const QString& property, int c) {
        return button("es_st_" + property + "_TransducerSetup" + QString::number(c) + "_btn");
    };
    // With the defaults, every one of these buttons is disabled on both channels, which makes the
    // later check on the untouched channel meaningful.
    for (int c : {1, 2}) {
        for (const QString& property : partDependent) {
            QVERIFY(!FOUND(buttonOf(property, c))->isEnabled());
            QCOMPARE(FOUND(buttonOf(property, c))->styleSheet(), disabledSheet);
        }
    }
    // From a part that enables all of them, so that the disabling is seen as well.
    channelEnum("PartNumber", channel)->setCurrentValueToDisplay("Other");
    channelEnum("PartNumber", channel)->setCurrentValueToDisplay(part);
    // The second round repeats the checks after the descriptor trees were refreshed, to show that
    // the refresh does not change the enabled state.
    for (int round = 0; round < 2; ++round) {
        for (const QString& property : partDependent) {
            const bool on = enabled.contains(property);
            QVERIFY2(FOUND(buttonOf(property, channel))->isEnabled() == on, qPrintable(property));
            QCOMPARE(FOUND(buttonOf(property, channel))->styleSheet(), on ? enabledSheet : disabledSheet);
            // 3 - channel is the other channel: 1 gives 2, and 2 gives 1.
            QVERIFY(!FOUND(buttonOf(property, 3 - channel))->isEnabled());
        }
        refreshDescriptorTrees();
    }
}

void TestEchosounderSetupTransducers::primaryChannel_data()
{
    QTest::addColumn<QString>("positionBefore");  // channel 2's position, "" to keep it
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("positionAfter");
    QTest::newRow("channel 2 becomes primary") << "" << 2 << "Yes" << "No/Yes" << "Aft";
    QTest::newRow("channel 1 gives it up") << "" << 1 << "No" << "No/Yes" << "Aft";
    // Becoming primary moves a disconnected channel to "Strb", whereas the rows above keep "Aft"
    // because that position is already a connected one.
    QTest::newRow("disconnected channel becomes primary") << "Not_Connected" << 2 << "Yes" << "No/Yes" << "Strb";
}

void TestEchosounderSetupTransducers::primaryChannel()
{
    QFETCH(QString, positionBefore);
    QFETCH(int, channel);
    QFETCH(QString, primary);
    QFETCH(QString, result);
    if (!positionBefore.isEmpty())
        channelEnum("Position", 2)->setCurrentValueToDisplay(positionBefore);
    QCOMPARE(channelEnum("Position", 2)->getCurrentValueToDisplay(), positionBefore.isEmpty() ? "Aft" : positionBefore);

    channelEnum("ApprovedPrimary", channel)->setCurrentValueToDisplay(primary);
    QCOMPARE(primaries(), result);
    QTEST(channelEnum("Position", 2)->getCurrentValueToDisplay(), "positionAfter");
    // The raw flag is 0 for primary and 1 for not primary, so a sum of 1 means exactly one
    // primary: 0 would be two, 2 would be none.
    QCOMPARE(channelSetup(1)->ApprovedPrimary() + channelSetup(2)->ApprovedPrimary(), 1);

    // Only the primary channel cannot be stepped to "Not_Connected".
    const int primaryChannel = result.startsWith("Yes") ? 1 : 2;
    // Both channels start at "Strb" and take one step with false. The other channel lands on
    // "Not_Connected", while the primary one skips it and lands on "Fwd". Each row here expects
    // "No/Yes", so channel 2 is the one that skips.
    for (int c : {1, 2}) {
        EnumPropertyInfo* position = channelEnum("Position", c);
        position->setCurrentValueToDisplay("Strb");
        position->setNextValue(false);
        QCOMPARE(position->getCurrentValueToDisplay(), c == primaryChannel ? "Fwd" : "Not_Connected");
    }
}

void TestEchosounderSetupTransducers::receivedPrimaryFloodSentPaced_data()
{
    QTest::addColumn<QList<int>>("received"); // channel 1's flags, 0 primary; it starts primary
    QTest::newRow("alternating") << QList<int>{1, 0, 1, 0, 1};
    QTest::newRow("changed and back") << QList<int>{1, 0};
    QTest::newRow("first change after quiet") << QList<int>{1};
    QTest::newRow("unchanged") << QList<int>{0, 0, 0};
}

// Channel 2's flag follows every flag received for channel 1 at once; the junction box is told it at once the
// first time, then once more when the writer's interval ends, with the last value.
void TestEchosounderSetupTransducers::receivedPrimaryFloodSentPaced()
{
    QFETCH(QList<int>, received);
    QCOMPARE(channelSetup(1)->ApprovedPrimary(), 0);
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
    // The order matters: what is still waiting goes out before sent is created, so it is not
    // counted. The interval of one hour then keeps the writer from sending by itself during the
    // loop, leaving the later flush as the end of the interval.
    writer->flush();
    writer->setIntervalMs(3600000);
    SentRecords sent;
    int changes = 0;
    int held = 0;
    for (int flag : received) {
        channelSetup(1)->setApprovedPrimary(flag);
        QCOMPARE(channelSetup(2)->ApprovedPrimary(), 1 - flag);
        QCOMPARE(primaries(), flag == 0 ? QString("Yes/No") : QString("No/Yes"));
        // Counts real changes only, starting from the 0 checked above: {1, 0, 1, 0, 1} gives 5,
        // {1, 0} gives 2 and {0, 0, 0} gives 0.
        changes += flag != held ? 1 : 0;
        held = flag;
    }
    QCOMPARE(sent.naming("ApprovedPrimary").size(), qMin(changes, 1));
    writer->flush();
    const QStringList records = sent.naming("ApprovedPrimary");
    // Restored before the comparisons below, because a failing one returns from the function and
    // would leave the long interval to the tests that follow.
    writer->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
    // Five changes give two records, one at once and one from the flush. A single change gives
    // one, as the flush then has nothing to add, and unchanged flags give none.
    QCOMPARE(records.size(), qMin(changes, 2));
    for (const QString& record : records)
        QVERIFY2(record.contains(",TransducerSetup2,ApprovedPrimary="), qPrintable(record));
    // The guard keeps last() off an empty list. Channel 2 gets the opposite of the last flag
    // received: after {1, 0} the last record ends with "=1", after {1, 0, 1, 0, 1} with "=0".
    if (changes > 0)
        QVERIFY2(records.last().endsWith("=" + QString::number(1 - received.last())), qPrintable(records.last()));
}

void TestEchosounderSetupTransducers::positionSwitchesRuntimePages_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("suffix");
    // Disconnecting gives no new suffix: the names keep "Aft", the position channel 2 had before.
    QTest::newRow("disconnected") << "Not_Connected" << "off" << "Aft";
    QTest::newRow("moved aft") << "Aft" << "ON" << "Aft";
    QTest::newRow("moved to port") << "Port" << "ON" << "Port";
}

void TestEchosounderSetupTransducers::positionSwitchesRuntimePages()
{
    QFETCH(QString, position);
    QFETCH(QString, shown);
    QFETCH(QString, suffix);
    // From the opposite state.
    const bool connected = position != "Not_Connected";
    if (connected) {
        channelEnum("Position", 2)->setCurrentValueToDisplay("Not_Connected");
        QCOMPARE(showPage("B"), QString("off"));
        QCOMPARE(showPage("C"), QString("off"));
    } else {
        QCOMPARE(showPage("B"), QString("ON"));
    }

    // The second change within a frame: shown when the frame ends.
    channelEnum("Position", 2)->setCurrentValueToDisplay(position);
    endPositionFrames();
    QCOMPARE(showPage("B"), shown);
    QCOMPARE(showPage("C"), shown);
    // Pages B and C follow channel 2; page A must stay on, since channel 1 was not touched.
    QCOMPARE(showPage("A"), QString("ON"));
    QCOMPARE(channelEnum("Position", 2)->getDisplayedName(), "Position " + suffix);
    QCOMPARE(channelEnum("PartNumber", 2)->getNameSuffix(), suffix);
    QCOMPARE(channelEnum("Position", 1)->getNameSuffix(), QString("Fwd"));
    // The range setting is left out of the renaming, so its suffix stays empty on both channels.
    for (int c : {1, 2}) {
        SetupPropertyInfo* range = ESDataInfoClass::instance()->getSetupPropertyInfo(
            "es", "Range", "TransducerSetup" + QString::number(c));
        QVERIFY(range);
        QCOMPARE(range->getNameSuffix(), QString());
    }
}

// Positions received faster than frames switch the runtime pages and rename the settings once a frame: the
// first at once, the last when the frame ends.
void TestEchosounderSetupTransducers::positionFloodShownOnceAFrame()
{
    // Ending the frames here gives the flood a settled start, so its first value counts as the
    // first of a new frame.
    channelEnum("Position", 2)->setCurrentValueToDisplay("Aft");
    endPositionFrames();
    QCOMPARE(showPage("B"), QString("ON"));
    int switches = 0;
    QString shown = showPage("B");
    // Even steps disconnect and odd ones connect to "Port". Step 0 is shown at once and turns page
    // B off; the other 101 are held back, and the last, step 101, is "Port".
    for (int i = 0; i < 102; ++i) {
        channelEnum("Position", 2)->setCurrentValueToDisplay(i % 2 == 0 ? "Not_Connected" : "Port");
        if (showPage("B") != shown) {
            shown = showPage("B");
            ++switches;
        }
    }
    // One switch for 102 values: page B still shows the first of them and the name is still "Aft",
    // although "Port" is already the current position.
    QCOMPARE(switches, 1);
    QCOMPARE(showPage("B"), QString("off"));
    QCOMPARE(channelEnum("PartNumber", 2)->getNameSuffix(), QString("Aft"));

    // The last position received, connected: page B on, the settings named after it.
    endPositionFrames();
    QCOMPARE(showPage("B"), QString("ON"));
    QCOMPARE(showPage("C"), QString("ON"));
    QCOMPARE(channelEnum("PartNumber", 2)->getNameSuffix(), QString("Port"));
}

void TestEchosounderSetupTransducers::interferenceWarning_data()
{
    QTest::addColumn<QString>("frequency2");
    QTest::addColumn<QString>("multiplexed");
    QTest::addColumn<bool>("warned");
    QTest::newRow("one frequency, one after the other") << "50" << "No" << true;
    QTest::newRow("one frequency, multiplexed") << "50" << "Yes" << false;
    QTest::newRow("two frequencies") << "200" << "No" << false;
}

void TestEchosounderSetupTransducers::interferenceWarning()
{
    QFETCH(QString, frequency2);
    QFETCH(QString, multiplexed);
    QFETCH(bool, warned);
    // Only channel 2's frequency is set; channel 1 keeps its default, which "50" matches and "200"
    // does not.
    channelEnum("SensorFrequency", 2)->setCurrentValueToDisplay(frequency2);
    setupEnum("PingingMultiplexed", "TestScreenSetup")->setCurrentValueToDisplay(multiplexed);
    openTransducerPage();
    QVERIFY(!dialog()->isVisible());
    // With another dialog open, finding none afterwards shows that leaving the page hid it, not
    // merely that no warning came up.
    if (!warned)
        dialog()->showDialog("Question of another screen", "q"); // hidden when the page is left
    leaveTransducerPage();
    QCOMPARE(dialog()->isVisible(), warned);
    if (!warned)
        return;
    QCOMPARE(NAMED_CHILD(QLabel, dialog(), "label")->text(), warning);
    // The warning has a single answer: the cancel button stays and is labelled "OK", while the
    // real OK button is hidden.
    QVERIFY(NAMED_CHILD(QPushButton, dialog(), "ok_btn")->isHidden());
    QPushButton* answer = NAMED_CHILD(QPushButton, dialog(), "cancel_btn");
    QVERIFY(answer->isVisible());
    QCOMPARE(answer->text(), QString("OK"));
    const QImage icon = NAMED_CHILD(QLabel, dialog(), "icon_label")->pixmap(Qt::ReturnByValue).toImage();
    // Images of different formats do not compare equal, so the resource is converted to the format
    // of the label's pixmap first.
    QCOMPARE(icon, QImage(":/Resources/information.png").convertToFormat(icon.format()));
}

// Once per visit, when the transducer page is left; other page changes say nothing.
void TestEchosounderSetupTransducers::warningOncePerVisit()
{
    // No values are set here: the restored defaults alone already lead to the warning.
    openTransducerPage();
    leaveTransducerPage();
    QVERIFY(dialog()->isVisible());
    QTest::mouseClick(NAMED_CHILD(QPushButton, dialog(), "cancel_btn"), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());

    // A visit to another setup page after the warning was answered must not bring it back.
    FOUND(button("main_setup_btn"))->click();
    f->shortPressConfig();
    QVERIFY(!dialog()->isVisible());

    // Answering the warning does not silence it for good: a second visit with the same settings
    // warns again.
    openTransducerPage();
    leaveTransducerPage();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, dialog(), "label")->text(), warning);
}

// Creates the QApplication before the test object, as widgets cannot exist without one.
QTEST_MAIN(TestEchosounderSetupTransducers)
#include "tst_essetupsetupscreentransducers.moc"
