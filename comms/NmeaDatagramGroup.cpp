/*
 * Collects the datagrams of one group and tells when the group is whole. addDatagram takes the
 * size from the first stored identifier, then adds up the sentences carried until they match it.
 * On the sending side the same list tracks acknowledgements: findDatagram locates a datagram,
 * acknowledgeSfi narrows what it owes, and allDatagramsAcknowledged says when the group can go.
 */
#include "comms/NmeaDatagramGroup.h"

#include "comms/ErrorLogger.h"
#include "comms/Port.h"
#include "comms/UdpErrorTypes.h"
#include "comms/UdpParserClass.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"

namespace {
const int idParts = 4;
const int noSentenceErrorType = 2;
}

NmeaDatagramGroup::NmeaDatagramGroup() = default;

NmeaDatagramGroup::NmeaDatagramGroup(const NmeaDatagramGroup& other)
    : list(other.list)
    , sourceSfi(other.sourceSfi)
    , destinations(other.destinations)
    , id(other.id)
    , complete(other.complete)
{
}

NmeaDatagramGroup& NmeaDatagramGroup::operator=(const NmeaDatagramGroup& other)
{
    // Assignment runs no member initialisers, so the counters that the copy constructor leaves at
    // their defaults are reset by hand here. A new member needs a decision in both places.
    if (this != &other) {
        list = other.list;
        sourceSfi = other.sourceSfi;
        destinations = other.destinations;
        id = other.id;
        count = 0;
        total = -1;
        firstNumber = -1;
        secondNumber = -1;
        complete = other.complete;
        delivered = false;
    }
    return *this;
}

bool NmeaDatagramGroup::containsDatagram(const QString& datagramId) const
{
    for (const NmeaDatagram& datagram : list) {
        if (datagram.getTag() == datagramId)
            return true;
    }
    return false;
}

NmeaDatagram* NmeaDatagramGroup::findDatagram(const QString& datagramId)
{
    for (NmeaDatagram& datagram : list) {
        if (datagram.getTag() == datagramId)
            return &datagram;
    }
    return nullptr;
}

void NmeaDatagramGroup::setGroupNumbersFromId(const QString& datagramId)
{
    // For 2-3-42-7 the size becomes 3 and the id 42.
    const QStringList parts = datagramId.split(QLatin1Char('-'));
    if (parts.size() < idParts)
        return;
    total = parts.at(1).toInt();
    id = parts.at(2);
}

bool NmeaDatagramGroup::belongsToGroup(const QString& datagramId) const
{
    const QStringList parts = datagramId.split(QLatin1Char('-'));
    return parts.size() >= idParts && parts.at(2) == id && parts.at(1).toInt() == total;
}

void NmeaDatagramGroup::addDatagram(const NmeaDatagram& datagram)
{
    const QString datagramId = datagram.getTag();
    if (!containsDatagram(datagramId)) {
        // Later datagrams do not change the size. Without a four-part first identifier it stays
        // -1, which no count can equal.
        if (list.isEmpty())
            setGroupNumbersFromId(datagramId);
        const QByteArray bytes = datagram.getDatagram();
        const QStringList datagramDestinations = UdpParserClass::getDestinationSfis(bytes);
        const QStringList parts = datagramId.split(QLatin1Char('-'));
        if (parts.size() >= idParts)
            id = parts.at(2);
        const QString source = UdpParserClass::getSourceSfi(bytes);
        if (!source.isEmpty())
            sourceSfi = source;
        destinations = datagramDestinations;
        list.append(datagram);
        const int sentencesCarried = datagram.countSentences();
        count += sentencesCarried;
        if (sentencesCarried == 0) {
            ErrorLogger::instance()->increaseNmeaErrorCounter(noSentenceErrorType, UDP);
            if (CommunicationsLogging* logs = CommunicationsLogging::instance())
                logs->inputErrorLogger()->logUdpDatagramErrorToFile(UdpSentenceError, NmeaDatagram::textOf(bytes));
        }
    }
    if (count == total && !sourceSfi.isEmpty())
        complete = true;
}

QStringList NmeaDatagramGroup::sentences() const
{
    // Sentences follow the order in which the datagrams were stored, not their line numbers.
    QStringList all;
    for (const NmeaDatagram& datagram : list)
        all += NmeaDatagram::getSentences(datagram.getDatagram());
    return all;
}

bool NmeaDatagramGroup::allDatagramsAcknowledged() const
{
    // True for an empty list as well.
    for (const NmeaDatagram& datagram : list) {
        if (!datagram.isAcknowledged())
            return false;
    }
    return true;
}

bool NmeaDatagramGroup::acknowledgeDatagram(const QString& datagramId, const QString& sfi)
{
    if (NmeaDatagram* datagram = findDatagram(datagramId))
        datagram->acknowledgeSfi(sfi);
    return allDatagramsAcknowledged();
}

void NmeaDatagramGroup::removeDatagram(NmeaDatagram* datagram)
{
    for (int i = 0; i < list.size(); ++i) {
        // Matches by address, so the pointer has to come from this list, with no change to the
        // list since. The sentence count is not lowered.
        if (&list[i] == datagram) {
            list.removeAt(i);
            return;
        }
    }
}
