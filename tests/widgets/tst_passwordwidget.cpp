#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include "EventualWait.h"
#include "KeyTapping.h"
#include "MainWindowOverlay.h"
#include "NamedChild.h"
#include "data/ServiceLoginSetup.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/CustomDialog.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/NumericalKeyboard.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"

// The service login pad inside the main window: login, logout 4 hours later, refusal, cancel, layout, and
// the stored password hash. One main window with one pad serves the functions; init() puts the pad back as
// it is when it has just been made and shown.
class TestPasswordWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void factoryPasswordLogsIn();
    void logoutFourHoursAfterTheLastLogin();
    void refusals_data();
    void refusals();
    void backspaceAfterRefusal();
    void cancelAndTimeout();
    void hidingEmptiesTheEntry();
    void layoutAtDesignSize();
    void typedCharactersMasked();
    void spaceThenBackspace();
    void storedPasswordReplacesTheFactoryOne();
    void malformedHashRefusesEverything();

private:
    // A pad of the test made in `window` and shown over it; it goes with this object.
    struct Pad {
        BaseScreen& window;
        PasswordWidget* pad;
        QVirtualKeyboard* keyboard;
        QLineEdit* entry;
        explicit Pad(BaseScreen& window)
            : window(window)
            , pad(createInMainWindow<PasswordWidget>(window))
            , keyboard(pad->getKeyboard())
            , entry(namedChild<QLineEdit>(pad, "password_entry"))
        {
            show();
        }
        ~Pad() { delete pad; }
        Pad(const Pad&) = delete;
        Pad& operator=(const Pad&) = delete;
        void show() const
        {
            pad->show();
            pad->raise();
            keyboard->show();
        }
        QWidget* letters() const { return keyboard->findChild<AlphabeticalKeyboard*>(); }
        QWidget* digits() const { return keyboard->findChild<NumericalKeyboard*>(); }
        void type(const QStringList& keys) const { tapKeys(letters(), keys); }
        CustomDialog* dialog() { return window.getCustomDialog(); }
        QTimer* logoutTimer() const { return namedChild<QTimer>(pad, "logout_timer"); }
        QTimer* keyboardTimer() const { return namedChild<QTimer>(keyboard, "inactivity_timer"); }
    };

    // A main window, shown.
    static std::unique_ptr<BaseScreen> shownWindow();

    std::unique_ptr<BaseScreen> window;
    std::unique_ptr<Pad> sharedPad;
    // The timers' intervals as the pad is made.
    int logoutInterval = 0;
    int keyboardTimeout = 0;

    static void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
    static QtMessageHandler previousHandler;
    static QStringList messages;
};

QtMessageHandler TestPasswordWidget::previousHandler = nullptr;
QStringList TestPasswordWidget::messages;

namespace {
const QStringList harbour = {"h", "a", "r", "b", "o", "u", "r"};
const QString settingsFile = "Setup_Files/HDX 200/CU_ServiceLoginSetup.txt";

void writeSettingsFile(const QString& text)
{
    QDir().mkpath("Setup_Files/HDX 200");
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void verifyRefused(CustomDialog* dialog)
{
    QVERIFY(dialog->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(), QString("Wrong password!"));
    QVERIFY(NAMED_CHILD(QPushButton, dialog, "ok_btn")->isHidden());
    QCOMPARE(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->text(), QString("Ok"));
    const QImage icon = NAMED_CHILD(QLabel, dialog, "icon_label")->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(icon, QImage(":/Resources/warning.png").convertToFormat(icon.format()));
}
} // namespace

void TestPasswordWidget::recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    messages << text;
    previousHandler(type, context, text);
}

std::unique_ptr<BaseScreen> TestPasswordWidget::shownWindow()
{
    auto window = std::make_unique<BaseScreen>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
    return window;
}

