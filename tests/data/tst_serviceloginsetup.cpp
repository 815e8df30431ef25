/*
 * Drives ServiceLoginSetup through its public methods and checks two things: what checkPassword
 * answers and what stands in the one file named by settingsFile. The path is relative, so the
 * tests work in the current directory and share that file. Data reaches the class by two ways:
 * setPassword feeds a stream and fileText reads the result back, or writeHash puts a value on disk
 * before load reads it. A warning the class is to print must be announced with ignoreMessage
 * before the call that prints it.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include "data/ServiceLoginSetup.h"

// The service login password: stored only as a salted PBKDF2 hash, the factory password without a file,
// a new password from a stream, and hashes that cannot be read.
class TestServiceLoginSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void factoryPasswordWithoutFile_data();
    void factoryPasswordWithoutFile();
    void newPasswordFromStream();
    void everyNewPasswordGetsItsOwnSalt();
    void emptyPasswordRefused();
    void unreadableHashRefusesEverything_data();
    void unreadableHashRefusesEverything();
    void iterationsUpToTheMost_data();
    void iterationsUpToTheMost();
    void notPartOfAnySettingsTree();
};

namespace {
const QString settingsFile = "Setup_Files/HDX 200/CU_ServiceLoginSetup.txt";
// Four parts between dollar signs: scheme, iterations, a 16-byte salt as 32 hex digits and a
// 32-byte hash as 64. Only lower-case hex matches. The captures are 1 iterations, 2 salt, 3 hash.
const QRegularExpression hashPattern("^pbkdf2-sha256\\$(\\d+)\\$([0-9a-f]{32})\\$([0-9a-f]{64})$");

// Gives an empty string when the file cannot be opened. Split at commas that is one field, so a
// test expecting two fields also notices a missing file.
QString fileText()
{
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void writeHash(const QString& value)
{
    // QFile creates the file but not its folders, so the path has to exist before open().
    QDir().mkpath("Setup_Files/HDX 200");
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The data is flushed when file goes out of scope, so it is on disk once this helper returns
    // and load() can follow at once.
    file.write(("Type_LocalSetup,LoginPasswordHash=" + value).toUtf8());
}

// Takes input by value because QTextStream needs a pointer to a modifiable string, which has to
// outlive the stream.
bool setPassword(ServiceLoginSetup& setup, QString input)
{
    QTextStream stream(&input);
    return setup.setPasswordFrom(stream);
}
} // namespace

// QtTest calls init() before every test function and every data row, so each one starts without a
// settings file.
void TestServiceLoginSetup::init()
{
    QFile::remove(settingsFile);
}

void TestServiceLoginSetup::factoryPasswordWithoutFile_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("factory") << "harbour" << true;
    QTest::newRow("capital") << "Harbour" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("trailing blank") << "harbour " << false;
}

void TestServiceLoginSetup::factoryPasswordWithoutFile()
{
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    ServiceLoginSetup setup;
    setup.load();
    // No hash is made up for the factory password: the field stays empty, and neither load() nor
    // checkPassword() creates the file.
    QCOMPARE(setup.getLoginPasswordHash(), QString());
    QCOMPARE(setup.checkPassword(password), accepted);
    QVERIFY(!QFile::exists(settingsFile));
}

void TestServiceLoginSetup::newPasswordFromStream()
{
    {
        ServiceLoginSetup setup;
        // Only the first line counts, and its carriage return must go too, or the check with
        // "pier7" below would fail.
        QVERIFY(setPassword(setup, "pier7\r\nignored\n"));
        QVERIFY(setup.checkPassword("pier7"));
        QVERIFY(!setup.checkPassword("harbour"));
    }
    const QString text = fileText();
    QVERIFY(!text.contains("pier7"));
    QVERIFY(!text.contains("ignored"));
    QCOMPARE(text.count('\n') <= 1, true);
    const QStringList fields = text.trimmed().split(',');
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields.at(0), QString("Type_LocalSetup"));
    QVERIFY(fields.at(1).startsWith("LoginPasswordHash="));
    // "LoginPasswordHash=" is 18 characters long, so mid(18) is the bare hash text.
    const QRegularExpressionMatch match = hashPattern.match(fields.at(1).mid(18));
    QVERIFY2(match.hasMatch(), qPrintable(fields.at(1)));
    QVERIFY(match.captured(1).toInt() >= 100000);
    // The hash is PBKDF2-HMAC-SHA256 of the UTF-8 password with the stored salt.
    QCOMPARE(ServiceLoginSetup::hashText("pier7", QByteArray::fromHex(match.captured(2).toLatin1()),
                                         match.captured(1).toInt()),
             fields.at(1).mid(18));

    // A second object knows the password only through the file. "pier" shows that the beginning of
    // the password is not enough.
    ServiceLoginSetup reread;
    reread.load();
    QVERIFY(reread.checkPassword("pier7"));
    QVERIFY(!reread.checkPassword("pier"));
    QVERIFY(!reread.checkPassword("harbour"));
}

void TestServiceLoginSetup::everyNewPasswordGetsItsOwnSalt()
{
    ServiceLoginSetup setup;
    QVERIFY(setPassword(setup, "pier7"));
    const QString first = setup.getLoginPasswordHash();
    QVERIFY(setPassword(setup, "pier7"));
    const QString second = setup.getLoginPasswordHash();
    // section() counts from 0: 0 is the scheme, 1 the iterations, 2 the salt, 3 the hash. The
    // password is the same both times, so a different hash can come only from the different salt.
    QVERIFY(first.section('$', 2, 2) != second.section('$', 2, 2));
    QVERIFY(first.section('$', 3, 3) != second.section('$', 3, 3));
    QVERIFY(fileText().contains(second));
}

void TestServiceLoginSetup::emptyPasswordRefused()
{
    ServiceLoginSetup setup;
    // The text has to match exactly, and the test also fails if the message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         "No new service password given, Setup_Files/HDX 200/CU_ServiceLoginSetup.txt is left unchanged");
    // The first line is empty, and the second must not be taken in its place.
    QVERIFY(!setPassword(setup, "\nsecond line\n"));
    QVERIFY(!QFile::exists(settingsFile));
    QVERIFY(setup.checkPassword("harbour"));
}

void TestServiceLoginSetup::unreadableHashRefusesEverything_data()
{
    // Salt and hash are well formed here, so each row built from them breaks one part only.
    const QString salt = "00112233445566778899aabbccddeeff";
    const QString hash = QString(64, 'a');
    QTest::addColumn<QString>("value");
    // Not the same as having no file: with the file present and its value empty, the factory
    // password is refused as well.
    QTest::newRow("no hash") << "";
    QTest::newRow("other scheme") << "pbkdf2-sha1$100000$" + salt + "$" + hash;
    QTest::newRow("too few iterations") << "pbkdf2-sha256$99999$" + salt + "$" + hash;
    // Refused before anything is derived: this many would hold the GUI thread for many seconds.
    QTest::newRow("ten million iterations") << "pbkdf2-sha256$10000000$" + salt + "$" + hash;
    // 4294967296 is 2 to the power of 32, which would become 0 if it were cut to 32 bits.
    QTest::newRow("iterations beyond int") << "pbkdf2-sha256$4294967296$" + salt + "$" + hash;
    QTest::newRow("iterations not a number") << "pbkdf2-sha256$many$" + salt + "$" + hash;
    QTest::newRow("salt not hex") << "pbkdf2-sha256$100000$" + QString(32, 'x') + "$" + hash;
    QTest::newRow("short salt") << "pbkdf2-sha256$100000$0011$" + hash;
    QTest::newRow("short hash") << "pbkdf2-sha256$100000$" + salt + "$beef";
    QTest::newRow("a part missing") << "pbkdf2-sha256$100000$" + salt;
    QTest::newRow("clear text") << "harbour";
}

void TestServiceLoginSetup::unreadableHashRefusesEverything()
{
    QFETCH(QString, value);
    writeHash(value);

    ServiceLoginSetup setup;
    QTest::ignoreMessage(QtWarningMsg, "Unreadable login password hash in Setup_Files/HDX 200/"
                                       "CU_ServiceLoginSetup.txt, every login is refused");
    setup.load();
    // The stored text itself is tried as a password too, so a clear-text value in the file opens
    // nothing.
    for (const QString& password : QStringList{"harbour", "", value})
        QVERIFY(!setup.checkPassword(password));
}

void TestServiceLoginSetup::iterationsUpToTheMost_data()
{
    QTest::addColumn<int>("iterations");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the most") << ServiceLoginSetup::maximumIterations << true;
    QTest::newRow("one more than the most") << ServiceLoginSetup::maximumIterations + 1 << false;
}

// The most a check may derive is a small multiple of what the program writes; a file beyond it refuses every
// login, the right password too, as an unreadable one does.
void TestServiceLoginSetup::iterationsUpToTheMost()
{
    QFETCH(int, iterations);
    QFETCH(bool, accepted);
    // hashText returns the complete text with scheme, count and salt, ready for the file. Both
    // rows use the right password, so the iteration count alone decides.
    writeHash(ServiceLoginSetup::hashText("pier7", QByteArray(16, 'S'), iterations));
    ServiceLoginSetup setup;
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, "Unreadable login password hash in Setup_Files/HDX 200/"
                                           "CU_ServiceLoginSetup.txt, every login is refused");
    setup.load();
    QCOMPARE(setup.checkPassword("pier7"), accepted);
    // Refused in both rows: once a file exists, the factory password no longer applies.
    QVERIFY(!setup.checkPassword("harbour"));
}

void TestServiceLoginSetup::notPartOfAnySettingsTree()
{
    ServiceLoginSetup setup;
    QCOMPARE(setup.objectName(), QString("ServiceLoginSetup"));
    QCOMPARE(setup.getFileName(), QString("CU_ServiceLoginSetup.txt"));
    QCOMPARE(setup.serializableParent(), nullptr);
    // propertyOffset() is the number of inherited properties, so the difference counts those the
    // class declares itself.
    QCOMPARE(setup.metaObject()->propertyCount() - setup.metaObject()->propertyOffset(), 1);
}

QTEST_MAIN(TestServiceLoginSetup)
#include "tst_serviceloginsetup.moc"
