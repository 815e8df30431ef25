/*
 * Turns presses of setting buttons into edits, option steps or dialogs. A press passes the gate,
 * may stop at a login request, and then opens the editor or starts the single-shot timer. A
 * release while the timer runs steps the option list; a timeout calls the subclass's
 * openLongPressDialog. property_info carries the pressed descriptor to the release and long-press
 * handlers, so pressShownSetting must come first.
 */
#include "propertyinfo/AbstractModelInterface.h"

#include <QTimer>

#include "propertyinfo/AbstractButtonInfo.h"
#include "propertyinfo/AbstractDataInfoClass.h"
#include "propertyinfo/DataInfoSingleton.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupEnumInterface.h"
#include "propertyinfo/SetupValueInterface.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"
#include "widgets/CustomDialog.h"

// The data root and its setup tree must exist by now, as the last initializer reads through both.
// It relies on data_info being declared before auto_functions_info in the class.
AbstractModelInterface::AbstractModelInterface(QObject* parent)
    : QObject(parent)
    , long_press_timer(new QTimer(this))
    , data_info(DataInfoSingleton::instance()->getDataInfo())
    , auto_functions_info(data_info->getSetupDataInfo()->getEnumPropertyInfo("AutoFunctions", "OptionsSetup"))
{
    long_press_timer->setObjectName("long_press_timer");
    long_press_timer->setSingleShot(true);
    connect(long_press_timer, &QTimer::timeout, this, &AbstractModelInterface::openLongPressDialog);
}

void AbstractModelInterface::setCustomDialog(CustomDialog* dialog)
{
    custom_dialog = dialog;
}

bool AbstractModelInterface::autoFunctionsOn() const
{
    return auto_functions_info->getCurrentValueToDisplay() == QLatin1String("ON");
}

void AbstractModelInterface::askToTurnOffAutoFunctions()
{
    // The question may be asked again before it is answered; the unique connection keeps one
    // answer from running the slot twice.
    connect(custom_dialog, &CustomDialog::okButtonClicked, this, &AbstractModelInterface::turnAutoFunctionsOff,
            Qt::UniqueConnection);
    connect(custom_dialog, &CustomDialog::cancelButtonClicked, this,
            &AbstractModelInterface::destroyConnectionsToAutoFunctionsDialog, Qt::UniqueConnection);
    custom_dialog->showDialog("Do you want to turn off the auto functions?", "q", 0);
}

void AbstractModelInterface::turnAutoFunctionsOn()
{
    auto_functions_info->setCurrentValueToDisplay("ON");
}

void AbstractModelInterface::turnAutoFunctionsOff()
{
    auto_functions_info->setCurrentValueToDisplay("off");
    destroyConnectionsToAutoFunctionsDialog();
}

void AbstractModelInterface::destroyConnectionsToAutoFunctionsDialog()
{
    // The dialog is shared, so a connection left behind would let OK on a later, unrelated
    // question turn the auto functions off.
    disconnect(custom_dialog, &CustomDialog::okButtonClicked, this, &AbstractModelInterface::turnAutoFunctionsOff);
    disconnect(custom_dialog, &CustomDialog::cancelButtonClicked, this,
               &AbstractModelInterface::destroyConnectionsToAutoFunctionsDialog);
}

bool AbstractModelInterface::passesPressGate(PropertyInfo* info)
{
    if (!info->isPropertyValid())
        return false;
    // The press is used up by the question: after answering, the user has to press the button
    // again.
    if (info->isAutoMode() && autoFunctionsOn()) {
        askToTurnOffAutoFunctions();
        return false;
    }
    return true;
}

void AbstractModelInterface::showOnTop(QWidget* screen)
{
    screen->show();
    screen->raise();
    if (auto* mainWindow = qobject_cast<BaseScreen*>(screen->window()))
        mainWindow->raiseBrightnessWidget();
}

void AbstractModelInterface::pressShownSetting(AbstractButtonInfo* info)
{
    property_info = info->getPropertyInfo();
    if (!passesPressGate(property_info))
        return;
    if (SetupValueInterface::instance()->askForLoginIfNeeded(property_info))
        return;
    if (qobject_cast<ValuePropertyInfo*>(property_info)) {
        SetupValueInterface::instance()->editProperty(property_info);
        return;
    }
    long_press_timer->start();
}

void AbstractModelInterface::releaseShownSetting(ButtonType type)
{
    // The value can lapse while the button is held, and stopping the timer then keeps the
    // long-press dialog from opening.
    if (!property_info->isPropertyValid()) {
        long_press_timer->stop();
        return;
    }
    // An inactive timer means that the long press has already fired or that the press never
    // started one.
    if (!long_press_timer->isActive())
        return;
    long_press_timer->stop();
    auto* options = qobject_cast<EnumPropertyInfo*>(property_info);
    if (!options)
        return;
    if (type == UpButton)
        options->setNextValue(false);
    else
        options->setPreviousValue(false);
}

void AbstractModelInterface::openShownOptionList()
{
    auto* options = qobject_cast<EnumPropertyInfo*>(property_info);
    // Validity is checked again because it may have changed since the press.
    if (options && options->isPropertyValid())
        SetupEnumInterface::instance()->openLongPressDialogFor(options);
}
