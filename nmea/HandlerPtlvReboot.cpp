/*
 * Drives the reboot order with one repeating timer that serves both phases, the wait for an answer
 * and the delay before the restart; rebootConfirmed tells timerTimeout which of them has run out.
 */
#include "nmea/HandlerPtlvReboot.h"

#include <QTimer>

#include "core/ApplicationRestart.h"
#include "data/DU_R210_Setup.h"
#include "nmea/MsgPtlvReboot.h"
#include "nmea/UnitSetups.h"

namespace {
const int repeatIntervalMs = 1000;
const int confirmedRestartDelayMs = 2000;
}

HandlerPtlvReboot::HandlerPtlvReboot(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("REBOOT"), false, parent, true)
    , rebootTimer(new QTimer(this))
{
    addPort(UDP);
    rebootTimer->setObjectName(QStringLiteral("rebootTimer"));
    rebootTimer->setInterval(repeatIntervalMs);
    connect(rebootTimer, &QTimer::timeout, this, &HandlerPtlvReboot::timerTimeout);
}

void HandlerPtlvReboot::sendReboot(const QString& description)
{
    MsgPtlvReboot order(QString{});
    order.SourceSfi->setValue(UnitSetups::display()->getLocalSFI());
    order.Description->setValue(description);
    sendCompleteMessageToEnabledPorts(order.getCompleteMessage());
    rebootTimer->start();
}

void HandlerPtlvReboot::timerTimeout()
{
    if (rebootConfirmed) {
        restart();
        return;
    }
    ++rebootTimeoutCount;
    // With the first "C" at 0 s, timeouts 1 to 10 each send another one; at 11 s the count is 11,
    // greater than 10, and the unit restarts unanswered.
    if (rebootTimeoutCount > rebootMaxTimeouts) {
        restart();
        return;
    }
    sendReboot(QStringLiteral("C"));
}

void HandlerPtlvReboot::restart()
{
    // The restart ends the process; should it come back, the order is over.
    rebootTimer->stop();
    restartApplicationWithNewSystemType(globalNetworkInterfaceName());
}

void HandlerPtlvReboot::handleReceivedMessage(NmeaMessage* message)
{
    auto* answer = qobject_cast<MsgPtlvReboot*>(message);
    if (!answer || answer->SourceSfi->value() != UnitSetups::display()->getPairedSFI())
        return;
    rebootTimer->stop();
    // Set before sendReboot, which starts the timer with this interval; the flag makes that next
    // timeout a restart instead of another "C".
    rebootTimer->setInterval(confirmedRestartDelayMs);
    rebootConfirmed = true;
    sendReboot(QStringLiteral("R"));
}
