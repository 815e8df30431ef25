#ifndef SFIVALIDATOR_H
#define SFIVALIDATOR_H

#include <QStringList>

#include "data/RegexValidator.h"

// A unit identity (SFI) of the right form that no other unit on the network uses. The list of SFIs in use
// is read at each validation; the message tells which of the two rules refused the last text.
class SfiValidator : public Validator
{
public:
    SfiValidator(const QStringList* sfisInUse, const QString& pattern, const QString& takenMessage,
                 const QString& message);

    bool validate(const QString& text) override;

private:
    RegexValidator form;
    const QStringList* sfisInUse;
    QString takenMessage;
};

#endif // SFIVALIDATOR_H
