#ifndef REGEXVALIDATOR_H
#define REGEXVALIDATOR_H

#include "data/Validator.h"

// The whole text must match the pattern (QRegExp syntax, case-sensitive); a bad pattern accepts nothing.
class RegexValidator : public Validator
{
public:
    RegexValidator(const QString& pattern, const QString& message);

    bool validate(const QString& text) override;

private:
    QString pattern;
};

#endif // REGEXVALIDATOR_H
