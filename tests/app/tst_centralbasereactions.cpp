/*
 * Runs one central object through its reactions to settings, signals and alerts, and checks what
 * comes out at the buzzer line, the data model, the transfer texts and the saved settings files.
 * The object is built once in initTestCase and shared by the tests, so state such as the button
 * beep or a raised alert carries over unless a test puts it back. A test sets a starting state,
 * attaches its signal spies, triggers a reaction by a setter, a direct call or an emitted signal,
 * and compares the result. Time comes from a fixed clock, and timers are fired by hand where
 * waiting would be slow.
 */
#include <QtTest>

#include <climits>

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "CentralTestSystem.h"
#include "EventualWait.h"
#include "NamedChild.h"
#include "alerts/AlarmWidget.h"
#include "core/ApplicationClock.h"
#include "core/BeepGenerator.h"
#include "widgets/NetworkSelectWidget.h"
#include "data/AlertEnumerations.h"
#include "data/DU_R210_Setup.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ES_Alerts.h"
#include "data/RemoteDimmingSetup.h"
#include "data/SerializableAlertInfo.h"
#include "data/SerializationController.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"

namespace {
ESDataClass* root()
{
    return ESDataClass::instance();
}

ESAlertSetup* alertSetup()
{
    return root()->getSetup()->getAlertSetup();
}

ES_Alerts* alerts()
{
    return root()->alerts;
}

RemoteDimmingSetup* dimming()
{
    return root()->getLocalSetup()->getDimmingSetup();
}

ESOtherLocalSettings* otherLocal()
{
    return root()->getLocalSetup()->getOtherLocalSettings();
}

// The transfer texts put out while the spy lives.
QStringList transferTexts(const QSignalSpy& spy)
{
    // The text is taken from the first argument of each recorded call, so the spy must watch a
    // signal that has at least one argument, as parseData does.
    QStringList texts;
    for (const QVariantList& call : spy)
        texts << call.first().toString();
    return texts;
}

// Gives an empty string when the file cannot be opened, so a missing settings file shows up as a
// failed text comparison in the calling test.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Stands in for the system clock at 14:00:00 UTC. The clock tests derive their expected
// corrections from it: a received 15:00:00 gives 3600 seconds.
QDateTime fixedSystemUtc()
{
    return QDateTime(QDate(2026, 12, 11), QTime(14, 0, 0), Qt::UTC);
}
} // namespace

// The central object's reactions while the system runs, on the "WINDOWS" platform.
class TestCentralBaseReactions : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and deleted in cleanupTestCase; the tests in between work on this
    // same object.
    CentralTestSystem* central = nullptr;
    // A copy of what the spy recorded during wiring, because the spy itself is local to
    // initTestCase and the comparison happens later in sounderTest.
    QList<QVariantList> sounderTestResets;
    // Holds -1 until the wiring has run, which neither setting value used here, 0 or 1, can be
    // mistaken for.
    int sounderTestAfterWiring = -1;
    // Kept apart because init() empties the live call list before the first test gets to look at
    // it.
    QStringList gpioCallsDuringWiring;

    BeepGenerator* beep() const { return central->getBeepGenerator(); }
    // Looks the label up by its object name at each call, so it needs no stored pointer;
    // versionCheck verifies that it is found before using it.
    QLabel* warning() const { return namedChild<QLabel>(central->getBaseScreen(), "warning_message_label"); }

