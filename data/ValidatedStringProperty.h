#ifndef VALIDATEDSTRINGPROPERTY_H
#define VALIDATEDSTRINGPROPERTY_H

#include "data/ValidatedProperty.h"

// A text reading, checked against the pattern of its validator.
class ValidatedStringProperty : public ValidatedProperty
{
    Q_OBJECT
public:
    ValidatedStringProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                            bool canBeNullField, int validityLimit);

    void copyFrom(const ValidatedProperty* other) override;
    void copyValueFrom(const ValidatedProperty* other) override;
    QVariant toVariant() const override;
    int fromVariant(const QVariant& variant) override;
    QString toString() const override;
    int fromString(const QString& text) override;

    QString value() const { return currentValue; }
    void setValue(const QString& newValue);

private:
    QString currentValue;
};

#endif // VALIDATEDSTRINGPROPERTY_H
