#ifndef SETUPVALUEINTERFACE_H
#define SETUPVALUEINTERFACE_H

#include "propertyinfo/SetupModelInterface.h"
#include "widgets/KeyEventInfo.h"

class KeyBoardScreen;
class ValuePropertyInfo;
class Validator;

// The value settings of the setup screens: a press opens the on-screen keyboard, the typed text (in the
// shown unit) is checked by the setting's validator on Enter and written when accepted.
class SetupValueInterface : public SetupModelInterface
{
    Q_OBJECT
public:
    static SetupValueInterface* instance();

    void setCurrentPropertyInfo(PropertyInfo* info) override;
    void editProperty(PropertyInfo* info) override;

    void setKeyboardScreen(KeyBoardScreen* screen);
    void openKeyboard();

public slots:
    void buttonOfValuePropertyInfoReleased(ValuePropertyInfo*);
    void buttonOfValuePropertyInfoPressed(ValuePropertyInfo* property_info);

private slots:
    // Values have no long press.
    void openLongPressDialog() override;
    void slotKeyPressed(KeyEventInfo event);

private:
    SetupValueInterface();
    void cancelEditing();
    void removeLastCharacter();
    void appendText(const QString& text);
    void acceptEnteredText();
    void showValidationError();
    void showUnapprovedAddressWarning(const QString& text);
    void showEnteredText();

    ValuePropertyInfo* value_property_info = nullptr;
    KeyBoardScreen* keyboard_screen = nullptr;
    QString entered_text;
    QString unit;
    Validator* validator = nullptr;
};

#endif // SETUPVALUEINTERFACE_H
