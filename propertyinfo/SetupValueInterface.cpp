/*
 * Runs the on-screen keyboard for value settings. A press passes the gate and the login and then
 * opens the keyboard, after which each key arrives at slotKeyPressed() and edits entered_text.
 * Enter hands that text to the validator and, if accepted, to the descriptor, which converts and
 * writes it. The descriptor, unit and validator are fixed at opening, and all later keys rely on
 * them.
 */
#include "propertyinfo/SetupValueInterface.h"

#include "data/IpValidator.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "widgets/CustomDialog.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/QVirtualKeyboard.h"

SetupValueInterface* SetupValueInterface::instance()
{
    static SetupValueInterface* interface = new SetupValueInterface;
    return interface;
}

SetupValueInterface::SetupValueInterface()
    : SetupModelInterface(nullptr)
{
    SignalEmitter* emitter = SetupPropertyInfo::getSignalEmitter();
    connect(emitter, &SignalEmitter::signalButtonOfValuePropertyInfoPressed, this,
            &SetupValueInterface::buttonOfValuePropertyInfoPressed);
    connect(emitter, &SignalEmitter::signalButtonOfValuePropertyInfoReleased, this,
            &SetupValueInterface::buttonOfValuePropertyInfoReleased);
}

void SetupValueInterface::setCurrentPropertyInfo(PropertyInfo* info)
{
    SetupModelInterface::setCurrentPropertyInfo(info);
    value_property_info = qobject_cast<ValuePropertyInfo*>(info);
}

void SetupValueInterface::editProperty(PropertyInfo* info)
{
    setCurrentPropertyInfo(info);
    // The descriptor must be a value descriptor, because openKeyboard() uses the result of the
    // cast at once.
    openKeyboard();
}

void SetupValueInterface::setKeyboardScreen(KeyBoardScreen* screen)
{
    keyboard_screen = screen;
    connect(screen->getKeyboard(), &QVirtualKeyboard::keyPressed, this, &SetupValueInterface::slotKeyPressed);
}

// Nothing is left to do: the press has already opened the keyboard.
void SetupValueInterface::buttonOfValuePropertyInfoReleased(ValuePropertyInfo*)
{
}

void SetupValueInterface::buttonOfValuePropertyInfoPressed(ValuePropertyInfo* info)
{
    setCurrentPropertyInfo(info);
    // The gate comes first, so a press it refuses does not bring up the login pad.
    if (!passesPressGate(info))
        return;
    if (askForLoginIfNeeded(info))
        return;
    openKeyboard();
}

void SetupValueInterface::openLongPressDialog()
{
}

void SetupValueInterface::openKeyboard()
{
    // Editing starts from an empty text, not from the current value, so nothing of an earlier
    // entry remains.
    entered_text.clear();
    unit = value_property_info->getUnit();
    // Borrowed: the validator stays with the descriptor, which must outlive the editing.
    validator = value_property_info->getValidator();
    QVirtualKeyboard* keyboard = keyboard_screen->getKeyboard();
    const bool numerical = value_property_info->isNumeric() || value_property_info->isIp();
    keyboard->setLayout(numerical ? "Numerical" : "Alphabetical");
    showEnteredText();
    keyboard_screen->show();
    keyboard_screen->raise();
    keyboard_screen->setCaption(value_property_info->getDisplayedName());
    showOnTop(keyboard);
}

void SetupValueInterface::showEnteredText()
{
    // The unit is added only to what is shown. With "12" typed and the unit "m", the keyboard
    // shows "12 m" while the validator and setValue() get "12".
    keyboard_screen->getKeyboard()->slotSetText(entered_text + " " + unit);
}

void SetupValueInterface::slotKeyPressed(KeyEventInfo event)
{
    switch (event.key) {
    case Qt::Key_Cancel:
        cancelEditing();
        break;
    case Qt::Key_Backspace:
        removeLastCharacter();
        break;
    case Qt::Key_Enter:
        acceptEnteredText();
        break;
    // Has its own case so that it does not fall to the default and append its text.
    case Qt::Key_CapsLock:
        break;
    default:
        appendText(event.text);
        break;
    }
}

void SetupValueInterface::cancelEditing()
{
    entered_text.clear();
    keyboard_screen->hide();
}

void SetupValueInterface::removeLastCharacter()
{
    // On an empty text chop() changes nothing, so extra backspaces do no harm.
    entered_text.chop(1);
    showEnteredText();
}

void SetupValueInterface::appendText(const QString& text)
{
    entered_text += text;
    showEnteredText();
}

void SetupValueInterface::acceptEnteredText()
{
    // A rejected text leaves the setting unchanged. The keyboard closes as well, and the next
    // opening starts empty, so the value has to be typed anew.
    if (!validator->validate(entered_text)) {
        showValidationError();
        keyboard_screen->hide();
        return;
    }
    value_property_info->setValue(entered_text);
    // The cast gives null for other validators, which skips the check. The value is already stored
    // at this point: an unapproved address brings a warning, not a refusal.
    auto* ipValidator = dynamic_cast<IpValidator*>(validator);
    if (ipValidator && !ipValidator->isApprovedAddress())
        showUnapprovedAddressWarning(ipValidator->getUnapprovedAddressText());
    keyboard_screen->hide();
}

void SetupValueInterface::showValidationError()
{
    custom_dialog->showDialog(value_property_info->getDisplayedName() + " " + validator->errorMessage(), "x", 0);
}

void SetupValueInterface::showUnapprovedAddressWarning(const QString& text)
{
    custom_dialog->showDialog(text, "e", 0);
}
