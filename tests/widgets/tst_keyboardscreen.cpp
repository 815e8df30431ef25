/*
 * Checks the caption wording, the places of caption and keyboard, the colours and the font size of
 * the text entry screen. It does so once inside the main window at the design size and once as a
 * window of its own at 1280 x 800. The places are shares of the screen, so both sizes follow the
 * same proportions.
 */
#include <QLabel>
#include <QTest>

#include "MainWindowOverlay.h"
#include "NamedChild.h"
#include "WidgetChecks.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/QVirtualKeyboard.h"

// The full-screen text entry: caption text, places and the caption font against the base width.
class TestKeyBoardScreen : public QObject
{
    Q_OBJECT
private slots:
    void caption_data();
    void caption();
    void layoutAtDesignSize();
    void captionFontFollowsTheWidth();
};

void TestKeyBoardScreen::caption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Range") << "Range" << "Enter Range:";
    QTest::newRow("empty") << "" << "Enter :";
    // The name goes in unchanged between "Enter " and ":", so its own blanks give two spaces
    // before "Gain" and one before the colon.
    QTest::newRow("not trimmed") << " Gain " << "Enter  Gain :";
}

void TestKeyBoardScreen::caption()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    KeyBoardScreen screen;
    screen.setCaption(name);
    QCOMPARE(NAMED_CHILD(QLabel, &screen, "caption_label")->text(), text);
}

void TestKeyBoardScreen::layoutAtDesignSize()
{
    BaseScreen window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* screen = createInMainWindow<KeyBoardScreen>(window);
    screen->show();
    auto* label = NAMED_CHILD(QLabel, screen, "caption_label");
    // The keyboard takes 55 % of the height, 264 of 480, and 59 % of the width, 472 of 800. The
    // caption's 48 rows end where the keyboard starts, 168 + 48 = 216.
    QCOMPARE(screen->getKeyboard()->geometry(), QRect(0, 216, 472, 264));
    QCOMPARE(label->geometry(), QRect(0, 168, 472, 48));
    QCOMPARE(label->font().pointSizeF(), 14.0);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(screen->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(screen->autoFillBackground());

    // The caption's text shows on its black bar.
    screen->setCaption("Range");
    const QImage caption = renderImage(label);
    QCOMPARE(caption.pixelColor(2, 2), QColor(Qt::black));
    // Total pixels minus pure black ones leaves those touched by the text.
    QVERIFY(caption.width() * caption.height() - countPixels(caption, qRgb(0, 0, 0)) > 50);
}

void TestKeyBoardScreen::captionFontFollowsTheWidth()
{
    KeyBoardScreen screen;
    // The base width is the reference for the font: 14 * 1280 / 800 = 22.4 points.
    screen.setBaseSize(800, 480);
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* label = NAMED_CHILD(QLabel, &screen, "caption_label");
    QCOMPARE(label->font().pointSizeF(), 22.4);
    // The same shares apply here: 59 % of 1280 is 755.2, cut to 755, and 55 % of 800 is 440.
    QCOMPARE(screen.getKeyboard()->geometry(), QRect(0, 360, 755, 440));
    QCOMPARE(label->geometry(), QRect(0, 280, 755, 80));
}

QTEST_MAIN(TestKeyBoardScreen)
#include "tst_keyboardscreen.moc"
