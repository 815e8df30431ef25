/*
 * Drives the demo chooser with mouse clicks and checks which of three things its Simulate button
 * does: start the launcher for the chosen system, switch the simulation data manager to replay, or
 * switch it to recording. A recording command runner, created ahead of the chooser in the tests
 * that press Simulate, collects the commands for comparison. The manager is a singleton shared by
 * all tests, so init() puts it back to reading before each test and each data row. A last test
 * renders the form and compares the frame colours of a chosen and an unchosen button.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "../core/PlatformRecorders.h"
#include "KeptTemporaryDir.h"
#include "NamedChild.h"
#include "diagnostics/DemoSystemSelect.h"
#include "diagnostics/SimulationDataManager.h"

// The demo chooser: its form, the demo launcher it starts through the platform layer, and the simulation
// data manager it switches.
class TestDemoSystemSelect : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void formAfterConstruction();
    void simulateStartsTheLauncher_data();
    void simulateStartsTheLauncher();
    void simulateWithoutChoiceReplays();
    void saveDataRecords_data();
    void saveDataRecords();
    void failedStartKeepsTheChoice();
    void lastButtonOutsideTheGroup();
    void screenshot();

private:
    QScopedPointer<KeptTemporaryDir> root;
};

namespace {
// The order matters: the first six are the members of the button group in the order the group
// lists them, and the seventh stands outside it. formAfterConstruction() relies on both.
const char* const systemButtons[] = {"vp21SelectedButton",   "hdx200SelectedButton",
                                     "hdx100SelectedButton", "nx21SelectedButton",
                                     "nb1200SelectedButton", "eml_vp1_compact_SelectedButton",
                                     "eml_vp1_full_SelectedButton"};

// The result can be null when no such child exists, so callers that use the button directly check
// it first.
QPushButton* button(QWidget& chooser, const QString& name)
{
    return namedChild<QPushButton>(&chooser, name);
}

// The click is delivered before mouseClick() returns, so callers can check the effects on the next
// line without running an event loop. A checkable button is toggled by it, as by a user's click.
void press(QWidget& chooser, const QString& name)
{
    QPushButton* target = FOUND(button(chooser, name));
    QTest::mouseClick(target, Qt::LeftButton);
}

// The chooser runs inside the test process, so the process id it passes to the script is the
// test's own. The script path is resolved under the root folder set in init().
QStringList launcherArguments(const QString& root, const QString& qtWord, const QString& system)
{
    return {QDir(root).filePath("opt/run_demo.sh"), QString::number(QCoreApplication::applicationPid()), qtWord,
            system};
}
} // namespace

void TestDemoSystemSelect::init()
{
    // A new folder for each run keeps the expected script path apart from any real installation.
    root.reset(new KeptTemporaryDir);
    PlatformLayer::setRootFolder(root->path());
    SimulationDataManager::instance()->setReading(true);
}

void TestDemoSystemSelect::cleanup()
{
    // The platform layer lets go of the path before the folder object behind it is released.
    PlatformLayer::setRootFolder(QString());
    root.reset();
}

void TestDemoSystemSelect::formAfterConstruction()
{
    DemoSystemSelect chooser;
    QCOMPARE(chooser.windowTitle(), QString("Form"));
    // The chooser is never shown here. isHidden() still tells an explicitly hidden child from the
    // others, whereas isVisible() would be false for all of them.
    QVERIFY(NAMED_CHILD(QPushButton, &chooser, "selectedSystem_btn")->isHidden());
    QVERIFY(NAMED_CHILD(QLabel, &chooser, "selectedSystem_lbl")->isHidden());
    auto* saveData = NAMED_CHILD(QCheckBox, &chooser, "checkBox");
    QCOMPARE(saveData->text(), QString("Save data"));
    QVERIFY(!saveData->isEnabled());
    QVERIFY(saveData->isHidden());
    QVERIFY(!saveData->isChecked());
    QCOMPARE(NAMED_CHILD(QScrollArea, &chooser, "scrollArea")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(FOUND(button(chooser, "pushButton"))->text(), QString("Simulate"));

    auto* group = NAMED_CHILD(QButtonGroup, &chooser, "systemSelectButtonGroup");
    QVERIFY(group->exclusive());
    QList<QAbstractButton*> expectedMembers;
    for (int i = 0; i < 6; ++i)
        expectedMembers.append(button(chooser, systemButtons[i]));
    // The list comparison also fixes the order of the members, not just which buttons belong to
    // the group.
    QCOMPARE(group->buttons(), expectedMembers);

    for (const char* name : systemButtons) {
        QPushButton* system = FOUND(button(chooser, name));
        QVERIFY2(system->isCheckable(), name);
        QVERIFY2(!system->isChecked(), name);
        // Wrapping the name in QByteArray compares the text; two plain char pointers would compare
        // addresses.
        QCOMPARE(system->isFlat(), QByteArray(name) == "hdx100SelectedButton");
    }

    // A missing resource gives a null pixmap without any error, so loading it is the way to
    // notice.
    for (const char* image : {":/icons/VP1 SYS 2_selected_Paired.png", ":/icons/VP1 SYS 2_selected_Repeater.png"})
        QVERIFY2(!QPixmap(image).isNull(), image);
}

void TestDemoSystemSelect::simulateStartsTheLauncher_data()
{
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QString>("qtWord");
    QTest::addColumn<QString>("system");

    QTest::newRow("VP21") << QStringList{"vp21SelectedButton"} << "Qt4" << "PX_R330";
    QTest::newRow("HDX200") << QStringList{"hdx200SelectedButton"} << "Qt5" << "HDX200_omniview";
    QTest::newRow("HDX100") << QStringList{"hdx100SelectedButton"} << "Qt5" << "HDX100_omniview";
    QTest::newRow("NX21") << QStringList{"nx21SelectedButton"} << "Qt5" << "NAVBOX2000_omniview";
    QTest::newRow("NB1200") << QStringList{"nb1200SelectedButton"} << "Qt5" << "NAVBOX1000_omniview";
    QTest::newRow("EML/VP1Compact") << QStringList{"eml_vp1_compact_SelectedButton"} << "Qt5"
                                    << "EML_VP1_Compact_omniview";
    QTest::newRow("EML/VP1 Full") << QStringList{"eml_vp1_full_SelectedButton"} << "Qt5"
                                  << "EML_VP1_Full_omniview";
    // HDX200 is pressed first and VP21 second, so only VP21's arguments may appear.
    QTest::newRow("the last press wins") << QStringList{"hdx200SelectedButton", "vp21SelectedButton"} << "Qt4"
                                         << "PX_R330";
}

void TestDemoSystemSelect::simulateStartsTheLauncher()
{
    QFETCH(QStringList, pressed);
    QFETCH(QString, qtWord);
    QFETCH(QString, system);

    RecordingCommandRunner runner;
    DemoSystemSelect chooser;
    for (const QString& name : pressed)
        press(chooser, name);
    // Choosing a system must not start anything by itself; only Simulate does.
    QVERIFY(runner.commands.isEmpty());

    // The choice stays: a second press starts the launcher again alike.
    press(chooser, "pushButton");
    press(chooser, "pushButton");
    QCOMPARE(runner.commands.size(), 2);
    for (const RecordedCommand& command : runner.commands) {
        QVERIFY(command.detached);
        QCOMPARE(command.program, QString("/bin/sh"));
        QCOMPARE(command.arguments, launcherArguments(root->path(), qtWord, system));
    }
    QVERIFY(SimulationDataManager::instance()->isReading());
}

void TestDemoSystemSelect::simulateWithoutChoiceReplays()
{
    RecordingCommandRunner runner;
    DemoSystemSelect chooser;
    // init() left the manager reading, so it is switched off first; otherwise the check after the
    // press would pass even if the press did nothing.
    SimulationDataManager::instance()->setReading(false);
    press(chooser, "pushButton");
    QVERIFY(SimulationDataManager::instance()->isReading());
    QVERIFY(runner.commands.isEmpty());

    // The public slot does the same.
    SimulationDataManager::instance()->setReading(false);
    chooser.pushButton_clicked_slot();
    QVERIFY(SimulationDataManager::instance()->isReading());
    press(chooser, "nx21SelectedButton");
    chooser.pushButton_clicked_slot();
    // One command in total shows that the slot starts the launcher once a system is chosen, and
    // that the two calls before the choice added none.
    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(runner.commands.at(0).arguments, launcherArguments(root->path(), "Qt5", "NAVBOX2000_omniview"));
}

void TestDemoSystemSelect::saveDataRecords_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("no system chosen") << QString();
    QTest::newRow("a system chosen") << "hdx200SelectedButton";
}

// With the box checked, Simulate records in both rows: a chosen system does not start the
// launcher.
void TestDemoSystemSelect::saveDataRecords()
{
    QFETCH(QString, chosen);

    RecordingCommandRunner runner;
    DemoSystemSelect chooser;
    if (!chosen.isEmpty())
        press(chooser, chosen);
    // The expected message has to be announced before the line that prints it, and the test fails
    // if it never comes. The second space is the one qDebug() puts between its arguments.
    QTest::ignoreMessage(QtDebugMsg, "Save data toggled:  true");
    // The box is disabled and hidden, so a click would not reach it; setChecked() works regardless
    // and still emits the toggle.
    NAMED_CHILD(QCheckBox, &chooser, "checkBox")->setChecked(true);
    press(chooser, "pushButton");
    QVERIFY(!SimulationDataManager::instance()->isReading());
    QVERIFY(runner.commands.isEmpty());

    QTest::ignoreMessage(QtDebugMsg, "Save data toggled:  false");
    NAMED_CHILD(QCheckBox, &chooser, "checkBox")->setChecked(false);
}

void TestDemoSystemSelect::failedStartKeepsTheChoice()
{
    RecordingCommandRunner runner;
    runner.startSucceeds = false;
    DemoSystemSelect chooser;
    press(chooser, "vp21SelectedButton");
    QTest::ignoreMessage(QtDebugMsg, "Failed to run");
    press(chooser, "pushButton");
    // The runner records the attempt even though it reports failure.
    QCOMPARE(runner.commands.size(), 1);

    runner.startSucceeds = true;
    // Created after the expected failure, so that the count of 0 below concerns the second press
    // alone.
    DebugLog debug;
    press(chooser, "pushButton");
    QCOMPARE(runner.commands.size(), 2);
    QCOMPARE(runner.commands.at(1).arguments, launcherArguments(root->path(), "Qt4", "PX_R330"));
    QCOMPARE(debug.count("Failed to run"), 0);
}

// The choice follows the last button pressed, not the one that is checked. The seventh button
// neither clears the group's checked member nor is cleared by it, so two buttons can be checked at
// once.
void TestDemoSystemSelect::lastButtonOutsideTheGroup()
{
    RecordingCommandRunner runner;
    DemoSystemSelect chooser;
    QPushButton* nx21 = FOUND(button(chooser, "nx21SelectedButton"));
    QPushButton* hdx200 = FOUND(button(chooser, "hdx200SelectedButton"));
    QPushButton* full = FOUND(button(chooser, "eml_vp1_full_SelectedButton"));

    press(chooser, "nx21SelectedButton");
    press(chooser, "eml_vp1_full_SelectedButton");
    QVERIFY(nx21->isChecked());
    QVERIFY(full->isChecked());
    press(chooser, "hdx200SelectedButton");
    QVERIFY(!nx21->isChecked());
    QVERIFY(hdx200->isChecked());
    QVERIFY(full->isChecked());
    // Unchecking it still chooses it.
    press(chooser, "eml_vp1_full_SelectedButton");
    QVERIFY(!full->isChecked());
    QVERIFY(hdx200->isChecked());

    // Only HDX200 is checked by now, yet the launcher gets the seventh button's system, because
    // that one was pressed last.
    press(chooser, "pushButton");
    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(runner.commands.at(0).arguments, launcherArguments(root->path(), "Qt5", "EML_VP1_Full_omniview"));
}

void TestDemoSystemSelect::screenshot()
{
    DemoSystemSelect chooser;
    chooser.resize(378, 302);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    press(chooser, "vp21SelectedButton");

    QImage image(chooser.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before the form is drawn over it.
    image.fill(Qt::black);
    chooser.render(&image);
    QVERIFY(image.save(QDir::current().filePath("demo_system_select.png")));

    // The chosen button wears the lit tile, the others the plain one: their frames differ in colour.
    auto framePixel = [&](const char* name) {
        QPushButton* system = button(chooser, name);
        // An invalid colour equals neither expected one, so a missing button fails the comparison
        // instead of crashing.
        if (!system)
            return QColor();
        // The sample lies one pixel in from the left edge at half height, on the frame and away
        // from the tile's picture.
        return QColor(image.pixel(system->mapTo(&chooser, QPoint(1, system->height() / 2))));
    };
    QCOMPARE(framePixel("vp21SelectedButton"), QColor(82, 255, 96));
    QCOMPARE(framePixel("hdx200SelectedButton"), QColor(120, 120, 120));
}

QTEST_MAIN(TestDemoSystemSelect)
#include "tst_demosystemselect.moc"
