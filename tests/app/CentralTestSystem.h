#ifndef CENTRALTESTSYSTEM_H
#define CENTRALTESTSYSTEM_H

#include <QPushButton>
#include <QTest>
#include <QStringList>
#include <QTimer>

#include "comms/LoopTest.h"
#include "app/CentralBaseClass.h"
#include "core/GpioContainer.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "screens/BaseScreen.h"

inline DU_R210_Setup* displaySetup()
{
    return ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
}

inline ESKX70Setup* kx70Setup()
{
    return ESDataClass::instance()->getSetup()->getKX70Setup();
}

// GPIO lines that record which of the buzzer operations were called, in order.
class RecordingGpio : public GpioContainer
{
public:
    void touchBeep() override { calls << "touchBeep"; }
    void buzzerOn() override { calls << "buzzerOn"; }
    void buzzerOff() override { calls << "buzzerOff"; }
    void sounderTestOn() override { calls << "sounderTestOn"; }
    QStringList calls;
};

// A product as the tests need it: the echosounder's invalid groups, a buzzer object given at construction,
// a scripted alarm state, hooks that record their calls in one event list, recording GPIO lines and, when
// set, a loop test of the test's own.
class CentralTestSystem : public CentralBaseClass
{
    Q_OBJECT

public:
    explicit CentralTestSystem(int buzzer_object = 0)
        : buzzerObject(buzzer_object)
    {
    }

    QList<int> getInvalidGroupIndexes() override { return {0, 1, 2, 4, 6}; }
    int getBuzzerObject() override { return buzzerObject; }
    void getAlarmBuzzerState(bool& sound, bool& three_beeps, bool& two_beeps) override
    {
        sound = alarmSound;
        three_beeps = alarmThreeBeeps;
        two_beeps = alarmTwoBeeps;
    }
    void connectAlertSettings() override { events << "connectAlertSettings"; }
    void alertIdForType(QString type) override { events << "alertIdForType " + type; }
    void onKX70CommsStateChanged(bool connected) override
    {
        events << QString("onKX70CommsStateChanged %1").arg(connected ? "true" : "false");
    }

    LoopTest* getLoopTest() const override { return loopTest ? loopTest : CentralBaseClass::getLoopTest(); }
    GpioContainer* getGpioContainer() const override { return &gpio; }
    using CentralBaseClass::getRestoreResetTimer;

    // Built on the loopback and wired as the program does it, with its main window shown; true once the
    // window is exposed and, after its first painting, has built its setup menu.
    bool buildWiredAndShown()
    {
        constructCentralBaseClass("lo");
        finishWiring();
        getBaseScreen()->show();
        return QTest::qWaitForWindowExposed(getBaseScreen())
               && QTest::qWaitFor([this] { return getBaseScreen()->isSetupMenuBuilt(); });
    }

    // The standby cover of the main window while it is shown; a cover taken away is hidden at once and
    // deleted later.
    QPushButton* standbyCover() const
    {
        const QList<QPushButton*> covers = getBaseScreen()->findChildren<QPushButton*>("standby_button");
        for (QPushButton* cover : covers) {
            if (!cover->isHidden())
                return cover;
        }
        return nullptr;
    }

    // The frame in which the main window follows the received operation mode ends: it shows the last one.
    void endStandbyScreenFrame()
    {
        if (QTimer* frame = findChild<QTimer*>("standbyScreenFrameTimer")) {
            frame->stop();
            QMetaObject::invokeMethod(frame, "timeout");
        }
    }

    bool alarmSound = false;
    bool alarmThreeBeeps = false;
    bool alarmTwoBeeps = false;
    QStringList events;
    LoopTest* loopTest = nullptr;
    mutable RecordingGpio gpio;

private:
    int buzzerObject;
};

#endif // CENTRALTESTSYSTEM_H
