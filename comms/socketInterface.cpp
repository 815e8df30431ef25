/*
 * Receives sentence and binary UDP datagrams, drops those that fail its checks, passes the rest on
 * as signals, and writes outgoing datagrams to the matching multicast group. init() must run
 * before normal use: it copies the groups and connects the sockets to the read functions. Each
 * read handles a limited number of datagrams, checks size and header, then filters by source and,
 * for sentences, by destination and formatter. A timer runs beside the signals and reads a socket
 * whose datagrams stay waiting; both paths share the stall flags. Sentence faults are counted in
 * the shared error logger.
 */
#include "comms/socketInterface.h"

#include <QDebug>
#include <QSet>
#include <QTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "comms/CommunicationForwardingController.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaDatagram.h"
#include "comms/Port.h"
#include "comms/Udp61162450Controller.h"
#include "comms/UdpErrorTypes.h"
#include "comms/UdpParserClass.h"
#include "core/ReceivedInputScope.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"

namespace {
const int jamCheckMs = 550;
const int maximumDatagramSize = 1460;
// Index of the sixth byte, right after the five header characters at 0 to 4.
const int headerNulOffset = 5;
const int binarySourceOffset = 10;
const int sfiLength = 6;
// Two talker characters and a three-character formatter, as in "GPGGA".
const int shortestAddress = 5;
const int noSentenceErrorType = 2;
const int droppedStatus = 1;
const QLatin1String alwaysKnownSource("TL1111");

// Formatters a datagram from a source the unit is not connected to may carry, compared without case.
const QSet<QString>& proprietaryFormatters()
{
    // Entries must be upper case, because keptBySourceFilter() converts the address to upper case
    // before the lookup.
    static const QSet<QString> list{"SFICHK", "SFITKN", "SFIACK", "SFICHANGE", "DEVSTART", "PAIR", "SLP",
                                    "GCF", "SCF", "CFGR", "VMPCGTER", "MACA", "ICM", "RSTT", "RSTO", "STL",
                                    "VBWX", "PARA", "SYC"};
    return list;
}

// Matched after the talker is cut off, so "GPGGA" is looked up as "GGA" whatever its talker. An
// address starting with "P" is looked up here too, after losing four characters.
const QSet<QString>& standardFormatters()
{
    static const QSet<QString> list{"GGA", "GLL", "VTG", "HDT", "THS", "VBW", "ACK", "ACN",
                                    "ZDA", "DDC", "XDR", "RMC", "ROT", "HBT", "SRP"};
    return list;
}

// Matched against the whole address: "IIDPT" passes, while "DPT" from another talker does not,
// since no other list holds it.
const QSet<QString>& talkerAndFormatters()
{
    static const QSet<QString> list{"IIDPT"};
    return list;
}
}

// The socket pointers are fetched once and never refreshed here, so the sockets must outlive their
// use by this object. Some may be null, but init() uses the main sentence socket and the local
// binary socket without a check.
socketInterface::socketInterface(Udp61162450Controller* transport)
    : QObject(nullptr)
    , jamTimer(new QTimer(this))
    , transport(transport)
    , nmeaSocket(transport->getNmeaSocket())
    , nmeaLocalSocket(transport->getNmeaLocalSocket())
    , networkAdministrationSocket(transport->getNetworkAdministrationSocket())
    , binaryLocalSocket(transport->getBinaryLocalSocket())
    , binarySocketForWindowsLogging(transport->getBinarySocketForWindowsLogging())
    , errors(ErrorLogger::instance())
{
    connect(transport, &Udp61162450Controller::nmeaGroupChanged, this, &socketInterface::updateNmeaGroup);
    jamTimer->setObjectName(QStringLiteral("jamTimer"));
    connect(jamTimer, &QTimer::timeout, this, &socketInterface::checkForJammedSockets);
    jamTimer->start(jamCheckMs);
    const QString row(75, QLatin1Char('X'));
    qDebug().noquote() << row;
    qDebug().noquote() << "Local SFI:" << ListOfSfisOnNetwork::instance()->getPairedSfi();
    qDebug().noquote() << row;
}

// The local pointer may be the same socket as the main one. Callers ask here so that a shared
// socket is not connected or checked twice, and its datagrams do not count as internal.
bool socketInterface::hasOwnLocalSocket() const
{
    return nmeaLocalSocket && nmeaLocalSocket != nmeaSocket;
}

// Refreshes only the sentence groups and ports; the binary and administration groups stay as
// init() copied them.
void socketInterface::updateNmeaGroup()
{
    const MulticastGroups& current = transport->getGroups();
    groups.nmea = current.nmea;
    groups.nmeaPort = current.nmeaPort;
    groups.local = current.local;
    groups.localSendPort = current.localSendPort;
}