void TestPasswordWidget::initTestCase()
{
    // Every line written by the whole table is kept and searched at the end for the typed passwords.
    previousHandler = qInstallMessageHandler(recordMessage);
    // Both the window's own pad and the shared one read the factory password.
    QFile::remove(settingsFile);
    window = shownWindow();
    sharedPad = std::make_unique<Pad>(*window);
    // The pad's entry and timers, which the test functions take through the accessors without looking again.
    logoutInterval = FOUND(sharedPad->logoutTimer())->interval();
    keyboardTimeout = FOUND(sharedPad->keyboardTimer())->interval();
    QVERIFY(sharedPad->entry);
}

void TestPasswordWidget::init()
{
    QFile::remove(settingsFile);

    // The shared pad as just made and shown: hiding it drops the typed text, and the login ends without a
    // logout; the letter page in lower case; no dialog.
    Pad& p = *sharedPad;
    p.pad->hide();
    p.dialog()->hide();
    p.logoutTimer()->stop();
    p.logoutTimer()->setInterval(logoutInterval);
    p.keyboardTimer()->stop();
    p.keyboardTimer()->setInterval(keyboardTimeout);
    p.keyboard->setLayout("Alphabetical");
    // Shift steps off -> shift -> caps lock -> off; the letters are lower case only when it is off.
    for (int i = 0; i < 2 && FOUND(keyNamed(p.letters(), "a"))->text() != "a"; ++i)
        FOUND(keyNamed(p.letters(), "Shift"))->click();
    QCOMPARE(FOUND(keyNamed(p.letters(), "a"))->text(), QString("a"));
    p.show();
    QCOMPARE(p.entry->text(), QString());
    QCOMPARE(p.keyboard->currentLayoutName(), QString("Alphabetical"));
    QCOMPARE(p.keyboard->currentText(), QString());
}

void TestPasswordWidget::cleanup()
{
    // The pad never writes the settings file.
    if (QTest::currentTestFunction() != QByteArray("storedPasswordReplacesTheFactoryOne")
        && QTest::currentTestFunction() != QByteArray("malformedHashRefusesEverything"))
        QVERIFY(!QFile::exists(settingsFile));
}

void TestPasswordWidget::cleanupTestCase()
{
    sharedPad.reset();
    window.reset();
    qInstallMessageHandler(previousHandler);
    for (const QString& line : qAsConst(messages)) {
        for (const char* secret : {"harbou", "pier7", "pier", "hrbour"})
            QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
    }
}

void TestPasswordWidget::factoryPasswordLogsIn()
{
    Pad& p = *sharedPad;
    QSignalSpy logins(p.pad, &PasswordWidget::login);
    QSignalSpy cancels(p.pad, &PasswordWidget::cancel);
    QSignalSpy logouts(p.pad, &PasswordWidget::logout);
    p.type(harbour);
    QCOMPARE(p.keyboard->currentText(), QString("harbour"));
    QCOMPARE(p.entry->text(), QString("harbour"));
    p.type({"Enter"});

    QCOMPARE(logins.count(), 1);
    QCOMPARE(cancels.count(), 0);
    QCOMPARE(logouts.count(), 0);
    QVERIFY(!p.dialog()->isVisible());
    QCOMPARE(p.keyboard->currentText(), QString());
    QCOMPARE(p.entry->text(), QString());
    auto* timer = NAMED_CHILD(QTimer, p.pad, "logout_timer");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 14400000);
}

void TestPasswordWidget::logoutFourHoursAfterTheLastLogin()
{
    Pad& p = *sharedPad;
    QSignalSpy logouts(p.pad, &PasswordWidget::logout);
    auto* timer = NAMED_CHILD(QTimer, p.pad, "logout_timer");
    QVERIFY(!timer->isActive());

    p.type(harbour + QStringList{"Enter"});
    timer->setInterval(0);
    QTRY_COMPARE_WITH_TIMEOUT(logouts.count(), 1, eventualWaitMs);
    QVERIFY(!timer->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(logouts.count(), 1);

    // A second login restarts the full time; Cancel and hiding do not end it.
    timer->start(100000);
    p.type(harbour + QStringList{"Enter"});
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 14400000);
    QVERIFY(timer->remainingTime() > 14000000);
    p.type({"Cancel"});
    p.pad->hide();
    QVERIFY(timer->isActive());
    QCOMPARE(logouts.count(), 1);
}

