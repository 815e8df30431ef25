/*
 * Keeps the dimming of this unit and of other equipment in step, in both directions. A local
 * brightness change goes out through sendCommand; a received command passes the guard timer and
 * the operation mode, is stored between beginReceivedCommand and endReceivedCommand, and is then
 * answered by sendReply. Both directions start the same single-shot timer, so either one holds
 * back the applying of the next received command.
 */
#include "nmea/HandlerDdc.h"

#include <QTimer>

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/RemoteDimmingSetup.h"
#include "nmea/MsgDdc.h"

namespace {
const int guardIntervalMs = 3000;
const QLatin1String brightnessName("BrightnessPercentage");

enum OperationMode { ModeRx = 0, ModeRxTx = 1, ModeTx = 2, ModeOff = 3 };
enum IgnorePercentage { IgnoreYes = 0 };

RemoteDimmingSetup* remoteDimmingSetup()
{
    return ESDataClass::instance()->getLocalSetup()->getDimmingSetup();
}
}

HandlerDdc::HandlerDdc(QObject* parent)
    : NmeaHandler(remoteDimmingSetup(), QStringLiteral("DDC"), false, parent, false, true)
    , dimmingSetup(remoteDimmingSetup())
    , guardTimer(new QTimer(this))
{
    addPort(UDP);
    addPort(Serial_1);
    addPort(Serial_3);
    // The mode is read at each change, so a new mode takes effect without reconnecting.
    connect(dimmingSetup, &RemoteDimmingSetup::CurrentBrightnessPercentageChanged, this, [this](int brightness) {
        const int mode = dimmingSetup->getOperationMode();
        if (mode == ModeRxTx || mode == ModeTx)
            sendCommand(brightness);
    });
    guardTimer->setObjectName(QStringLiteral("ddcGuardTimer"));
    guardTimer->setSingleShot(true);
    guardTimer->setInterval(guardIntervalMs);
}

void HandlerDdc::sendCommand(int brightness)
{
    // A running timer is not restarted: with changes at 0 and 2000 ms the interval still ends at
    // 3000 ms.
    if (!guardTimer->isActive())
        guardTimer->start();
    MsgDdc command(SystemInformation::instance()->talkerId);
    command.DimmingPreset->setValue(dimmingSetup->getDimmingPreset());
    command.ColorPalette->setValue(dimmingSetup->getColorPalette());
    command.BrightnessPercentage->setValue(brightness == -1 ? dimmingSetup->getCurrentBrightnessPercentage()
                                                            : brightness);
    command.Status->setValue(QStringLiteral("C"));
    sendSentence(command);
}

void HandlerDdc::sendReply(const MsgDdc* received)
{
    MsgDdc reply(SystemInformation::instance()->talkerId);
    reply.copyValuesFrom(received);
    reply.Status->setValue(QStringLiteral("R"));
    sendSentence(reply);
}

void HandlerDdc::sendSentence(const MsgDdc& sentence)
{
    sendCompleteMessageToEnabledPorts(sentence.getCompleteMessage());
}

void HandlerDdc::handleReceivedMessage(NmeaMessage* message)
{
    auto* received = qobject_cast<MsgDdc*>(message);
    // Replies carry "R" and stop here; answering them would make two units reply to each other
    // without end.
    if (!received || received->Status->value() != QLatin1String("C"))
        return;
    if (!guardTimer->isActive()) {
        // Started before the mode is looked at, so a command uses up the interval even in a mode
        // that does not apply it.
        guardTimer->start();
        if (dimmingSetup->getIgnorePercentageInDdc() == IgnoreYes)
            received->BrightnessPercentage->setValid(false);
        // While the command is stored, the setting's brightness takes on the validity of the
        // received field, which may just have been cleared above.
        dimmingSetup->setPropertyValid(brightnessName, received->BrightnessPercentage->isValid());
        switch (dimmingSetup->getOperationMode()) {
        case ModeRx:
        case ModeRxTx:
            // The brightness the fields lead to is announced (and so sent and saved) once all of them,
            // the palette included, are stored.
            dimmingSetup->beginReceivedCommand();
            storeReceivedMessage(received);
            dimmingSetup->endReceivedCommand();
            break;
        case ModeTx:
            // A serial device that commands a transmitting unit gets the unit's own values first.
            if (received->getPortName() != QLatin1String("UDP"))
                sendCommand(-1);
            break;
        default:
            break;
        }
        // Reached in every mode, so the brightness does not stay invalid after a command without a
        // usable percentage.
        dimmingSetup->setPropertyValid(brightnessName, true);
    }
    sendReply(received);
}
