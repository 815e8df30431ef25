#ifndef SERVICELOGINSETUP_H
#define SERVICELOGINSETUP_H

#include <QByteArray>

#include "data/LocalSerializableClass.h"

class QTextStream;

// The service login password, kept only as a salted hash in "CU_ServiceLoginSetup.txt" (one line):
//   Type_LocalSetup,LoginPasswordHash=pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>
// PBKDF2 with SHA-256, at least 100000 iterations, a 16-byte random salt, a 32-byte hash. The check runs on
// the GUI thread: a hash of more than maximumIterations is refused as unreadable, so that no file can hold
// the login past the watchdog. Without the file the factory password holds. The object belongs to no
// settings tree: it is never sent, never shown and never reset to factory values; only a service engineer's
// command-line call writes it.
class ServiceLoginSetup : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString LoginPasswordHash READ getLoginPasswordHash WRITE setLoginPasswordHash NOTIFY LoginPasswordHashChanged)

public:
    static constexpr int minimumIterations = 100000;
    // A small multiple of what the program writes: one check stays well inside the watchdog's time.
    static constexpr int maximumIterations = 2 * minimumIterations;
    static constexpr int saltLength = 16;

    explicit ServiceLoginSetup(QObject* parent = nullptr);

    QString getLoginPasswordHash() const { return m_LoginPasswordHash; }

    // Reads the file when there is one; a hash that cannot be read refuses every password and is reported
    // once, by the file's path.
    void load();
    // True when the password matches the stored hash (or the factory hash without a file); the hashes are
    // compared in constant time.
    bool checkPassword(const QString& password) const;

    // Reads the new password from the first line of the stream and writes the file with a new random salt.
    // An empty password is refused and nothing is written. True when the file holds the new hash.
    bool setPasswordFrom(QTextStream& input);
    // The same from standard input, without echo when it is a terminal.
    bool setPasswordFromStandardInput();

    // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" of the password.
    static QString hashText(const QString& password, const QByteArray& salt, int iterations = minimumIterations);

public slots:
    void setLoginPasswordHash(const QString& value);

signals:
    void LoginPasswordHashChanged(QString value);

private:
    QString m_LoginPasswordHash;
    // True until a file has been read or written.
    bool factoryPassword = true;
};

#endif // SERVICELOGINSETUP_H
