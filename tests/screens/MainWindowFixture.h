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

#include <algorithm>

#include "NamedChild.h"
#include "core/DimmingController.h"
#include "data/ESDataClass.h"
#include "data/ES_Alerts.h"
#include "data/SerializableAlertInfo.h"
#include "screens/BaseScreen.h"

// The main window as the central object builds it, with its own backlight controller; given the data root's
// alert table, its alert panel shows what the table holds. Its setup menu is built at once, as the window builds
// it after its first painting, so that the menu's widgets are there before the window is shown.
struct MainWindow {
    explicit MainWindow(ES_Alerts* alerts = nullptr)
        : window(alerts, &dimming)
    {
        window.buildSetupMenu();
    }
    DimmingController dimming;
    BaseScreen window;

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
    QString text(const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QLabel* label = widget<QLabel>(name, file, line);
        return label ? label->text() : QString();
    }
    QTimer* timer(const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return namedChild<QTimer>(&window, name, file, line);
    }
    QStackedWidget* stack(const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return widget<QStackedWidget>(name, file, line);
    }
    // The setup menu's own stack of systems (the runtime pages have one of the same name).
    QStackedWidget* setupSystems(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QWidget* menu = widget("setup_screens", file, line);
        return menu ? namedChild<QStackedWidget>(menu, "stacked_systems", file, line) : nullptr;
    }
    // The backlight overlay's style; empty, with the test failed, when there is no overlay.
    QString overlaySheet(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QWidget* overlay = widget("brightness_widget", file, line);
        return overlay ? overlay->styleSheet() : QString();
    }

    void show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            QTest::qFail("main window not exposed", __FILE__, __LINE__);
    }
    // Without the button the test fails and nothing is pressed.
    void shortPressConfig(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QPushButton* config = button("config_button", file, line);
        if (!config)
            return;
        QTest::mousePress(config, Qt::LeftButton);
        QTest::mouseRelease(config, Qt::LeftButton);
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

// The frame in which the echogram views show received settings ends now: each shows what it held back.
inline void endEchogramFrames(QWidget& window)
{
    for (QTimer* frame : window.findChildren<QTimer*>("echogramViewFrameTimer"))
        expire(frame);
}

// The frame in which the calibration wizard and the main window follow the received calibration status ends
// now: each shows the last status it held back, the wizard first, as it was bound first.
inline void endCalibrationFrames(QWidget& window)
{
    for (const char* frame : {"calibrationPageFrameTimer", "snrCalibrationFrameTimer"})
        for (QTimer* timer : window.findChildren<QTimer*>(frame))
            expire(timer);
}

// A picture of the window, kept to inspect, written into the working folder and, when SCREENSHOT_DIR names a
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

// The widget as it paints itself, on white.
inline QImage renderedOnWhite(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// How the standby cover must look: a push button of its make (size, text, font, style sheet, state) in its place
// in the window, painting itself.
inline QImage standbyCoverAsMade(QPushButton* cover)
{
    QPushButton bare(cover->parentWidget());
    bare.setFocusPolicy(Qt::NoFocus);
    bare.setFixedSize(cover->size());
    bare.setStyleSheet(cover->styleSheet());
    bare.setText(cover->text());
    bare.setFont(cover->font());
    bare.setDown(cover->isDown());
    return renderedOnWhite(&bare);
}

// The largest difference in red, green or blue between two pictures of one size; -1 when the sizes differ.
inline int largestColourDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb one = a.pixel(x, y);
            const QRgb other = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(one) - qRed(other)), qAbs(qGreen(one) - qGreen(other)),
                                qAbs(qBlue(one) - qBlue(other))});
        }
    return largest;
}

inline QString overlayStyle(int alpha)
{
    return "background-color : rgba(0, 0, 0, " + QString::number(alpha) + ");";
}

#endif // MAINWINDOWFIXTURE_H
