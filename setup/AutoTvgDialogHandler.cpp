/*
 * Offers to set both transducers to the recommended TVG and keeps the message box in step with the
 * AutoTvgDialog setting. The triggers never show the box themselves: they write the setting, and
 * its change signal leads to dialogStateChanged(), which shows or hides the box. Both answers end
 * by writing the closed state, OK after writing the TVG values. setSetup() has to come before
 * anything that opens or closes the question, as those paths use the setup unchecked.
 */
#include "setup/AutoTvgDialogHandler.h"

#include "data/ESOptionsSetup.h"
#include "data/ESOtherSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializationController.h"
#include "widgets/CustomDialog.h"

namespace {
// The setting counts as on at 0, so it must not be tested as a truth value.
const int autoFunctionsOn = 0;
const int dialogClosed = 0;
const int dialogOpened = 1;
const QString question =
    QStringLiteral("Recommended TVG value for Auto mode is 65%. Do you want to change TVG to 65%?");
} // namespace

AutoTvgDialogHandler::AutoTvgDialogHandler(QObject* parent)
    : QObject(parent)
{
    connect(SerializationController::instance(), &SerializationController::finishedDeserializingCompleteSetup, this,
            &AutoTvgDialogHandler::completeSetupReceived);
}

void AutoTvgDialogHandler::setCustomDialog(CustomDialog* custom_dialog)
{
    dialog = custom_dialog;
}

void AutoTvgDialogHandler::setSetup(ESSetup* es_setup)
{
    setup = es_setup;
    // The present value is taken before connecting, so that auto functions already on are not
    // mistaken for a switch when 0 is announced again.
    auto_functions = setup->getSetupSetup()->OptionsSetup()->AutoFunctions();
    connect(setup->getSetupSetup()->OptionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this,
            &AutoTvgDialogHandler::autoFunctionsChanged);
    connect(setup->getOtherSettings(), &ESOtherSettings::AutoTvgDialogChanged, this,
            &AutoTvgDialogHandler::dialogStateChanged);
}

void AutoTvgDialogHandler::completeSetupReceived(bool new_connection)
{
    // The constructor connects this slot before a setup is given, hence the check of setup ahead
    // of its use.
    if (new_connection && setup && setup->getSetupSetup()->OptionsSetup()->AutoFunctions() == autoFunctionsOn)
        openDialog();
}

// A complete setup writes every setting again: only a real change of the auto functions to on asks.
void AutoTvgDialogHandler::autoFunctionsChanged(int value)
{
    // Compared before the stored value is overwritten: 1 then 0 is a switch to on, 0 then 0 is
    // not.
    const bool switched_on = value == autoFunctionsOn && auto_functions != autoFunctionsOn;
    auto_functions = value;
    // The new value is remembered even while connecting; the question is then left to
    // completeSetupReceived().
    if (switched_on && !SerializationController::instance()->isConnectingToJb())
        openDialog();
}

void AutoTvgDialogHandler::dialogStateChanged(int value)
{
    if (value == dialogOpened) {
        showAutoTvgDialog();
        return;
    }
    if (dialog)
        dialog->hide();
    destroyConnectionsToAutoFunctionsDialog();
}

void AutoTvgDialogHandler::showAutoTvgDialog()
{
    ESTransducerSelectSetup* transducers = setup->getSetupSetup()->TransducerSelectSetup();
    // Both channels have to match for the question to be dropped: with 65 recommended, 65 and 50
    // still asks. The setting is put back to closed, since it was already opened.
    if (transducers->TransducerSetup1()->TvgPercentage() == recommended_tvg
        && transducers->TransducerSetup2()->TvgPercentage() == recommended_tvg) {
        setDialogClosed();
        return;
    }
    if (!dialog)
        return;
    // The setting may be announced as opened more than once; unique connections keep one OK from
    // running the slot twice.
    connect(dialog, &CustomDialog::okButtonClicked, this, &AutoTvgDialogHandler::changeTvgToAutoValue,
            Qt::UniqueConnection);
    connect(dialog, &CustomDialog::cancelButtonClicked, this, &AutoTvgDialogHandler::setDialogClosed,
            Qt::UniqueConnection);
    dialog->showDialog(question, QStringLiteral("q"), 0);
}

void AutoTvgDialogHandler::openDialog()
{
    setDialogState(dialogOpened);
}

void AutoTvgDialogHandler::setDialogClosed()
{
    setDialogState(dialogClosed);
}

// The setter announces the new state (which this handler follows as well) before the state is sent, so a
// question that closes itself at once sends the closed state twice.
void AutoTvgDialogHandler::setDialogState(int state)
{
    // Setting the value locally is what moves the box on this unit; serializing it afterwards
    // passes the state on.
    ESOtherSettings* other = setup->getOtherSettings();
    other->setAutoTvgDialog(state);
    other->serializeSinglePropertyByName(QStringLiteral("AutoTvgDialog"));
}

void AutoTvgDialogHandler::changeTvgToAutoValue()
{
    ESTransducerSelectSetup* transducers = setup->getSetupSetup()->TransducerSelectSetup();
    // Each channel is written and sent, including one that already has the recommended value.
    for (EsTransducerSetup* transducer : {transducers->TransducerSetup1(), transducers->TransducerSetup2()}) {
        transducer->setTvgPercentage(recommended_tvg);
        transducer->serializeSinglePropertyByName(QStringLiteral("TvgPercentage"));
    }
    // Closing disconnects again through dialogStateChanged(); by then there is nothing left to
    // remove, which is harmless.
    destroyConnectionsToAutoFunctionsDialog();
    setDialogClosed();
}

void AutoTvgDialogHandler::destroyConnectionsToAutoFunctionsDialog()
{
    if (!dialog)
        return;
    // Only this object's two connections are removed; other users of the box keep theirs.
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &AutoTvgDialogHandler::changeTvgToAutoValue);
    disconnect(dialog, &CustomDialog::cancelButtonClicked, this, &AutoTvgDialogHandler::setDialogClosed);
}
