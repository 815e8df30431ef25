#ifndef VALIDATEDFLOATPROPERTY_H
#define VALIDATEDFLOATPROPERTY_H

#include "data/ValidatedProperty.h"

// A real-number reading. Received text may have to carry an exact number of digits before the point and
// a least number of decimals; on output it is written with `sendDecimals` decimals, zero-padded to
// `fixedDigitsBeforePoint` integer digits (4807.038 as 4807.0, 12.5 as 0012.5 with four digits).
class ValidatedFloatProperty : public ValidatedProperty
{
    Q_OBJECT
public:
    ValidatedFloatProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                           bool canBeNullField, int validityLimit, int fixedDigitsBeforePoint,
                           int leastDecimalsReceived, int sendDecimals);

    void copyFrom(const ValidatedProperty* other) override;
    void copyValueFrom(const ValidatedProperty* other) override;
    QVariant toVariant() const override;
    int fromVariant(const QVariant& variant) override;
    QString toString() const override;
    int fromString(const QString& text) override;

    double value() const { return currentValue; }
    void setValue(double newValue);

    int getFixedDigitsBeforePoint() const { return fixedDigitsBeforePoint; }
    void setFixedDigitsBeforePoint(int digits) { fixedDigitsBeforePoint = digits; }
    int getLeastDecimalsReceived() const { return leastDecimalsReceived; }
    void setLeastDecimalsReceived(int decimals) { leastDecimalsReceived = decimals; }
    int getSendDecimals() const { return sendDecimals; }
    void setSendDecimals(int decimals) { sendDecimals = decimals; }

private:
    double currentValue = 0.0;
    int fixedDigitsBeforePoint;
    int leastDecimalsReceived;
    int sendDecimals;
};

#endif // VALIDATEDFLOATPROPERTY_H
