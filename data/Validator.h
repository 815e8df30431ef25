#ifndef VALIDATOR_H
#define VALIDATOR_H

#include <QString>

// Acceptance rule of a setting typed by the operator, with the message shown on refusal. The base
// accepts everything.
class Validator
{
public:
    explicit Validator(const QString& message);
    virtual ~Validator();

    virtual bool validate(const QString& text);
    virtual QString errorMessage() const;

    QString getFormat() const { return format; }
    void setFormat(const QString& newFormat) { format = newFormat; }
    void setErrorMessage(const QString& newMessage) { message = newMessage; }

protected:
    // The message with %1 and %2 replaced by the bounds; a message without them stays as it is.
    QString messageWithBounds(const QString& minimum, const QString& maximum) const;

    QString message;
    QString format;
};

#endif // VALIDATOR_H