void socketInterface::init()
{
    groups = transport->getGroups();
    // Makes the sentence reads discard what queued up before this point. The binary reads do not
    // look at this flag.
    flushPending = true;
    connect(nmeaSocket, &QUdpSocket::readyRead, this, [this] { processPendingDatagrams(nmeaSocket); });
    if (networkAdministrationSocket)
        connect(networkAdministrationSocket, &QUdpSocket::readyRead, this,
                [this] { processPendingDatagrams(networkAdministrationSocket); });
    if (hasOwnLocalSocket())
        connect(nmeaLocalSocket, &QUdpSocket::readyRead, this, [this] { processPendingDatagrams(nmeaLocalSocket); });
    connect(binaryLocalSocket, &QUdpSocket::readyRead, this,
            [this] { processPendingBinaryDatagrams(binaryLocalSocket); });
    if (binarySocketForWindowsLogging)
        connect(binarySocketForWindowsLogging, &QUdpSocket::readyRead, this,
                [this] { processPendingBinaryDatagrams(binarySocketForWindowsLogging); });
}

// The order matters when the local socket is the main one: the first match wins, so the shared
// socket always uses NmeaStall. A socket unknown here gives null, which callers must test.
bool* socketInterface::stallFlagOf(QUdpSocket* socket)
{
    if (socket == nmeaSocket)
        return &stalled[NmeaStall];
    if (socket == nmeaLocalSocket)
        return &stalled[NmeaLocalStall];
    if (socket == networkAdministrationSocket)
        return &stalled[AdministrationStall];
    if (socket == binaryLocalSocket)
        return &stalled[BinaryLocalStall];
    if (socket == binarySocketForWindowsLogging)
        return &stalled[BinarySecondStall];
    return nullptr;
}

// Only the latest code is kept, so a datagram with several bad lines raises the counter for each
// but leaves the last one's code. A later good datagram does not reset it. The counter works even
// when no logging instance exists.
void socketInterface::countAndLog(int code, const QString& text)
{
    lastErrorCode = code;
    errors->increaseNmeaOverUdpErrorCounter(code);
    if (CommunicationsLogging* logs = CommunicationsLogging::instance())
        logs->inputErrorLogger()->logUdpDatagramErrorToFile(NmeaOverUdpErrorType(code), text);
}

void socketInterface::processPendingDatagrams(QUdpSocket* udp_socket)
{
    // Without an argument, the socket is the sender of the signal that called this slot; if that
    // is no QUdpSocket either, nothing is read.
    QUdpSocket* socket = udp_socket ? udp_socket : qobject_cast<QUdpSocket*>(sender());
    if (!readingEnabled || !socket)
        return;
    // Any read attempt proves the socket is being served, so the stall count starts over, even
    // during a flush.
    if (bool* flag = stallFlagOf(socket))
        *flag = false;
    const bool fromInternalInterface = socket == nmeaLocalSocket && hasOwnLocalSocket();
    if (flushPending) {
        for (int read = 0; read < maxDatagramsPerRead && socket->hasPendingDatagrams(); ++read)
            socket->receiveDatagram(0);
        // The backlog is gone once a read leaves the socket empty; until then each read discards its share.
        if (!socket->hasPendingDatagrams())
            flushPending = false;
        return;
    }
    // The limit keeps a busy socket from holding the event loop; what is left stays queued for a
    // later call.
    for (int read = 0; read < maxDatagramsPerRead && socket->hasPendingDatagrams(); ++read) {
        QByteArray datagram = socket->receiveDatagram().data();
        const ReceivedInputScope received;
        examineSentenceDatagram(datagram, fromInternalInterface);
    }
}