void TestPasswordWidget::refusals_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");

    QTest::newRow("upper case") << QStringList{"Shift", "Shift", "h", "a", "r", "b", "o", "u", "r"} << "HARBOUR";
    QTest::newRow("empty") << QStringList{} << "";
    QTest::newRow("one letter short") << QStringList{"h", "a", "r", "b", "o", "u"} << "harbou";
    QTest::newRow("one letter more") << (harbour + QStringList{"s"}) << "harbours";
}

void TestPasswordWidget::refusals()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);

    Pad& p = *sharedPad;
    QSignalSpy logins(p.pad, &PasswordWidget::login);
    QSignalSpy cancels(p.pad, &PasswordWidget::cancel);
    p.type(keys);
    p.type({"Enter"});

    QCOMPARE(logins.count(), 0);
    QCOMPARE(cancels.count(), 0);
    verifyRefused(p.dialog());
    QCOMPARE(p.entry->text(), typed);
    QCOMPARE(p.keyboard->currentText(), typed);
    QVERIFY(!NAMED_CHILD(QTimer, p.pad, "logout_timer")->isActive());
}

void TestPasswordWidget::backspaceAfterRefusal()
{
    Pad& p = *sharedPad;
    p.type({"Shift", "Shift", "h", "a", "r", "b", "o", "u", "r", "Enter"});
    verifyRefused(p.dialog());
    NAMED_CHILD(QPushButton, p.dialog(), "cancel_btn")->click();

    p.type({"Backspace"});
    QCOMPARE(p.entry->text(), QString("HARBOU"));
    QCOMPARE(p.keyboard->currentText(), QString("HARBOU"));
    // Both pages show the text of the page in use.
    QCOMPARE(FOUND(p.keyboard->findChild<NumericalKeyboard*>())->text(), QString("HARBOU"));

    QSignalSpy logins(p.pad, &PasswordWidget::login);
    for (int i = 0; i < 6; ++i)
        p.type({"Backspace"});
    p.type({"Backspace", "Shift"});
    p.type(harbour + QStringList{"Enter"});
    QCOMPARE(logins.count(), 1);
}

void TestPasswordWidget::cancelAndTimeout()
{
    Pad& p = *sharedPad;
    QSignalSpy cancels(p.pad, &PasswordWidget::cancel);
    QSignalSpy logins(p.pad, &PasswordWidget::login);
    p.type({"h", "a", "Cancel"});
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(p.entry->text(), QString());
    QCOMPARE(p.keyboard->currentText(), QString());
    QVERIFY(p.keyboard->isHidden());

    // Cancel on an empty entry, then the keyboard's own timeout after a successful login.
    p.keyboard->show();
    p.type({"Cancel"});
    QCOMPARE(cancels.count(), 2);
    p.keyboard->show();
    p.type(harbour + QStringList{"Enter"});
    QCOMPARE(logins.count(), 1);
    NAMED_CHILD(QTimer, p.keyboard, "inactivity_timer")->setInterval(0);
    QTRY_COMPARE_WITH_TIMEOUT(cancels.count(), 3, eventualWaitMs);
    QCOMPARE(logins.count(), 1);
}

void TestPasswordWidget::hidingEmptiesTheEntry()
{
    Pad& p = *sharedPad;
    p.type({"h", "a", "r"});
    QCOMPARE(p.entry->text(), QString("har"));
    p.pad->hide();
    QCOMPARE(p.entry->text(), QString());
    QCOMPARE(p.keyboard->currentText(), QString());
}

void TestPasswordWidget::layoutAtDesignSize()
{
    Pad& p = *sharedPad;
    QCOMPARE(CustomLayout::getScaleFactor(), 1.0);
    QCOMPARE(p.pad->geometry(), QRect(0, 0, 800, 480));
    QCOMPARE(p.entry->geometry(), QRect(0, 48, 200, 48));
    QVERIFY(p.entry->isHidden());
    auto* label = NAMED_CHILD(QLabel, p.pad, "password_label");
    QCOMPARE(label->text(), QString("PASSWORD:"));
    QCOMPARE(label->geometry(), QRect(0, 96, 800, 48));
    QCOMPARE(label->font().pixelSize(), 20);
    QCOMPARE(p.keyboard->geometry(), QRect(0, 144, 800, 288));
    QCOMPARE(p.pad->palette().color(QPalette::Window), QColor(Qt::white));
}