private slots:
    void initTestCase()
    {
        central = new CentralTestSystem;
        // Set to 1 before the wiring so that the wiring's reset to 0 is a real change that the spy
        // can record.
        displaySetup()->setSounderTest(1);
        QSignalSpy resets(displaySetup(), &DU_R210_Setup::SounderTestChanged);
        central->constructCentralBaseClass("lo");
        // Only the list part of the spy is copied; the copy stays valid after the spy is destroyed
        // at the end of this function.
        sounderTestResets = resets;
        sounderTestAfterWiring = displaySetup()->getSounderTest();
        // These three records must be taken between construction and finishWiring(), so that they
        // describe the wiring alone.
        gpioCallsDuringWiring = central->gpio.calls;
        central->finishWiring();
        setSystemUtcClock(&fixedSystemUtc);
    }
    void cleanupTestCase()
    {
        // The replacement clock is taken out first, so nothing that runs during the teardown still
        // reads the fixed time.
        setSystemUtcClock(nullptr);
        // The pointer must be fetched while the central object still exists, since the getter goes
        // through it; the widget is then deleted separately after it.
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        delete central;
        delete chooser;
    }
    // Runs before every data row, not just once per test, so the exact comparisons of the recorded
    // calls and events start from empty lists.
    void init()
    {
        central->gpio.calls.clear();
        central->events.clear();
    }
    void cleanup()
    {
        // The generator is checked for null because this also runs after a test that failed on a
        // missing generator.
        if (beep())
            beep()->stopBeepFuction();
        // The value 0 means that the sounder is on; the tests rely on this as their starting
        // state.
        displaySetup()->setAlarmSounder(0);
    }

    // Patterns alternate sound and pause in milliseconds, and the last pause fills up the period.
    // Three beeps take 5 x 400 + 8000 = 10000 and two take 3 x 400 + 8800 = 10000. With sound
    // only, the period is the escalation time: index 0 gives 1200 + 58800 = 60000, one minute, and
    // index 4 gives 1200 + 298800 = 300000, five minutes.
    void buzzerPattern_data()
    {
        QTest::addColumn<int>("alarmSounder");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("threeBeeps");
        QTest::addColumn<bool>("twoBeeps");
        QTest::addColumn<int>("escalation");
        QTest::addColumn<QList<int>>("pattern");
        QTest::addColumn<bool>("running");
        // The same marker pattern that the test loads beforehand; finding it afterwards shows that
        // a switched-off sounder leaves the pattern alone.
        const QList<int> untouched = {1, 2};
        QTest::newRow("sounder off, three beeps") << 1 << true << true << false << 0 << untouched << false;
        QTest::newRow("sounder off, sound only") << 1 << true << false << false << 4 << untouched << false;
        QTest::newRow("three beeps") << 0 << true << true << false << 0 << QList<int>({400, 400, 400, 400, 400, 8000}) << true;
        QTest::newRow("two beeps") << 0 << true << false << true << 0 << QList<int>({400, 400, 400, 8800}) << true;
        // Both flags are set here, and the expected pattern is the one for three beeps.
        QTest::newRow("three beeps win over two") << 0 << true << true << true << 0 << QList<int>({400, 400, 400, 400, 400, 8000}) << true;
        QTest::newRow("sound only, escalation 1 min") << 0 << true << false << false << 0 << QList<int>({400, 400, 400, 58800}) << true;
        QTest::newRow("sound only, escalation 5 min") << 0 << true << false << false << 4 << QList<int>({400, 400, 400, 298800}) << true;
        // A received index outside the five escalation times: the nearest of them.
        QTest::newRow("escalation one past 5 min") << 0 << true << false << false << 5 << QList<int>({400, 400, 400, 298800}) << true;
        QTest::newRow("escalation at the largest int") << 0 << true << false << false << INT_MAX << QList<int>({400, 400, 400, 298800}) << true;
        // Indexes below the range fall to the first entry, so -1 gives the one minute period of
        // index 0.
        QTest::newRow("escalation -1") << 0 << true << false << false << -1 << QList<int>({400, 400, 400, 58800}) << true;
        QTest::newRow("escalation at the lowest int") << 0 << true << false << false << INT_MIN << QList<int>({400, 400, 400, 58800}) << true;
        // Without sound the pattern is still worked out, here 1200 + 178800 = 180000 for index 2,
        // three minutes, but the generator is stopped.
        QTest::newRow("no sound") << 0 << false << false << false << 2 << QList<int>({400, 400, 400, 178800}) << false;
        QTest::newRow("no sound, two beeps asked") << 0 << false << false << true << 0 << QList<int>({400, 400, 400, 8800}) << false;
    }
    void buzzerPattern()
    {
        QFETCH(int, alarmSounder);
        QFETCH(bool, sound);
        QFETCH(bool, threeBeeps);
        QFETCH(bool, twoBeeps);
        QFETCH(int, escalation);
        QFETCH(QList<int>, pattern);
        QFETCH(bool, running);
        QVERIFY(beep());
        // The marker pattern and the running generator give both outcomes something to change: a
        // new pattern replaces {1, 2}, and an expected stop has to really stop it.
        beep()->setPattern({1, 2});
        beep()->startBeepFuction(true);
        central->alarmSound = sound;
        central->alarmThreeBeeps = threeBeeps;
        central->alarmTwoBeeps = twoBeeps;
        alertSetup()->setEscalationTime(escalation);
        displaySetup()->setAlarmSounder(alarmSounder);

        // The inputs above must be in place before this call, which chooses the pattern and the
        // running state from them.
        central->setAlarmBuzzerRequiredState();
        QCOMPARE(beep()->getPattern(), pattern);
        QCOMPARE(beep()->isRunning(), running);
    }

    // The generator's output drives the buzzer line.
    void buzzerOutput()
    {
        // The signal is emitted by hand, so the check depends neither on a pattern nor on its
        // timing.
        emit beep()->beepStateChanged(true);
        emit beep()->beepStateChanged(false);
        QCOMPARE(central->gpio.calls, QStringList({"buzzerOn", "buzzerOff"}));
    }

    // Switching the sounder back on, and every alert update, re-evaluate the buzzer at once.
    void buzzerReevaluated()
    {
        central->alarmSound = true;
        central->alarmTwoBeeps = true;
        central->alarmThreeBeeps = false;
        // Nothing here calls setAlarmBuzzerRequiredState(); the change of the setting alone has to
        // stop the generator, and the change back to 0 has to start it.
        displaySetup()->setAlarmSounder(1);
        QVERIFY(!beep()->isRunning());
        displaySetup()->setAlarmSounder(0);
        QVERIFY(beep()->isRunning());
        QCOMPARE(beep()->getPattern(), QList<int>({400, 400, 400, 8800}));

        // The flag alone triggers nothing. The alert update that follows makes the reaction read
        // it, and the comparison comes without running the event loop, so the reaction must happen
        // within the emit.
        central->alarmThreeBeeps = true;
        emit alerts()->dataReceivedFromCommunication();
        QCOMPARE(beep()->getPattern(), QList<int>({400, 400, 400, 400, 400, 8000}));
    }

    // The setting counts the other way round than its name suggests: 0 lets the touch beep through
    // and 1 silences it.
    void touchBeep_data()
    {
        QTest::addColumn<int>("buttonBeep");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("button beep on") << 0 << QStringList{"touchBeep"};
        QTest::newRow("button beep off") << 1 << QStringList();
    }
    void touchBeep()
    {
        QFETCH(int, buttonBeep);
        QFETCH(QStringList, calls);
        displaySetup()->setButtonBeep(buttonBeep);
        central->buzzerTouchBeep();
        QCOMPARE(central->gpio.calls, calls);
        // cleanup() does not put the button beep back, so it is done here for the tests that
        // follow.
        displaySetup()->setButtonBeep(0);
    }

    // The wiring resets the sounder test before it listens to it; afterwards the setting drives the buzzer.
    void sounderTest()
    {
        // This and the next three comparisons look at what initTestCase recorded, not at the
        // present state.
        QCOMPARE(sounderTestAfterWiring, 0);
        QVERIFY(!sounderTestResets.isEmpty());
        QCOMPARE(sounderTestResets.last().first().toInt(), 0);
        // The setting went from 1 to 0 during the wiring, yet no call reached the buzzer line; a
        // listener connected before the reset would have left a "buzzerOff" here.
        QCOMPARE(gpioCallsDuringWiring, QStringList());
        displaySetup()->setSounderTest(1);
        displaySetup()->setSounderTest(0);
        // Ending the sounder test is expected as a plain "buzzerOff", the same call that the
        // generator's output uses.
        QCOMPARE(central->gpio.calls, QStringList({"sounderTestOn", "buzzerOff"}));
    }

    void versionCheck()
    {
        displaySetup()->setSoftwareVersion("PX-R320_1.2.3.0");
        QVERIFY(warning());
        kx70Setup()->setSoftwareVersion("PX-R340_1.2.4.0");
        QVERIFY(!warning()->isHidden());
        QCOMPARE(warning()->text(), QString("Incompatible software versions! \nCU: 1.2.3  &  JB: 1.2.4 \nPlease change CU "
                                            "to 1.2.4 \nor JB to 1.2.3"));
        kx70Setup()->setSoftwareVersion("PX-R340_1.2.3.9");
        QVERIFY(warning()->isHidden());
    }

    // The four numbers are the identifiers for sensor comms, sensor muted, display comms and power
    // failure, in that order. Changing the type moves them by 10000: for ALR 10459 becomes 459,
    // for ALF 459 becomes 10459. Exactly 10000 stays put in both directions, and so does a number
    // already on the right side.
    void alertTypeChange_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("ALR lowers those above 10000") << "CAT_A_ALR" << QList<int>({10001, 10000, 10459, 5})
                                                      << QList<int>({1, 10000, 459, 5})
                                                      << QStringList({"AlertSensorCommsID", "AlertDisplayCommsID"});
        QTest::newRow("ALF raises those below 10000") << "CAT_B_ALF" << QList<int>({9999, 10000, 459, 10005})
                                                      << QList<int>({19999, 10000, 10459, 10005})
                                                      << QStringList({"AlertSensorCommsID", "AlertDisplayCommsID"});
        // With no identifier to move no change signal is expected, but the test still asks for the
        // four transfers.
        QTest::newRow("nothing to move") << "CAT_B_ALR" << QList<int>({1, 10000, 2, 3}) << QList<int>({1, 10000, 2, 3})
                                         << QStringList();
    }
    // The hook first, then each change with its signal, then the four transfers in order.
    void alertTypeChange()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QStringList, changed);
        ESAlertSetup* setup = alertSetup();
        setup->setAlertSensorCommsID(before.at(0));
        setup->setAlertSensorMutedID(before.at(1));
        setup->setAlertDisplayCommsID(before.at(2));
        setup->setAlertPowerFailureID(before.at(3));
        // A reference to the list in which the central object's hook is recorded as well, so hook,
        // signals and transfers end up in one common order.
        QStringList& events = central->events;
        QList<QMetaObject::Connection> recorders = {
            connect(setup, &ESAlertSetup::AlertSensorCommsIDChanged, [&] { events << "AlertSensorCommsID"; }),
            connect(setup, &ESAlertSetup::AlertSensorMutedIDChanged, [&] { events << "AlertSensorMutedID"; }),
            connect(setup, &ESAlertSetup::AlertDisplayCommsIDChanged, [&] { events << "AlertDisplayCommsID"; }),
            connect(setup, &ESAlertSetup::AlertPowerFailureIDChanged, [&] { events << "AlertPowerFailureID"; }),
            connect(root(), &AbstractDataClass::parseData, [&](const QString& text) { events << "sent " + text; }),
        };
        // Removes what setting the starting identifiers may have left, so that the first entry
        // belongs to the call under test.
        events.clear();

        central->alertTypeChanged(type);
        // Done before any comparison, because a failing one leaves the function at once and the
        // connections would go on writing into the shared list in later tests.
        for (const auto& recorder : recorders)
            disconnect(recorder);

        QCOMPARE(QList<int>({setup->AlertSensorCommsID(), setup->AlertSensorMutedID(), setup->AlertDisplayCommsID(),
                             setup->AlertPowerFailureID()}),
                 after);
        // takeFirst() needs a non-empty list. It also removes the hook entry, which leaves the
        // change signals at the front and the transfers behind them.
        QVERIFY(!events.isEmpty());
        QCOMPARE(events.takeFirst(), "alertIdForType " + type);
        QCOMPARE(events.mid(0, changed.size()), changed);
        const QStringList sent = events.mid(changed.size());
        const QStringList names = {"AlertSensorCommsID", "AlertSensorMutedID", "AlertDisplayCommsID", "AlertPowerFailureID"};
        // Checked before the loop, which reads the entries by index and would run past the end of
        // a shorter list.
        QCOMPARE(sent.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY2(sent.at(i).startsWith("sent "), qPrintable(sent.at(i)));
            // The value is looked for in each transfer, including those of identifiers that did
            // not move: in the first row the second text must contain "AlertSensorMutedID=10000".
            QVERIFY2(sent.at(i).contains(names.at(i) + "=" + QString::number(after.at(i))), qPrintable(sent.at(i)));
        }
    }

    // The starting type differs from the new one in both rows, 0 to 3 and 3 to 0, so that the
    // setting really changes.
    void alertTypeSetting_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("received");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("chosen on the setup screen") << 0 << false << "CAT_B_ALF" << QList<int>({1, 10000, 459, 10005})
                                                    << QList<int>({10001, 10000, 10459, 10005});
        QTest::newRow("received from the junction box") << 3 << true << "CAT_A_ALR"
                                                        << QList<int>({10001, 10000, 10459, 5})
                                                        << QList<int>({1, 10000, 459, 5});
    }
    // A new alert type, chosen on the setup screen or received, moves the identifiers once; the type reaches the
    // reaction as its descriptor shows it.
    void alertTypeSetting()
    {
        QFETCH(int, start);
        QFETCH(bool, received);
        QFETCH(QString, type);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        ESAlertSetup* setup = alertSetup();
        EnumPropertyInfo* descriptor =
            ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo("AlertType", "AlertSetup");
        QVERIFY(descriptor);
        // The type goes first because changing it moves the identifiers; written the other way
        // round, the starting identifiers could be shifted before the test begins.
        setup->setAlertType(start);
        setup->setAlertSensorCommsID(before.at(0));
        setup->setAlertSensorMutedID(before.at(1));
        setup->setAlertDisplayCommsID(before.at(2));
        setup->setAlertPowerFailureID(before.at(3));
        // Drops the hook entry that setting the starting type may have caused; the spy is created
        // after the preparation for the same reason.
        central->events.clear();
        QSignalSpy sent(root(), &AbstractDataClass::parseData);

        // The position in this list is the stored value of the setting, so "CAT_B_ALF" becomes 3.
        const int index = QStringList({"CAT_A_ALR", "CAT_A_ALF", "CAT_B_ALR", "CAT_B_ALF"}).indexOf(type);
        // A received value arrives through the setter, a value chosen on the screen through the
        // descriptor as text; both have to end in the same reaction.
        if (received)
            setup->setAlertType(index);
        else
            descriptor->setCurrentValue(type);

        QCOMPARE(setup->AlertType(), index);
        // The descriptor shows the type with spaces, so "CAT_B_ALF" reaches the hook as "CAT B
        // ALF". A single entry proves that the reaction ran once.
        QCOMPARE(central->events, QStringList{"alertIdForType " + QString(type).replace('_', ' ')});
        QCOMPARE(QList<int>({setup->AlertSensorCommsID(), setup->AlertSensorMutedID(), setup->AlertDisplayCommsID(),
                             setup->AlertPowerFailureID()}),
                 after);
        // Transfers without an identifier, such as one for the type itself, are passed over. A
        // second run of the reaction would list the names twice and fail the comparison.
        QStringList identifiersSent;
        for (const QString& text : transferTexts(sent)) {
            for (const char* name : {"AlertSensorCommsID", "AlertSensorMutedID", "AlertDisplayCommsID", "AlertPowerFailureID"}) {
                if (text.contains(QString(name) + "="))
                    identifiersSent << name;
            }
        }
        QCOMPARE(identifiersSent, QStringList({"AlertSensorCommsID", "AlertSensorMutedID", "AlertDisplayCommsID",
                                               "AlertPowerFailureID"}));
    }

    // The colour of the bound button tells the outcome: black for the private address, orange for
    // the public one.
    void ipCheck_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("style");
        QTest::newRow("private range") << "192.168.1.20" << "color: black;";
        QTest::newRow("public address") << "8.8.8.8" << "color: rgb(255, 128, 0);";
    }
    void ipCheck()
    {
        QFETCH(QString, address);
        QFETCH(QString, style);
        ValuePropertyInfo* ip = ESDataInfoClass::instance()->getSetupDataInfo()->getValuePropertyInfo("IP", "KX70Setup");
        QVERIFY(ip);
        // The button a setup page would bind to the descriptor.
        QPushButton button;
        ip->setButton(&button);
        ip->setValue(address);
        QCOMPARE(button.styleSheet(), style);
        // The button is a local object while the descriptor lives on, so the binding has to end
        // before the button is destroyed.
        ip->setButton(nullptr);
    }

    void restores_data()
    {
        QTest::addColumn<bool>("exceptIO");
        QTest::newRow("all setups") << false;
        QTest::newRow("all setups except IO") << true;
    }
    // A restore on this unit restores the local settings (the full one from the event loop), and 5000 ms
    // later the order is reset to 0 without being sent.
    void restores()
    {
        QFETCH(bool, exceptIO);
        QTimer* reset = central->getRestoreResetTimer();
        QCOMPARE(reset->objectName(), QString("setupRestoreResetTimer"));
        // Serves as a probe: the button beep is moved away from 0, and its return to 0 shows that
        // the local settings were restored.
        displaySetup()->setButtonBeep(1);
        if (exceptIO)
            kx70Setup()->setRestoreAllSetupsExceptIO(1);
        else
            kx70Setup()->setRestoreAllSetups(1);
        // The restore except IO has already happened inside the setter, whereas the full one still
        // shows 1 until the event loop has run.
        QCOMPARE(displaySetup()->getButtonBeep(), exceptIO ? 0 : 1);
        QCoreApplication::processEvents();
        QCOMPARE(displaySetup()->getButtonBeep(), 0);
        QVERIFY(reset->isActive());
        QCOMPARE(reset->interval(), 5000);
        QVERIFY(reset->isSingleShot());

        // The spies start after the order was given, so they count only what the reset does.
        QSignalSpy allChanged(kx70Setup(), &ESKX70Setup::RestoreAllSetupsChanged);
        QSignalSpy exceptIoChanged(kx70Setup(), &ESKX70Setup::RestoreAllSetupsExceptIOChanged);
        QSignalSpy transfers(root(), &AbstractDataClass::parseData);
        // The timer is stopped and its timeout raised by name, which saves the five second wait;
        // QTimer's timeout is a private signal and cannot be emitted directly from here.
        reset->stop();
        QVERIFY(QMetaObject::invokeMethod(reset, "timeout"));
        QCOMPARE(kx70Setup()->RestoreAllSetups(), 0);
        QCOMPARE(kx70Setup()->RestoreAllSetupsExceptIO(), 0);
        // Only the order that was set changes back to 0; the other one was 0 already and must stay
        // silent.
        QCOMPARE((exceptIO ? exceptIoChanged : allChanged).count(), 1);
        QCOMPARE((exceptIO ? allChanged : exceptIoChanged).count(), 0);
        QCOMPARE(transfers.count(), 0);
    }

    void restoreIgnored()
    {
        displaySetup()->setButtonBeep(1);
        central->restoreAllSetups(0);
        central->restoreAllSetupsExceptIO(0);
        // Gives a restore queued by mistake the chance to run, so that the comparison after it
        // would notice it.
        QCoreApplication::processEvents();
        QCOMPARE(displaySetup()->getButtonBeep(), 1);
        QVERIFY(!central->getRestoreResetTimer()->isActive());
        displaySetup()->setButtonBeep(0);
    }

    void clockFeed_data()
    {
        QTest::addColumn<bool>("offsetValid");
        QTest::newRow("offset valid") << true;
        QTest::newRow("offset invalid") << false;
    }
    void clockFeed()
    {
        QFETCH(bool, offsetValid);
        ESRuntime* runtime = root()->getRuntime();
        runtime->setUtcToLocalDateTimeSecsOffset(3600);
        runtime->setPropertyValid("UtcToLocalDateTimeSecsOffset", offsetValid);
        // Feeding the clock its own system time brings the correction to 0, and the next line
        // clears the zone flag, so the values checked later come from the call under test.
        updateUtcCorrection(fixedSystemUtc(), true);
        setUtcToLocalOffsetValid(false);

        central->setCurrentUtcDateTime("2026-12-11T14:30:05");
        // 14:30:05 received against 14:00:00 on the fixed clock is 30 x 60 + 5 = 1805 seconds.
        QCOMPARE(utcCorrectionSeconds(), qint64(1805));
        QCOMPARE(isLocalTimeZoneUsed(), offsetValid);
        // The runtime holds 3600 in both rows; marked invalid, it is not used and the offset reads
        // 0.
        QCOMPARE(utcToLocalOffsetSeconds(), offsetValid ? 3600 : 0);

        // A text that is no date-time changes nothing.
        central->setCurrentUtcDateTime("14:30 yesterday");
        QCOMPARE(utcCorrectionSeconds(), qint64(1805));
        QCOMPARE(isLocalTimeZoneUsed(), offsetValid);
    }

    // The runtime's date-time reaches the clock later, from the event loop.
    void clockFeedQueued()
    {
        updateUtcCorrection(fixedSystemUtc(), true);
        emit root()->getRuntime()->UtcDateTimeChanged("2026-12-11T15:00:00");
        // Still 0 right after the emit, which shows that the connection is queued and does not run
        // within the signal.
        QCOMPARE(utcCorrectionSeconds(), qint64(0));
        QTRY_COMPARE_WITH_TIMEOUT(utcCorrectionSeconds(), qint64(3600), eventualWaitMs);
    }

    void utcTimeReceived()
    {
        // Called directly first so that the correction is in use, and the switch to 0 by signal
        // then has something to turn off.
        central->setUtcTimeReceived(1);
        QVERIFY(isUtcCorrectionUsed());
        emit root()->getSetup()->getOtherSettings()->TimeReceivedChanged(0);
        QVERIFY(!isUtcCorrectionUsed());
        emit root()->getSetup()->getOtherSettings()->TimeReceivedChanged(1);
        QVERIFY(isUtcCorrectionUsed());
    }

    void brightnessFollower()
    {
        // Set before the spy exists, so that the count covers only the changes made through the
        // screen's signal.
        dimming()->setCurrentBrightnessPercentage(50);
        QSignalSpy current(dimming(), &RemoteDimmingSetup::CurrentBrightnessPercentageChanged);
        emit central->getBaseScreen()->brightnessManuallyChangedToAlarmLevel(70);
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), 70);
        QCOMPARE(current.count(), 1);
        // The same level a second time must not announce another change, hence the count stays at
        // 1.
        emit central->getBaseScreen()->brightnessManuallyChangedToAlarmLevel(70);
        QCOMPARE(current.count(), 1);
    }

    void brightnessStore_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("35") << 35;
        QTest::newRow("80") << 80;
    }
    void brightnessStore()
    {
        QFETCH(int, value);
        QSignalSpy stored(dimming(), &RemoteDimmingSetup::BrightnessPercentageChanged);
        // With the old file gone, the text found below can only have been written by this
        // reaction.
        QFile::remove(dimming()->filePath());
        // Only the signal is sent, without the setter, so the stored brightness has to come from
        // the signal's argument.
        emit dimming()->CurrentBrightnessPercentageChanged(value);
        QCOMPARE(dimming()->getBrightnessPercentage(), value);
        // The value is stored and saved without announcing its own change.
        QCOMPARE(stored.count(), 0);
        QVERIFY(dimming()->filePath().contains("CU_"));
        QVERIFY2(fileText(dimming()->filePath()).contains("BrightnessPercentage=" + QString::number(value)),
                 qPrintable(fileText(dimming()->filePath())));
    }

    void wakeUp_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("from standby") << 1;
        QTest::newRow("already normal") << 0;
    }
    void wakeUp()
    {
        QFETCH(int, mode);
        kx70Setup()->setSystemInNormalOrStandbyMode(mode);
        // The cover follows the mode only once the frame has been ended, so this has to come
        // before each look at it.
        central->endStandbyScreenFrame();
        QCOMPARE(bool(central->standbyCover()), mode == 1);
        QSignalSpy modes(kx70Setup(), &ESKX70Setup::SystemInNormalOrStandbyModeChanged);
        QSignalSpy transfers(root(), &AbstractDataClass::parseData);
        emit central->getBaseScreen()->systemWakeUpSignal();
        central->endStandbyScreenFrame();
        QCOMPARE(kx70Setup()->SystemInNormalOrStandbyMode(), 0);
        QCOMPARE(modes.count(), mode == 1 ? 1 : 0);
        QVERIFY(!central->standbyCover());
        const QStringList sent = transferTexts(transfers);
        // One transfer goes out in both rows: even a unit that is already in normal mode sends the
        // mode 0, although no change signal is raised.
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().contains("SystemInNormalOrStandbyMode=0"), qPrintable(sent.first()));
    }

    // Loss of the junction box: the warning goes, the display's own alert comes with the buzzer
    // re-evaluated in the same call, then the product hook; return clears the alert.
    void junctionBoxLink()
    {
        ES_Alerts* table = alerts();
        // Writes down the alert's state at the moment of the update, which shows whether the state
        // was already set when the buzzer was re-evaluated.
        connect(table, &ES_Alerts::dataReceivedFromCommunication, this, [this] {
            central->events << "buzzer " + QString::number(alerts()->getAlertDisplayError()->getAlertState());
        });
        central->alarmSound = true;
        central->alarmTwoBeeps = true;
        central->alarmThreeBeeps = false;
        // A marker pattern and a stopped generator, so that the pattern and the running state
        // checked below are due to the loss of the link.
        beep()->setPattern({1, 2});
        beep()->stopBeepFuction();
        // The warning has to be visible first, otherwise its disappearance would prove nothing.
        central->getBaseScreen()->showWarningMessage("Incompatible software versions!");

        emit SerializationController::instance()->commsToKX70StateChanged(false);
        QVERIFY(FOUND(warning())->isHidden());
        QCOMPARE(table->getAlertDisplayError()->getAlertState(), int(AlertState::ActiveUnacknowledged));
        QCOMPARE(beep()->getPattern(), QList<int>({400, 400, 400, 8800}));
        QVERIFY(beep()->isRunning());
        QCOMPARE(central->events, QStringList({"buzzer " + QString::number(int(AlertState::ActiveUnacknowledged)),
                                               "onKX70CommsStateChanged false"}));

        central->events.clear();
        emit SerializationController::instance()->commsToKX70StateChanged(true);
        // The alert was not acknowledged while it was active, so the return of the link makes it
        // rectified but still unacknowledged.
        QCOMPARE(table->getAlertDisplayError()->getAlertState(), int(AlertState::RectifiedUnacknowledged));
        QCOMPARE(central->events, QStringList({"buzzer " + QString::number(int(AlertState::RectifiedUnacknowledged)),
                                               "onKX70CommsStateChanged true"}));
        // The test object outlives this function, so the recorder would otherwise keep adding
        // entries to the events of later tests.
        disconnect(table, &ES_Alerts::dataReceivedFromCommunication, this, nullptr);
    }

    void acknowledgement_data()
    {
        QTest::addColumn<bool>("ownAlert");
        QTest::newRow("the display's own alert") << true;
        QTest::newRow("an alert of the junction box") << false;
    }
    void acknowledgement()
    {
        QFETCH(bool, ownAlert);
        ES_Alerts* table = alerts();
        table->raiseJbCommsFailure();
        // The alert to acknowledge is identified by its text; the display's own alert is active in
        // both rows, and only this text differs.
        table->setAckFromDisplay(ownAlert ? table->getAlertDisplayError()->getAlertText() : QString("Depth Alarm"));
        auto* panel = central->getBaseScreen()->findChild<AlarmWidget*>();
        QVERIFY(panel);
        QSignalSpy transfers(root(), &AbstractDataClass::parseData);
        emit panel->ackAlerts();
        const QStringList sent = transferTexts(transfers);
        if (ownAlert) {
            // The display's own alert is settled on the unit itself, so nothing is transferred.
            QCOMPARE(table->getAlertDisplayError()->getAlertState(), int(AlertState::ActiveAcknowledged));
            QCOMPARE(sent, QStringList());
        } else {
            // An acknowledgement meant for another alert leaves the display's own one as it was
            // and goes out as a transfer carrying the text.
            QCOMPARE(table->getAlertDisplayError()->getAlertState(), int(AlertState::ActiveUnacknowledged));
            QCOMPARE(sent.size(), 1);
            QVERIFY2(sent.first().contains("AckFromDisplay=Depth Alarm"), qPrintable(sent.first()));
        }
        // Takes back the alert raised above, since the table is shared with the other tests.
        table->clearJbCommsFailure();
    }

    // Without a loop test ("WINDOWS") the port statuses stay as they are; the test order is reset and saved.
    void loopTestAbsent()
    {
        QCOMPARE(central->loopTest, nullptr);
        otherLocal()->setNmeaPort1Status(0);
        otherLocal()->setNmeaPort2Status(0);
        otherLocal()->setNmeaPort3Status(0);
        // The order is set to 1 before the spy is attached, so the reset to 0 is a real change and
        // the only one counted.
        otherLocal()->setNMEALoopTest(1);
        QFile::remove(otherLocal()->filePath());
        QSignalSpy loop(otherLocal(), &ESOtherLocalSettings::NMEALoopTestChanged);
        // All three entry points are called with a null loop test and have to cope with it.
        central->loopTestChanged(1);
        central->testSerialPorts();
        central->partOfSerialPortsTestingFinished();
        QCOMPARE(otherLocal()->getNmeaPort1Status(), 0);
        QCOMPARE(otherLocal()->getNmeaPort2Status(), 0);
        QCOMPARE(otherLocal()->getNmeaPort3Status(), 0);
        QCOMPARE(otherLocal()->getNMEALoopTest(), 0);
        QCOMPARE(loop.count(), 1);
        QVERIFY(fileText(otherLocal()->filePath()).contains("NMEALoopTest=0"));
    }

    void loopTestResults_data()
    {
        QTest::addColumn<bool>("stillRunning");
        QTest::newRow("finished") << false;
        QTest::newRow("still running") << true;
    }
    // Port 1 passes, ports 2 and 3 fail: the statuses follow (port 3 last), then the order is reset, updated
    // and the settings saved. While a test still runs only the order is reset.
    void loopTestResults()
    {
        QFETCH(bool, stillRunning);
        LoopTest test(0, 1, 2, {0, 2});
        // The central object gets a pointer to a local test, so the pointer must be taken back
        // before this function ends.
        central->loopTest = &test;
        central->loopTestChanged(1);
        QVERIFY(test.isTestRunning());
        // Nineteen more messages are sent, and then twenty copies come back with 0 as their port
        // argument. None arrive with another value, which is why port 1 passes while the other two
        // fail.
        for (int cycle = 1; cycle < 20; ++cycle)
            test.sendTestMessage();
        for (int copy = 0; copy < 20; ++copy)
            test.messageReceived(test.getTestMessage(), 0);
        // The end of the test is called by name instead of waiting for it; in the other row the
        // test is left running.
        if (!stillRunning)
            QVERIFY(QMetaObject::invokeMethod(&test, "finishTest"));
        QCOMPARE(test.isTestRunning(), stillRunning);

        ESOtherLocalSettings* settings = otherLocal();
        // The statuses start at 0, which is neither of the results 1 and 2, so each result raises
        // its change signal.
        settings->setNmeaPort1Status(0);
        settings->setNmeaPort2Status(0);
        settings->setNmeaPort3Status(0);
        settings->setNMEALoopTest(1);
        QFile::remove(settings->filePath());
        QStringList order;
        QList<QMetaObject::Connection> recorders = {
            connect(settings, &ESOtherLocalSettings::NmeaPort1StatusChanged, [&](int v) { order << QString("port 1: %1").arg(v); }),
            connect(settings, &ESOtherLocalSettings::NmeaPort2StatusChanged, [&](int v) { order << QString("port 2: %1").arg(v); }),
            connect(settings, &ESOtherLocalSettings::NmeaPort3StatusChanged, [&](int v) { order << QString("port 3: %1").arg(v); }),
            connect(settings, &ESOtherLocalSettings::NMEALoopTestChanged, [&](int v) { order << QString("loop test: %1").arg(v); }),
        };
        central->partOfSerialPortsTestingFinished();
        // Disconnected here because the recorders write into the local list, which is gone once a
        // failed comparison leaves the function.
        for (const auto& recorder : recorders)
            disconnect(recorder);
        // Comes before the comparisons for the same reason: a failing one returns at once and
        // would leave a pointer to a destroyed object.
        central->loopTest = nullptr;

        const QString saved = fileText(settings->filePath());
        if (stillRunning) {
            // No port status signal appears while the test runs, and the saved file keeps the 0
            // set above for port 2.
            QCOMPARE(order, QStringList({"loop test: 0"}));
            QVERIFY(saved.contains("NmeaPort2Status=0"));
        } else {
            // A passed port gets status 1 and a failed one 2; the order is reset only after the
            // last status is in place.
            QCOMPARE(order, QStringList({"port 1: 1", "port 2: 2", "port 3: 2", "loop test: 0"}));
            QVERIFY2(saved.contains("NmeaPort1Status=1") && saved.contains("NmeaPort2Status=2")
                         && saved.contains("NmeaPort3Status=2"),
                     qPrintable(saved));
        }
        QVERIFY(saved.contains("NMEALoopTest=0"));
    }
};

// Supplies main() with an application object, which the widgets need, and runs the private slots
// in the order of their declaration.
QTEST_MAIN(TestCentralBaseReactions)
#include "tst_centralbasereactions.moc"