void socketInterface::examineSentenceDatagram(QByteArray& datagram, bool fromInternalInterface)
{
    // A datagram of exactly 1460 bytes still passes. Longer ones are counted, but their text is
    // not written to the error file.
    if (datagram.size() > maximumDatagramSize) {
        lastErrorCode = UdpDatagramTooLongError;
        errors->increaseNmeaOverUdpErrorCounter(UdpDatagramTooLongError);
        qDebug().noquote() << QStringLiteral("UDP datagram size: %1 is greater than MAX_UDP_SIZE (%2)!")
                                  .arg(datagram.size())
                                  .arg(maximumDatagramSize);
        return;
    }
    // Shorter than header and NUL: no byte 5 to look at.
    if (datagram.size() <= headerNulOffset || datagram.at(headerNulOffset) != '\0') {
        countAndLog(UdpHeaderError, NmeaDatagram::textOf(datagram));
        return;
    }
    const QString text = NmeaDatagram::textOf(datagram);
    if (!text.startsWith(sentenceDatagramHeader)) {
        countAndLog(UdpHeaderError, text);
        return;
    }
    // One good line is enough for the whole datagram to go on, faulty lines included. Receivers of
    // the signal therefore cannot assume that every line passed the check.
    bool anyGood = false;
    const QStringList parts = text.mid(sentenceDatagramHeader.size()).split(QLatin1String("\r\n"));
    for (const QString& part : parts) {
        // The line end after the last sentence leaves an empty part, which is no error.
        if (part.isEmpty())
            continue;
        switch (UdpParserClass::checkLine(part.toLatin1())) {
        case UdpParserClass::LineGood: anyGood = true; break;
        case UdpParserClass::LineWithoutTagBlock: countAndLog(UdpNoTagBlockError, part); break;
        case UdpParserClass::LineChecksumFault: countAndLog(UdpTagChecksumError, part); break;
        case UdpParserClass::LineFieldFault: countAndLog(UdpTagFieldError, part); break;
        }
    }
    if (!anyGood)
        return;
    const bool proprietary = UdpParserClass::isProprietary(datagram);
    if (!keptBySourceFilter(datagram, proprietary, fromInternalInterface)) {
        reportDropped(datagram, proprietary);
        return;
    }
    emit recievedMessage(datagram, proprietary, fromInternalInterface);
}

bool socketInterface::keptBySourceFilter(const QByteArray& datagram, bool proprietary, bool fromInternalInterface)
{
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    const QString ownSfi = fromInternalInterface ? sfis->getPairedSfi() : sfis->getLocalSfi();
    const QStringList destinations = UdpParserClass::getDestinationSfis(datagram);
    // A datagram that names destinations must name this unit, and a proprietary one must do so
    // even if it names none. Only a non-proprietary datagram without destinations counts as meant
    // for everyone.
    if ((!destinations.isEmpty() || proprietary) && !destinations.contains(ownSfi))
        return false;
    const QString source = UdpParserClass::getSourceSfi(datagram);
    // Multicast can bring back the unit's own datagrams; they are dropped here before the list of
    // connected sources can accept them.
    if (source == ownSfi)
        return false;
    if (sfis->getConnectedSfis().contains(source) || source == alwaysKnownSource)
        return true;
    // From here on the source is unknown, so the sentence address alone decides. A missing "$" is
    // counted as a sentence error, not as a UDP one, which is why countAndLog() is not used.
    const int dollar = datagram.indexOf('$');
    if (dollar < 0) {
        errors->increaseNmeaErrorCounter(noSentenceErrorType, UDP);
        lastErrorCode = UdpSentenceError;
        if (CommunicationsLogging* logs = CommunicationsLogging::instance())
            logs->inputErrorLogger()->logUdpDatagramErrorToFile(UdpSentenceError, NmeaDatagram::textOf(datagram));
        return false;
    }
    const int comma = datagram.indexOf(',', dollar);
    // Takes the text between "$" and the first comma; a length of -1 takes everything to the end
    // when there is no comma.
    const QString address =
        QString::fromLatin1(datagram.mid(dollar + 1, comma < 0 ? -1 : comma - dollar - 1)).toUpper();
    if (address.size() < shortestAddress)
        return false;
    // A proprietary address has "P" and three maker characters before the formatter, others a
    // two-character talker. "PABCSLP" gives "SLP" and "HEHDT" gives "HDT".
    const int talkerLength = address.startsWith(QLatin1Char('P')) ? 4 : 2;
    const QString formatter = address.mid(talkerLength);
    return proprietaryFormatters().contains(formatter) || standardFormatters().contains(formatter)
        || talkerAndFormatters().contains(address);
}

// Shows a dropped datagram's first sentence in the input monitor, if that is on. Proprietary ones
// are shown only when they contain the always known source.
void socketInterface::reportDropped(const QByteArray& datagram, bool proprietary)
{
    if (!forwarding || !forwarding->isInputMonitored(UDP))
        return;
    if (proprietary && !datagram.contains(alwaysKnownSource.data()))
        return;
    const int dollar = datagram.indexOf('$');
    if (dollar < 0)
        return;
    const int end = datagram.indexOf("\r\n", dollar);
    // The added 2 keeps the line end: with "$" at 40 and the line end at 60, 22 bytes are taken.
    const QByteArray sentence = end < 0 ? datagram.mid(dollar) : datagram.mid(dollar, end + 2 - dollar);
    forwarding->addCommunicationInformation(QString::fromLatin1(sentence), droppedStatus, true);
}

