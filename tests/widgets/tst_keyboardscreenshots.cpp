#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "KeyTapping.h"
#include "MainWindowOverlay.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/SetupLongPressScreen.h"

// Renders the text entry screen on both keyboard pages, the login pad with typed (masked) text and the
// value list with four rows into PNG files in the working folder, to be looked at by eye, and checks what
// each screen drew: the texts fit, every key and part the screen needs lies wholly inside it, and sample
// pixels have the screen's colours.
class TestKeyboardScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void screenshots_data();
    void screenshots();
};

namespace {
const QStringList letterKeys{"key_q", "key_w", "key_e", "key_r", "key_t", "key_y", "key_u", "key_i", "key_o",
                             "key_p", "key_a", "key_s", "key_d", "key_f", "key_g", "key_h", "key_j", "key_k",
                             "key_l", "key_z", "key_x", "key_c", "key_v", "key_b", "key_n", "key_m",
                             "key_Shift", "key_Backspace", "key_123", "key_Space", "key_Cancel", "key_Enter",
                             "edit_line"};
const QStringList numberKeys{"key_1", "key_2", "key_3", "key_4", "key_5", "key_6", "key_7", "key_8",
                             "key_9", "key_-", "key_0", "key_.", "key_Backspace", "key_Cancel", "key_Enter",
                             "key_ABC", "edit_line"};

// Touches the keys as a finger does: the cursor is over each key before the touch, and nothing moves
// after the finger is lifted. (A cursor move still pending at the lift would slide onto the key again.)
void touchKeys(QWidget* keyboard, const QStringList& names)
{
    for (const QString& name : names) {
        QAbstractButton* key = FOUND(keyNamed(keyboard, name));
        QCursor::setPos(key->mapToGlobal(key->rect().center()));
        QApplication::processEvents();
        QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    }
}

// The brightest pixel of the widget's rectangle: the colour of a text on a black ground.
QColor brightest(const QImage& image, const QWidget* window, const QWidget* widget)
{
    const QRect area = areaIn(window, widget);
    QColor found = Qt::black;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() + colour.green() + colour.blue() > found.red() + found.green() + found.blue())
                found = colour;
        }
    }
    return found;
}

// The keyboard page on show: every key and the edit line whole inside it, the grey between the keys, the
// edit line's light cyan, no key drawn pressed, and the Shift lamp in its colour for "off".
void checkKeyboardPage(const QImage& image, const QWidget* window, QWidget* page, const QStringList& parts)
{
    const QStringList missing = notShownWhole(page, parts);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    auto* edit = NAMED_CHILD(QLineEdit, page, "edit_line");
    QList<Sample> samples{
        {"grey between the keys", page, QPoint(2, 2), QColor(105, 105, 105), 0},
        {"grey between the keys", page, QPoint(page->width() - 3, page->height() - 3), QColor(105, 105, 105), 0},
        {"edit line", edit, QPoint(edit->width() - 10, edit->height() / 2), QColor(240, 255, 255), 0},
    };
    // A key face is light cyan, shaded a little; a key drawn pressed or hovered is clearly bluer.
    for (QPushButton* key : page->findChildren<QPushButton*>()) {
        if (key->objectName().startsWith("key_"))
            samples << Sample{key->objectName(), key, QPoint(4, key->height() / 2), QColor(240, 255, 255), 12};
    }
    if (auto* lamp = page->findChild<QLabel*>("shift_lamp"))
        samples << Sample{"Shift lamp", lamp, lamp->rect().center(), QColor(240, 240, 240)};
    verifySamples(image, window, samples);
}
} // namespace

void TestKeyboardScreenshots::screenshots_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"entry_letters", "entry_numbers", "login_pad", "value_list"})
        QTest::newRow(name) << QString(name);
}

