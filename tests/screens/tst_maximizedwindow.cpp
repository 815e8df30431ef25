#include <QtTest>

#include <QScreen>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "EventualWait.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"

namespace {

const QSize screenSize(1280, 768);

// An X server of its own with one 1280x768 screen and no window manager, on a free display that it chooses
// itself and names on a pipe. Started before the application, which connects to it.
class XServer
{
public:
    XServer()
    {
        int named[2];
        if (pipe(named) != 0) {
            failure = "Xvfb not started: no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, named[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const QByteArray size = QByteArray::number(screenSize.width()) + "x"
                                + QByteArray::number(screenSize.height()) + "x24";
        QByteArrayList arguments{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", size};
        QVector<char*> argv;
        for (QByteArray& argument : arguments)
            argv << argument.data();
        argv << nullptr;
        const bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(named[1]);
        if (!spawned) {
            pid = 0;
            close(named[0]);
            failure = "Xvfb could not be started (scripts/packages.sh installs it): test skipped";
            return;
        }
        // The number arrives once the server listens; an end of the pipe without it means the server ended.
        QByteArray number;
        pollfd readable{named[0], POLLIN, 0};
        char buffer[32];
        while (!number.contains('\n') && poll(&readable, 1, 20000) > 0) {
            const ssize_t got = read(named[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, int(got));
        }
        close(named[0]);
        bool ok = false;
        number.trimmed().toUInt(&ok);
        if (ok)
            display = ":" + number.trimmed();
        else
            failure = "Xvfb started but named no display: test skipped";
    }
    ~XServer()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    pid_t pid = 0;
    QByteArray display;
    QString failure;
};

QRect inWindow(QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

} // namespace

// The program started with "maximize-window" on an X server without a window manager: the window, shown at
// its design size first as the start-up shows it, fills the screen, and the keyboard screen and the login pad
// cover exactly the window. (The offscreen platform maximises a window by itself, so this runs on the xcb
// platform under an X server of its own.)
class TestMaximizedWindow : public QObject
{
    Q_OBJECT
public:
    explicit TestMaximizedWindow(const QString& failure) : failure(failure) {}

private slots:
    void fillsTheScreenWithoutWindowManager()
    {
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(0, 0), screenSize));
        MainWindow f;
        f.show();
        QCOMPARE(f.window.size(), QSize(800, 480));

        f.window.showMaximizedOnScreen();

        QTRY_COMPARE_WITH_TIMEOUT(f.window.geometry(), QRect(QPoint(0, 0), screenSize), eventualWaitMs);
        const QRect whole(QPoint(0, 0), screenSize);
        QCOMPARE(inWindow(FOUND(f.widget("custom_layout"))), whole);
        for (QWidget* screen : {static_cast<QWidget*>(FOUND(f.window.findChild<KeyBoardScreen*>())),
                                static_cast<QWidget*>(f.window.getPasswordWidget())}) {
            screen->show();
            screen->raise();
            QCOMPARE(inWindow(screen), whole);
            const QRect keys = inWindow(FOUND(screen->findChild<QVirtualKeyboard*>()));
            QVERIFY2(whole.contains(keys), qPrintable(QString("%1: keyboard at %2,%3 %4x%5")
                                                         .arg(screen->metaObject()->className())
                                                         .arg(keys.x()).arg(keys.y()).arg(keys.width())
                                                         .arg(keys.height())));
            screen->hide();
        }
    }

private:
    QString failure;
};

int main(int argc, char** argv)
{
    XServer x;
    if (x.failure.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", x.display);
        // No session bus: the platform's accessibility bridge would otherwise try to start one for this display.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The program draws nothing with OpenGL. Without this the platform loads the GLX integration, whose
        // software driver makes a one-time allocation that it never frees and is unloaded before the leak
        // check can name it.
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    QApplication application(argc, argv);
    TestMaximizedWindow test(x.failure);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maximizedwindow.moc"
