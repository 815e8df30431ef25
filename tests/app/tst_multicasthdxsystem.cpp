/*
 * Builds one HdxSystem on the loopback interface and checks how a changed setting travels through
 * it to the property descriptors, repeated signals, NMEA sentences, debug lines and widgets. The
 * test slots run in the order they are declared and share that system and the setup singletons, so
 * what one slot leaves set is the start of the next. The list of events is filled by a message
 * handler and by signal lambdas while the system starts; the slot on the start order has to read
 * it before a later slot clears it through debugLinesOf.
 */
#include <QtTest>

#include <QNetworkInterface>
#include <QPushButton>
#include <QStackedWidget>

#include "NamedChild.h"
#include "../screens/MainWindowFixture.h"
#include "app/HdxSettingConstraints.h"
#include "app/HdxSystem.h"
#include "core/PacedAction.h"
#include "widgets/NetworkSelectWidget.h"
#include "data/AlertEnumerations.h"
#include "data/DU_R210_Setup.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ES_Alerts.h"
#include "data/EsTransducerSetup.h"
#include "data/FloatValidator.h"
#include "data/IntValidator.h"
#include "data/SerializableAlertInfo.h"
#include "data/SerializationController.h"
#include "data/SnrCalibrationSetup.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/PrintableEchogramWidgetContainer.h"
#include "nmea/NmeaHandler.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"

namespace {

ESSetup* setupRoot()
{
    return ESDataClass::instance()->getSetup();
}

SetupDataInfo* descriptors()
{
    return ESDataInfoClass::instance()->getSetupDataInfo();
}

EnumPropertyInfo* enumInfo(const char* property, const QString& group)
{
    return descriptors()->getEnumPropertyInfo(property, group);
}

// Gives null when the property has no descriptor or its validator is of another type. The callers
// use the result at once, so ValidatorType has to be the one the property really carries.
template <typename ValidatorType>
ValidatorType* validatorOf(const char* property, const QString& group)
{
    ValuePropertyInfo* info = descriptors()->getValuePropertyInfo(property, group);
    return info ? dynamic_cast<ValidatorType*>(info->getValidator()) : nullptr;
}

// The order in which the watched signals and debug lines came.
QStringList events;
// Set whenever recordDebugLine is installed, and put back afterwards. The two must not be nested:
// a second installation would store recordDebugLine here as its own predecessor, and the next
// message would call it without end.
QtMessageHandler previousHandler = nullptr;

// The prefix tells debug lines from the signal entries in the same list, so their order relative
// to each other can be checked. The message also goes on to the handler before, which keeps it in
// the test's log.
void recordDebugLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    events << "debug " + message;
    previousHandler(type, context, message);
}

// The debug lines the action writes.
template <typename Action> QStringList debugLinesOf(Action action)
{
    // Drops what earlier slots and the start recorded, so the result holds the lines of this
    // action alone.
    events.clear();
    previousHandler = qInstallMessageHandler(recordDebugLine);
    action();
    qInstallMessageHandler(previousHandler);
    QStringList lines;
    for (const QString& event : qAsConst(events)) {
        if (event.startsWith("debug "))
            lines << event.mid(6);
    }
    return lines;
}

// The SFICHANGE sentences among the complete sentences the handlers sent.
QStringList sfiChanges(const QSignalSpy& sent)
{
    QStringList sentences;
    for (const QVariantList& call : sent) {
        if (call.at(1).toString().startsWith("$PTLVSFICHANGE,"))
            sentences << call.at(1).toString();
    }
    return sentences;
}

} // namespace

// The echosounder's central object built on the loopback interface of a private network namespace, as
// its command line builds it: the echosounder wiring, the reactions that keep the setup choices
// consistent, the buzzer decision and the junction-box link.
class TestMulticastHdxSystem : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and deleted in cleanupTestCase; every slot between works on this one
    // object.
    HdxSystem* system = nullptr;

