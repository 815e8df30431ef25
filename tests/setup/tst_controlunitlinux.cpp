/*
 * Runs the touch calibration from setting to reboot question without starting a program. Writing 1
 * to the setting opens a question in the window's shared dialog; either answer writes 0 back and
 * saves it, and Yes also hides the window and starts a single-shot timer. When the timer expires
 * the runner records the program start, and the test emits the process signals that bring the
 * window back with the next dialog. Because that dialog serves other questions too, the tests also
 * answer an unrelated one and check that nothing of the calibration reacts. init() and cleanup()
 * give each test a new runner, an open setup page and no saved settings file.
 */
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "../core/PlatformRecorders.h"
#include "../screens/MainWindowFixture.h"
#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "setup/DuR210Setup.h"
#include "widgets/CustomDialog.h"

// The display unit's setup on the board ("LINUX"): the loop-test button follows its setting, and the touch
// calibration asks, hides the window, starts the calibration program through the command runner and offers a
// reboot. The runner only records; the test makes the program end or fail to start.
class TestControlUnitLinux : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loopTestButtonFollowsTheSetting();
    void questionOnlyWhileTheScreenIsShown();
    void noResetsTheSetting();
    void yesCalibratesAndOffersAReboot_data();
    void yesCalibratesAndOffersAReboot();

private:
    // A missing answer button or label fails the test: nothing is pressed, the text or picture is empty.
    void answer(const char* button, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        // The default arguments for file and line are evaluated where answer() is called, so a
        // missing button is reported at the test's own line, not here.
        if (QPushButton* found = namedChild<QPushButton>(dialog(), button, file, line))
            QTest::mouseClick(found, Qt::LeftButton);
    }
    CustomDialog* dialog() { return f->window.getCustomDialog(); }
    QString dialogText(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        const QLabel* label = namedChild<QLabel>(dialog(), "label", file, line);
        return label ? label->text() : QString();
    }
    QImage dialogIcon(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        // The pixmap is turned into an image so that the tests compare the picture's contents with
        // the resource.
        const QLabel* icon = namedChild<QLabel>(dialog(), "icon_label", file, line);
        return icon ? icon->pixmap(Qt::ReturnByValue).toImage() : QImage();
    }
    // A question of some other screen, answered with Yes.
    void yesToAnotherQuestion();
    DU_R210_Setup* display() { return ESDataClass::instance()->getLocalSetup()->getDisplaySetup(); }
    QString savedDisplaySettings();

    QScopedPointer<MainWindow> f;
    // Replaced for each test, so its records of started programs and run commands begin empty.
    QScopedPointer<RecordingCommandRunner> runner;
};

namespace {
const QString calibrationQuestion = "Are you sure you want to start touchscreen calibration?";
const QString rebootQuestion =
    "System has to be rebooted in order for calibration to have effect. Do you want to reboot now?";
const QString startFailure = "Touchscreen calibration could not be started.";
// A relative path, resolved against the working directory of the test program.
const QString settingsFile = "Setup_Files/HDX 200/CU_DisplaySetup.txt";
} // namespace

void TestControlUnitLinux::initTestCase()
{
    // Installed before the main window is built, so that the window and its setup screen are
    // constructed as on the board.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "LINUX", "HDX200", "SD", "161")));
    f.reset(new MainWindow);
    f->show();
}

void TestControlUnitLinux::init()
{
    // reset() receives an object that is already constructed. cleanup() has dropped the previous
    // runner by then, so two of them never exist at once.
    runner.reset(new RecordingCommandRunner);
    // Calibration hides the window, and a test that stops early may leave it that way.
    f->window.show();
    FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(0);
    FOUND(f->setupSystems())->setCurrentIndex(0);
    FOUND(f->button("dur210_setup_screens_btn"))->click();
    QTest::mouseClick(FOUND(f->button("cu_setup_setup_btn")), Qt::LeftButton);
    QVERIFY(FOUND(f->widget("page_cu_setup_setup"))->isVisible());
    QVERIFY(dialog()->isHidden());
    // Removed last, after the navigation, so that a file found later was written during the test
    // itself.
    QFile::remove(settingsFile);
}

void TestControlUnitLinux::cleanup()
{
    // A test may end with a question still open, and init() requires the dialog to be hidden.
    dialog()->hide();
    f->shortPressConfig();
    runner.reset();
}

void TestControlUnitLinux::yesToAnotherQuestion()
{
    // Uses the same dialog object and the same OK button as the calibration question. A connection
    // left over from that question would therefore fire here.
    dialog()->showDialog("Another question?", "q", 0);
    answer("ok_btn");
}

QString TestControlUnitLinux::savedDisplaySettings()
{
    QFile file(settingsFile);
    // This text does not contain "CalibrateTouchScreen=0", so a file that was never written fails
    // the callers' check.
    if (!file.open(QIODevice::ReadOnly))
        return "not saved";
    return QString::fromUtf8(file.readAll());
}

void TestControlUnitLinux::loopTestButtonFollowsTheSetting()
{
    auto* loopTest = FOUND(f->button("ls_st_NMEALoopTest_OtherLocalSettings_btn"));
    ESOtherLocalSettings* other = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    QVERIFY(loopTest->isEnabled());
    // The button works inversely to the setting: disabled while the loop test is 1, enabled again
    // at 0.
    other->setNMEALoopTest(1);
    QVERIFY(!loopTest->isEnabled());
    other->setNMEALoopTest(0);
    QVERIFY(loopTest->isEnabled());
    QVERIFY(FOUND(f->button("ls_st_CalibrateTouchScreen_DisplaySetup_btn"))->isEnabled());
}

