/*
 * Drives a LongPressMenuScreen from outside, through its child widgets and its two signals.
 * Children are looked up by object name, so a renamed or missing widget fails the test that asks
 * for it. A typical test gives the screen an action string with setOptions(), shows it and reads
 * back the header and the visible buttons, or clicks and counts signals. init() builds a new
 * screen for each test function and cleanup() deletes it, so no state passes from one to the next.
 * The flash is stepped by hand, not waited for.
 */
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "NamedChild.h"
#include "WidgetChecks.h"
#include "data/ESDataClass.h"
#include "widgets/LongPressMenuScreen.h"

// The long-press options screen: the option header and buttons, the pages, the information list and the
// frame flash.
class TestLongPressMenuScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void options_data();
    void options();
    void moreActionsThanButtons();
    void optionClickedStaysOpen();
    void everyShowStartsOnTheOptions();
    void informationPage();
    void flashOutsideTheFrame();
    void pressOnTheFrameDoesNothing();

private:
    QStringList visibleOptions() const;
    LongPressMenuScreen* screen = nullptr;
};

void TestLongPressMenuScreen::initTestCase()
{
    // Runs once, before init() builds the first screen.
    ESDataClass::instance();
}

void TestLongPressMenuScreen::init()
{
    screen = new LongPressMenuScreen;
    // The geometry checks and the press at (700, 450) in flashOutsideTheFrame() count on this
    // size.
    screen->resize(800, 480);
}

void TestLongPressMenuScreen::cleanup()
{
    // The screen has no parent, so nothing else deletes it; init() sets the pointer again before
    // the next test.
    delete screen;
}

// Returns the texts in button order, so a comparison also checks which button got which action.
// isVisible() needs the ancestors shown too: call this after show() and with the options page in
// front, or the list comes back empty.
QStringList TestLongPressMenuScreen::visibleOptions() const
{
    QStringList texts;
    for (const char* name : {"option_1_btn", "option_2_btn", "option_3_btn"}) {
        auto* button = namedChild<QPushButton>(screen, name);
        if (button && button->isVisible())
            texts << button->text();
    }
    return texts;
}

void TestLongPressMenuScreen::form()
{
    QVERIFY(screen->isHidden());
    auto* frame = NAMED_CHILD(QStackedWidget, screen, "stacked_long_press");
    QCOMPARE(frame->geometry(), QRect(40, 40, 500, 401));
    // A property that was never set gives an invalid QVariant, which does not equal false, so this
    // also checks that it exists.
    QCOMPARE(frame->property("frameColored"), QVariant(false));
    QCOMPARE(frame->widget(0)->objectName(), QString("page_a"));
    QCOMPARE(frame->widget(1)->objectName(), QString("page_b"));
    // The lookup is the whole check here: NAMED_CHILD fails the test function when no child has
    // this type and name.
    for (const char* name : {"title_label", "title_label_2"})
        NAMED_CHILD(QLabel, screen, name);
    for (const char* name : {"option_1_btn", "option_2_btn", "option_3_btn", "help_btn", "cancel_btn", "apply_btn",
                             "ok_btn", "cancel_btn_2", "help_btn_2"})
        NAMED_CHILD(QPushButton, screen, name);
    auto* list = NAMED_CHILD(QListWidget, screen, "listWidget");
    QCOMPARE(list->maximumHeight(), 291);
    // The count before the first show; informationPage() finds nine rows once the screen has been
    // shown.
    QCOMPARE(list->count(), 15);
    QVERIFY(!NAMED_CHILD(QPushButton, screen, "ok_btn")->isEnabled());
    QVERIFY(!NAMED_CHILD(QPushButton, screen, "apply_btn")->isEnabled());

    auto* pageA = NAMED_CHILD(QPushButton, screen, "page_a_btn");
    auto* pageB = NAMED_CHILD(QPushButton, screen, "page_b_btn");
    QCOMPARE(pageA->geometry(), QRect(50, 50, 115, 40));
    // The tabs touch: 50 + 115 = 165.
    QCOMPARE(pageB->geometry(), QRect(165, 50, 115, 40));
    QVERIFY(pageA->isChecked());
    // The screen is not shown yet, so isVisible() would be false for both tabs; isHidden() tells
    // that this one was hidden explicitly.
    QVERIFY(pageB->isHidden());
    auto* tabs = NAMED_CHILD(QButtonGroup, screen, "tab_btn_group");
    QVERIFY(tabs->exclusive());
    QCOMPARE(tabs->buttons(), (QList<QAbstractButton*>{pageA, pageB}));
}

