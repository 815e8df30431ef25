/*
 * Answers requests for error statistics by reading the UDP error loggers and sending the result
 * through other PTLV handlers. The table is first cut into groups of eight codes, and a group
 * whose sentence is too long is cut again by length. Without a registered handler for the answer,
 * nothing is sent.
 */
#include "nmea/HandlerPtlvVmpcgter.h"

#include "comms/ErrorLogger.h"
#include "comms/NmeaOverUdpErrorLogger.h"
#include "comms/UdpErrorLogger.h"
#include "nmea/MsgPtlvErrorcode.h"
#include "nmea/MsgPtlvErrortable.h"
#include "nmea/MsgPtlvVmpcgter.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
enum Command { LastError = 0, ErrorTable = 1, ErrorTableAndReset = 9 };
const int codesPerTableSentence = 8;
const int longestSentence = 82;

NmeaHandler* replyHandler(const QString& formatter)
{
    return NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), formatter);
}

// Codes and counters are cut with the same range, which keeps each counter with its code.
QString tableSentence(const QList<int>& codes, const QList<int>& counts, int first, int count)
{
    return MsgPtlvErrortable(codes.mid(first, count), counts.mid(first, count), QString()).getCompleteMessage();
}

// The codes with their counters as one sentence, or as several when one would be too long.
void appendTableSentences(QStringList& sentences, const QList<int>& codes, const QList<int>& counts)
{
    int first = 0;
    while (first < codes.size()) {
        int count = codes.size() - first;
        QString sentence = tableSentence(codes, counts, first, count);
        // Drops one code at a time from the end until the sentence fits. If eight and seven codes
        // are too long and six fit, the first sentence takes six and the next pass starts with the
        // other two. A single code is accepted at any length, so the outer loop always advances.
        while (sentence.size() > longestSentence && count > 1)
            sentence = tableSentence(codes, counts, first, --count);
        sentences.append(sentence);
        first += count;
    }
}
}

HandlerPtlvVmpcgter::HandlerPtlvVmpcgter(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("VMPCGTER"), false, parent, true)
{
}

void HandlerPtlvVmpcgter::handleReceivedMessage(NmeaMessage* message)
{
    auto* request = qobject_cast<MsgPtlvVmpcgter*>(message);
    if (!request)
        return;
    switch (request->Command->value()) {
    case LastError:
        sendErrorCode();
        break;
    case ErrorTable:
        sendErrorTable();
        break;
    case ErrorTableAndReset:
        // The table must be read before the reset, or it would report cleared counters.
        sendErrorTable();
        ErrorLogger::instance()->resetAllCounters();
        break;
    default:
        break;
    }
}

void HandlerPtlvVmpcgter::sendErrorCode()
{
    const NmeaOverUdpErrorLogger* errors = ErrorLogger::instance()->getUdpErrorLogger()->getNmeaOverUdpErrorLogger();
    MsgPtlvErrorcode answer{QString()};
    answer.ErrorId->setValue(errors->getLastErrorType());
    answer.ErrorCount->setValue(errors->getLastErrorTypeCount());
    if (NmeaHandler* sender = replyHandler(QStringLiteral("ERRORCODE")))
        sender->sendCompleteMessageToEnabledPorts(answer.getCompleteMessage());
}

// The lists are taken by value because they are emptied here; the caller's lists stay as they are.
// Nineteen codes give groups of 8, 8 and 3, and no codes give no sentence.
QStringList HandlerPtlvVmpcgter::errorTableSentences(QList<int> codes, QList<int> counts)
{
    QStringList sentences;
    QList<int> sentenceCodes;
    QList<int> sentenceCounts;
    while (!codes.isEmpty()) {
        sentenceCodes.append(codes.takeFirst());
        // A code without a counter gets -1, which keeps both lists equally long.
        sentenceCounts.append(counts.isEmpty() ? -1 : counts.takeFirst());
        if (sentenceCodes.size() == codesPerTableSentence || codes.isEmpty()) {
            appendTableSentences(sentences, sentenceCodes, sentenceCounts);
            sentenceCodes.clear();
            sentenceCounts.clear();
        }
    }
    return sentences;
}

void HandlerPtlvVmpcgter::sendErrorTable()
{
    const UdpErrorLogger* errors = ErrorLogger::instance()->getUdpErrorLogger();
    NmeaHandler* sender = replyHandler(QStringLiteral("ERRORTABLE"));
    if (!sender)
        return;
    const QStringList sentences = errorTableSentences(errors->getErrorTypesList(), errors->getErrorCountsList());
    for (const QString& sentence : sentences)
        sender->sendCompleteMessageToEnabledPorts(sentence);
}
