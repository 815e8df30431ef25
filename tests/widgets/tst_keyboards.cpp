/*
 * Taps, slides and sends key events to the two keyboard pages and to the container that holds
 * them, then compares the signals, edit line, style sheets and timers with expected values.
 * Table-driven tests take their rows from the matching _data function. Signal spies are set up
 * before the taps they record, and the helpers in the unnamed namespace build the expected events
 * and find the edit line. The scale factor is shared by the whole program and outlives a test, so
 * init() sets it back to the design size before each test function and data row.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "EventualWait.h"
#include "KeyTapping.h"
#include "NamedChild.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/CustomLayout.h"
#include "widgets/NumericalKeyboard.h"
#include "widgets/QVirtualKeyboard.h"

// The numeric keypad, the letter keyboard and the keyboard container that stacks them.
class TestKeyboards : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void keypadKeys_data();
    void keypadKeys();
    void keypadPhysicalKeys_data();
    void keypadPhysicalKeys();
    void sliding_data();
    void sliding();
    void stylesFollowTheScaleFactor();
    void editLineMarkedAfterEveryChange();

    void letterKeyboardHas32Keys();
    void shiftSequence_data();
    void shiftSequence();
    void shiftLampCyclesThroughItsColours();
    void letterFunctionKeys();

    void containerPages();
    void containerTextFollowsThePage();
    void layoutSwitchCanBeDisabled();
    void inactivityCancelsOnce();
    void everyKeyRestartsTheInactivityTimer();
    void cancelSeenWhileStillVisible();
    void passwordEchoMode();
};

namespace {

KeyEventInfo ev(int key, const QString& text = QString())
{
    // The type is fixed to a key press, the kind of event the taps are expected to report. Leaving
    // out the text expects an event without text, as for Backspace or Cancel.
    return KeyEventInfo(QEvent::KeyPress, key, text);
}

QLineEdit* editLineOf(QWidget* page)
{
    // Pass a single page, not the container: both pages name their line "edit_line", so a search
    // from the container would have two candidates.
    return namedChild<QLineEdit>(page, "edit_line");
}

// A CustomLayout of the design size 800 x 480, resized so that the program-wide scale factor is set.
void setScaleFactor(int width, int height)
{
    CustomLayout layout(nullptr, 800, 480);
    layout.resize(width, height);
    // Qt holds back the resize event of a widget that is not shown, and this layout never is, so
    // the event is sent by hand. The scale factor stays set after the local layout is destroyed.
    QResizeEvent event(QSize(width, height), QSize(800, 480));
    QApplication::sendEvent(&layout, &event);
}

} // namespace

void TestKeyboards::init()
{
    setScaleFactor(800, 480);
}

void TestKeyboards::keypadKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<KeyEventInfo>("event");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<bool>("switchRequested");

    QTest::newRow("7") << "7" << "" << ev(55, "7") << "7" << false;
    QTest::newRow("point appended") << "." << "12" << ev(46, ".") << "12." << false;
    QTest::newRow("minus") << "-" << "" << ev('-', "-") << "-" << false;
    // The special keys are written as Qt::Key values: 0x01000003 is Key_Backspace, 0x01000005
    // Key_Enter, 0x01020001 Key_Cancel and 0x01000024 Key_CapsLock. The last one is what the ABC
    // key reports before the page switch.
    QTest::newRow("Backspace") << "Backspace" << "12" << ev(0x01000003) << "1" << false;
    // With nothing to delete, Backspace still reports its event and leaves the line empty.
    QTest::newRow("Backspace on an empty line") << "Backspace" << "" << ev(0x01000003) << "" << false;
    QTest::newRow("Enter") << "Enter" << "12" << ev(0x01000005, "\r\r") << "12" << false;
    QTest::newRow("Cancel") << "Cancel" << "12" << ev(0x01020001) << "12" << false;
    QTest::newRow("ABC") << "ABC" << "12" << ev(0x01000024) << "12" << true;
}

void TestKeyboards::keypadKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, startText);
    QFETCH(KeyEventInfo, event);
    QFETCH(QString, editText);
    QFETCH(bool, switchRequested);

    NumericalKeyboard keypad;
    keypad.show();
    keypad.setText(startText);
    QSignalSpy keys(&keypad, SIGNAL(sigKeyPressed(KeyEventInfo)));
    QSignalSpy switches(&keypad, &NumericalKeyboard::sigSwitchLayout);
    // The switch request follows the key event.
    QList<QString> order;
    // Both lambdas append to one list, which records how the two signals interleave. Two separate
    // spies could only count them.
    connect(&keypad, &NumericalKeyboard::sigKeyPressed, this, [&order] { order << "key"; });
    connect(&keypad, &NumericalKeyboard::sigSwitchLayout, this, [&order] { order << "switch"; });

    tapKey(FOUND(keyNamed(&keypad, key)));

    QCOMPARE(keyEvents(keys), QList<KeyEventInfo>{event});
    QCOMPARE(keypad.text(), editText);
    QCOMPARE(switches.count(), switchRequested ? 1 : 0);
    // The outer parentheses keep the preprocessor from splitting the macro arguments at the comma
    // inside the braces.
    QCOMPARE(order, (switchRequested ? QList<QString>{"key", "switch"} : QList<QString>{"key"}));
}

void TestKeyboards::keypadPhysicalKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<KeyEventInfo>("event");

    // A physical Enter is sent with one "\r" and reported with two, just like the on-screen Enter.
    // Return keeps both its own key code and its single "\r".
    QTest::newRow("Enter") << int(Qt::Key_Enter) << "\r" << ev(0x01000005, "\r\r");
    QTest::newRow("Return stays Return") << int(Qt::Key_Return) << "\r" << ev(0x01000004, "\r");
    QTest::newRow("5") << int(Qt::Key_5) << "5" << ev(0x35, "5");
}

void TestKeyboards::keypadPhysicalKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(KeyEventInfo, event);

    for (bool letters : {false, true}) {
        // The cast gives both branches of the conditional a common type; pointers to two sibling
        // classes have none. The scoped pointer deletes the page at the end of each pass.
        QScopedPointer<KeyboardLayoutBase> page(letters ? static_cast<KeyboardLayoutBase*>(new AlphabeticalKeyboard)
                                                        : new NumericalKeyboard);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.data()));
        page->setText("9");
        QSignalSpy keys(page.data(), SIGNAL(sigKeyPressed(KeyEventInfo)));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // sendEvent delivers straight to the page, whichever widget has the focus, and returns
        // after the event is handled, so the spy can be read at once.
        QApplication::sendEvent(page.data(), &press);
        QCOMPARE(keyEvents(keys), QList<KeyEventInfo>{event});
        // A physical key is reported but not typed: even the "5" row leaves the line at "9".
        QCOMPARE(page->text(), QString("9"));
    }
}

void TestKeyboards::sliding_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<KeyEventInfo>>("events");
    QTest::newRow("onto 8") << "8" << QList<KeyEventInfo>{ev('8', "8")};
    // The edit line is no key.
    QTest::newRow("outside every key") << "edit_line" << QList<KeyEventInfo>{};
}

// Press "7", slide onto the target, lift the finger there: the key under the finger is typed.
void TestKeyboards::sliding()
{
    QFETCH(QString, target);
    QFETCH(QList<KeyEventInfo>, events);

    NumericalKeyboard keypad;
    keypad.resize(400, 300);
    keypad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keypad));
    QSignalSpy keys(&keypad, SIGNAL(sigKeyPressed(KeyEventInfo)));
    QAbstractButton* seven = FOUND(keyNamed(&keypad, "7"));
    // The edit line is a QLineEdit and the other targets are buttons, so both are brought to
    // QWidget*.
    QWidget* under = target == "edit_line" ? FOUND(editLineOf(&keypad))
                                           : static_cast<QWidget*>(FOUND(keyNamed(&keypad, target)));

    QCursor::setPos(seven->mapToGlobal(seven->rect().center()));
    QTest::mousePress(seven, Qt::LeftButton);
    QVERIFY(seven->isDown());
    slideOnto(seven, under);
    QVERIFY(!seven->isDown());
    // For the edit line the cast yields null and the check is skipped, since there is no key to be
    // held down there.
    if (auto* key = qobject_cast<QAbstractButton*>(under))
        QVERIFY(key->isDown());
    // The release goes to "7" although the finger is over the target, because Qt sends mouse
    // events to the widget that was pressed until the button is lifted. The page must therefore
    // work out the key under the finger: "8" in the first row, none in the second.
    QTest::mouseRelease(seven, Qt::LeftButton);

    QCOMPARE(keyEvents(keys), events);
    QCOMPARE(keypad.text(), events.isEmpty() ? QString() : events.first().text);
    // After the lift no key may stay drawn as pressed, neither the first one nor the one slid
    // onto.
    for (QAbstractButton* key : keypad.findChildren<QAbstractButton*>())
        QVERIFY2(!key->isDown(), qPrintable(key->objectName()));
}

void TestKeyboards::stylesFollowTheScaleFactor()
{
    NumericalKeyboard keypad;
    AlphabeticalKeyboard letters;
    const QString keyStyle = "QPushButton {color: black; font: 24px; background-color: rgb(240, 255, 255);}"
                             "QPushButton:hover {background-color: rgb(210, 233, 245);}"
                             "QPushButton:pressed {background-color: rgb(135, 206, 235);}";
    QCOMPARE(FOUND(keyNamed(&keypad, "7"))->styleSheet(), keyStyle);
    QCOMPARE(FOUND(keyNamed(&letters, "q"))->styleSheet(), keyStyle);
    QCOMPARE(FOUND(editLineOf(&keypad))->styleSheet(),
             QString("QLineEdit {color:black; font: 24px; background-color: rgb(240, 255, 255)}"));
    QCOMPARE(FOUND(editLineOf(&letters))->styleSheet(),
             QString("QLineEdit {color: black; font: 24px; background-color: rgb(240, 255, 255)}"));

    // The scale rises after both pages were built with 24px. The width ratio is 1280 / 800 = 1.6
    // and the height ratio 800 / 480 is about 1.67, so the smaller one is expected. The font then
    // becomes 24 * 1.6 = 38.4, cut to 38px.
    setScaleFactor(1280, 800);
    QCOMPARE(CustomLayout::getScaleFactor(), 1.6);
    // The pages take up the new scale through their own resize and show; changing the factor alone
    // is not what is tested here.
    keypad.resize(500, 300);
    letters.resize(500, 300);
    keypad.show();
    letters.show();
    for (KeyboardLayoutBase* page : {static_cast<KeyboardLayoutBase*>(&keypad),
                                     static_cast<KeyboardLayoutBase*>(&letters)}) {
        for (QAbstractButton* key : page->findChildren<QAbstractButton*>())
            QVERIFY2(key->styleSheet().contains("font: 38px;"), qPrintable(key->objectName()));
        QVERIFY(FOUND(editLineOf(page))->styleSheet().contains("font: 38px;"));
        QCOMPARE(FOUND(keyNamed(page, "Backspace"))->iconSize(), QSize(38, 38));
    }
    // The letter page's sheet after a resize differs from its first one in more than the size: no
    // space after "color:" and a semicolon before the closing brace. The exact comparison
    // therefore needs its own string.
    QCOMPARE(FOUND(editLineOf(&letters))->styleSheet(),
             QString("QLineEdit {color:black; font: 38px; background-color: rgb(240, 255, 255);}"));
    QCOMPARE(FOUND(keyNamed(&letters, "Shift"))->iconSize(), QSize(38, 38));
    QCOMPARE(FOUND(keyNamed(&keypad, "Cancel"))->iconSize(), QSize(38, 38));
}

void TestKeyboards::editLineMarkedAfterEveryChange()
{
    NumericalKeyboard keypad;
    QLineEdit* edit = FOUND(editLineOf(&keypad));
    auto* timer = NAMED_CHILD(QTimer, &keypad, "text_change_timer");
    // Taken before any change, so it is the unmarked sheet. At this scale it ends in ")}", which
    // lets the " }" ending below identify the marked one.
    const QString plain = edit->styleSheet();

    keypad.setText("4");
    QVERIFY(edit->styleSheet().endsWith(" }"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 150);

    tapKey(FOUND(keyNamed(&keypad, "5")));
    QVERIFY(edit->styleSheet().endsWith(" }"));
    QVERIFY(timer->isActive());

    // Changing the interval of a running QTimer restarts it, so 0 makes it fire on the next pass
    // of the event loop instead of after 150 ms. QTRY_VERIFY runs that loop while it waits.
    timer->setInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), eventualWaitMs);
    QCOMPARE(edit->styleSheet(), plain);
}

void TestKeyboards::letterKeyboardHas32Keys()
{
    AlphabeticalKeyboard letters;
    // 26 letters plus Shift, Backspace, 123, Space, Cancel and Enter make 32.
    QCOMPARE(letters.findChildren<QPushButton*>().size(), 32);
    QString row;
    // The keys are looked up by their lower-case object names, while the text collected is the
    // face shown, which starts in lower case.
    for (const char* name : {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"})
        row += FOUND(keyNamed(&letters, name))->text();
    QCOMPARE(row, QString("qwertyuiop"));
}

void TestKeyboards::shiftSequence_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("editText");

    QTest::newRow("a from the start") << QStringList{"a"} << QStringList{"a"} << "a";
    QTest::newRow("shift types one capital") << QStringList{"Shift", "a", "a"} << QStringList{"A", "a"} << "Aa";
    // Shift steps through three states: off, one capital, caps lock, then off again. Two taps keep
    // "a" and "b" both in upper case; the row above returns to lower case after one letter.
    QTest::newRow("caps lock") << QStringList{"Shift", "Shift", "a", "b"} << QStringList{"A", "B"} << "AB";
    QTest::newRow("third shift back to lower case")
        << QStringList{"Shift", "Shift", "Shift", "a"} << QStringList{"a"} << "a";
    // "a" is typed, Shift is set and Backspace empties the line without using up the shift. "B"
    // uses it and "c" is lower case again, so three letters are reported but the line holds "Bc".
    QTest::newRow("backspace keeps shift")
        << QStringList{"a", "Shift", "Backspace", "b", "c"} << QStringList{"a", "B", "c"} << "Bc";
}

void TestKeyboards::shiftSequence()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, typed);
    QFETCH(QString, editText);

    AlphabeticalKeyboard letters;
    letters.show();
    QSignalSpy spy(&letters, SIGNAL(sigKeyPressed(KeyEventInfo)));
    tapKeys(&letters, keys);

    QStringList letterTexts;
    int shiftEvents = 0;
    for (const KeyEventInfo& event : keyEvents(spy)) {
        QCOMPARE(event.type, 6);
        // The Shift key reports itself as Key_CapsLock without text. These events are counted
        // apart, so that the letters can be compared on their own.
        if (event.key == Qt::Key_CapsLock) {
            QCOMPARE(event.text, QString());
            ++shiftEvents;
        } else if (event.key != Qt::Key_Backspace) {
            // The key code follows the case of the letter: 65 for "A" but 97 for "a". Qt::Key_A is
            // 65 in both cases, so it can't stand in for the code of a lower-case letter.
            QCOMPARE(event.key, int(event.text.at(0).unicode()));
            letterTexts << event.text;
        }
    }
    QCOMPARE(letterTexts, typed);
    QCOMPARE(shiftEvents, keys.count("Shift"));
    QCOMPARE(letters.text(), editText);
}

void TestKeyboards::shiftLampCyclesThroughItsColours()
{
    AlphabeticalKeyboard letters;
    letters.show();
    auto* lamp = NAMED_CHILD(QLabel, &letters, "shift_lamp");
    QCOMPARE(lamp->parentWidget(), FOUND(keyNamed(&letters, "Shift")));
    // A radius of half the width draws a circle as long as the lamp is square, which the width and
    // height check below confirms. The width is read after show(), and the colour is then the only
    // part that varies.
    const QString prefix = "QLabel{border: 1px solid gray;border-radius: " + QString::number(lamp->width() / 2);
    const QString off = prefix + "px;background: rgb(240, 240, 240);}";
    const QString shifted = prefix + "px;background: rgb(0, 0, 240);}";
    const QString capsLock = prefix + "px;background: rgb(240, 0, 0);}";
    QCOMPARE(lamp->width(), lamp->height());

    QCOMPARE(lamp->styleSheet(), off);
    tapKeys(&letters, {"Shift"});
    QCOMPARE(lamp->styleSheet(), shifted);
    // Only a letter uses up a single shift; these three keys leave the lamp and the capital key
    // faces as they are.
    tapKeys(&letters, {"Backspace", "Space", "Enter"});
    QCOMPARE(lamp->styleSheet(), shifted);
    QCOMPARE(FOUND(keyNamed(&letters, "q"))->text(), QString("Q"));
    tapKeys(&letters, {"Shift"});
    QCOMPARE(lamp->styleSheet(), capsLock);
    // Under caps lock a letter does not change the state; it takes another Shift to leave it.
    tapKeys(&letters, {"q"});
    QCOMPARE(lamp->styleSheet(), capsLock);
    tapKeys(&letters, {"Shift"});
    QCOMPARE(lamp->styleSheet(), off);
    QCOMPARE(FOUND(keyNamed(&letters, "q"))->text(), QString("q"));
    // A single shift ends with the letter typed, so the lamp goes out without a further Shift.
    tapKeys(&letters, {"Shift", "w"});
    QCOMPARE(lamp->styleSheet(), off);
}

void TestKeyboards::letterFunctionKeys()
{
    AlphabeticalKeyboard letters;
    letters.show();
    QSignalSpy keys(&letters, SIGNAL(sigKeyPressed(KeyEventInfo)));
    QSignalSpy switches(&letters, &AlphabeticalKeyboard::sigSwitchLayout);
    QList<QString> order;
    connect(&letters, &AlphabeticalKeyboard::sigKeyPressed, this, [&order] { order << "key"; });
    connect(&letters, &AlphabeticalKeyboard::sigSwitchLayout, this, [&order] { order << "switch"; });

    tapKeys(&letters, {"h", "Space", "i"});
    QCOMPARE(letters.text(), QString("h i"));
    // Index 1 is the Space between "h" and "i". Its event carries the key code but no text,
    // although the line gains a space.
    QCOMPARE(keyEventAt(keys, 1), ev(0x20));

    // Both records start afresh for the function keys. The switch spy is not cleared, so its count
    // of 1 also shows that the letters and Space requested no switch.
    keys.clear();
    order.clear();
    tapKeys(&letters, {"Enter", "Cancel", "123"});
    QCOMPARE(keyEvents(keys), (QList<KeyEventInfo>{ev(0x01000005, "\r\r"), ev(0x01020001), ev(0x01000024)}));
    // Only "123" asks for a switch, and only after its own key event has gone out.
    QCOMPARE(order, (QList<QString>{"key", "key", "key", "switch"}));
    QCOMPARE(switches.count(), 1);
    QCOMPARE(letters.text(), QString("h i"));
}

void TestKeyboards::containerPages()
{
    QVirtualKeyboard keyboard;
    QCOMPARE(keyboard.currentLayoutName(), QString("Alphabetical"));
    auto* letters = FOUND(keyboard.findChild<AlphabeticalKeyboard*>());
    // The text is set on the page itself, not through the container, so finding it on the other
    // page shows that the switch carries it over.
    letters->setText("x");

    keyboard.setLayout("Numerical");
    QCOMPARE(keyboard.currentLayoutName(), QString("Numerical"));
    QCOMPARE(keyboard.currentText(), QString("x"));
    keyboard.slotSetText("7");
    // Naming the current page again and then passing the lower-case names must end on the keypad
    // with "7" still in its line.
    keyboard.setLayout("Numerical");
    keyboard.setLayout("alphabetical");
    keyboard.setLayout("numerical");
    QCOMPARE(keyboard.currentLayoutName(), QString("Numerical"));
    QCOMPARE(keyboard.currentText(), QString("7"));

    keyboard.setLayout("Alphabetical");
    QCOMPARE(keyboard.currentLayoutName(), QString("Alphabetical"));
    keyboard.setLayout("Alphabetical");
    QCOMPARE(keyboard.currentLayoutName(), QString("Alphabetical"));
}

void TestKeyboards::containerTextFollowsThePage()
{
    QVirtualKeyboard keyboard;
    keyboard.resize(500, 300);
    keyboard.show();
    auto* letters = keyboard.findChild<AlphabeticalKeyboard*>();
    auto* digits = FOUND(keyboard.findChild<NumericalKeyboard*>());
    QSignalSpy keys(&keyboard, SIGNAL(keyPressed(KeyEventInfo)));

    tapKeys(letters, {"a", "b", "c", "123"});
    QCOMPARE(keyboard.currentLayoutName(), QString("Numerical"));
    QCOMPARE(digits->text(), QString("abc"));
    // The container passes on the page's key events, the switch key's Key_CapsLock among them.
    QCOMPARE(keyEvents(keys),
             (QList<KeyEventInfo>{ev('a', "a"), ev('b', "b"), ev('c', "c"), ev(Qt::Key_CapsLock)}));

    keyboard.slotSetText("12");
    QCOMPARE(digits->text(), QString("12"));
    // slotSetText fills both pages, including the hidden one.
    QCOMPARE(letters->text(), QString("12"));
    // Backspace turns "12" into "1" on the keypad only. Reading "1" after ABC shows that the text
    // comes from the page being left, as the letter page still held "12".
    tapKeys(digits, {"Backspace", "ABC"});
    QCOMPARE(keyboard.currentLayoutName(), QString("Alphabetical"));
    QCOMPARE(keyboard.currentText(), QString("1"));
}

void TestKeyboards::layoutSwitchCanBeDisabled()
{
    QVirtualKeyboard keyboard;
    keyboard.show();
    keyboard.disableLayoutSwitch();
    keyboard.setLayout("Numerical");
    QCOMPARE(keyboard.currentLayoutName(), QString("Alphabetical"));
    // Disabling stops setLayout() only: the pages' own 123 and ABC keys go on switching.
    tapKeys(keyboard.findChild<AlphabeticalKeyboard*>(), {"123"});
    QCOMPARE(keyboard.currentLayoutName(), QString("Numerical"));
    tapKeys(keyboard.findChild<NumericalKeyboard*>(), {"ABC"});
    QCOMPARE(keyboard.currentLayoutName(), QString("Alphabetical"));

    keyboard.enableLayoutSwitch();
    keyboard.setLayout("Numerical");
    QCOMPARE(keyboard.currentLayoutName(), QString("Numerical"));
}

void TestKeyboards::inactivityCancelsOnce()
{
    QWidget screen;
    // The parent on the stack owns the keyboard and deletes it at the end of the test.
    auto* keyboard = new QVirtualKeyboard(&screen);
    auto* timer = NAMED_CHILD(QTimer, keyboard, "inactivity_timer");
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 15000);
    QVERIFY(!timer->isActive());
    QSignalSpy keys(keyboard, SIGNAL(keyPressed(KeyEventInfo)));

    // Showing the parent shows the keyboard too, and that is what starts the timer, which was idle
    // until now.
    screen.show();
    QVERIFY(timer->isActive());
    QVERIFY(keyboard->isVisible());
    timer->setInterval(0);
    QTRY_COMPARE_WITH_TIMEOUT(keys.count(), 1, eventualWaitMs);
    QCOMPARE(keyEventAt(keys, 0), ev(0x01020001));
    QVERIFY(keyboard->isHidden());
    QVERIFY(!timer->isActive());
    // The interval is still 0, so a timer started again by the cancel or the hide would fire
    // within these 20 ms and raise the count.
    QTest::qWait(20);
    QCOMPARE(keys.count(), 1);
}

void TestKeyboards::everyKeyRestartsTheInactivityTimer()
{
    QVirtualKeyboard keyboard;
    keyboard.show();
    auto* timer = NAMED_CHILD(QTimer, &keyboard, "inactivity_timer");
    auto* letters = FOUND(keyboard.findChild<AlphabeticalKeyboard*>());
    auto* digits = FOUND(keyboard.findChild<NumericalKeyboard*>());

    // "123" comes last because it leaves the letter page; the keypad is then on show for the
    // second loop, which ends with ABC for the same reason.
    for (const char* name : {"a", "Shift", "Space", "Backspace", "Enter", "123"}) {
        // Showing the keyboard already started the timer. Stopping it first means that finding it
        // active afterwards can only be due to the tap.
        timer->stop();
        tapKey(FOUND(keyNamed(letters, name)));
        QVERIFY2(timer->isActive(), name);
        // More than 14000 of the 15000 ms left shows that the full interval began anew.
        QCOMPARE(timer->remainingTime() > 14000, true);
    }
    for (const char* name : {"5", "Backspace", "Enter", "ABC"}) {
        timer->stop();
        tapKey(FOUND(keyNamed(digits, name)));
        QVERIFY2(timer->isActive(), name);
    }
}

void TestKeyboards::cancelSeenWhileStillVisible()
{
    QVirtualKeyboard keyboard;
    keyboard.show();
    bool visibleOnCancel = false;
    // The connection is direct, so the lambda runs inside the emit and sees the keyboard as it is
    // at that moment. Listeners can thus still handle Cancel before the keyboard hides itself.
    connect(&keyboard, &QVirtualKeyboard::keyPressed, this,
            [&](KeyEventInfo event) { visibleOnCancel = event.key == Qt::Key_Cancel && keyboard.isVisible(); });
    tapKeys(keyboard.findChild<AlphabeticalKeyboard*>(), {"Cancel"});
    QVERIFY(visibleOnCancel);
    QVERIFY(keyboard.isHidden());
}

void TestKeyboards::passwordEchoMode()
{
    QVirtualKeyboard keyboard;
    for (QLineEdit* edit : keyboard.findChildren<QLineEdit*>("edit_line"))
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    keyboard.setPasswordEchoMode(true);
    const QList<QLineEdit*> edits = keyboard.findChildren<QLineEdit*>("edit_line");
    // The count makes sure that the loop below checks the lines of both pages and can't pass on an
    // empty list.
    QCOMPARE(edits.size(), 2);
    for (QLineEdit* edit : edits)
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
}

// The test class is declared in this source file, so its moc output has to be included here for
// Q_OBJECT to link.
QTEST_MAIN(TestKeyboards)
#include "tst_keyboards.moc"
