/*
 * Tests the form of a text before its uniqueness, so a malformed text gets the form's message and
 * the list is searched only for well-formed ones.
 */
#include "data/SfiValidator.h"

SfiValidator::SfiValidator(const QStringList* sfisInUse, const QString& pattern, const QString& takenMessage,
                           const QString& message)
    : Validator(message)
    , form(pattern, message)
    , sfisInUse(sfisInUse)
    , takenMessage(takenMessage)
{
}

bool SfiValidator::validate(const QString& text)
{
    if (!form.validate(text)) {
        message = form.errorMessage();
        return false;
    }
    // A null list skips this test, and the form alone decides.
    if (sfisInUse && sfisInUse->contains(text)) {
        message = takenMessage;
        return false;
    }
    return true;
}
