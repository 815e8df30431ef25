#ifndef VALIDATEDINTPROPERTY_H
#define VALIDATEDINTPROPERTY_H

#include "data/ValidatedProperty.h"

// An integer reading; with a fixed length it is written zero-padded to that many digits (-5 as -005).
class ValidatedIntProperty : public ValidatedProperty
{
    Q_OBJECT
public:
    ValidatedIntProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                         bool canBeNullField, int validityLimit);

    void copyFrom(const ValidatedProperty* other) override;
    void copyValueFrom(const ValidatedProperty* other) override;
    QVariant toVariant() const override;
    int fromVariant(const QVariant& variant) override;
    QString toString() const override;
    int fromString(const QString& text) override;

    int value() const { return currentValue; }
    void setValue(int newValue);

private:
    int currentValue = 0;
};

#endif // VALIDATEDINTPROPERTY_H
