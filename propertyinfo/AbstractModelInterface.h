#ifndef ABSTRACTMODELINTERFACE_H
#define ABSTRACTMODELINTERFACE_H

#include <QObject>

#include "widgets/ButtonType.h"

class AbstractButtonInfo;
class AbstractDataInfoClass;
class CustomDialog;
class EnumPropertyInfo;
class PropertyInfo;
class QTimer;
class QWidget;

// Turns presses of setting buttons into changes of settings. Shared by the setup and the runtime models: the
// long-press timer, the shared message dialog, and the question that switches the automatic functions off
// before an automatically controlled setting may be changed by hand.
class AbstractModelInterface : public QObject
{
    Q_OBJECT
public:
    explicit AbstractModelInterface(QObject* parent);

    void setCustomDialog(CustomDialog* dialog);
    void askToTurnOffAutoFunctions();
    // "AutoFunctions" of "OptionsSetup" shows exactly "ON".
    bool autoFunctionsOn() const;

protected slots:
    virtual void openLongPressDialog() = 0;
    void turnAutoFunctionsOn();
    void turnAutoFunctionsOff();
    void destroyConnectionsToAutoFunctionsDialog();

protected:
    // The first steps of every press: false when the value is invalid, or when it is automatically controlled
    // while the auto functions are on (the question is then asked). The pressed setting is never changed here.
    bool passesPressGate(PropertyInfo* info);
    // The runtime pages' handling of a press, a release and a long press of a button showing a descriptor
    // (the info's): the gate, then the service login for a protected setting (from the setup models' state),
    // then a value setting opens the keyboard at once and anything else starts the long-press timer.
    void pressShownSetting(AbstractButtonInfo* info);
    // A short press steps an option list: up to the next option, down or the single button to the previous.
    void releaseShownSetting(ButtonType type);
    void openShownOptionList();
    // Shows a screen above everything and keeps the main window's dimming on top of it.
    static void showOnTop(QWidget* screen);

    QWidget* pressed_button = nullptr;
    QTimer* long_press_timer;
    AbstractDataInfoClass* data_info;
    PropertyInfo* property_info = nullptr;
    CustomDialog* custom_dialog = nullptr;
    EnumPropertyInfo* auto_functions_info;
};

#endif // ABSTRACTMODELINTERFACE_H