void TestPasswordWidget::typedCharactersMasked()
{
    Pad& p = *sharedPad;
    const QList<QLineEdit*> padEdits = p.keyboard->findChildren<QLineEdit*>("edit_line");
    QCOMPARE(padEdits.size(), 2);
    for (QLineEdit* edit : padEdits)
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(p.entry->echoMode(), QLineEdit::Password);

    // Removed again: the window serves the other functions.
    const std::unique_ptr<KeyBoardScreen> entryScreen(createInMainWindow<KeyBoardScreen>(p.window));
    const QList<QLineEdit*> entryEdits = entryScreen->getKeyboard()->findChildren<QLineEdit*>("edit_line");
    QCOMPARE(entryEdits.size(), 2);
    for (QLineEdit* edit : entryEdits)
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
}

void TestPasswordWidget::spaceThenBackspace()
{
    Pad& p = *sharedPad;
    QSignalSpy logins(p.pad, &PasswordWidget::login);
    p.type(harbour + QStringList{"Space", "Backspace"});
    QCOMPARE(p.keyboard->currentText(), QString("harbour"));
    QCOMPARE(p.entry->text(), QString("harbour"));
    p.type({"Enter"});
    QCOMPARE(logins.count(), 1);

    // A blank inside the typed text is left out of the comparison.
    p.type({"h", "a", "r", "Space", "b", "o", "u", "r", "Enter"});
    QCOMPARE(logins.count(), 2);
}

void TestPasswordWidget::storedPasswordReplacesTheFactoryOne()
{
    {
        ServiceLoginSetup setup;
        QString input = "pier7\n";
        QTextStream stream(&input);
        QVERIFY(setup.setPasswordFrom(stream));
    }
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QCOMPARE(text.count("LoginPasswordHash=pbkdf2-sha256$"), 1);
    QVERIFY(!text.contains("pier7"));

    // A pad of its own in the shared window: a pad reads the stored hash when it is made.
    Pad p(*window);
    QSignalSpy logins(p.pad, &PasswordWidget::login);
    p.type({"p", "i", "e", "r", "123"});
    tapKeys(p.digits(), {"7", "Enter"});
    QCOMPARE(logins.count(), 1);
    QVERIFY(!p.dialog()->isVisible());

    tapKeys(p.digits(), {"ABC"});
    p.type(harbour + QStringList{"Enter"});
    QCOMPARE(logins.count(), 1);
    verifyRefused(p.dialog());
}

void TestPasswordWidget::malformedHashRefusesEverything()
{
    writeSettingsFile("Type_LocalSetup,LoginPasswordHash=pbkdf2-sha256$100000$0011$beef");
    // Once for the main window's own login pad and once for the pad of the test: each reads the hash once.
    for (int pad = 0; pad < 2; ++pad)
        QTest::ignoreMessage(QtWarningMsg,
                             "Unreadable login password hash in Setup_Files/HDX 200/CU_ServiceLoginSetup.txt, "
                             "every login is refused");
    const auto reports = [] { return messages.filter("CU_ServiceLoginSetup.txt").size(); };
    const int before = reports();
    // A main window of its own: its login pad, made with the setup menu, reads the hash when it is made, as the
    // pad of the test does.
    const std::unique_ptr<BaseScreen> ownWindow = shownWindow();
    QVERIFY(ownWindow->getPasswordWidget());
    Pad p(*ownWindow);
    QCOMPARE(reports(), before + 2);
    QSignalSpy logins(p.pad, &PasswordWidget::login);
    p.type(harbour + QStringList{"Enter"});
    QCOMPARE(logins.count(), 0);
    verifyRefused(p.dialog());
    p.type({"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Enter"});
    QCOMPARE(logins.count(), 0);
    QCOMPARE(reports(), before + 2);
}

QTEST_MAIN(TestPasswordWidget)
#include "tst_passwordwidget.moc"