// An action string holds entries separated by ";", and an entry may carry a value after ":". The
// header counts entries, not buttons, so "None;Reset" announces 2 options and shows one button.
// Texts are compared in full: the plural header ends in a space, the singular one does not.
void TestLongPressMenuScreen::options_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("change and default") << "Change;Default:50" << "Alert_Deep"
                                        << " You have 2 options for Alert_Deep: "
                                        << QStringList{" Modify Value", " Set to \n Default Value :50"};
    QTest::newRow("reset") << "Reset" << "X" << " You have 1 option for X:" << QStringList{" Reset Value"};
    // Without a value the button falls back to 0.0.
    QTest::newRow("default without value") << "Default" << "X" << " You have 1 option for X:"
                                           << QStringList{" Set to \n Default Value :0.0"};
    QTest::newRow("none counts") << "None;Reset" << "X" << " You have 2 options for X: "
                                 << QStringList{" Reset Value"};
    // Action names are case-sensitive: "reset" is counted but gets no button.
    QTest::newRow("unknown action counts") << "reset" << "X" << " You have 1 option for X:" << QStringList();
    QTest::newRow("empty") << "" << "X" << "X cannot be changed." << QStringList();
    // An empty first entry makes the whole string count as empty, even with a valid action behind
    // it.
    QTest::newRow("empty first entry") << ";Reset" << "X" << "X cannot be changed." << QStringList();
}

void TestLongPressMenuScreen::options()
{
    QFETCH(QString, options);
    QFETCH(QString, name);
    QFETCH(QString, header);
    QFETCH(QStringList, buttons);
    screen->setOptions(options, name);
    screen->show();
    QCOMPARE(NAMED_CHILD(QLabel, screen, "title_label")->text(), header);
    QCOMPARE(visibleOptions(), buttons);
}

void TestLongPressMenuScreen::moreActionsThanButtons()
{
    // Must come before setOptions(). The test also fails if this message never arrives, so the
    // dropped action has to be reported.
    QTest::ignoreMessage(QtDebugMsg, "LongPressMenuScreen::setOptions: no button left for Default:7");
    screen->setOptions("Change;Reset;Default:50;Default:7", "X");
    screen->show();
    QCOMPARE(NAMED_CHILD(QLabel, screen, "title_label")->text(), QString(" You have 4 options for X: "));
    // Buttons are filled in the order of the string; the fourth action is counted in the header
    // but finds no button.
    QCOMPARE(visibleOptions(), (QStringList{" Modify Value", " Reset Value", " Set to \n Default Value :50"}));
}

void TestLongPressMenuScreen::optionClickedStaysOpen()
{
    screen->setOptions("Change;Default:50", "X");
    screen->show();
    QSignalSpy changes(screen, &LongPressMenuScreen::signalRemoteChange);
    QSignalSpy information(screen, &LongPressMenuScreen::informationChanged);
    QTest::mouseClick(NAMED_CHILD(QPushButton, screen, "option_2_btn"), Qt::LeftButton);
    QCOMPARE(changes.count(), 1);
    // The signal carries the button's text as it stands, with the leading space and the line
    // break.
    QCOMPARE(changes.at(0).at(0).toString(), QString(" Set to \n Default Value :50"));
    QVERIFY(screen->isVisible());

    QTest::mouseClick(NAMED_CHILD(QPushButton, screen, "cancel_btn"), Qt::LeftButton);
    QVERIFY(screen->isHidden());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(information.count(), 0);
}

void TestLongPressMenuScreen::everyShowStartsOnTheOptions()
{
    screen->setOptions("Reset", "X");
    screen->show();
    // click() also works on a hidden button, which form() finds this one to be before the show.
    NAMED_CHILD(QPushButton, screen, "page_b_btn")->click();
    auto* frame = NAMED_CHILD(QStackedWidget, screen, "stacked_long_press");
    QCOMPARE(frame->currentIndex(), 1);
    auto* list = NAMED_CHILD(QListWidget, screen, "listWidget");
    // Making a row current selects it as well, and the selection enables both buttons.
    list->setCurrentRow(1);
    QVERIFY(NAMED_CHILD(QPushButton, screen, "ok_btn")->isEnabled());
    QVERIFY(NAMED_CHILD(QPushButton, screen, "apply_btn")->isEnabled());

    screen->hide();
    screen->show();
    QCOMPARE(frame->currentIndex(), 0);
    QVERIFY(NAMED_CHILD(QPushButton, screen, "page_a_btn")->isChecked());
    QVERIFY(!NAMED_CHILD(QPushButton, screen, "ok_btn")->isEnabled());
    QVERIFY(!NAMED_CHILD(QPushButton, screen, "apply_btn")->isEnabled());
    QVERIFY(list->selectedItems().isEmpty());
    // Hiding resets the page and the selection but keeps the actions, since setOptions() is not
    // called again.
    QCOMPARE(visibleOptions(), QStringList{" Reset Value"});
}

