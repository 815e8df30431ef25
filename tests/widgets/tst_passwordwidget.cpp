#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include "KeyTapping.h"
#include "MainWindowOverlay.h"
#include "data/ServiceLoginSetup.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/CustomDialog.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/NumericalKeyboard.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"

// The service login pad inside the main window: login, logout 4 hours later, refusal, cancel, layout, and
// the stored password hash.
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
    struct Pad {
        BaseScreen window;
        PasswordWidget* pad = nullptr;
        QVirtualKeyboard* keyboard = nullptr;
        QLineEdit* entry = nullptr;
        Pad()
        {
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                qWarning("main window not exposed");
            pad = createInMainWindow<PasswordWidget>(window);
            keyboard = pad->getKeyboard();
            entry = pad->findChild<QLineEdit*>("password_entry");
            pad->show();
            pad->raise();
            keyboard->show();
        }
        QWidget* letters() const { return keyboard->findChild<AlphabeticalKeyboard*>(); }
        QWidget* digits() const { return keyboard->findChild<NumericalKeyboard*>(); }
        void type(const QStringList& keys) const { tapKeys(letters(), keys); }
        CustomDialog* dialog() { return window.getCustomDialog(); }
    };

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
    QCOMPARE(dialog->findChild<QLabel*>("label")->text(), QString("Wrong password!"));
    QVERIFY(dialog->findChild<QPushButton*>("ok_btn")->isHidden());
    QCOMPARE(dialog->findChild<QPushButton*>("cancel_btn")->text(), QString("Ok"));
    const QImage icon = dialog->findChild<QLabel*>("icon_label")->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(icon, QImage(":/Resources/warning.png").convertToFormat(icon.format()));
}
} // namespace

void TestPasswordWidget::recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    messages << text;
    previousHandler(type, context, text);
}

void TestPasswordWidget::initTestCase()
{
    // Every line written by the whole table is kept and searched at the end for the typed passwords.
    previousHandler = qInstallMessageHandler(recordMessage);
}

void TestPasswordWidget::init()
{
    QFile::remove(settingsFile);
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
    qInstallMessageHandler(previousHandler);
    for (const QString& line : qAsConst(messages)) {
        for (const char* secret : {"harbou", "pier7", "pier", "hrbour"})
            QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
    }
}

void TestPasswordWidget::factoryPasswordLogsIn()
{
    Pad p;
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
    auto* timer = p.pad->findChild<QTimer*>("logout_timer");
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 14400000);
}

void TestPasswordWidget::logoutFourHoursAfterTheLastLogin()
{
    Pad p;
    QSignalSpy logouts(p.pad, &PasswordWidget::logout);
    auto* timer = p.pad->findChild<QTimer*>("logout_timer");
    QVERIFY(!timer->isActive());

    p.type(harbour + QStringList{"Enter"});
    timer->setInterval(0);
    QTRY_COMPARE(logouts.count(), 1);
    QVERIFY(!timer->isActive());
    QTest::qWait(10);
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

    Pad p;
    QSignalSpy logins(p.pad, &PasswordWidget::login);
    QSignalSpy cancels(p.pad, &PasswordWidget::cancel);
    p.type(keys);
    p.type({"Enter"});

    QCOMPARE(logins.count(), 0);
    QCOMPARE(cancels.count(), 0);
    verifyRefused(p.dialog());
    QCOMPARE(p.entry->text(), typed);
    QCOMPARE(p.keyboard->currentText(), typed);
    QVERIFY(!p.pad->findChild<QTimer*>("logout_timer")->isActive());
}

void TestPasswordWidget::backspaceAfterRefusal()
{
    Pad p;
    p.type({"Shift", "Shift", "h", "a", "r", "b", "o", "u", "r", "Enter"});
    verifyRefused(p.dialog());
    p.dialog()->findChild<QPushButton*>("cancel_btn")->click();

    p.type({"Backspace"});
    QCOMPARE(p.entry->text(), QString("HARBOU"));
    QCOMPARE(p.keyboard->currentText(), QString("HARBOU"));
    // Both pages show the text of the page in use.
    QCOMPARE(p.keyboard->findChild<NumericalKeyboard*>()->text(), QString("HARBOU"));

    QSignalSpy logins(p.pad, &PasswordWidget::login);
    for (int i = 0; i < 6; ++i)
        p.type({"Backspace"});
    p.type({"Backspace", "Shift"});
    p.type(harbour + QStringList{"Enter"});
    QCOMPARE(logins.count(), 1);
}

void TestPasswordWidget::cancelAndTimeout()
{
    Pad p;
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
    p.keyboard->findChild<QTimer*>("inactivity_timer")->setInterval(0);
    QTRY_COMPARE(cancels.count(), 3);
    QCOMPARE(logins.count(), 1);
}

void TestPasswordWidget::hidingEmptiesTheEntry()
{
    Pad p;
    p.type({"h", "a", "r"});
    QCOMPARE(p.entry->text(), QString("har"));
    p.pad->hide();
    QCOMPARE(p.entry->text(), QString());
    QCOMPARE(p.keyboard->currentText(), QString());
}

void TestPasswordWidget::layoutAtDesignSize()
{
    Pad p;
    QCOMPARE(CustomLayout::getScaleFactor(), 1.0);
    QCOMPARE(p.pad->geometry(), QRect(0, 0, 800, 480));
    QCOMPARE(p.entry->geometry(), QRect(0, 48, 200, 48));
    QVERIFY(p.entry->isHidden());
    auto* label = p.pad->findChild<QLabel*>("password_label");
    QCOMPARE(label->text(), QString("PASSWORD:"));
    QCOMPARE(label->geometry(), QRect(0, 96, 800, 48));
    QCOMPARE(label->font().pixelSize(), 20);
    QCOMPARE(p.keyboard->geometry(), QRect(0, 144, 800, 288));
    QCOMPARE(p.pad->palette().color(QPalette::Window), QColor(Qt::white));
}

void TestPasswordWidget::typedCharactersMasked()
{
    Pad p;
    const QList<QLineEdit*> padEdits = p.keyboard->findChildren<QLineEdit*>("edit_line");
    QCOMPARE(padEdits.size(), 2);
    for (QLineEdit* edit : padEdits)
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(p.entry->echoMode(), QLineEdit::Password);

    auto* entryScreen = createInMainWindow<KeyBoardScreen>(p.window);
    const QList<QLineEdit*> entryEdits = entryScreen->getKeyboard()->findChildren<QLineEdit*>("edit_line");
    QCOMPARE(entryEdits.size(), 2);
    for (QLineEdit* edit : entryEdits)
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
}

void TestPasswordWidget::spaceThenBackspace()
{
    Pad p;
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

    Pad p;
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
    Pad p;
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
