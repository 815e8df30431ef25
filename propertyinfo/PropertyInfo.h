#ifndef PROPERTYINFO_H
#define PROPERTYINFO_H

#include <memory>

#include <QObject>
#include <QString>
#include <QVariant>

class AbstractDataInfoClass;
class SettingMetadataText;
class Validator;
class ESOptionsSetup;
class ScaleUnitFollowers;

// The descriptor of one property of a settings or data object (the source object), built from the
// property's metadata text, for example
//   "name=AlarmShallow nameToDisplay=Alarm_Shallow_(Keel) unit=m measurement=depth changeable=true
//    validator=float;1.0;100.0;;0.0"
// It follows the property's change signal, keeps the texts under which the setting is shown and its
// validator, and converts value texts between the source unit and the shown unit. The kinds decide what
// the value looks like and how it changes.
class PropertyInfo : public QObject
{
    Q_OBJECT
public:
    PropertyInfo(const QString& metadata, QObject* sourceObject);
    // The same from the metadata cut once, which the kinds then read for their own keys.
    PropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);
    ~PropertyInfo() override;

    virtual QString getText() = 0;
    // Hands the value to the source object's serializeSingleProperty, which sends it to the junction box
    // (setup and runtime objects), saves the settings file (the display's own settings) or only formats the
    // record (other objects); returns the record. The property itself is not written here.
    virtual QString serializeProperty(const QVariant& value);
    virtual QString getLongPress();
    virtual QObject* getSourceObject();
    virtual void setSourceObject(QObject* newSourceObject);
    virtual void updateGUI() = 0;

    QString getName() const { return name; }
    // The display name, a blank, the suffix and, while the auto functions are on, a blank and "(A)".
    QString getDisplayedName() const;
    Validator* getValidator() const { return validator.get(); }
    void setNameSuffix(const QString& suffix);
    QString getNameSuffix() const { return nameSuffix; }
    void setAlternativeText(const QString& text);
    void setUseAlternativeText(bool use);
    bool isAutoMode() const { return autoMode; }
    // The shown unit.
    QString getUnit() const { return displayUnit; }
    void setUnit(const QString& unit);
    // Shows the value in this unit from now on, refreshing only when it is not the shown unit.
    void showInUnit(const QString& unit);
    // Stores at once what depends on a new unit of the scale, before the unit is shown: nothing here.
    virtual void storeForUnit(const QString& unit);
    bool isPropertyValid() const;
    bool isPropertyValidAndReceived() const;
    void setIntegrity(bool newIntegrity);
    bool isValueOk() const { return valueOk; }

    QString convertToDisplayUnit(const QString& valueText) const;
    QString convertToSourceUnit(const QString& valueText) const;
    // Decimals of a converted value: none from 100 up, else numberOfDecimals= (a negative count as 0), else 1.
    int getNumberOfDecimals(double value) const;

    // The validator named by a "validator=" text; null for a kind that is not recognised.
    static std::unique_ptr<Validator> createValidator(const QString& validatorText);
    // The options setup object of the junction-box setup, whose scales and auto functions descriptors follow.
    static ESOptionsSetup* optionsSetup();

signals:
    void valueChanged(QString value);
    void textChanged(QString text);
    void displayedNameChanged(QString name);
    void integrityChanged(bool integrity);
    void valueOkChanged(bool valueOk);

protected slots:
    virtual void readValueFromSourceProperty(QVariant variant) = 0;
    void readFromProperty(int value);
    void readFromProperty(uint value);
    void readFromProperty(QString value);
    void readFromProperty(double value);
    void autoModeChanged(int auto_mode);

protected:
    // Shows the unit of the option at the index of the scale setting of the options setup ("ScalesDepth",
    // "ScalesSpeed") found through the root, refreshing only when the shown unit changes; the scale descriptor
    // reads the setting itself and nothing is written or sent. Nothing without that setting.
    // A descriptor of a changeable depth or speed follows its scale through ScaleUnitFollowers, once a frame.
    void followScaleUnit(AbstractDataInfoClass* root, const QString& scaleProperty, int index);
    static QString convertUnits(const PropertyInfo* info, const QString& valueText, const QString& fromUnit,
                                const QString& toUnit);

    QString name;
    QString nameToDisplay;
    QString nameSuffix;
    QString longPress;
    QString unit;
    QString displayUnit;
    QString measurement = QStringLiteral("other");
    QString changeable = QStringLiteral("false");
    QObject* sourceObject;
    bool sourceValid = false;
    QString alternativeText;
    bool useAlternativeText = false;
    bool autoMode = false;
    bool autoModeActive = false;
    QString autoModeMark = QStringLiteral("(A)");
    std::unique_ptr<Validator> validator;
    bool integrity = true;
    bool valueOk = true;
    int numberOfDecimals = -1;

private:
    void readMetadata(const SettingMetadataText& metadata);
    void connectToSourceProperty();
    // The index of the readFromProperty slot for a property of that type; -1 for none.
    int readingSlotIndex(const char* typeName) const;
    ScaleUnitFollowers* scaleFollowers() const;
};

#endif // PROPERTYINFO_H
