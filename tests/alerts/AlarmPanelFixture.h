#ifndef ALARMPANELFIXTURE_H
#define ALARMPANELFIXTURE_H

#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "NamedChild.h"
#include "alerts/AlarmWidget.h"
#include "core/DimmingController.h"
#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ES_Alerts.h"
#include "data/SerializableAlertInfo.h"
#include "screens/BaseScreen.h"

// The colours of the panel's images, one each, as a rendered pixel shows them.
namespace AlertImage {
const QColor alarm[5] = {{230, 0, 0}, {230, 100, 0}, {130, 0, 0}, {160, 0, 160}, {255, 120, 120}};
const QColor warning[5] = {{255, 200, 0}, {200, 230, 0}, {150, 120, 0}, {0, 160, 160}, {255, 240, 150}};
const QColor simulator(0, 90, 255);
const QColor mute(0, 200, 80);
} // namespace AlertImage

// One alert entry as a junction-box record carries it (the fields of "Type_Alert" records).
struct AlertEntry {
    QString name;
    int priority;
    int state;
    QString text;

    QString record() const
    {
        return "SerializableClass1=" + name + ",AlertState=" + QString::number(state) + "=T,AlertPriority="
               + QString::number(priority) + "=T,AlertText=" + text + "=T";
    }
};

// The main window at its design size with the alert table of the data root, and the panel wired as the
// central object wires it (simulation and sensor-mute changes re-evaluate the panel).
struct AlarmPanelWindow {
    DimmingController dimming;
    ES_Alerts* alerts = ESDataClass::instance()->alerts;
    BaseScreen window{alerts, &dimming};
    AlarmWidget* panel = window.findChild<AlarmWidget*>();

    AlarmPanelWindow()
    {
        QObject::connect(diagnostics(), &ESDiagnosticsSetup::SimulateDepthChanged, panel, &AlarmWidget::setAlarm);
        QObject::connect(testScreen(), &ESTestScreenSetup::SensorMuteChanged, panel, &AlarmWidget::setAlarm);
    }

    static ESSetup* setup() { return ESDataClass::instance()->getSetup(); }
    static ESDiagnosticsSetup* diagnostics() { return setup()->getDiagnosticsSetup(); }
    static ESTestScreenSetup* testScreen() { return setup()->getTestScreenSetup(); }
    static ESRuntimeScreenSetup* runtimeA() { return ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetupA(); }

    void show()
    {
        window.resize(800, 480);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            QTest::qFail("main window not exposed", __FILE__, __LINE__);
    }

    // Every entry Normal, no simulation, sensor not muted, no test alarm, Normal mode, half-size images,
    // the list closed; the panel re-evaluated.
    void reset()
    {
        for (SerializableAlertInfo* entry : alerts->alertList()) {
            entry->setAlertState(5);
            entry->setAlertPriority(0);
            entry->setAlertText(QString());
        }
        diagnostics()->setTestAlarm(0);
        diagnostics()->setSource(0);
        setup()->getKX70Setup()->setSystemInNormalOrStandbyMode(0);
        emit runtimeA()->DigitalFontSizeChanged(0);
        testScreen()->setSensorMute(1);
        diagnostics()->setSimulateDepth(0);
        QPushButton* exit = button("exit_button");
        if (exit && exit->isVisible())
            exit->click();
    }

    SerializableAlertInfo* entry(int i) { return alerts->alertList().at(i); }
    void set(int i, int priority, int state, const QString& text = QString())
    {
        entry(i)->setAlertPriority(priority);
        entry(i)->setAlertState(state);
        entry(i)->setAlertText(text);
    }
    void received() { emit alerts->dataReceivedFromCommunication(); }
    bool receive(const QList<AlertEntry>& entries)
    {
        QStringList records;
        for (const AlertEntry& e : entries)
            records << e.record();
        return alerts->deserialize("Type_Alert," + records.join(','));
    }

    // Each lookup fails the test at the caller's line when there is no such widget and then gives nullptr
    // (see NamedChild.h): a test function takes the widget through FOUND, which stops it there.
    template <typename T = QWidget>
    T* widget(const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return namedChild<T>(&window, name, file, line);
    }
    QPushButton* button(const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return widget<QPushButton>(name, file, line);
    }
    QLabel* label(int i, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return widget<QLabel>("alert_label_" + QString::number(i), file, line);
    }
    QPushButton* ackButton(int i, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return button("ack_button_" + QString::number(i), file, line);
    }
    QTimer* blinkTimer(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return namedChild<QTimer>(panel, "blink_timer", file, line);
    }

    // One blink: the timer runs out as the event loop would deliver it. Without the timer the test fails
    // and nothing happens.
    void tick(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QTimer* timer = blinkTimer(file, line);
        if (!timer)
            return;
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }

    // Without the list's button the test fails and the list stays as it is.
    void openList(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (QPushButton* indicator = button("indicator_button", file, line))
            indicator->click();
    }

    // The panel alone, painted over a transparent picture; painting also arranges the list's rows.
    QImage render()
    {
        QImage image(panel->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        panel->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // The order of the background's children, bottom to top.
    QList<QWidget*> stacking()
    {
        QList<QWidget*> order;
        const QWidget* background = widget("custom_layout");
        if (!background)
            return order;
        for (QObject* child : background->children())
            if (child->isWidgetType())
                order << static_cast<QWidget*>(child);
        return order;
    }
};

#endif // ALARMPANELFIXTURE_H