void socketInterface::processPendingBinaryDatagrams(QUdpSocket* udp_binary_socket)
{
    QUdpSocket* socket = udp_binary_socket ? udp_binary_socket : qobject_cast<QUdpSocket*>(sender());
    if (!readingEnabled || !socket)
        return;
    if (bool* flag = stallFlagOf(socket))
        *flag = false;
    // Read once per call, so all datagrams of this batch are compared with the same SFI.
    const QString firstConnected = ListOfSfisOnNetwork::instance()->getFirstConnectedSfi();
    for (int read = 0; read < maxDatagramsPerRead && socket->hasPendingDatagrams(); ++read) {
        const QByteArray datagram = socket->receiveDatagram().data();
        const ReceivedInputScope received;
        examineBinaryDatagram(datagram, firstConnected);
    }
}

void socketInterface::examineBinaryDatagram(const QByteArray& datagram, const QString& firstConnected)
{
    if (datagram.size() > maximumDatagramSize) {
        errors->increaseBinaryOverUdpErrorCounter(BinaryDatagramTooLongError);
        qDebug().noquote() << QStringLiteral("UDP datagram (binary) size: %1 is greater than MAX_UDP_SIZE (%2)!")
                                  .arg(datagram.size())
                                  .arg(maximumDatagramSize);
        return;
    }
    // Nothing is taken while no SFI is connected: an empty source field must not match.
    if (firstConnected.isEmpty() || datagram.size() < binarySourceOffset + sfiLength)
        return;
    const QByteArray field = datagram.mid(binarySourceOffset, sfiLength);
    // A source shorter than six characters ends at its first NUL: "AB12" followed by two NULs
    // compares as "AB12".
    const int nul = field.indexOf('\0');
    if (QString::fromLatin1(field.left(nul < 0 ? field.size() : nul)) == firstConnected)
        emit recievedBinaryMessage(datagram);
}

// Acts only on the second check in a row that finds datagrams waiting with no read between them.
// The first just sets the flag, so a socket is forced to read after roughly 550 to 1100 ms of
// waiting.
void socketInterface::checkSocket(QUdpSocket* socket, Stall stall, const char* marker, bool binary)
{
    if (!socket || !socket->hasPendingDatagrams())
        return;
    if (!stalled[stall]) {
        stalled[stall] = true;
        return;
    }
    qDebug().noquote() << marker;
    if (binary)
        processPendingBinaryDatagrams(socket);
    else
        processPendingDatagrams(socket);
}

// Needed because readyRead is not repeated for new datagrams while an earlier one stays unread,
// for example after a slot returned early with reading disabled. Once reading is enabled again,
// this check gets the socket going.
void socketInterface::checkForJammedSockets()
{
    if (!readingEnabled)
        return;
    checkSocket(nmeaSocket, NmeaStall, "######## N", false);
    checkSocket(networkAdministrationSocket, AdministrationStall, "######## N", false);
    // A shared socket was already checked above. Checking it again would set a local flag that no
    // read clears, because stallFlagOf() returns the main one.
    if (hasOwnLocalSocket())
        checkSocket(nmeaLocalSocket, NmeaLocalStall, "######## L", false);
    checkSocket(binaryLocalSocket, BinaryLocalStall, "######## B", true);
    checkSocket(binarySocketForWindowsLogging, BinarySecondStall, "######## BW", true);
}

// Stops at the first failure, so false can mean that some datagrams were already sent, and
// repeating the whole list would send those twice. An empty list succeeds if the socket exists.
bool socketInterface::writeAll(QUdpSocket* socket, const QByteArrayList& datagrams, const QHostAddress& group,
                               quint16 port)
{
    if (!socket)
        return false;
    for (const QByteArray& datagram : datagrams) {
        if (socket->writeDatagram(datagram, group, port) < 0) {
            qDebug().noquote() << "ERROR STRING: " + socket->errorString() + "   " + socket->objectName();
            return false;
        }
    }
    return true;
}

// The target group comes from the copy in this object, so a group change takes effect with the
// next call after updateNmeaGroup().
bool socketInterface::sendNmeaDatagrams(const QByteArrayList& sending_packets, bool to_internal_interface)
{
    if (to_internal_interface)
        return writeAll(nmeaLocalSocket, sending_packets, groups.local, groups.localSendPort);
    return writeAll(nmeaSocket, sending_packets, groups.nmea, groups.nmeaPort);
}

// Without the second binary socket, sending to the external side returns false.
bool socketInterface::sendBinaryDatagrams(const QByteArrayList& sending_packets, bool send_over_internal_interface)
{
    if (send_over_internal_interface)
        return writeAll(binaryLocalSocket, sending_packets, groups.binaryLocal, groups.binaryLocalPort);
    return writeAll(binarySocketForWindowsLogging, sending_packets, groups.binarySecond, groups.binarySecondPort);
}

bool socketInterface::sendNetworkAdministrationDatagrams(const QByteArrayList& sending_packets)
{
    return writeAll(networkAdministrationSocket, sending_packets, groups.administration, groups.administrationPort);
}
