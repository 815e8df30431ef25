/*
 * Feeds the communication monitor and forwards serial-port sentences, packing them into text
 * properties of a shared record and unpacking the texts that arrive. On a junction box monitor
 * entries gather in monitorText and a flush sends them; elsewhere they gather in two parallel
 * lists and a flush emits them locally. Port messages gather in portBuffer until their own flush.
 * The signals to follow are chosen in setCommunicationInformation, so the unit's identity must be
 * known before that call. Packing and unpacking mirror each other and must change together.
 */
#include "comms/CommunicationForwardingController.h"

#include "comms/Port.h"
#include "core/SystemInformation.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESPortSetup.h"

namespace {
const int firstDisplayChannel = 4;
const int inputDirection = 1;
const int outputDirection = 0;
const int fullMessageFormat = 1;
// In the port setup 0 means that input is on, so testing InputEnabled as a truth value would turn
// its meaning round.
const int inputEnabled = 0;

bool onJunctionBox()
{
    return SystemInformation::instance()->isSoftwareJB;
}

// A packed sentence as written: "SDDPT<12.3<0.562" gives "$SDDPT,12.3,0.5*62". A text shorter than the two
// checksum characters has no place for the "*": an empty one gives "$" alone.
QString unpackedSentence(QString packed)
{
    packed.replace(QLatin1Char('<'), QLatin1Char(','));
    if (packed.size() >= 2)
        packed.insert(packed.size() - 2, QLatin1Char('*'));
    return packed.prepend(QLatin1Char('$'));
}
}

CommunicationForwardingController::CommunicationForwardingController(QObject* parent)
    : QObject(parent)
{
}

// Connections are added and none removed, so call this once per record: a second call with the
// same one would have its texts handled twice. The junction box's text names no port, hence the
// -1.
void CommunicationForwardingController::setCommunicationInformation(ESCommunicationInformation* info)
{
    information = info;
    if (onJunctionBox()) {
        connect(info, &ESCommunicationInformation::CuPortsInChanged, this,
                [this](const QString& text) { processReceivedCuPortData(text, -1); });
        return;
    }
    connect(info, &ESCommunicationInformation::CommsDataChanged, this,
            &CommunicationForwardingController::comsInformationChanged);
    connect(info, &ESCommunicationInformation::CuPort1OutChanged, this,
            [this](const QString& text) { processReceivedCuPortData(text, Serial_1); });
    connect(info, &ESCommunicationInformation::CuPort3OutChanged, this,
            [this](const QString& text) { processReceivedCuPortData(text, Serial_3); });
}

void CommunicationForwardingController::setPortsSetup(ESCommunicationsSetup* setup)
{
    portsSetup = setup;
}

// Gives the monitor channel of a port, or -1 if it has none. A junction box uses the port number
// itself; elsewhere the serial ports are shifted up by 4, except in local link mode, where they
// have no channel.
int CommunicationForwardingController::channelOf(int port) const
{
    const SystemInformation* identity = SystemInformation::instance();
    if (identity->isSoftwareJB)
        return port >= Serial_1 && port <= UDP ? port : -1;
    if (identity->localLinkMode)
        return -1;
    return port >= Serial_1 && port <= Serial_3 ? port + firstDisplayChannel : -1;
}

bool CommunicationForwardingController::fullFormat() const
{
    return information && information->DataFormat() == fullMessageFormat;
}

bool CommunicationForwardingController::isOutputMonitored(int port) const
{
    const int channel = channelOf(port);
    // Without the test for a channel of 0 or more, a record holding channel number -1 would match
    // a port that has no channel.
    return information && channel >= 0 && information->CommsInfoOn() != 0
        && information->DataDirection() != inputDirection && channel == information->ChannelNumber();
}

bool CommunicationForwardingController::isInputMonitored(int port) const
{
    const int channel = channelOf(port);
    return information && channel >= 0 && information->CommsInfoOn() != 0
        && information->DataDirection() != outputDirection && channel == information->ChannelNumber();
}

bool CommunicationForwardingController::isCuPortInputEnabled(int port) const
{
    const ESPortSetup* setup = portsSetup ? portsSetup->portSetup(port) : nullptr;
    return setup && setup->InputEnabled() == inputEnabled;
}

bool CommunicationForwardingController::isPortRedirected(int port) const
{
    return redirectedPorts.contains(port);
}

int CommunicationForwardingController::getRedirectionTarget(int port) const
{
    const int index = redirectedPorts.indexOf(port);
    return index < 0 ? -1 : redirectionTargets.at(index);
}

void CommunicationForwardingController::setPortRedirection(int port, int target, bool enable)
{
    // The old entry goes first, so a port stands at most once in the lists: enabling it again
    // replaces its target, and disabling it ignores the target given. Both lists must change
    // together, since getRedirectionTarget pairs them by index.
    const int index = redirectedPorts.indexOf(port);
    if (index >= 0) {
        redirectedPorts.removeAt(index);
        redirectionTargets.removeAt(index);
    }
    if (enable) {
        redirectedPorts.append(port);
        redirectionTargets.append(target);
    }
}

