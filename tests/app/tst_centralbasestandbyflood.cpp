#include <QtTest>

#include <QPointer>

#include "CentralTestSystem.h"
#include "app/Hardware.h"
#include "comms/NmeaController.h"
#include "core/ApplicationClock.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "widgets/NetworkSelectWidget.h"

namespace {
// The computer's clock as it runs, moved to forty minutes past an hour in local time: the echograms' time axes of
// five minutes hold no hour label, whose move with the time would paint it and the views and buttons under it in
// the middle of a flood on a slow machine.
qint64 clockShiftMs = 0;

QDateTime clockPastTheHour()
{
    return QDateTime::currentDateTimeUtc().addMSecs(clockShiftMs);
}

void setClockPastTheHour()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime pastTheHour(now.date(), QTime(now.time().hour(), 40));
    clockShiftMs = now.msecsTo(pastTheHour);
    setSystemUtcClock(&clockPastTheHour);
}
} // namespace

// The junction box's operation mode flooding the central object, as records that alternate or repeat at a
// thousand a second would: the sentence routes switch with every record, the main window's standby cover
// follows the last mode once a frame (the first after a quiet at once), and a mode that leaves the screen as it
// is costs no cover, no brightness change and no paint.
class TestCentralBaseStandbyFlood : public QObject
{
    Q_OBJECT

private:
    CentralTestSystem* central = nullptr;

    // What the screen does while modes arrive: the covers there are (taken away, a cover is deleted only
    // later), the brightness applied, and the paints of every widget.
    struct ScreenWork : QObject {
        explicit ScreenWork(BaseScreen* window)
            : window(window)
            , brightness(window, &BaseScreen::brightnessChanged)
        {
            qApp->installEventFilter(this);
        }
        ~ScreenWork() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
        int covers() const { return window->findChildren<QPushButton*>("standby_button").size(); }

        BaseScreen* window;
        QSignalSpy brightness;
        int paints = 0;
    };

    // A mode record arrives, and the display paints what it changed before the next one, as between two
    // datagrams; no timer runs, so the whole burst falls into one frame.
    void receive(int mode)
    {
        kx70Setup()->setSystemInNormalOrStandbyMode(mode);
        paintWhatChanged();
    }
    void paintWhatChanged()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(central->getBaseScreen(), &request);
    }
    // Time passes without a mode record: what the frame held back is shown, and the next mode is shown at once.
    void quiet()
    {
        central->endStandbyScreenFrame();
        central->endStandbyScreenFrame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        paintWhatChanged();
    }
    // Whether an outgoing setup record of a kind standby stops leaves the router: the normal route is in force.
    bool normalRouting()
    {
        QSignalSpy groups(central->getNmeaController(), &NmeaController::nmeaGroupReadyToBeSentOverUdp);
        emit ESDataClass::instance()->parseData("Type_Setup,Printer=1", "PTLVAVG", {});
        return groups.count() == 1;
    }

private slots:
    void initTestCase()
    {
        setClockPastTheHour();
        central = new CentralTestSystem;
        QVERIFY(central->buildWiredAndShown());
        for (auto* view : central->getBaseScreen()->findChildren<SingleES_TransducerRuntimeWidget*>())
            view->slotChangeTimeRange(QStringLiteral("5 min"));
        quiet();
    }
    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        delete central;
        delete chooser;
        setSystemUtcClock(nullptr);
    }
    void init()
    {
        receive(0);
        quiet();
        QVERIFY(!central->standbyCover());
    }

    void floodShowsTheLastMode_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("records");
        QTest::newRow("normal, alternating, ends normal") << 0 << 1000;
        QTest::newRow("normal, alternating, ends in standby") << 0 << 999;
        QTest::newRow("standby, alternating, ends in standby") << 1 << 1000;
        QTest::newRow("standby, alternating, ends normal") << 1 << 999;
        QTest::newRow("standby, changed and back") << 1 << 2;
    }
    // The first record of the burst changes the screen at once, then the screen stays as it is until the frame
    // ends and shows the last mode, and nothing at all when that is the mode it shows; the routing follows every
    // record.
    void floodShowsTheLastMode()
    {
        QFETCH(int, shown);
        QFETCH(int, records);
        receive(shown);
        quiet();
        QCOMPARE(bool(central->standbyCover()), shown == 1);
        ScreenWork work(central->getBaseScreen());

        const int other = 1 - shown;
        receive(other);
        // What the change leaves to the event loop is done, and what that leaves in turn: the views beneath a
        // cover taken away draw again, the alert panel lays itself out, the cover is deleted.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            paintWhatChanged();
        }
        QPointer<QPushButton> cover = central->standbyCover();
        QCOMPARE(bool(cover), other == 1);
        const int firstBrightness = work.brightness.count();
        const int firstPaints = work.paints;
        QVERIFY(firstBrightness > 0);
        QVERIFY(firstPaints > 0);
        for (int i = 1; i < records; ++i)
            receive(i % 2 == 0 ? other : shown);
        const int last = records % 2 == 1 ? other : shown;
        QCOMPARE(normalRouting(), last == 0);
        QCOMPARE(work.paints, firstPaints);
        QCOMPARE(work.brightness.count(), firstBrightness);
        QCOMPARE(central->standbyCover(), cover.data());
        QCOMPARE(work.covers(), other == 1 ? 1 : 0);

        quiet();
        QCOMPARE(bool(central->standbyCover()), last == 1);
        if (last == other) {
            QCOMPARE(central->standbyCover(), cover.data());
            QCOMPARE(work.brightness.count(), firstBrightness);
            QCOMPARE(work.paints, firstPaints);
        } else {
            QVERIFY(work.brightness.count() > firstBrightness);
        }
        QCOMPARE(normalRouting(), last == 0);
    }

    // After a quiet the first mode is on the screen without waiting for a frame; a wake-up that follows it
    // closely switches the routing at once and takes the cover away when that frame ends.
    void firstModeAfterQuietShownAtOnce()
    {
        receive(1);
        QVERIFY(central->standbyCover());
        emit central->getBaseScreen()->systemWakeUpSignal();
        QCOMPARE(kx70Setup()->SystemInNormalOrStandbyMode(), 0);
        QVERIFY(normalRouting());
        QVERIFY(central->standbyCover());
        quiet();
        QVERIFY(!central->standbyCover());
    }
};

QTEST_MAIN(TestCentralBaseStandbyFlood)
#include "tst_centralbasestandbyflood.moc"
