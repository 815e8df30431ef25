/*
 * Parses text as a decimal integer of the template type and tests it against two bounds that can
 * be changed later. validate and errorMessage read the same two fields, so the message follows a
 * change of bounds.
 */
#ifndef INTEGERRANGEVALIDATOR_H
#define INTEGERRANGEVALIDATOR_H

#include <type_traits>

#include "data/Validator.h"

// A decimal integer of type T from minimum to maximum, both included; the message shows them as %1 and %2.
template <typename T>
class IntegerRangeValidator : public Validator
{
public:
    IntegerRangeValidator(T minimum, T maximum, const QString& message)
        : Validator(message)
        , minimum(minimum)
        , maximum(maximum)
    {
    }

    bool validate(const QString& text) override
    {
        bool ok = false;
        // The signedness of T picks the parser: for an unsigned type "-1" fails in toUInt instead
        // of wrapping to a large number.
        const T number = std::is_signed<T>::value ? T(text.toInt(&ok, 10)) : T(text.toUInt(&ok, 10));
        return ok && number >= minimum && number <= maximum;
    }

    QString errorMessage() const override
    {
        return messageWithBounds(QString::number(minimum), QString::number(maximum));
    }

    T getMinimum() const { return minimum; }
    void setMinimum(T value) { minimum = value; }
    T getMaximum() const { return maximum; }
    void setMaximum(T value) { maximum = value; }

private:
    T minimum;
    T maximum;
};

#endif // INTEGERRANGEVALIDATOR_H
