/*
 * Accepts any text as the base rule and fills the bounds into messages.
 */
#include "data/Validator.h"

Validator::Validator(const QString& message)
    : message(message)
{
}

Validator::~Validator() = default;

bool Validator::validate(const QString& text)
{
    Q_UNUSED(text)
    return true;
}

QString Validator::errorMessage() const
{
    return message;
}

QString Validator::messageWithBounds(const QString& minimum, const QString& maximum) const
{
    // A copy is changed, so the stored message keeps its placeholders.
    QString text = message;
    return text.replace(QLatin1String("%1"), minimum).replace(QLatin1String("%2"), maximum);
}
