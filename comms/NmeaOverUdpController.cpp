/*
 * Wraps outgoing sentences in TAG blocks, packs the lines into datagrams and routes received ones.
 * Sending goes from packSerializedString to packUdp, which stores setup groups in outputBuffer
 * before it emits them. In processReceivedDatagram an acknowledgement settles a held datagram,
 * while other datagrams with valid TAG blocks go to inputBuffer, whose request for an
 * acknowledgement comes back through sendAck to packUdp. The channels share groupNumber, but line
 * counts run separately for each channel.
 */
#include "comms/NmeaOverUdpController.h"

#include <QDebug>

#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaDatagramGroup.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOutputBuffer.h"
#include "comms/UdpParserClass.h"
#include "core/ReceivedInputScope.h"

namespace {
const int bufferTickMs = 1000;
const int maximumDatagramSize = 1460;
const int largestGroupNumber = 99;
const int largestLineCount = 999;
const int namedChannels = 17;
const QLatin1String setupText("ptlvsetup");
const QLatin1String runtimeText("ptlvruntime");
const QLatin1String acknowledgementText("ptlvack");
const QLatin1String acknowledgementSentence("$PTLVAVG,ackmessage\r\n");

int following(int lineCount)
{
    // Line counts run from 1 to 999 and wrap to 1; 0 is just the state before the first line.
    return lineCount >= largestLineCount ? 1 : lineCount + 1;
}

const QByteArray& datagramHeader()
{
    // The NUL is appended as a character so that it counts towards the size, which makes the
    // header 6 bytes.
    static const QByteArray header = QByteArray(sentenceDatagramHeader.data(), sentenceDatagramHeader.size()) + '\0';
    return header;
}
}

NmeaOverUdpController::NmeaOverUdpController(int administrationChannel, int externalChannel, int internalChannel)
    : QObject(nullptr)
    , externalChannel(externalChannel)
    , internalChannel(internalChannel)
    , administrationChannel(administrationChannel)
    , inputBuffer(new NmeaInputBuffer(bufferTickMs, this))
    , outputBuffer(new NmeaOutputBuffer(bufferTickMs, this))
{
    for (int channel = 1; channel <= namedChannels; ++channel)
        lineCounters.insert(channel, 0);
    lineCounters.insert(administrationChannel, 0);
    connect(inputBuffer, &NmeaInputBuffer::emitAckSignal, this, &NmeaOverUdpController::sendAck);
}

void NmeaOverUdpController::setLineChannels(int external, int internal)
{
    externalChannel = external;
    internalChannel = internal;
}

int NmeaOverUdpController::nextGroupNumber()
{
    groupNumber = groupNumber >= largestGroupNumber ? 1 : groupNumber + 1;
    return groupNumber;
}

int NmeaOverUdpController::channelOf(MessageType type) const
{
    if (type == InternalCommunication)
        return internalChannel;
    if (type == ExternalCommunication)
        return externalChannel;
    return administrationChannel;
}

void NmeaOverUdpController::packUdp(const QStringList& messages, MessageType type, bool to_internal_interface,
                                    const QString& text_tag, const QStringList& dest_sfi, const QString& source_sfi)
{
    const QByteArray& header = datagramHeader();
    const int channel = channelOf(type);
    // Only looks ahead: the number goes into the blocks now but is taken by nextGroupNumber once
    // all lines fit. Both have to wrap alike, or the stored group id would differ from the one
    // sent.
    const int nextGroup = groupNumber >= largestGroupNumber ? 1 : groupNumber + 1;
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    const QString source =
        !source_sfi.isEmpty() ? source_sfi : (to_internal_interface ? sfis->getPairedSfi() : sfis->getLocalSfi());

    // Every line first: the group is sent whole or not at all.
    const int sentenceCount = messages.size();
    QList<QByteArray> lines;
    lines.reserve(sentenceCount);
    // A local count, written back after the size checks, so a refused group uses up no line
    // counts. From 998, two lines get 999 and 1.
    int lineCount = lineCounters.value(channel, 0);
    for (int a = 1; a <= sentenceCount; ++a) {
        lineCount = following(lineCount);
        const QString block = UdpParserClass::buildTagBlock(source, dest_sfi, a, sentenceCount, text_tag, nextGroup,
                                                            lineCount);
        // In Latin-1, the form every checksum of the line is taken over (a character beyond it is "?" in both).
        const QByteArray line = UdpParserClass::closeTagBlock(block, messages.at(a - 1)).toLatin1();
        // A sentence is not split, so its line has to fit beside the 6-byte header: 1454 bytes
        // pass, 1455 do not.
        if (header.size() + line.size() > maximumDatagramSize) {
            qDebug().nospace() << "Sentence group refused: line " << a << " is " << line.size()
                               << " bytes long and does not fit into a datagram of " << maximumDatagramSize
                               << " bytes";
            return;
        }
        lines.append(line);
    }

    nextGroupNumber();
    // An empty group still takes a group number but leaves the line counts alone.
    if (sentenceCount > 0) {
        currentLineCount = lineCount;
        lineCounters.insert(channel, lineCount);
    }
    QByteArrayList datagrams;
    QByteArray datagram = header;
    for (const QByteArray& line : lines) {
        // With lines of 600 bytes, two give 1206 and a third would give 1806, so it starts a new
        // datagram. As each line fits beside a header, no datagram consists of the header alone.
        if (datagram.size() + line.size() > maximumDatagramSize) {
            datagrams.append(datagram);
            datagram = header;
        }
        datagram += line;
    }
    if (!lines.isEmpty())
        datagrams.append(datagram);
    // Only a setup group waits for its acknowledgements: its datagrams are kept to be sent again until then.
    // The records are filled directly: outgoing sentences are not checked like received ones.
    if (text_tag == setupText) {
        // Stored before the datagrams are emitted, so an acknowledgement that comes back at once
        // finds its group.
        QList<NmeaDatagram> records;
        for (const QByteArray& sent : qAsConst(datagrams)) {
            // The destinations become the pending SFIs, and the tag read from the bytes is what
            // acknowledgements are matched against.
            NmeaDatagram record(sent, dest_sfi);
            record.setInternalInterface(to_internal_interface);
            records.append(record);
        }
        NmeaDatagramGroup group;
        group.setDatagrams(records);
        group.setGroupId(QString::number(groupNumber));
        group.setSource(source);
        group.setDestinationSfis(dest_sfi);
        group.setComplete(true);
        outputBuffer->addGroup(group);
    }
    if (type == InternalCommunication || type == ExternalCommunication)
        emit sendDatagrams(datagrams, to_internal_interface);
    else
        emit sendNetworkAdministrationDatagrams(datagrams);
}

