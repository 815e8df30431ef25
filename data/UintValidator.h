#ifndef UINTVALIDATOR_H
#define UINTVALIDATOR_H

#include "data/Validator.h"

// An unsigned decimal integer from minimum to maximum, both included; the message shows them as %1 and %2.
class UintValidator : public Validator
{
public:
    UintValidator(uint minimum, uint maximum, const QString& message);

    bool validate(const QString& text) override;
    QString errorMessage() const override;

    uint getMinimum() const { return minimum; }
    void setMinimum(uint value) { minimum = value; }
    uint getMaximum() const { return maximum; }
    void setMaximum(uint value) { maximum = value; }

private:
    uint minimum;
    uint maximum;
};

#endif // UINTVALIDATOR_H