void TestControlUnitLinux::questionOnlyWhileTheScreenIsShown()
{
    display()->setCalibrateTouchScreen(1);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialogText(), calibrationQuestion);
    QCOMPARE(dialogIcon(), QPixmap(":/Resources/question").toImage());
    answer("cancel_btn");

    // Back to the navigation page, then out of the display setup.
    f->shortPressConfig();
    f->shortPressConfig();
    QVERIFY(!FOUND(f->widget("dur210_setup_screens"))->isVisible());
    display()->setCalibrateTouchScreen(1);
    QVERIFY(dialog()->isHidden());
    // With the screen closed nobody is asked, so nothing resets the setting and it keeps its 1.
    // The test sets it back itself, as later tests begin by setting 1.
    QCOMPARE(display()->getCalibrateTouchScreen(), 1);
    display()->setCalibrateTouchScreen(0);
    QVERIFY(runner->started.isEmpty());
}

void TestControlUnitLinux::noResetsTheSetting()
{
    display()->setCalibrateTouchScreen(1);
    // Created after the setting became 1, so the one change it counts is the reset caused by the
    // answer.
    QSignalSpy changes(display(), &DU_R210_Setup::CalibrateTouchScreenChanged);
    answer("cancel_btn");
    QCOMPARE(display()->getCalibrateTouchScreen(), 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 0);
    // Read straight after the answer with no event loop in between: the save has to be done by the
    // time the click returns.
    QVERIFY(savedDisplaySettings().contains("CalibrateTouchScreen=0"));
    QVERIFY(f->window.isVisible());
    QVERIFY(!FOUND(f->timer("calibration_start_timer"))->isActive());

    yesToAnotherQuestion();
    QVERIFY(!FOUND(f->timer("calibration_start_timer"))->isActive());
    QVERIFY(f->window.isVisible());
    QVERIFY(runner->started.isEmpty());
    QVERIFY(runner->commands.isEmpty());
}

void TestControlUnitLinux::yesCalibratesAndOffersAReboot_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("rebootAnswer");
    QTest::addColumn<QStringList>("run");
    // The last column lists the programs expected after the second dialog is answered. In the
    // failure row OK only closes the message, so the list is empty.
    QTest::newRow("ends, reboot") << "finished" << "ok_btn" << QStringList{"reboot"};
    QTest::newRow("ends, no reboot") << "finished" << "cancel_btn" << QStringList{};
    QTest::newRow("cannot be started") << "failed" << "ok_btn" << QStringList{};
}

void TestControlUnitLinux::yesCalibratesAndOffersAReboot()
{
    QFETCH(QString, end);
    QFETCH(QString, rebootAnswer);
    QFETCH(QStringList, run);
    QTimer* startTimer = FOUND(f->timer("calibration_start_timer"));
    display()->setCalibrateTouchScreen(1);
    QSignalSpy changes(display(), &DU_R210_Setup::CalibrateTouchScreenChanged);
    answer("ok_btn");
    // The setting returns to 0 at the answer, before the program starts, so it is saved as 0
    // whether or not the calibration succeeds.
    QCOMPARE(display()->getCalibrateTouchScreen(), 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 0);
    QVERIFY(savedDisplaySettings().contains("CalibrateTouchScreen=0"));
    QVERIFY(!f->window.isVisible());
    QVERIFY(startTimer->isActive());
    QCOMPARE(startTimer->interval(), 500);
    QVERIFY(startTimer->isSingleShot());
    // Yes only arms the 500 ms timer; the window is already hidden while nothing has been started
    // yet.
    QVERIFY(runner->started.isEmpty());

    expire(startTimer);
    QCOMPARE(runner->started.size(), 1);
    QCOMPARE(runner->started.at(0).program, QString("ts_calibrate"));
    QCOMPARE(runner->started.at(0).arguments, QStringList());
    QVERIFY(!f->window.isVisible());
    // A guarded pointer turns null when the process object is deleted, which is checked further
    // down.
    QPointer<QProcess> process = runner->processes.at(0);
    QVERIFY(process);

    if (end == "finished") {
        emit process->finished(0, QProcess::NormalExit);
        QVERIFY(f->window.isVisible());
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialogText(), rebootQuestion);
        QCOMPARE(dialogIcon(), QPixmap(":/Resources/question").toImage());
    } else {
        // Has to be announced before the signal is emitted. It also acts as a check, since the
        // test fails if the message does not appear.
        QTest::ignoreMessage(QtDebugMsg, "Touchscreen calibration: could not start the program ts_calibrate");
        emit process->errorOccurred(QProcess::FailedToStart);
        QVERIFY(f->window.isVisible());
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialogText(), startFailure);
        QCOMPARE(dialogIcon(), QPixmap(":/Resources/warning").toImage());
    }
    // deleteLater() takes effect only when an event loop handles the deferred delete. No loop runs
    // here, so those events are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(process.isNull());
    QVERIFY(runner->commands.isEmpty());

    answer(qPrintable(rebootAnswer));
    QStringList programs;
    for (const RecordedCommand& command : runner->commands) {
        programs << command.program;
        QVERIFY(!command.detached);
        QCOMPARE(command.arguments, QStringList());
    }
    // Comparing the whole list catches a reboot that is missing, unwanted or requested twice.
    QCOMPARE(programs, run);

    yesToAnotherQuestion();
    QCOMPARE(runner->started.size(), 1);
    // The unrelated Yes adds nothing: still one program start, and one command in the reboot row
    // or none in the others.
    QCOMPARE(runner->commands.size(), run.size());
    QVERIFY(!startTimer->isActive());
    QVERIFY(f->window.isVisible());
}

QTEST_MAIN(TestControlUnitLinux)
#include "tst_controlunitlinux.moc"
