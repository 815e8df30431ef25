#ifndef VALIDATEDFLOATPROPERTY_H
#define VALIDATEDFLOATPROPERTY_H

#include "data/ValidatedValueProperty.h"

class ValidatedFloatProperty;
using ValidatedFloatValue = ValidatedValueProperty<ValidatedFloatProperty, double>;

// A real-number reading. Received text may have to carry an exact number of digits before the point and
// a least number of decimals; on output it is written with `sendDecimals` decimals, zero-padded to
// `fixedDigitsBeforePoint` integer digits (4807.038 as 4807.0, 12.5 as 0012.5 with four digits).
class ValidatedFloatProperty : public ValidatedFloatValue
{
    Q_OBJECT
public:
    ValidatedFloatProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                           bool canBeNullField, int validityLimit, int fixedDigitsBeforePoint,
                           int leastDecimalsReceived, int sendDecimals);

    QString toString() const override;

    int getFixedDigitsBeforePoint() const { return fixedDigitsBeforePoint; }
    void setFixedDigitsBeforePoint(int digits) { fixedDigitsBeforePoint = digits; }
    int getLeastDecimalsReceived() const { return leastDecimalsReceived; }
    void setLeastDecimalsReceived(int decimals) { leastDecimalsReceived = decimals; }
    int getSendDecimals() const { return sendDecimals; }
    void setSendDecimals(int decimals) { sendDecimals = decimals; }

private:
    void copyKindSettings(const ValidatedFloatProperty& source) override;
    int checkReceivedFormat(const QString& text) const override;

    int fixedDigitsBeforePoint;
    int leastDecimalsReceived;
    int sendDecimals;
};

#endif // VALIDATEDFLOATPROPERTY_H
