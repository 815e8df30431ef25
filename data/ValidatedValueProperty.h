#ifndef VALIDATEDVALUEPROPERTY_H
#define VALIDATEDVALUEPROPERTY_H

#include "data/ValidatedProperty.h"

// What every kind of reading does with its stored value of type T: reading text into it, copying it from
// another reading of the same kind `Kind`, and setting it. A kind adds its text form (toString), the
// settings it copies besides the value (copyKindSettings) and, where it has one, its own format check on
// received text (checkReceivedFormat).
template <typename Kind, typename T>
class ValidatedValueProperty : public ValidatedProperty
{
public:
    using ValidatedProperty::ValidatedProperty;

    void copyFrom(const ValidatedProperty* other) override
    {
        const Kind* source = qobject_cast<const Kind*>(other);
        if (!source)
            return;
        currentValue = static_cast<const ValidatedValueProperty*>(source)->currentValue;
        copyKindSettings(*source);
        ValidatedProperty::copyFrom(other);
    }

    void copyValueFrom(const ValidatedProperty* other) override
    {
        const Kind* source = qobject_cast<const Kind*>(other);
        if (!source)
            return;
        if (source->isValid())
            currentValue = static_cast<const ValidatedValueProperty*>(source)->currentValue;
        simulated = source->isSimulated();
        setValid(source->isValid());
    }

    int fromString(const QString& text) override
    {
        if (text.isEmpty())
            return canBeNullField ? EmptyAllowed : InvalidValue;
        const int format = checkReceivedFormat(text);
        if (format != Accepted)
            return format;
        return validateAndConvert(text, currentValue);
    }

    T value() const { return currentValue; }
    void setValue(const T& newValue)
    {
        currentValue = newValue;
        setValid(true);
    }

protected:
    // Takes over the kind's own configuration from another reading of the kind (with copyFrom).
    virtual void copyKindSettings(const Kind& source) = 0;
    // A check of non-empty received text made before the length and validator checks.
    virtual int checkReceivedFormat(const QString& text) const
    {
        Q_UNUSED(text)
        return Accepted;
    }

    T currentValue{};
};

#endif // VALIDATEDVALUEPROPERTY_H
