#ifndef PROGRAMPROBE_H
#define PROGRAMPROBE_H

#include <QApplication>
#include <QFile>
#include <QThreadPool>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include "comms/socketInterface.h"
#include "core/ESStorageDeviceController.h"
#include "app/Hardware.h"
#include "core/ApplicationRestart.h"
#include "app/HdxSystem.h"
#include "widgets/NetworkSelectWidget.h"
#include "data/ESDataClass.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializationController.h"
#include "logging/CommunicationsLogging.h"
#include "logging/MessageLogger.h"
#include "nmea/HandlerPtlvReboot.h"
#include "nmea/MsgPtlvReboot.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "data/DU_R210_Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "nmea/SignalEmitter.h"
#include "screens/BaseScreen.h"

// The echosounder's central object as a program started by a test runs it: it writes "PROBE ..." lines to
// the debug stream on its way through the start-up, reports its state once the event loop runs and then
// ends the loop. Each instance adds its process number as a line to the file "probe-processes.txt" when it
// reports, for a test that does not read standard error. The environment steers it:
//   ECHO_PROBE_EXIT     the event loop's exit code (3 unless set)
//   ECHO_PROBE_CONFIRM  "1": the operator confirms the interface in the chooser, then a second report
//   ECHO_PROBE_THROW    "1": the wiring throws the character string "metadata broken"
//   ECHO_PROBE_HOLD     "1": instead of ending the loop, holds back a settings save (draft 1.25 saved, then
//                       3.75 held for a day) and a received-sentence record, and writes "PROBE held record
//                       <record>", "PROBE held settings <file>" and "PROBE held log <file>", also into the file
//                       "probe-held.txt" for a test that does not read standard error
//   ECHO_PROBE_THROW_IN_LOOP "1" with ECHO_PROBE_HOLD: then a slot throws the character string "thrown in the
//                       loop" from the running event loop
//   ECHO_PROBE_RAISE    a signal number: the wiring raises that signal in the process
//   ECHO_PROBE_REBOOT   "1" with ECHO_PROBE_HOLD: then the paired junction box answers a reboot order, so the
//                       program restarts 2000 ms later; the new instance reports and ends with 0
//   ECHO_PROBE_POOL_JOB "1" with ECHO_PROBE_HOLD: also starts a job on the global thread pool that writes
//                       "PROBE pool job waits", reads one line from standard input, then writes
//                       "PROBE pool job <ESC> done" to the debug stream and the file "pool-job.txt"
class ProgramProbe : public HdxSystem
{
    Q_OBJECT

public:
    ProgramProbe()
    {
        connect(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId, this,
                [](QString type, Port port, QString id) {
                    qDebug().noquote() << "PROBE send" << type << int(port) << id;
                });
        connect(ESDataClass::instance()->getSetup()->getKX70Setup(), &ESKX70Setup::GroupChanged, this, [this] {
            if (!setupReemitted)
                qDebug().noquote() << "PROBE setup re-emitted";
            setupReemitted = true;
        });
        QTimer::singleShot(0, this, &ProgramProbe::reportOnceTheLoopRuns);
    }

    void processSystemArguments(QString argument) override
    {
        qDebug().noquote() << "PROBE hook" << argument;
        HdxSystem::processSystemArguments(argument);
    }
    void constructCentralBaseClass(QString intrfaceName) override
    {
        qDebug().noquote() << "PROBE construct" << intrfaceName;
        if (qgetenv("ECHO_PROBE_THROW") == "1")
            throw "metadata broken";
        if (const int signalNumber = qEnvironmentVariableIntValue("ECHO_PROBE_RAISE"))
            std::raise(signalNumber);
        HdxSystem::constructCentralBaseClass(intrfaceName);
    }
    void setInitialCommunicationParameters() override
    {
        qDebug().noquote() << "PROBE group address: supervision" << supervisionRunning() << "window"
                           << getBaseScreen()->isVisible();
        HdxSystem::setInitialCommunicationParameters();
    }
    void connectHistoryScreen() override
    {
        qDebug().noquote() << "PROBE history screen: window" << getBaseScreen()->isVisible() << "reading"
                           << getSocketInterface()->isReadingEnabled();
        HdxSystem::connectHistoryScreen();
    }
    void connectScopeFeed() override
    {
        qDebug().noquote() << "PROBE scope feed: simulation control" << simulationControlVisible();
        HdxSystem::connectScopeFeed();
        qDebug().noquote() << "PROBE scope connected: simulation control" << simulationControlVisible();
    }

private:
    static bool supervisionRunning()
    {
        const QTimer* timer = SerializationController::instance()->findChild<QTimer*>();
        return timer && timer->isActive();
    }
    bool simulationControlVisible() const
    {
        const QWidget* control = getBaseScreen()->findChild<QWidget*>("simulation_control_widget");
        return control && control->isVisible();
    }

    void report()
    {
        NetworkSelectWidget* chooser = getNetworkSelectWidget();
        qDebug().noquote() << "PROBE chooser" << chooser->isVisible() << chooser->getLoadingText();
        qDebug().noquote() << "PROBE built" << (getBaseScreen() != nullptr);
        qDebug().noquote() << "PROBE process" << QCoreApplication::applicationPid() << "draft"
                           << ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()
                                  ->TransducerSetup1()->Draft();
        QFile processes("probe-processes.txt");
        if (processes.open(QIODevice::Append))
            processes.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        qDebug().noquote() << "PROBE simulation flag" << isSimulationControlRequested();
        if (BaseScreen* window = getBaseScreen()) {
            qDebug().noquote() << "PROBE title" << window->windowTitle();
            qDebug().noquote() << "PROBE frameless" << window->windowFlags().testFlag(Qt::FramelessWindowHint);
            qDebug().noquote() << "PROBE maximized" << window->isMaximized();
            qDebug().noquote() << "PROBE restart window options" << globalWindowOptions().maximize
                               << globalWindowOptions().frameless;
        }
    }