void NmeaOverUdpController::packSerializedString(const NmeaGroupInfo& message, bool to_connected_devices,
                                                 const QStringList& destination_sfis)
{
    if (message.isNetworkAdministration()) {
        packUdp(message.getMessages(), NetworkAdministration, false, QString(), destination_sfis, message.getTag());
        return;
    }
    QString textTag;
    if (message.isInternalCommunication()) {
        textTag = runtimeText;
        const QStringList sentences = message.getMessages();
        const QStringList fields = sentences.isEmpty() ? QStringList() : sentences.first().split(QLatin1Char(','));
        if (fields.size() > 1) {
            const QString& kind = fields.at(1);
            // A second field containing Type_Setup or Type_Mark asks for acknowledgement and
            // resending, unless the same field contains NoAck; other internal groups go out once
            // as runtime.
            if (!kind.contains(QLatin1String("NoAck"))
                && (kind.contains(QLatin1String("Type_Setup")) || kind.contains(QLatin1String("Type_Mark"))))
                textTag = setupText;
        }
    }
    QStringList destinations = destination_sfis;
    if (to_connected_devices && destinations.isEmpty())
        destinations = ListOfSfisOnNetwork::instance()->getConnectedSfis();
    packUdp(message.getMessages(), message.getMessageType(), false, textTag, destinations, message.getTag());
}

void NmeaOverUdpController::processReceivedDatagram(const QByteArray& datagram, bool, bool from_internal_interface)
{
    const ReceivedInputScope received;
    // Tested first so that an acknowledgement is not buffered as a sentence group.
    if (UdpParserClass::isAcknowledgement(datagram)) {
        acknowledgeAlreadySentDatagram(UdpParserClass::getAcknowledgedTag(datagram),
                                       UdpParserClass::getSourceSfi(datagram));
        return;
    }
    NmeaDatagram record(datagram, QStringList());
    // Also false when no group tag was found; such a datagram is neither held nor acknowledged.
    if (!record.hasValidTagBlocks())
        return;
    record.setInternalInterface(from_internal_interface);
    inputBuffer->addDatagram(record);
}

void NmeaOverUdpController::acknowledgeAlreadySentDatagram(const QString& msg_tag, const QString& s_sfi)
{
    NmeaDatagram* datagram = nullptr;
    NmeaDatagramGroup* group = nullptr;
    outputBuffer->findDatagram(msg_tag, &datagram, &group);
    if (!datagram)
        return;
    datagram->acknowledgeSfi(s_sfi);
    // Removing the group takes its datagrams with it, so datagram is not used after that. While
    // others still wait, an acknowledged datagram is removed alone and is no longer resent.
    if (group->allDatagramsAcknowledged())
        outputBuffer->removeGroup(group);
    else if (datagram->isAcknowledged())
        group->removeDatagram(datagram);
}

void NmeaOverUdpController::sendAck(const QString& msg_tag, const QString& s_sfi)
{
    static const QStringList acknowledgement{acknowledgementSentence};
    // For tag 2-3-42-7 the text tag is ptlvack2-3-42-7. As this is not the setup text, the
    // acknowledgement is not held for resending.
    packUdp(acknowledgement, InternalCommunication, false, acknowledgementText + msg_tag, {s_sfi});
}
