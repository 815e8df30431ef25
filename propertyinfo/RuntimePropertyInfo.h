#ifndef RUNTIMEPROPERTYINFO_H
#define RUNTIMEPROPERTYINFO_H

#include "propertyinfo/PropertyInfo.h"

// The descriptor of a live runtime value. It keeps the last value as text in the delivered unit and in the
// shown unit and shows it with its unit ("12.3 m"), "-/-" while the value is not valid, a heading padded to
// five characters ("005.0") and a position given as degrees * 100 + minutes as "59°30.5'". Extra tags:
// "colorClass=", "speedClass=", "unitInTitle=true".
class RuntimePropertyInfo : public PropertyInfo
{
    Q_OBJECT
public:
    RuntimePropertyInfo(const QString& metadata, QObject* sourceObject);
    RuntimePropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);

    QString getText() override;
    void updateGUI() override;

    // A value in the delivered unit, sent to the junction box; the data object's property is not written.
    void setValue(const QString& value);

    QString getColorClass() const { return colorClass; }
    QString getSpeedClass() const { return speedClass; }
    bool isUnitInTitle() const { return unitInTitle; }

protected slots:
    void readValueFromSourceProperty(QVariant variant) override;

private:
    QString positionText() const;
    // textChanged only reaches listeners that exist.
    void emitTexts();

    QString sourceText = QStringLiteral("-/-");
    QString displayText = QStringLiteral("-/-");
    QString colorClass = QStringLiteral("DEFAULT");
    QString speedClass = QStringLiteral("NONE");
    bool unitInTitle = false;
};

#endif // RUNTIMEPROPERTYINFO_H
