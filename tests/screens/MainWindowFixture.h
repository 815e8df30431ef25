#ifndef MAINWINDOWFIXTURE_H
#define MAINWINDOWFIXTURE_H

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "NamedChild.h"
#include "core/DimmingController.h"
#include "data/ESDataClass.h"
#include "data/ES_Alerts.h"
#include "data/SerializableAlertInfo.h"
#include "screens/BaseScreen.h"

// The main window as the central object builds it, with its own backlight controller; given the data root's
// alert table, its alert panel shows what the table holds.
struct MainWindow {
    explicit MainWindow(ES_Alerts* alerts = nullptr)
        : window(alerts, &dimming)
    {
    }
    DimmingController dimming;
    BaseScreen window;

    // Fails the test when there is no such widget (see NamedChild.h; FOUND stops the test function).
    template <typename T = QWidget>
    T* widget(const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return namedChild<T>(&window, name, file, line);
    }
    QPushButton* button(const QString& name) { return widget<QPushButton>(name); }
    QString text(const QString& name)
    {
        QLabel* label = widget<QLabel>(name);
        return label ? label->text() : QString();
    }
    QTimer* timer(const QString& name) { return window.findChild<QTimer*>(name); }
    QStackedWidget* stack(const QString& name) { return widget<QStackedWidget>(name); }
    // The setup menu's own stack of systems (the runtime pages have one of the same name).
    QStackedWidget* setupSystems() { return widget<QWidget>("setup_screens")->findChild<QStackedWidget*>("stacked_systems"); }
    QString overlaySheet() { return widget("brightness_widget")->styleSheet(); }

    void show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            QTest::qFail("main window not exposed", __FILE__, __LINE__);
    }
    void shortPressConfig()
    {
        QTest::mousePress(button("config_button"), Qt::LeftButton);
        QTest::mouseRelease(button("config_button"), Qt::LeftButton);
    }
};

// An alarm and a warning, neither acknowledged, in the data root's alert table, as the junction box reports
// them: the collapsed alert panel shows both its images.
inline void lightAlarmAndWarning()
{
    const QList<SerializableAlertInfo*> entries = ESDataClass::instance()->alerts->alertList();
    entries.at(0)->setAlertPriority(0);
    entries.at(0)->setAlertState(0);
    entries.at(0)->setAlertText("Shallow Water");
    entries.at(1)->setAlertPriority(1);
    entries.at(1)->setAlertState(0);
    entries.at(1)->setAlertText("Deep Water");
    emit ESDataClass::instance()->alerts->dataReceivedFromCommunication();
}

// A named timer runs out: stopped, then its timeout delivered as the event loop would.
inline void expire(QTimer* timer)
{
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

// A picture of the window for review, written into the working folder and, when SCREENSHOT_DIR names a
// folder, there too.
inline void saveWindowPicture(QWidget& window, const QString& name)
{
    const QImage image = window.grab().toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(800, 480));
    QVERIFY(image.save(name + ".png"));
    const QString extra = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!extra.isEmpty())
        QVERIFY(QDir(extra).exists() && image.save(QDir(extra).filePath(name + ".png")));
}

inline QString overlayStyle(int alpha)
{
    return "background-color : rgba(0, 0, 0, " + QString::number(alpha) + ");";
}

#endif // MAINWINDOWFIXTURE_H