void CommunicationForwardingController::comsInformationChanged(const QString& coms_info)
{
    QList<QString> entries;
    QList<int> statuses;
    const bool full = fullFormat();
    for (QString part : coms_info.split(QLatin1Char('|'))) {
        if (part.isEmpty())
            continue;
        const QChar last = part.at(part.size() - 1);
        // The last character is cut off as the status even if it is no digit, and then counts as
        // 0. In full format SDDPT<12.3<0.5620 gives status 0 and $SDDPT,12.3,0.5*62.
        statuses.append(last.isDigit() ? last.digitValue() : 0);
        part.chop(1);
        entries.append(full ? unpackedSentence(part) : QLatin1String("$") + part);
    }
    emit comsInformationReceived(entries, statuses);
}

void CommunicationForwardingController::processReceivedCuPortData(const QString& data, int port)
{
    QStringList sentences;
    for (const QString& part : data.split(QLatin1Char('|')))
        sentences.append(unpackedSentence(part) + QLatin1String("\r\n"));
    emit cuPortOutMessagesToSend(sentences, port);
}

void CommunicationForwardingController::addCommunicationInformation(const QString& sentence, int status,
                                                                    bool flush_instantly)
{
    if (onJunctionBox()) {
        appendToMonitorText(sentence, status);
        if (flush_instantly)
            flushInformationBuffer();
        return;
    }
    QString entry = sentence;
    if (fullFormat()) {
        // The sentence must end in CR LF here, as its last two characters are cut without a look.
        // The "$" stays, because these entries are emitted as they are and not packed.
        entry.chop(2);
    } else {
        const int comma = entry.indexOf(QLatin1Char(','));
        if (comma >= 0)
            entry.truncate(comma);
    }
    monitorSentences.append(entry);
    monitorStatuses.append(status);
    if (flush_instantly)
        flushInformationBuffer();
}

// The junction box's side of the monitor: the entry in the format the control unit reads back.
void CommunicationForwardingController::appendToMonitorText(const QString& sentence, int status)
{
    QString entry = sentence;
    if (entry.endsWith(QLatin1String("\r\n")))
        entry.chop(2);
    if (fullFormat()) {
        // The "*" can go because the reader puts it back before the last two characters:
        // $SDDPT,12.3,0.5*62 with status 0 becomes SDDPT<12.3<0.5620.
        if (entry.size() >= 3 && entry.at(entry.size() - 3) == QLatin1Char('*'))
            entry.remove(entry.size() - 3, 1);
        entry.replace(QLatin1Char(','), QLatin1Char('<'));
    } else {
        const int comma = entry.indexOf(QLatin1Char(','));
        if (comma >= 0)
            entry.truncate(comma);
    }
    if (entry.startsWith(QLatin1Char('$')))
        entry.remove(0, 1);
    if (!monitorText.isEmpty())
        monitorText += QLatin1Char('|');
    // The reader takes exactly one character as the status, so 12 is written as 9 and -1 as 0.
    monitorText += entry + QString::number(qBound(0, status, 9));
}

void CommunicationForwardingController::addCommunicationInformation(const QList<QString>& sentence_list, int status,
                                                                    bool flush_instantly)
{
    for (const QString& sentence : sentence_list)
        addCommunicationInformation(sentence, status, false);
    if (flush_instantly)
        flushInformationBuffer();
}

void CommunicationForwardingController::flushInformationBuffer()
{
    if (onJunctionBox()) {
        if (monitorText.isEmpty() || !information)
            return;
        information->setCommsData(monitorText);
        information->sendSinglePropertyNoAck(QStringLiteral("CommsData"));
        monitorText.clear();
        return;
    }
    if (monitorSentences.isEmpty())
        return;
    // The lists are copied and emptied before the signal, so entries that a directly called slot
    // adds start a new batch and are not cleared with the old one.
    const QList<QString> entries = monitorSentences;
    const QList<int> statuses = monitorStatuses;
    monitorSentences.clear();
    monitorStatuses.clear();
    emit comsInformationReceived(entries, statuses);
}

void CommunicationForwardingController::addCuPortMessage(const QString& msg, int port, bool flush_instantly)
{
    if (port == UDP)
        return;
    QString packed = msg;
    // The form of the message is taken for granted: "$" first, CR LF last and "*" before two
    // checksum characters. $SDDPT,12.3,0.5*62 with CR LF becomes SDDPT<12.3<0.562.
    packed.chop(2);
    if (packed.size() >= 3)
        packed.remove(packed.size() - 3, 1);
    packed.replace(QLatin1Char(','), QLatin1Char('<'));
    packed.remove(0, 1);
    if (!portBuffer.isEmpty())
        portBuffer += QLatin1Char('|');
    portBuffer += packed;
    if (flush_instantly)
        flushCuPortBuffer(port);
}

void CommunicationForwardingController::addCuPortMessages(const QStringList& msg_list, int port, bool flush_instantly)
{
    for (const QString& msg : msg_list)
        addCuPortMessage(msg, port, false);
    if (flush_instantly)
        flushCuPortBuffer(port);
}

// The port has no effect: portBuffer mixes the messages of the serial ports and goes out as a
// whole. Without a record the text is kept for a later flush.
void CommunicationForwardingController::flushCuPortBuffer(int)
{
    if (portBuffer.isEmpty() || !information)
        return;
    information->setCuPortsIn(portBuffer);
    information->sendSinglePropertyNoAck(QStringLiteral("CuPortsIn"));
    portBuffer.clear();
}
