#ifndef MODELINTERFACECONTAINER_H
#define MODELINTERFACECONTAINER_H

#include <QList>
#include <QObject>

class BottomBarsModelInterface;
class CustomDialog;
class KeyBoardScreen;
class LongPressMenuScreen;
class PasswordWidget;
class RuntimeModelInterface;
class RuntimeScreenButton;
class SetupEnumInterface;
class SetupLongPressScreen;
class SetupValueInterface;

// Hands the main window's shared widgets to the four model interfaces and binds the runtime pages' buttons by
// their object names: "es_rt_<choice>_<page setup>_btn_<page>" names the page's local option list (for
// example "Information1" of "RuntimeScreenSetupA") that chooses what the button shows. Names with fewer than
// four "_"-parts, or naming no such list, leave the button unbound.
class ModelInterfaceContainer : public QObject
{
    Q_OBJECT
public:
    static ModelInterfaceContainer* instance();

    void setKeyboard(KeyBoardScreen* keyboard);
    void setPasswordWidget(PasswordWidget* widget);
    void setCustomDialog(CustomDialog* dialog);
    void setLongPressMenuScreen(LongPressMenuScreen* screen);
    void setSetupLongPressScreen(SetupLongPressScreen* screen);
    // Buttons made after the start has announced the settings (runtime pages built later) are bound as the
    // announcement left those made before it: see AbstractButtonInfo::takeAnnouncedConnector.
    void createRuntimeButtonInfos(const QList<RuntimeScreenButton*>& buttons, bool afterAnnouncement = false);
    void createBottomBarInfos(const QList<RuntimeScreenButton*>& buttons, bool afterAnnouncement = false);

private:
    ModelInterfaceContainer();

    SetupEnumInterface* setup_enum_interface;
    SetupValueInterface* setup_value_interface;
    RuntimeModelInterface* runtime_model_interface;
    BottomBarsModelInterface* bottom_bars_model_interface;
};

#endif // MODELINTERFACECONTAINER_H