void TestKeyboardScreenshots::screenshots()
{
    QFETCH(QString, name);
    BaseScreen window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* shown = nullptr;

    if (name.startsWith("entry")) {
        auto* screen = createInMainWindow<KeyBoardScreen>(window);
        screen->setCaption("Range");
        screen->getKeyboard()->setLayout(name == "entry_numbers" ? "Numerical" : "Alphabetical");
        screen->getKeyboard()->slotSetText("125");
        shown = screen;
    } else if (name == "login_pad") {
        auto* pad = createInMainWindow<PasswordWidget>(window);
        pad->show();
        touchKeys(pad->getKeyboard()->findChild<AlphabeticalKeyboard*>(), {"Shift", "d", "e", "c", "k"});
        shown = pad;
    } else {
        auto* list = createInMainWindow<SetupLongPressScreen>(window);
        list->setPropertyName("Frequency");
        list->setOptions({"38", "50", "120", "200"}, "kHz");
        NAMED_CHILD(QListWidget, list, "listWidget")->setCurrentRow(2);
        shown = list;
    }
    shown->show();
    shown->raise();
    QApplication::processEvents();

    QImage image(window.size(), QImage::Format_ARGB32);
    image.fill(QColor(70, 90, 110));
    window.render(&image);
    const QString file = QDir::current().filePath(name + ".png");
    QVERIFY(image.save(file));
    QCOMPARE(QImage(file).size(), QSize(800, 480));

    // Every screen covers the whole window.
    QVERIFY(shown->isVisibleTo(&window));
    QCOMPARE(areaIn(&window, shown), window.rect());
    verifyTextsFit(shown);
    const QColor white(255, 255, 255);
    const QColor green(82, 255, 96);

    if (name.startsWith("entry")) {
        const bool letters = name == "entry_letters";
        const QStringList missing = notShownWhole(shown, {"caption_label", "virtual_keyboard"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
        auto* caption = NAMED_CHILD(QLabel, shown, "caption_label");
        auto* keyboard = NAMED_CHILD(QVirtualKeyboard, shown, "virtual_keyboard");
        auto* page = NAMED_CHILD(QWidget, keyboard, letters ? "alphabetical_keyboard" : "numerical_keyboard");
        auto* otherPage = NAMED_CHILD(QWidget, keyboard, letters ? "numerical_keyboard" : "alphabetical_keyboard");
        QVERIFY(!otherPage->isVisibleTo(&window));
        QCOMPARE(caption->text(), QString("Enter Range:"));
        QCOMPARE(keyboard->currentText(), QString("125"));
        checkKeyboardPage(image, &window, page, letters ? letterKeys : numberKeys);
        if (QTest::currentTestFailed())
            return;
        // The black caption bar (0, 168, 472 x 48) sits on the keyboard (0, 216, 472 x 264) in the lower left
        // corner of the white screen.
        verifySamples(image, &window,
                      {{"screen above the caption", shown, QPoint(2, 167), white, 0},
                       {"screen right of the caption", shown, QPoint(472, 170), white, 0},
                       {"screen right of the keyboard", shown, QPoint(472, 470), white, 0},
                       {"screen top right", shown, QPoint(790, 10), white, 0},
                       {"caption top left", shown, QPoint(0, 168), Qt::black, 0},
                       {"caption bottom right", shown, QPoint(471, 215), Qt::black, 0},
                       {"keyboard top left", shown, QPoint(0, 216), QColor(105, 105, 105), 0},
                       {"keyboard bottom right", shown, QPoint(471, 479), QColor(105, 105, 105), 0}});
        // The caption's thin strokes reach their full colour in a few pixels only.
        const QColor strongest = brightest(image, &window, caption);
        QVERIFY2(colourNear(strongest, green, 10), qPrintable("the caption is drawn in " + rgbText(strongest)));
    } else if (name == "login_pad") {
        const QStringList missing = notShownWhole(shown, {"password_label", "virtual_keyboard"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
        auto* label = NAMED_CHILD(QLabel, shown, "password_label");
        auto* keyboard = NAMED_CHILD(QVirtualKeyboard, shown, "virtual_keyboard");
        // The entry that is checked is never shown; the keyboard's line holds the letters typed, the first
        // in upper case after Shift.
        QVERIFY(!NAMED_CHILD(QWidget, shown, "password_entry")->isVisibleTo(&window));
        QCOMPARE(label->text(), QString("PASSWORD:"));
        QCOMPARE(keyboard->currentText(), QString("Deck"));
        checkKeyboardPage(image, &window, NAMED_CHILD(QWidget, keyboard, "alphabetical_keyboard"), letterKeys);
        if (QTest::currentTestFailed())
            return;
        // An empty tenth, the hidden entry's tenth and the "PASSWORD:" line above the keyboard, which takes
        // six tenths of the white pad.
        verifySamples(image, &window,
                      {{"empty top tenth", shown, QPoint(400, 10), white, 0},
                       {"beside the label", shown, QPoint(790, 120), white, 0},
                       {"above the keyboard", shown, QPoint(2, 143), white, 0},
                       {"keyboard top left", shown, QPoint(0, 144), QColor(105, 105, 105), 0},
                       {"keyboard bottom right", shown, QPoint(799, 431), QColor(105, 105, 105), 0},
                       {"below the keyboard", shown, QPoint(2, 432), white, 0}});
        // The caption's green darkened until it reads on the white pad, a contrast of at least 3 to 1 (the green
        // itself gave 1.3).
        const QColor readable = CustomColorDefinitions::readableOn(green, Qt::white);
        QVERIFY2(luminanceContrast(readable, Qt::white) >= 3.0 && std::abs(readable.hslHue() - green.hslHue()) <= 3,
                 qPrintable(rgbText(readable)));
        QVERIFY2(pixelsNear(image, &window, label, readable, 4) > 20,
                 qPrintable("PASSWORD: is not drawn in " + rgbText(readable)));
    } else {
        const QStringList missing = notShownWhole(shown, {"setup_long_press_widget", "title_label_2", "listWidget",
                                                          "auto_btn", "ok_btn", "cancel_btn_2"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
        auto* frame = NAMED_CHILD(QWidget, shown, "setup_long_press_widget");
        auto* list = NAMED_CHILD(QListWidget, shown, "listWidget");
        QCOMPARE(NAMED_CHILD(QLabel, shown, "title_label_2")->text(), QString("Select value for Frequency:"));
        QStringList rows;
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        QCOMPARE(rows, QStringList({"38 kHz", "50 kHz", "120 kHz", "200 kHz"}));
        // Four rows of 55 pixels with their spacing and padding; the selected row enables Ok.
        QCOMPARE(list->height(), 236);
        QVERIFY(NAMED_CHILD(QPushButton, shown, "ok_btn")->isEnabled());
        QList<Sample> samples{{"frame border", frame, QPoint(2, frame->height() / 2), QColor(170, 170, 170)}};
        for (int row = 0; row < list->count(); ++row) {
            const QRect rect = list->visualItemRect(list->item(row));
            QColor colour = row % 2 ? QColor(120, 120, 120) : QColor(145, 145, 145);
            if (row == 2)
                colour = QColor(200, 200, 200);
            samples << Sample{"row " + QString::number(row), list->viewport(),
                              QPoint(rect.right() - 5, rect.top() + 3), colour};
        }
        for (const char* button : {"auto_btn", "ok_btn", "cancel_btn_2"}) {
            auto* widget = NAMED_CHILD(QWidget, shown, button);
            samples << Sample{button, widget, QPoint(8, widget->height() / 2), QColor(130, 130, 130)};
        }
        verifySamples(image, &window, samples);
    }
}

QTEST_MAIN(TestKeyboardScreenshots)
#include "tst_keyboardscreenshots.moc"
