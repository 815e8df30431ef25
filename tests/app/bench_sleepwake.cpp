#include <QNetworkInterface>
#include <QScopedPointer>
#include <QTest>

#include "app/HdxSystem.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"
#include "screens/BaseScreen.h"
#include "widgets/NetworkSelectWidget.h"

namespace {
ESKX70Setup* junctionBox()
{
    return ESDataClass::instance()->getSetup()->getKX70Setup();
}

// The received "SLP" sentence of the paired unit "SD0108", parsed as the receive path parses it.
NmeaMessage* sleepSentence(bool sleep)
{
    QString text = QStringLiteral("$PTLVSLP,SD0108,%1").arg(sleep ? 1 : 0);
    text += "*" + calculateChecksum(text.mid(1)) + "\r\n";
    if (NmeaMessage::validateMessage(text) != NmeaAccepted)
        return nullptr;
    text.chop(3);
    int result = NmeaAccepted;
    return NmeaMessage::fromSentenceText(text, result);
}

// The deferred deletions that the event loop runs after a change, without the loop's other work.
void deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One turn of the event loop after a change: the posted events (the window's repaint among them) and the
// deferred deletions.
void settle()
{
    QCoreApplication::processEvents();
    deleteDeferred();
}
} // namespace

// Where one sleep and one wake of the installation spend their time in the started program (the whole
// echosounder program in this process, its main window shown, on the loopback interface: run it inside a
// private network namespace, tests/run_in_netns.sh bench_sleepwake). Each iteration is one sleep and one
// wake. The rows take the reaction apart: the received "SLP" with all it causes, first without the window's
// repaint (what a flood of changes pays for each, since the window repaints at most once per turn of the
// event loop) and then with a turn of the event loop after each change; that turn alone, without a change;
// the setting's change signal with every receiver; the central object's mode change (sentence routing and
// the window's standby cover); the cover alone; the one-property reply alone.
class BenchSleepWake : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        QByteArrayList arguments{"program", "spec-net-interface", "lo"};
        QVector<char*> argv;
        for (QByteArray& argument : arguments)
            argv << argument.data();
        system = new HdxSystem;
        system->processCommandLine(argv.size(), argv.data());
        QVERIFY(system->getBaseScreen());
        QVERIFY(system->getBaseScreen()->isVisible());
        sleeping.reset(sleepSentence(true));
        waking.reset(sleepSentence(false));
        QVERIFY(sleeping && waking);
        handler = NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), QStringLiteral("SLP"));
        QVERIFY(handler);
        // The first standby builds what every later one reuses (the cover's large font among them).
        handler->handleReceivedMessage(sleeping.data());
        settle();
        handler->handleReceivedMessage(waking.data());
        settle();
    }

    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
    }

    void init()
    {
        QCOMPARE(junctionBox()->SystemInNormalOrStandbyMode(), 0);
    }

    void cleanup()
    {
        settle();
    }

    void receivedSleepAndWake()
    {
        QBENCHMARK {
            handler->handleReceivedMessage(sleeping.data());
            deleteDeferred();
            handler->handleReceivedMessage(waking.data());
            deleteDeferred();
        }
        QCOMPARE(junctionBox()->SystemInNormalOrStandbyMode(), 0);
    }

    void receivedSleepAndWakeRepainted()
    {
        QBENCHMARK {
            handler->handleReceivedMessage(sleeping.data());
            settle();
            handler->handleReceivedMessage(waking.data());
            settle();
        }
        QCOMPARE(junctionBox()->SystemInNormalOrStandbyMode(), 0);
    }

    void eventLoopTurnsAlone()
    {
        QBENCHMARK {
            settle();
            settle();
        }
    }

    void modeSettingWithItsReceivers()
    {
        QBENCHMARK {
            junctionBox()->setSystemInNormalOrStandbyMode(1);
            deleteDeferred();
            junctionBox()->setSystemInNormalOrStandbyMode(0);
            deleteDeferred();
        }
    }

    void centralModeChange()
    {
        QBENCHMARK {
            system->systemOperationModeChanged(1);
            deleteDeferred();
            system->systemOperationModeChanged(0);
            deleteDeferred();
        }
    }

    void standbyCoverAlone()
    {
        BaseScreen* window = system->getBaseScreen();
        QBENCHMARK {
            window->setStandbyMode(true);
            deleteDeferred();
            window->setStandbyMode(false);
            deleteDeferred();
        }
    }

    void replyAlone()
    {
        QBENCHMARK {
            junctionBox()->serializeSinglePropertyByName(QStringLiteral("SystemInNormalOrStandbyMode"));
            junctionBox()->serializeSinglePropertyByName(QStringLiteral("SystemInNormalOrStandbyMode"));
        }
    }

private:
    HdxSystem* system = nullptr;
    NmeaHandler* handler = nullptr;
    QScopedPointer<NmeaMessage> sleeping;
    QScopedPointer<NmeaMessage> waking;
};

QTEST_MAIN(BenchSleepWake)
#include "bench_sleepwake.moc"
