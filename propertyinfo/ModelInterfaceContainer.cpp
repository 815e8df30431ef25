/*
 * Brings together the four model interfaces that handle setup and runtime buttons, and passes each
 * shared dialog or screen to those that use it. It also turns page buttons into infos: the
 * button's object name leads to an option list among the local settings, an info is made for the
 * pair, and the matching interface registers it. Buttons without such a list are passed over.
 */
#include "propertyinfo/ModelInterfaceContainer.h"

#include "propertyinfo/BottomBarInfo.h"
#include "propertyinfo/BottomBarsModelInterface.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/RuntimeButtonInfo.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"
#include "propertyinfo/RuntimeModelInterface.h"
#include "propertyinfo/SetupEnumInterface.h"
#include "propertyinfo/SetupValueInterface.h"
#include "widgets/RuntimeScreenButton.h"

namespace {

// The page's option list named by parts 2 and 3 of the button's name, among the local settings; null when
// the name is too short or names none.
RuntimeEnumPropertyInfo* pageChoiceOf(const RuntimeScreenButton* button)
{
    // For a name such as "a_b_c_d" the lookup uses "c" and "d"; the first two parts are ignored.
    // The size test keeps at(3) within the list.
    const QStringList parts = button->objectName().split(QLatin1Char('_'));
    if (parts.size() < 4)
        return nullptr;
    // The cast also gives null when the descriptor found is of another kind, so callers have one
    // case to test.
    return qobject_cast<RuntimeEnumPropertyInfo*>(
        ESDataInfoClass::instance()->getSetupPropertyInfo("ls", parts.at(2), parts.at(3)));
}

} // namespace

ModelInterfaceContainer* ModelInterfaceContainer::instance()
{
    // The first call also fetches the four interfaces, which creates the bottom-bar one and
    // connects it to its signals if that has not happened yet.
    static ModelInterfaceContainer* container = new ModelInterfaceContainer;
    return container;
}

ModelInterfaceContainer::ModelInterfaceContainer()
    : QObject(nullptr)
    , setup_enum_interface(SetupEnumInterface::instance())
    , setup_value_interface(SetupValueInterface::instance())
    , runtime_model_interface(RuntimeModelInterface::instance())
    , bottom_bars_model_interface(BottomBarsModelInterface::instance())
{
}

void ModelInterfaceContainer::setKeyboard(KeyBoardScreen* keyboard)
{
    setup_value_interface->setKeyboardScreen(keyboard);
}

void ModelInterfaceContainer::setPasswordWidget(PasswordWidget* widget)
{
    // The login widget goes to the two setup interfaces; the runtime and bottom-bar ones are not
    // given it here.
    setup_enum_interface->setPasswordWidget(widget);
    setup_value_interface->setPasswordWidget(widget);
}

void ModelInterfaceContainer::setCustomDialog(CustomDialog* dialog)
{
    setup_enum_interface->setCustomDialog(dialog);
    setup_value_interface->setCustomDialog(dialog);
    runtime_model_interface->setCustomDialog(dialog);
    bottom_bars_model_interface->setCustomDialog(dialog);
}

void ModelInterfaceContainer::setLongPressMenuScreen(LongPressMenuScreen* screen)
{
    runtime_model_interface->setLongPressMenuScreen(screen);
}

void ModelInterfaceContainer::setSetupLongPressScreen(SetupLongPressScreen* screen)
{
    setup_enum_interface->setSetupLongPressScreen(screen);
}

void ModelInterfaceContainer::createRuntimeButtonInfos(const QList<RuntimeScreenButton*>& buttons,
                                                       bool afterAnnouncement)
{
    // Each info lives as long as its button: a button that goes is no longer written to.
    for (RuntimeScreenButton* button : buttons) {
        if (RuntimeEnumPropertyInfo* choice = pageChoiceOf(button)) {
            // The button is passed twice, as the button served and as the QObject parent that
            // deletes the info.
            auto* info = new RuntimeButtonInfo(button, choice, button);
            // Done before registration, so the interface receives an info that has already taken
            // its connector.
            if (afterAnnouncement)
                info->takeAnnouncedConnector();
            runtime_model_interface->registerButtonInfo(info);
        }
    }
}

void ModelInterfaceContainer::createBottomBarInfos(const QList<RuntimeScreenButton*>& buttons, bool afterAnnouncement)
{
    for (RuntimeScreenButton* button : buttons) {
        if (RuntimeEnumPropertyInfo* choice = pageChoiceOf(button)) {
            // The constructor throws when the page's choice names nothing. That ends the loop:
            // infos registered earlier stay, and later buttons get none.
            auto* info = new BottomBarInfo(button, choice, button);
            if (afterAnnouncement)
                info->takeAnnouncedConnector();
            // The info is stored under its setup name, so of two buttons with the same setup name
            // the later one is kept in the container.
            bottom_bars_model_interface->registerBottomBarInfo(info);
        }
    }
}
