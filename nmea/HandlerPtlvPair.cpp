/*
 * Runs two independent series of sentences on a display unit, one to unpair and one to pair, and
 * answers such sentences on a junction box. A change of the paired SFI passes through a pacing
 * object to startSeries, which resets both series and sends the first sentence of each. From then
 * on each sentence rearms its own single-shot timer, whose timeout asks for the next one. An
 * acknowledgement only sets a flag, which the next timeout reads to end the series.
 */
#include "nmea/HandlerPtlvPair.h"

#include <QDebug>
#include <QTimer>

#include "comms/ListOfSfisOnNetwork.h"
#include "core/PacedAction.h"
#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "nmea/MsgPtlvPair.h"
#include "nmea/MsgPtlvSfiAck.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/UnitSetups.h"

namespace {
const int repeatIntervalMs = 1000;
// The shortest time between two starts of the series, and between two pairing requests, that received
// input can cause.
const int paceIntervalMs = 1000;
const int maximumSends = 10;
const QLatin1String pairText("P");
const QLatin1String unpairText("U");

QString pairSentence(const QString& source, const QString& destination, const QString& pairDevices)
{
    MsgPtlvPair sentence(QString{});
    sentence.SourceSfi->setValue(source);
    sentence.DestinationSfi->setValue(destination);
    sentence.PairDevices->setValue(pairDevices);
    return sentence.getCompleteMessage();
}

QTimer* seriesTimer(QObject* owner, const QString& name)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    // Single shot, so a series goes on only while its send method starts the timer again.
    timer->setSingleShot(true);
    timer->setInterval(repeatIntervalMs);
    return timer;
}
}

HandlerPtlvPair::HandlerPtlvPair(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("PAIR"), false, parent, true)
{
    addPort(UDP);
    pairing.timer = seriesTimer(this, QStringLiteral("pairTimer"));
    unpairing.timer = seriesTimer(this, QStringLiteral("unpairTimer"));
    seriesStarts = new PacedAction([this] { startSeries(); }, paceIntervalMs, QStringLiteral("pairRestartTimer"), this);
    pairRequests =
        new PacedAction([this] { sendOnePairRequest(); }, paceIntervalMs, QStringLiteral("pairRequestTimer"), this);
    const SystemInformation* identity = SystemInformation::instance();
    // A junction box only answers: its timers exist but stay unconnected.
    if (!identity->isSoftwareCU)
        return;
    connect(pairing.timer, &QTimer::timeout, this, &HandlerPtlvPair::sendPairMessage);
    connect(unpairing.timer, &QTimer::timeout, this, &HandlerPtlvPair::sendUnpairMessage);
    if (!identity->localLinkMode || identity->isWindows)
        connect(UnitSetups::display(), &DU_R210_Setup::PairedSFIChanged, this, &HandlerPtlvPair::pairedSfiChanged);
}

void HandlerPtlvPair::pairedSfiChanged()
{
    // Held back, this change is one of those since the last start: the unit unpairs from the SFI it paired
    // with then, not from one it never asked.
    unpairFrom = seriesStarts->isPacing() ? pairedAtStart : UnitSetups::display()->previousPairedSFI;
    seriesStarts->request();
}

void HandlerPtlvPair::startSeries()
{
    for (Series* series : {&pairing, &unpairing}) {
        series->timer->stop();
        // An acknowledgement that came after the last series had ended is still set here; left in
        // place, it would end the new series before its first sentence.
        series->acknowledged = false;
        series->sendCount = 0;
    }
    const DU_R210_Setup* display = UnitSetups::display();
    const QString local = display->getLocalSFI();
    const QString paired = display->getPairedSFI();
    pairedAtStart = paired;
    if (paired != unpairFrom) {
        // The sentence is kept for the whole series, so repeats carry the SFIs of the start even
        // if the setup changes meanwhile.
        unpairing.sentence = pairSentence(local, unpairFrom, unpairText);
        sendUnpairMessage();
    }
    pairing.sentence = pairSentence(local, paired, pairText);
    // Has to precede the first "P", because the junction box answers that with its setup.
    ESDataClass::instance()->initReceivedTimestampHashes();
    sendPairMessage();
}

// Counts a send before it happens. The first call raises sendCount to 1 and the tenth, about 9 s
// later, to 10; the eleventh finds the limit reached, clears the state and returns false, so the
// timer is not started again.
bool HandlerPtlvPair::nextOfSeries(Series& series)
{
    if (series.acknowledged || series.sendCount >= maximumSends) {
        series.acknowledged = false;
        series.sendCount = 0;
        return false;
    }
    ++series.sendCount;
    return true;
}

void HandlerPtlvPair::sendPairMessage()
{
    if (!nextOfSeries(pairing))
        return;
    emit aboutToSendPairMsg();
    sendCompleteMessageToEnabledPorts(pairing.sentence);
    pairing.timer->start();
}

void HandlerPtlvPair::sendUnpairMessage()
{
    if (!nextOfSeries(unpairing))
        return;
    sendCompleteMessageToEnabledPorts(unpairing.sentence);
    unpairing.timer->start();
}

// Leaves the timer running: its next timeout finds the flag in nextOfSeries, sends nothing and
// ends the series.
void HandlerPtlvPair::setPairAcknowledged()
{
    pairing.acknowledged = true;
    pairing.sendCount = 0;
}

void HandlerPtlvPair::setUnpairAcknowledged()
{
    unpairing.acknowledged = true;
    unpairing.sendCount = 0;
}

void HandlerPtlvPair::sendPairRequest()
{
    pairRequests->request();
}

void HandlerPtlvPair::sendOnePairRequest()
{
    ESDataClass::instance()->initReceivedTimestampHashes();
    const DU_R210_Setup* display = UnitSetups::display();
    // Built when it is sent, so a request that was held back names the SFI paired by then.
    const QString sentence = pairSentence(display->getLocalSFI(), display->getPairedSFI(), pairText);
    emit aboutToSendPairMsg();
    sendCompleteMessageToEnabledPorts(sentence);
}

void HandlerPtlvPair::handleReceivedMessage(NmeaMessage* message)
{
    auto* request = qobject_cast<MsgPtlvPair*>(message);
    if (!request || !SystemInformation::instance()->isSoftwareJB)
        return;
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    const QString local = sfis->getLocalSfi();
    const QString source = request->SourceSfi->value();
    const QString pairDevices = request->PairDevices->value();
    // A sentence for another SFI gets neither an action nor an acknowledgement.
    if (request->DestinationSfi->value() != local)
        return;
    qDebug().noquote().nospace() << "PAIR: " << pairDevices << " ; SFI: " << source;
    // Whatever is not "P" counts as unpairing.
    if (pairDevices == pairText)
        sfis->connectSfi(source);
    else
        sfis->disconnectSfi(source);

    MsgPtlvSfiAck acknowledgement(QString{});
    acknowledgement.SourceSfi->setValue(local);
    acknowledgement.DestinationSfi->setValue(source);
    acknowledgement.MessageTypeToAck->setValue(QStringLiteral("PAIR"));
    // Returns the received "P" or "U", so the sender can tell which of its two series is
    // acknowledged.
    acknowledgement.OptionalDescription->setValue(pairDevices);
    if (NmeaHandler* acknowledging = NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"),
                                                                                   QStringLiteral("SFIACK")))
        acknowledging->sendCompleteMessageToEnabledPorts(acknowledgement.getCompleteMessage());

    // The setup follows the acknowledgement and is prepared for the requesting SFI alone;
    // unpairing sends none.
    if (pairDevices == pairText)
        ESDataClass::instance()->getSetup()->serializeForSending(QStringList{source});
}
