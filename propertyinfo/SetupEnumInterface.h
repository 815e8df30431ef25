#ifndef SETUPENUMINTERFACE_H
#define SETUPENUMINTERFACE_H

#include "propertyinfo/EnumButtonDir.h"
#include "propertyinfo/SetupModelInterface.h"

class SetupLongPressScreen;

// The option lists of the setup screens: a press shorter than one second steps to the next option (or, from
// a reverse button, to the previous one); a longer one opens the value list, on which one option is picked.
class SetupEnumInterface : public SetupModelInterface
{
    Q_OBJECT
public:
    static SetupEnumInterface* instance();

    void setCurrentPropertyInfo(PropertyInfo* info) override;
    // Nothing: option lists are stepped or picked, not typed.
    void editProperty(PropertyInfo* info) override;

    void setSetupLongPressScreen(SetupLongPressScreen* screen);
    // Opens the value list of the option list, as a long press on its button does.
    void openLongPressDialogFor(EnumPropertyInfo* info);

public slots:
    void buttonOfEnumPropertyInfoPressed(EnumPropertyInfo* property_info, EnumButtonDir);
    void buttonOfEnumPropertyInfoReleased(EnumPropertyInfo*, EnumButtonDir dir);

private slots:
    void openLongPressDialog() override;
    void changeEnumPropertyFromLongPress(QString value);
    void turnAutoFunctionsOnFromLongPress();
    void destroyConnectionsToLongPressDialog();

private:
    SetupEnumInterface();
    void connectToLongPressDialog();

    SetupLongPressScreen* setup_long_press_screen = nullptr;
    EnumPropertyInfo* enum_property_info = nullptr;
};

#endif // SETUPENUMINTERFACE_H
