/*
 * Declares the text reading by passing the class itself to the value template, which uses that
 * type to refuse copying from another kind.
 */
#ifndef VALIDATEDSTRINGPROPERTY_H
#define VALIDATEDSTRINGPROPERTY_H

#include "data/ValidatedValueProperty.h"

// The alias names the class as a template argument before its definition, hence the forward
// declaration.
class ValidatedStringProperty;
using ValidatedStringValue = ValidatedValueProperty<ValidatedStringProperty, QString>;

// A text reading, checked against the pattern of its validator.
class ValidatedStringProperty : public ValidatedStringValue
{
    Q_OBJECT
public:
    ValidatedStringProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                            bool canBeNullField, int validityLimit);

    QString toString() const override;

private:
    void copyKindSettings(const ValidatedStringProperty& source) override;
};

#endif // VALIDATEDSTRINGPROPERTY_H