    // Building the system processes pending events once before the event loop runs.
    void reportOnceTheLoopRuns()
    {
        if (QThread::currentThread()->loopLevel() == 0)
            QTimer::singleShot(10, this, &ProgramProbe::reportOnceTheLoopRuns);
        else
            reportAndEnd();
    }

    void reportAndEnd()
    {
        report();
        NetworkSelectWidget* chooser = getNetworkSelectWidget();
        if (qgetenv("ECHO_PROBE_CONFIRM") == "1" && chooser->isVisible()) {
            QComboBox* choice = chooser->findChild<QComboBox*>("comboBox");
            QPushButton* confirm = chooser->findChild<QPushButton*>("pushButton");
            if (!choice || !confirm) {
                // The test reads the missing report as a failure of its own.
                qDebug().noquote() << "PROBE chooser incomplete: comboBox" << bool(choice) << "pushButton"
                                   << bool(confirm);
            } else {
                choice->setCurrentIndex(choice->findText("lo"));
                confirm->click();
                report();
            }
        }
        // A failed build ends the program itself.
        if (qgetenv("ECHO_PROBE_THROW") == "1")
            return;
        if (qgetenv("ECHO_PROBE_HOLD") == "1") {
            holdBack();
            if (qgetenv("ECHO_PROBE_REBOOT") == "1")
                answerRebootOrder();
            return;
        }
        const QByteArray code = qgetenv("ECHO_PROBE_EXIT");
        QCoreApplication::exit(code.isEmpty() ? 3 : code.toInt());
    }

    void holdBack()
    {
        CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
        writer->setIntervalMs(24 * 3600 * 1000);
        // A save of the start-up may still be within its second: the first saves below are done at once.
        writer->flush();
        EsTransducerSetup* setup =
            ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
        setup->setDraft(1.25);
        writer->save(setup);
        setup->setDraft(3.75);
        writer->save(setup);
        // Unique in the log, which every start of the program within the test writes (it lies in the logs'
        // folder, the test's own): the process number alone repeats, as each test runs in a process namespace
        // of its own.
        const QString record = QString("$PROBE,held,%1,%2*00")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QDateTime::currentMSecsSinceEpoch());
        // The logs' minute timer stands still, or a start that took about a minute would write the record
        // before the test has seen it held.
        if (QTimer* logWrites = CommunicationsLogging::instance()->findChild<QTimer*>("writeTimer"))
            logWrites->stop();
        CommunicationsLogging::instance()->inputMessageLogger()->logMessageToFile(UDP, record);
        qDebug().noquote() << "PROBE held record" << record;
        qDebug().noquote() << "PROBE held settings" << setup->filePath();
        // A unit received twice within the second: the history range follows it into the display's own
        // settings file, the second value held back.
        ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
        ESOtherLocalSettings* local = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
        options->setScalesDepth(options->ScalesDepth() == 1 ? 0 : 1);
        options->setScalesDepth(2);
        qDebug().noquote() << "PROBE held local settings" << local->filePath();
        qDebug().noquote() << "PROBE held local value"
                           << "HistoryRangeValue=" + QString::number(local->getHistoryRangeValue(), 'f', 2);
        if (qgetenv("ECHO_PROBE_POOL_JOB") == "1")
            startPoolJob();
        if (qgetenv("ECHO_PROBE_THROW_IN_LOOP") == "1")
            QTimer::singleShot(0, this, [] { throw "thrown in the loop"; });
        const QString log = getHardware()->getStorageDeviceController()->getDevicePath(Internal)
            + "/Communication_Logs/Input_Messages/NMEA_UDP.txt";
        qDebug().noquote() << "PROBE held log" << log;
        QFile held("probe-held.txt");
        if (held.open(QIODevice::WriteOnly))
            held.write(QString("PROBE held record %1\nPROBE held settings %2\nPROBE held log %3\n")
                           .arg(record, setup->filePath(), log)
                           .toLocal8Bit());
    }

    // The paired junction box answers a reboot order; the new instance only reports.
    static void answerRebootOrder()
    {
        qunsetenv("ECHO_PROBE_HOLD");
        qunsetenv("ECHO_PROBE_REBOOT");
        qputenv("ECHO_PROBE_EXIT", "0");
        auto* handler =
            qobject_cast<HandlerPtlvReboot*>(NmeaHandlerContainer::instance()->getHandler("PTLV", "REBOOT"));
        MsgPtlvReboot answer{QString()};
        answer.SourceSfi->setValue(ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->getPairedSFI());
        answer.Description->setValue("C");
        handler->handleReceivedMessage(&answer);
        qDebug().noquote() << "PROBE reboot answered";
    }

    // Work on the pool that the test holds through standard input, as a store held by a slow device.
    static void startPoolJob()
    {
        QThreadPool::globalInstance()->start([] {
            qDebug().noquote() << "PROBE pool job waits";
            char line[16];
            const bool released = std::fgets(line, sizeof line, stdin) != nullptr;
            // The escape character shows whether the debug-line filter is still in place.
            qDebug().noquote() << "PROBE pool job \x1B done" << released;
            QFile done("pool-job.txt");
            if (done.open(QIODevice::WriteOnly))
                done.write("done");
        });
    }

    bool setupReemitted = false;
};

#endif // PROGRAMPROBE_H
