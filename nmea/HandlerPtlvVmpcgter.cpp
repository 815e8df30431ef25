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

NmeaHandler* replyHandler(const QString& formatter)
{
    return NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), formatter);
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

void HandlerPtlvVmpcgter::sendErrorTable()
{
    const UdpErrorLogger* errors = ErrorLogger::instance()->getUdpErrorLogger();
    QList<int> codes = errors->getErrorTypesList();
    QList<int> counts = errors->getErrorCountsList();
    NmeaHandler* sender = replyHandler(QStringLiteral("ERRORTABLE"));
    QList<int> sentenceCodes;
    QList<int> sentenceCounts;
    while (!codes.isEmpty()) {
        sentenceCodes.append(codes.takeFirst());
        sentenceCounts.append(counts.isEmpty() ? -1 : counts.takeFirst());
        if (sentenceCodes.size() == codesPerTableSentence || codes.isEmpty()) {
            if (sender)
                sender->sendCompleteMessageToEnabledPorts(
                    MsgPtlvErrortable(sentenceCodes, sentenceCounts, QString()).getCompleteMessage());
            sentenceCodes.clear();
            sentenceCounts.clear();
        }
    }
}
