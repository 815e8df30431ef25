/*
 * Lends the shared list dialog to one asker at a time: openDialog() connects the pick and shows
 * the list, and the dialog's closed() ends the listening. The dialog and title must be set before
 * opening.
 */
#include "setup/OptionSelector.h"

#include "screens/BaseScreen.h"
#include "widgets/SetupLongPressScreen.h"

OptionSelector::OptionSelector(QObject* parent)
    : QObject(parent)
{
}

void OptionSelector::setDialog(SetupLongPressScreen* list_dialog)
{
    dialog = list_dialog;
    connect(dialog, &SetupLongPressScreen::closed, this, &OptionSelector::destroyConnectionsToDialog);
}

void OptionSelector::setTitle(const QString& text)
{
    title = text;
}

void OptionSelector::setDialogAndTitle(SetupLongPressScreen* list_dialog, const QString& text)
{
    setDialog(list_dialog);
    setTitle(text);
}

void OptionSelector::openDialog(QStringList options)
{
    if (!dialog)
        return;
    createConnectionsToDialog();
    dialog->setOptions(options, QString());
    dialog->setTitleText(title);
    dialog->setAutoButtonVisible(false);
    dialog->show();
    dialog->raise();
    // Comes after raise(), which puts the dialog above its siblings; skipped when the window is
    // not a BaseScreen.
    if (auto* window = qobject_cast<BaseScreen*>(dialog->window()))
        window->raiseBrightnessWidget();
}

void OptionSelector::optionSelected(QString option)
{
    emit optionSelectedSig(option);
}

void OptionSelector::createConnectionsToDialog()
{
    connect(dialog, &SetupLongPressScreen::valueChanged, this, &OptionSelector::optionSelected);
}

void OptionSelector::destroyConnectionsToDialog()
{
    // Removes all matching connections at once, so one close also clears a doubled one.
    disconnect(dialog, &SetupLongPressScreen::valueChanged, this, &OptionSelector::optionSelected);
}
