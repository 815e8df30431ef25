#include <QDir>
#include <QListWidget>
#include <QTest>

#include "KeyTapping.h"
#include "MainWindowOverlay.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/SetupLongPressScreen.h"

// Renders the text entry screen on both keyboard pages, the login pad with typed (masked) text and the
// value list with four rows into PNG files in the working folder, to be looked at by eye.
class TestKeyboardScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void screenshots_data();
    void screenshots();
};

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
        tapKeys(pad->getKeyboard()->findChild<AlphabeticalKeyboard*>(), {"Shift", "d", "e", "c", "k"});
        shown = pad;
    } else {
        auto* list = createInMainWindow<SetupLongPressScreen>(window);
        list->setPropertyName("Frequency");
        list->setOptions({"38", "50", "120", "200"}, "kHz");
        list->findChild<QListWidget*>("listWidget")->setCurrentRow(2);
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
}

QTEST_MAIN(TestKeyboardScreenshots)
#include "tst_keyboardscreenshots.moc"
