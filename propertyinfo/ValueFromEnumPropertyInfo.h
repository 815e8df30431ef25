#ifndef VALUEFROMENUMPROPERTYINFO_H
#define VALUEFROMENUMPROPERTYINFO_H

#include "propertyinfo/ValuePropertyInfo.h"

class EnumPropertyInfo;

// A value that follows an option list of numbers ("HistoryRangeValue" follows "HistoryRange"): whenever the
// list shows another option, the value takes that number, in the list's shown unit.
class ValueFromEnumPropertyInfo : public ValuePropertyInfo
{
    Q_OBJECT
public:
    ValueFromEnumPropertyInfo(const QString& metadata, QObject* sourceObject);
    ValueFromEnumPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);

    // The shown value changes only through the option list.
    void updateGUI() override;

    // Once per pair: a second call adds a second connection.
    void connectToEnumPropertyInfo(EnumPropertyInfo* enumInfo);
    // An option within 0.1 of the shown value changes nothing.
    void enumValueChanged(const QString& text);
    // The value of the current option in the new unit is stored at once, as its list will show it.
    void storeForUnit(const QString& unit) override;

private:
    void takeOption(const QString& text, const QString& optionUnit);

    EnumPropertyInfo* enumPropertyInfo = nullptr;
};

#endif // VALUEFROMENUMPROPERTYINFO_H
