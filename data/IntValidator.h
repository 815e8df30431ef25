#ifndef INTVALIDATOR_H
#define INTVALIDATOR_H

#include "data/Validator.h"

// A decimal integer from minimum to maximum, both included; the message shows them as %1 and %2.
class IntValidator : public Validator
{
public:
    IntValidator(int minimum, int maximum, const QString& message);

    bool validate(const QString& text) override;
    QString errorMessage() const override;

    int getMinimum() const { return minimum; }
    void setMinimum(int value) { minimum = value; }
    int getMaximum() const { return maximum; }
    void setMaximum(int value) { maximum = value; }

private:
    int minimum;
    int maximum;
};

#endif // INTVALIDATOR_H
