/*
 * Checks a given password against a stored PBKDF2 hash and replaces that hash on request. The hash
 * text has four fields joined by "$"; hashText builds it and parseHash takes it apart, so both
 * must change together. The factoryPassword flag, shared by load, checkPassword and
 * setPasswordFrom, picks the built-in hash or the one in the property. Call load before the first
 * check, or an existing file has no effect.
 */
#include "data/ServiceLoginSetup.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

#include "core/RegularFile.h"

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
const int hashLength = 32;

// The factory password's hash; its clear text is not kept in the program.
const char factoryHash[] = "pbkdf2-sha256$100000$15fb27e6e3374eb0f05785dd51524151$"
                           "8d6c04540c0633a5032638b9adefe88c673e5a91942ee199741f450f2e82ea79";

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
    bool valid = false;
};

// QByteArray::fromHex skips characters that are not hex digits, so damaged text would decode to
// other bytes; such text is refused here first, as are empty text and an odd digit count.
bool isHex(const QString& text)
{
    for (const QChar c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return !text.isEmpty() && text.size() % 2 == 0;
}

StoredHash parseHash(const QString& text)
{
    StoredHash stored;
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != scheme || !isHex(parts.at(2)) || !isHex(parts.at(3)))
        return stored;
    bool ok = false;
    stored.iterations = parts.at(1).toInt(&ok);
    stored.salt = QByteArray::fromHex(parts.at(2).toLatin1());
    stored.hash = QByteArray::fromHex(parts.at(3).toLatin1());
    // 100000 and 200000 iterations both still pass. The salt may be longer than 16 bytes (32 hex
    // digits), but the hash must be exactly 32, the length derive produces.
    stored.valid = ok && stored.iterations >= ServiceLoginSetup::minimumIterations
        && stored.iterations <= ServiceLoginSetup::maximumIterations && stored.salt.size() >= ServiceLoginSetup::saltLength
        && stored.hash.size() == hashLength;
    return stored;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              hashLength);
}

// Looks at every byte whatever the contents, so the time taken tells nothing about where they differ.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

#ifdef Q_OS_UNIX
// Turns the terminal's echo off for its lifetime when standard input is a terminal.
class EchoOff
{
public:
    EchoOff()
    {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0)
            return;
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input typed but not yet read. If the call fails, active stays
        // false and the destructor leaves the terminal alone.
        active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    bool isActive() const { return active; }

private:
    termios saved {};
    bool active = false;
};
#endif

} // namespace

ServiceLoginSetup::ServiceLoginSetup(QObject* parent)
    : LocalSerializableClass(parent, QStringLiteral("ServiceLoginSetup"))
{
}

void ServiceLoginSetup::setLoginPasswordHash(const QString& value)
{
    if (m_LoginPasswordHash == value)
        return;
    m_LoginPasswordHash = value;
    emit LoginPasswordHashChanged(value);
}

void ServiceLoginSetup::load()
{
    if (!QFile::exists(filePath()))
        return;
    // Cleared before the hash is parsed, so a file with an unreadable hash refuses logins instead
    // of bringing the factory password back.
    factoryPassword = false;
    loadFromFile(QStringList());
    if (!parseHash(m_LoginPasswordHash).valid)
        qWarning().noquote() << "Unreadable login password hash in " + filePath() + ", every login is refused";
}

bool ServiceLoginSetup::checkPassword(const QString& password) const
{
    const StoredHash stored = parseHash(factoryPassword ? QString::fromLatin1(factoryHash) : m_LoginPasswordHash);
    if (!stored.valid)
        return false;
    return equalInConstantTime(derive(password, stored.salt, stored.iterations), stored.hash);
}

QString ServiceLoginSetup::hashText(const QString& password, const QByteArray& salt, int iterations)
{
    return scheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toHex()) + QLatin1Char('$')
        + QString::fromLatin1(derive(password, salt, iterations).toHex());
}

bool ServiceLoginSetup::setPasswordFrom(QTextStream& input)
{
    QString password = input.readLine();
    if (password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    // Also true at the end of input, where readLine returns a null string.
    if (password.isEmpty()) {
        qWarning().noquote() << "No new service password given, " + filePath() + " is left unchanged";
        return false;
    }
    QByteArray salt(saltLength, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 / 4 = 4 words fill the whole salt. A saltLength that is no
    // multiple of 4 would leave its last bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), saltLength / 4);
    const QString hash = hashText(password, salt);
    setLoginPasswordHash(hash);
    factoryPassword = false;
    saveToFile();

    // The result comes from reading the file back and finding the new hash in it, not from the
    // save call.
    RegularFile written(filePath());
    if (written.open(QIODevice::ReadOnly) != RegularFile::Opening::Opened
        || !QString::fromUtf8(written.device().readAll()).contains(hash)) {
        qWarning().noquote() << "The new service password could not be written to " + filePath();
        return false;
    }
    return true;
}

bool ServiceLoginSetup::setPasswordFromStandardInput()
{
    QTextStream input(stdin);
#ifdef Q_OS_UNIX
    // Made before the prompt and the read, so the password is not echoed; the destructor restores
    // the terminal on return.
    EchoOff echoOff;
    if (echoOff.isActive()) {
        QTextStream prompt(stderr);
        prompt << "New service password: " << Qt::flush;
    }
    const bool written = setPasswordFrom(input);
    // The Enter key was not echoed either, so the line is ended here.
    if (echoOff.isActive())
        QTextStream(stderr) << "\n";
    return written;
#else
    return setPasswordFrom(input);
#endif
}
