#ifndef ABSTRACTBUTTONINFO_H
#define ABSTRACTBUTTONINFO_H

#include <QObject>
#include <QString>

#include "widgets/ButtonType.h"

class AbstractDataInfoClass;
class PropertyInfo;
class RuntimeEnumPropertyInfo;
class RuntimeScreenButton;
class SignalEmitter;

// Ties a button of a runtime page to the page's choice of what it shows (an option list such as "Information1"
// of "RuntimeScreenSetupA") and to the descriptor that choice names: the button shows the descriptor's name,
// value text and integrity, follows the choice and the page's selected transducer connector, and its presses
// are announced on the button infos' own signal emitter. Registered under "<property>_<group>" taken from the
// button's object name ("es_rt_Information1_RuntimeScreenSetupA_btn_1" gives
// "Information1_RuntimeScreenSetupA").
class AbstractButtonInfo : public QObject
{
    Q_OBJECT
public:
    AbstractButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* runtimeSetupInfo, QObject* parent);

    // Shows the descriptor on the button and makes the page's choice name it.
    void setPropertyInfo(PropertyInfo* info);
    PropertyInfo* getPropertyInfo() const { return property_info; }
    QString getSetupName() const { return setup_name; }
    ButtonType getButtonType() const { return button_type; }

    // Made after the start has announced the settings, the info takes the selected connector as the
    // announcement gave it to those made before (which binds the button anew).
    void takeAnnouncedConnector();

    // Created before main runs; never deleted.
    static SignalEmitter* getSignalEmitter();

protected slots:
    virtual void changePropertyInfo(QString property_name) = 0;
    void changeValue(QString);
    void changeDisplayedName(QString name_to_display);
    virtual void buttonPressed(ButtonType button_type) = 0;
    virtual void buttonReleased() = 0;
    void setCurrentButtonConnector(QString connector);
    void integrityOfPropertyChanged(bool integrity_ok);

protected:
    // The descriptor the choice names for the current connector: a runtime value (when asked), then the
    // junction-box setting of the option's group, then the local setting. Null when there is none.
    PropertyInfo* findPropertyInfo(AbstractDataInfoClass* root, bool runtimeValues) const;
    // Rebinds after a change of the choice or of the connector; a one-way option list gets the single button.
    void rebind(PropertyInfo* info);

    QString connector;
    RuntimeScreenButton* button;
    ButtonType button_type = SingleButton;
    QString setup_name;
    PropertyInfo* property_info = nullptr;
    RuntimeEnumPropertyInfo* runtime_setup_property_info;

private:
    void connectPropertyInfo();
    void disconnectPropertyInfo();
    void showPropertyInfo();
};

#endif // ABSTRACTBUTTONINFO_H