void TestLongPressMenuScreen::informationPage()
{
    screen->show();
    NAMED_CHILD(QPushButton, screen, "page_b_btn")->click();
    auto* list = NAMED_CHILD(QListWidget, screen, "listWidget");
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    QCOMPARE(rows, (QStringList{"DepthSurface", "DepthKeel", "DepthTransducer", "SpeedGPS", "SpeedSOGLog",
                                "SpeedSTWLog", "Heading", "ROT", "LOGDepth"}));
    // Nine rows of 55 at scale 1 want 495 + 20 + 6 pixels, more than the design height.
    QCOMPARE(list->height(), 291);

    // Set up before a row is chosen, so the count of 1 below also shows that choosing alone emits
    // nothing.
    QSignalSpy information(screen, &LongPressMenuScreen::informationChanged);
    list->setCurrentRow(1);
    QTest::mouseClick(NAMED_CHILD(QPushButton, screen, "apply_btn"), Qt::LeftButton);
    QCOMPARE(information.count(), 1);
    QCOMPARE(information.at(0).at(0).toString(), QString("DepthKeel"));
    QVERIFY(!NAMED_CHILD(QPushButton, screen, "apply_btn")->isEnabled());
    QVERIFY(screen->isVisible());

    // Applying has disabled the button again, so a new choice is needed before the next click can
    // do anything.
    list->setCurrentRow(2);
    QTest::mouseClick(NAMED_CHILD(QPushButton, screen, "ok_btn"), Qt::LeftButton);
    QCOMPARE(information.count(), 2);
    QCOMPARE(information.at(1).at(0).toString(), QString("DepthTransducer"));
    QVERIFY(screen->isHidden());
}

void TestLongPressMenuScreen::flashOutsideTheFrame()
{
    screen->show();
    auto* frame = NAMED_CHILD(QStackedWidget, screen, "stacked_long_press");
    auto* step = NAMED_CHILD(QTimer, screen, "frame_flash_timer");
    QList<bool> colours;
    // The frame covers x 40 to 539 and y 40 to 440, so this point lies outside it both ways.
    QTest::mousePress(screen, Qt::LeftButton, Qt::NoModifier, QPoint(700, 450));
    colours << frame->property("frameColored").toBool();
    int steps = 0;
    // The limit of 10 ends the loop if the timer keeps being started again.
    while (step->isActive() && steps < 10) {
        QCOMPARE(step->interval(), 100);
        // The timer is stopped and its signal sent by hand, so no real timeout can add a step. It
        // is active again only if the screen restarts it: the press colours the frame, three steps
        // give false, true, false, and after the third it stays stopped.
        step->stop();
        QMetaObject::invokeMethod(step, "timeout");
        colours << frame->property("frameColored").toBool();
        ++steps;
    }
    QCOMPARE(colours, (QList<bool>{true, false, true, false}));
    QVERIFY(!step->isActive());

    // The next press flashes again from the start.
    QTest::mousePress(screen, Qt::LeftButton, Qt::NoModifier, QPoint(700, 450));
    QCOMPARE(frame->property("frameColored"), QVariant(true));
}

void TestLongPressMenuScreen::pressOnTheFrameDoesNothing()
{
    screen->show();
    auto* frame = NAMED_CHILD(QStackedWidget, screen, "stacked_long_press");
    // The point is in the frame's coordinates, (43, 240) on the screen. Qt passes a mouse press
    // that a widget ignores on to its parent, so the screen must not take this one for a press
    // outside the frame.
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(3, 200));
    QCOMPARE(frame->property("frameColored"), QVariant(false));
    QVERIFY(!NAMED_CHILD(QTimer, screen, "frame_flash_timer")->isActive());
}

QTEST_MAIN(TestLongPressMenuScreen)
#include "tst_longpressmenuscreen.moc"
