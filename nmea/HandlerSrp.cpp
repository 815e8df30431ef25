/*
 * Sends the unit's addresses on a short start-up schedule and whenever one of them changes. The
 * first call of connectSendTriggers connects the changes and makes the first send; after that the
 * single-shot timer drives sendTimeout. The two file-level variables hold the progress for all
 * handlers together.
 */
#include "nmea/HandlerSrp.h"

#include <QDebug>
#include <QTimer>

#include "data/DU_R210_Setup.h"
#include "nmea/MsgSrp.h"
#include "nmea/UnitSetups.h"

namespace {
const int firstRepeatMs = 60000;
const int secondRepeatMs = 300000;

// Shared by every SRP handler of the process.
bool sendTriggersToConnect = true;
qint32 scheduledSends = 0;
}

HandlerSrp::HandlerSrp(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SRP"), false, parent)
    , sendTimer(new QTimer(this))
{
    addPort(UDP);
    sendTimer->setObjectName(QStringLiteral("srpSendTimer"));
    sendTimer->setSingleShot(true);
    connect(sendTimer, &QTimer::timeout, this, &HandlerSrp::sendTimeout);
}

void HandlerSrp::connectSendTriggers()
{
    if (!sendTriggersToConnect)
        return;
    // Cleared before anything is connected, so a second handler neither doubles the sends on a
    // change nor restarts the schedule.
    sendTriggersToConnect = false;
    DU_R210_Setup* display = UnitSetups::display();
    // Changes send directly, past sendTimeout, so they do not advance or delay the schedule.
    connect(display, &DU_R210_Setup::IPChanged, this, &NmeaHandler::sendMessageToEnabledPorts);
    connect(display, &DU_R210_Setup::MacAddressChanged, this, &NmeaHandler::sendMessageToEnabledPorts);
    sendTimeout();
}

void HandlerSrp::sendTimeout()
{
    sendMessageToEnabledPorts();
    // The counter goes 0, 1, 2 and stays at 2. The sends fall at 0, 60 and 360 s, and the last one
    // leaves the timer stopped.
    if (scheduledSends == 0) {
        scheduledSends = 1;
        sendTimer->start(firstRepeatMs);
    } else if (scheduledSends == 1) {
        scheduledSends = 2;
        sendTimer->start(secondRepeatMs);
    }
}

void HandlerSrp::refreshMessage(NmeaMessage* message)
{
    auto* announcement = qobject_cast<MsgSrp*>(message);
    if (!announcement)
        return;
    // The addresses are read at each refresh, so a sentence sent after a change carries the new
    // one.
    announcement->InstanceNumber->setValue(0);
    announcement->MacAddress->setValue(UnitSetups::display()->getMacAddress());
    announcement->IpAddress->setValue(UnitSetups::display()->getIP());
}

void HandlerSrp::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
    qDebug().noquote() << "HandlerSrp::handleReceivedMessage() - Not yet implemented. Standard 61162-460 defines "
                          "SRP message handling.";
}
