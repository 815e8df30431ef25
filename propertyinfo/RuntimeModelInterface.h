#ifndef RUNTIMEMODELINTERFACE_H
#define RUNTIMEMODELINTERFACE_H

#include "propertyinfo/AbstractModelInterface.h"

class ButtonInfoContainer;
class LongPressMenuScreen;
class RuntimeButtonInfo;

// The information buttons of the runtime pages: a short press steps the option list shown (up: next; down or
// the single button: previous), a long one opens its value list, and a press on a value setting opens the
// keyboard at once. Protected settings ask for the service login first. Also carries out what the long-press
// options screen offers: reset, default, modify, and the choice of the runtime value a button shows.
class RuntimeModelInterface : public AbstractModelInterface
{
    Q_OBJECT
public:
    static RuntimeModelInterface* instance();

    void registerButtonInfo(RuntimeButtonInfo* info);
    void setLongPressMenuScreen(LongPressMenuScreen* screen);
    ButtonInfoContainer* getButtonInfoContainer() const { return button_info_container; }

public slots:
    void buttonPressed(RuntimeButtonInfo* button_info);
    void buttonReleased(RuntimeButtonInfo*);

private slots:
    void openLongPressDialog() override;
    void changeShownInformation(QString information);
    void modifyPropertyFromLongPress(QString details);

private:
    RuntimeModelInterface();
    void resetPropertyValue();
    void setPropertyToDefault(const QString& details);
    void makeLongPressChange();
    void changeRuntimeProperty();

    ButtonInfoContainer* button_info_container;
    RuntimeButtonInfo* button_info = nullptr;
    LongPressMenuScreen* long_press_menu_screen = nullptr;
};

#endif // RUNTIMEMODELINTERFACE_H
