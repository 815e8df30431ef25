/*
 * Sends an announcement of a new SFI as a timed series and passes received announcements to the
 * list of SFIs. The text is built once per change, and the send slot is both called directly for
 * the first send and run by the timer for the rest.
 */
#include "nmea/HandlerPtlvSfiChange.h"

#include <QTimer>

#include "comms/ListOfSfisOnNetwork.h"
#include "nmea/MsgPtlvSfiChange.h"

namespace {
const int repeatIntervalMs = 1000;
}

HandlerPtlvSfiChange::HandlerPtlvSfiChange(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFICHANGE"), false, parent, true)
    , sendTimer(new QTimer(this))
{
    addPort(UDP);
    sendTimer->setObjectName(QStringLiteral("sfiChangeTimer"));
    sendTimer->setSingleShot(true);
    sendTimer->setInterval(repeatIntervalMs);
    connect(sendTimer, &QTimer::timeout, this, &HandlerPtlvSfiChange::sendMessage_timeout);
}

void HandlerPtlvSfiChange::sendSfiChange(const QString& newSfi, const QString& oldSfi)
{
    MsgPtlvSfiChange announcement(QString{});
    announcement.NewSfi->setValue(newSfi);
    announcement.OldSfi->setValue(oldSfi);
    // The count is not reset here: a change after two sends goes out as the third, with two left.
    sfiChangeMessage = announcement.getCompleteMessage();
    sendMessage_timeout();
}

void HandlerPtlvSfiChange::sendMessage_timeout()
{
    sendCompleteMessageToEnabledPorts(sfiChangeMessage);
    ++sfiChangeSendCount;
    if (sfiChangeSendCount < sfiChangeMaxSends) {
        sendTimer->start();
    } else {
        sfiChangeSendCount = 0;
        // Needed when a direct call makes the fifth send: the timer started by the fourth is still
        // running and would begin a new series.
        sendTimer->stop();
    }
}

void HandlerPtlvSfiChange::handleReceivedMessage(NmeaMessage* message)
{
    if (auto* change = qobject_cast<MsgPtlvSfiChange*>(message))
        ListOfSfisOnNetwork::instance()->deviceOnNetworkChangedLocalSfi(change->NewSfi->value(), change->OldSfi->value());
}
