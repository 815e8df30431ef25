#ifndef VALIDATEDINTPROPERTY_H
#define VALIDATEDINTPROPERTY_H

#include "data/ValidatedValueProperty.h"

class ValidatedIntProperty;
using ValidatedIntValue = ValidatedValueProperty<ValidatedIntProperty, int>;

// An integer reading; with a fixed length it is written zero-padded to that many digits (-5 as -005).
class ValidatedIntProperty : public ValidatedIntValue
{
    Q_OBJECT
public:
    ValidatedIntProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                         bool canBeNullField, int validityLimit);

    QString toString() const override;

private:
    void copyKindSettings(const ValidatedIntProperty& source) override;
};

#endif // VALIDATEDINTPROPERTY_H
