#ifndef VALUEPROPERTYINFO_H
#define VALUEPROPERTYINFO_H

#include "propertyinfo/SetupPropertyInfo.h"

// The descriptor of a setting typed in by the operator: a number, an IP address or a text ("isNumeric=false",
// "isIp=true"). It keeps the value as text twice, in the source unit (written to the property and serialised)
// and in the shown unit (shown and typed); numbers are formatted by the kind of the validator, which every
// value setting must have.
class ValuePropertyInfo : public SetupPropertyInfo
{
    Q_OBJECT
public:
    ValuePropertyInfo(const QString& metadata, QObject* sourceObject);
    ValuePropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);

    // The shown value, a blank and the shown unit; "-/-" while the property is invalid; "_" shown as a
    // blank for a text.
    QString getText() override;
    void updateGUI() override;

    QString getValue() const { return displayValue; }
    bool isNumeric() const { return numeric; }
    bool isIp() const { return ipAddress; }
    // A value typed in the shown unit; written even when it equals the current one.
    void setValue(const QString& text);
    // A value given in the source unit.
    void setValueInSourceUnit(const QString& text);

protected slots:
    void readValueFromSourceProperty(QVariant variant) override;

public slots:
    void buttonPressed() override;
    void buttonReleased() override;

protected:
    // Typed or stored text as a number of the validator's kind: a real with the configured decimals, else a
    // whole number (text that is no number gives 0).
    QString formattedNumber(const QString& text) const;
    // Writes the value in the source unit and shows the value in the shown unit.
    void writeValue();

    bool numeric = true;
    bool ipAddress = false;
    QString value;
    QString displayValue;

private:
    using Conversion = QString (PropertyInfo::*)(const QString&) const;
    // The given text into one of the two values, the other one converted from it, then written.
    void storeValue(const QString& text, QString& given, QString& derived, Conversion convert);
    QString textFromSource(const QVariant& variant) const;
    bool isFloatKind() const;
    bool isIntegerRangeKind() const;
    bool hasShownValue() const;
};

#endif // VALUEPROPERTYINFO_H