private slots:
    void initTestCase()
    {
        // One interface other than loopback ends the test before anything is built that could send
        // on a real network.
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        ESTestScreenSetup* testScreen = setupRoot()->getTestScreenSetup();
        // Both start at 1, so the reset to 0 is a change and emits its signal. They are set before
        // the connections below, which keeps these two calls out of the recorded events.
        testScreen->setCh1SinglePing(1);
        testScreen->setCh2SinglePing(1);
        connect(testScreen, &ESTestScreenSetup::Ch1SinglePingChanged, [](int v) { events << QString("Ch1SinglePing %1").arg(v); });
        connect(testScreen, &ESTestScreenSetup::Ch2SinglePingChanged, [](int v) { events << QString("Ch2SinglePing %1").arg(v); });
        previousHandler = qInstallMessageHandler(recordDebugLine);

        system = new HdxSystem;
        // The array owns the bytes that argv points into, so it has to outlive the call of
        // processCommandLine. The first entry stands where a program's own name does.
        QByteArrayList arguments{"program", "spec-net-interface", "lo"};
        QVector<char*> argv;
        for (QByteArray& argument : arguments)
            argv << argument.data();
        system->processCommandLine(argv.size(), argv.data());
        qInstallMessageHandler(previousHandler);
        QVERIFY(system->getBaseScreen());
    }

    void cleanupTestCase()
    {
        // The chooser is fetched while the system still exists and is deleted after it, as a step
        // of its own.
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
    }

    // A missing entry fails too, since its position is -1: without the second reset, first <
    // second cannot hold once first is at least 0, and without the wiring line the last comparison
    // cannot.
    void singlePingsResetBeforeTheBaseWiring()
    {
        const int first = events.indexOf("Ch1SinglePing 0");
        const int second = events.indexOf("Ch2SinglePing 0");
        int baseWiring = -1;
        for (int i = 0; i < events.size() && baseWiring < 0; ++i) {
            if (events.at(i).startsWith("debug Initialize signal extender: "))
                baseWiring = i;
        }
        QVERIFY(first >= 0);
        QVERIFY(first < second);
        QVERIFY(second < baseWiring);
    }

    void echoBuffersTakeTheirBoundOnceTheWindowShows()
    {
        // The start switched the pass from its own start, seconds later, to a step a frame; it ends soon.
        QTimer* pass = NAMED_CHILD(QTimer, ESDataClass::instance()->getTransducersBuffer(), "boundTimer");
        QCOMPARE(pass->interval(), PacedAction::frameIntervalMs);
        QTRY_VERIFY_WITH_TIMEOUT(!pass->isActive(), 30000);
    }

    void fixedAnswers()
    {
        QCOMPARE(system->getInvalidGroupIndexes(), (QList<int>{0, 1, 2, 4, 6}));
        // The second call shows that the answer stays the same and does not grow from call to
        // call.
        QCOMPARE(system->getInvalidGroupIndexes(), (QList<int>{0, 1, 2, 4, 6}));
        QCOMPARE(system->getBuzzerObject(), 0);
    }

    void buzzerStateFromTheAlertTable()
    {
        SerializableAlertInfo* shallow = ESDataClass::instance()->alerts->getAlarmShallow();
        shallow->setAlertCategory(int(AlertCategory::CatA));
        shallow->setAlertState(int(AlertState::ActiveUnacknowledged));
        // The start values are the opposite of what the first call has to give (true, true,
        // false), so an argument left unwritten is noticed.
        bool sound = false;
        bool three = false;
        bool two = true;
        system->getAlarmBuzzerState(sound, three, two);
        QCOMPARE(QList<bool>({sound, three, two}), QList<bool>({true, true, false}));
        shallow->setAlertState(int(AlertState::Normal));
        system->getAlarmBuzzerState(sound, three, two);
        QCOMPARE(QList<bool>({sound, three, two}), QList<bool>({false, false, false}));
    }

    // The transducer settings reach their rules with their channel; the rules run in chains.
    void dualFrequencyTransducerOnChannelOne()
    {
        // Of the indexes 0 to 7, part number 5 leaves only 0 and 1 selectable; the limits of the
        // two other settings follow from the same call.
        HdxSettingConstraints::transducer(1)->setPartNumber(5);
        QCOMPARE(enumInfo("SensorFrequency", "TransducerSetup1")->getExcludedIndexes(), (QList<int>{2, 3, 4, 5, 6, 7}));
        QCOMPARE(enumInfo("SwitchToLowFreqBelowRange", "TransducerSetup1")->getMaxIndex(), 8);
        QCOMPARE(enumInfo("MaxRange", "TransducerSetup1")->getMaxIndex(), 3);
    }

    void halfPowerTransducerOnChannelTwo()
    {
        // Part number 8 leaves only index 1 of 0 to 7. The 50 is checked twice, in the
        // transducer's setup and in the validator that limits PowerPercentage.
        HdxSettingConstraints::transducer(2)->setPartNumber(8);
        QCOMPARE(HdxSettingConstraints::transducer(2)->MaxPowerPercentage(), 50);
        QCOMPARE(validatorOf<IntValidator>("PowerPercentage", "TransducerSetup2")->getMaximum(), 50);
        QCOMPARE(enumInfo("SensorFrequency", "TransducerSetup2")->getExcludedIndexes(), (QList<int>{0, 2, 3, 4, 5, 6, 7}));
    }

    void rangeAndBlankingFollowTheirSettings_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("channel 1") << 1;
        QTest::newRow("channel 2") << 2;
    }

    void rangeAndBlankingFollowTheirSettings()
    {
        QFETCH(int, channel);
        const QString group = QString("TransducerSetup%1").arg(channel);
        EsTransducerSetup* transducer = HdxSettingConstraints::transducer(channel);
        // Two values are tried so that the limit is seen to move: 0 gives a highest Range index of
        // 6, and 8 gives 22.
        transducer->setMaxRange(0);
        QCOMPARE(enumInfo("Range", group)->getMaxIndex(), 6);
        transducer->setMaxRange(8);
        QCOMPARE(enumInfo("Range", group)->getMaxIndex(), 22);
        transducer->setSensorSamplingResolution(20);
        QCOMPARE(validatorOf<IntValidator>("BlankingDistanceInCm", group)->getMaximum(), 14000);
    }

    void switchingRangesAndAlertLimitsFollowTheirSettings()
    {
        ESOptionsSetup* options = setupRoot()->getSetupSetup()->OptionsSetup();
        // The shallow switching range has to stay below the deep one: with deep at 4 its highest
        // index is 3. The other way round, shallow at 12 takes 13 indexes from the deep one, as
        // many as there are from 0 to 12.
        options->setSwitchToDeepWaterTransAtRange(4);
        QCOMPARE(enumInfo("SwitchToShallowWaterTransAtRange", "OptionsSetup")->getMaxIndex(), 3);
        options->setSwitchToShallowWaterTransAtRange(12);
        QCOMPARE(enumInfo("SwitchToDeepWaterTransAtRange", "OptionsSetup")->getExcludedIndexes().size(), 13);

        ESAlertSetup* alerts = setupRoot()->getAlertSetup();
        alerts->setAlarmShallow(10.0);
        QCOMPARE(validatorOf<FloatValidator>("AlertDeep", "AlertSetup")->getMinimum(), 15.0f);
        ValuePropertyInfo* deep = descriptors()->getValuePropertyInfo("AlertDeep", "AlertSetup");
        // Only zero itself reads as off. The 0.001 below is the near miss that a comparison of
        // rounded values would also show as off.
        alerts->setAlertDeep(0.0);
        QCOMPARE(deep->getText(), QString("off"));
        alerts->setAlertDeep(0.001);
        QVERIFY(deep->getText() != "off");
    }

    void alertTypeKeepsTheDeepAlertId()
    {
        ESAlertSetup* alerts = setupRoot()->getAlertSetup();
        // The type change takes the leading 10000 off the id and keeps the rest: 10456 becomes
        // 456.
        alerts->setAlertDeepID(10456);
        system->alertTypeChanged("CAT_A_ALR");
        QCOMPARE(alerts->AlertDeepID(), 456);
    }

    void depthUnitChange()
    {
        EsTransducerSetup* first = HdxSettingConstraints::transducer(1);
        EsTransducerSetup* second = HdxSettingConstraints::transducer(2);
        QStringList announced;
        // The lambdas below hold a reference to the local list. Tied to this object, which is
        // destroyed before the list, their connections end with the function; otherwise a later
        // range change would write into a list that is gone.
        QObject context;
        connect(first, &EsTransducerSetup::RangeChanged, &context, [&](int v) { announced << QString("1:%1").arg(v); });
        connect(second, &EsTransducerSetup::RangeChanged, &context, [&](int v) { announced << QString("2:%1").arg(v); });
        ESOptionsSetup* options = setupRoot()->getSetupSetup()->OptionsSetup();
        // The unit not in force now, so that setting it is a real change.
        const int unit = options->ScalesDepth() == 1 ? 0 : 1;

        const QStringList pair{QString("1:%1").arg(first->Range()), QString("2:%1").arg(second->Range())};
        // The ranges themselves do not change here, yet both are announced, channel 1 first. The
        // call runs directly, so the list is complete when it returns.
        QVERIFY(QMetaObject::invokeMethod(system, "updateRangesAfterUnitChange"));
        QCOMPARE(announced, pair);
        announced.clear();

        // No frame open, and none ends by itself while the flood below is counted.
        QTimer* announcing = NAMED_CHILD(QTimer, system, "rangeAnnouncementFrameTimer");
        announcing->stop();
        announcing->setInterval(3600000);
        options->setScalesDepth(unit);

        // The descriptors follow the unit first; the re-announcement of both ranges comes last.
        QVERIFY2(announced.size() >= 2, qPrintable(announced.join(' ')));
        QCOMPARE(announced.mid(announced.size() - 2), pair);

        // Further units within the frame are announced once, when it ends.
        announced.clear();
        // Even steps set the other unit and odd ones the unit in force, so each of the 20 calls is
        // a change and the last, with i at 19, ends on the unit the button is checked for.
        for (int i = 0; i < 20; ++i)
            options->setScalesDepth(i % 2 == 0 ? 1 - unit : unit);
        QCOMPARE(announced, QStringList());
        expire(announcing);
        QCOMPARE(announced, pair);
        announcing->setInterval(PacedAction::frameIntervalMs);
        // The button shows the unit once the frame in which it was received ends.
        for (QTimer* frame : system->getBaseScreen()->findChildren<QTimer*>("unitFrameTimer"))
            while (frame->isActive())
                expire(frame);
        auto* unitButton = NAMED_CHILD(QPushButton, system->getBaseScreen(), "unit_button");
        QCOMPARE(unitButton->text(), QString(unit == 1 ? "ft" : "m"));
    }

    // A new local SFI of the display is announced with the one it replaces, as often as the announcement
    // itself sends it: the change reaches it once.
    void displaySfiChangeAnnounced()
    {
        DU_R210_Setup* display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
        const QString before = display->getLocalSFI();
        // Fixes the SFI to be replaced. The spy is created after it, so this change is not among
        // the sentences counted.
        display->setLocalSFI("SD0109");
        QSignalSpy sent(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);
        display->setLocalSFI("SD0110");
        const QStringList announced = sfiChanges(sent);
        QVERIFY(!announced.isEmpty());
        QCOMPARE(announced.first(), QString("$PTLVSFICHANGE,SD0110,SD0109*4C\r\n"));
        sent.clear();
        // The direct call shows what one announcement sends. Had the change above reached the slot
        // twice, its list would be twice as long as this one.
        system->displayLocalSfiChanged("SD0110");
        QCOMPARE(sfiChanges(sent), announced);
        display->setLocalSFI(before);
    }

    void printingSettingsRebuildThePrintRouting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("PrintChannel") << "PrintChannel";
        QTest::newRow("PrintEchoMarks") << "PrintEchoMarks";
    }
    // Each change of a printing setting of the junction box rebuilds the routing of both printable
    // echograms once.
    void printingSettingsRebuildThePrintRouting()
    {
        QFETCH(QString, setting);
        ESKX70Setup* junctionBox = setupRoot()->getKX70Setup();
        const QByteArray name = setting.toLatin1();
        const int before = junctionBox->property(name).toInt();
        const QString create = "-------PrintableEchogramWidgetContainer::createConnections";
        // The first value differs from the current one and the second restores it, so both are
        // changes and the setting ends as it began.
        for (int value : {before == 1 ? 0 : 1, before}) {
            // A failing QVERIFY leaves only the lambda; the loop goes on to the comparison.
            QStringList rebuilt = debugLinesOf([&] { QVERIFY(junctionBox->setProperty(name, value)); });
            // Keeps whole lines only, so a longer line that merely contains a 5 is not counted.
            // The expected pair comes twice, once for each echogram.
            rebuilt = rebuilt.filter(QRegularExpression("^(" + QRegularExpression::escape(create) + "|5)$"));
            QCOMPARE(rebuilt, QStringList({create, "5", create, "5"}));
        }
    }

    // Every file the printable echograms hand on for logging reaches the PDF file logger once.
    void printedFilesReachThePdfLogger()
    {
        ESHistorySetup* history = setupRoot()->getHistorySetup();
        const int before = history->EchogramPdfLogging();
        history->setEchogramPdfLogging(0);
        const QString path = QDir::currentPath() + "/HDX200_Echogram_n000001_ch1_utc2026_Dec_13-20_00_00.pdf";
        const QStringList lines =
            debugLinesOf([&] { emit system->getPrintableEchogramContainer()->fileForLogging(path); });
        // Put back before the comparison, which leaves the function when it fails.
        history->setEchogramPdfLogging(before);
        QCOMPARE(lines.filter("LOG FILE"), QStringList("LOG FILE (from CU app): " + path + "false"));
    }

    void junctionBoxLinkLossPutsTheCalibrationBackToWaiting()
    {
        SnrCalibrationSetup* calibration = setupRoot()->getSnrCalibSetup();
        QWidget* wizard = NAMED_CHILD(QWidget, system->getBaseScreen(), "snr_calibration_widget");
        auto* wizardPages = NAMED_CHILD(QStackedWidget, wizard, "stackedWidget");
        calibration->setStatus(4);
        endCalibrationFrames(*system->getBaseScreen());
        QVERIFY(!wizard->isHidden());
        QVERIFY(wizardPages->currentWidget()->objectName() != "page_waiting");
        // Created after the status was set to 4, so it counts only what the link signals cause.
        QSignalSpy status(calibration, &SnrCalibrationSetup::StatusChanged);

        emit SerializationController::instance()->commsToKX70StateChanged(false);
        emit SerializationController::instance()->commsToKX70StateChanged(false);
        emit SerializationController::instance()->commsToKX70StateChanged(true);

        // Each loss announces 0, the second one too although the status is 0 by then; the
        // returning link adds nothing. The wizard is looked at only after its frames have ended,
        // as it was when it opened.
        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(0).at(0).toInt(), 0);
        QCOMPARE(status.at(1).at(0).toInt(), 0);
        QCOMPARE(calibration->getStatus(), 0);
        endCalibrationFrames(*system->getBaseScreen());
        QVERIFY(wizard->isHidden());
        QCOMPARE(wizardPages->currentWidget()->objectName(), QString("page_waiting"));
    }
};

// Supplies main() with the application object the widgets need. The include after it brings in the
// meta-object code for the class, needed because Q_OBJECT stands in a source file.
QTEST_MAIN(TestMulticastHdxSystem)
#include "tst_multicasthdxsystem.moc"
