#ifndef SETUPPROPERTYINFO_H
#define SETUPPROPERTYINFO_H

#include <QList>
#include <QPointer>

#include "propertyinfo/PropertyInfo.h"

class QAbstractButton;
class SignalEmitter;

// The descriptor of an editable setting of the junction-box setup or of the display's local settings. It
// reads "isLocal=" and "isProtected=" from the metadata and binds on-screen buttons: their presses and
// releases reach the kind's buttonPressed() and buttonReleased(), which announce them on the one signal
// emitter shared by all setup descriptors.
class SetupPropertyInfo : public PropertyInfo
{
    Q_OBJECT
public:
    SetupPropertyInfo(const QString& metadata, QObject* sourceObject);
    SetupPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);

    // A local-settings source object also marks the setting as local.
    void setSourceObject(QObject* newSourceObject) override;

    bool isProtected() const { return protectedSetting; }
    bool isLocal() const { return localSetting; }
    QAbstractButton* getButton() const;
    // The main button shows getText(); null unbinds the current one.
    void setButton(QAbstractButton* newButton);
    void addAdditionalButton(QAbstractButton* additionalButton, bool showText);
    void removeAdditionalButton(QAbstractButton* additionalButton);

    // Created before main runs; never deleted.
    static SignalEmitter* getSignalEmitter();

protected slots:
    void readValueFromSourceProperty(QVariant variant) override = 0;
    void updateGUI() override = 0;

public slots:
    virtual void buttonPressed() = 0;
    virtual void buttonReleased() = 0;

protected:
    // Writes the property, hands the value to the source object's serialisation, then showValue().
    void writeSourceProperty(const QVariant& value, const QString& shownValue);
    // The main button's text, valueChanged with the shown value and textChanged.
    void showValue(const QString& shownValue);

    bool protectedSetting = false;
    bool localSetting = false;
    // Buttons belong to screens that come and go while the setting lives on: a deleted button reads as none.
    QPointer<QAbstractButton> button;
    QList<QPointer<QAbstractButton>> additionalButtons;
};

#endif // SETUPPROPERTYINFO_H
