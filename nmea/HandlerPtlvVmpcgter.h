#ifndef HANDLERPTLVVMPCGTER_H
#define HANDLERPTLVVMPCGTER_H

#include <QList>
#include <QStringList>

#include "nmea/NmeaHandler.h"

// Answers a request for the communication error statistics from whoever sent it: command 0 with the last
// error and its count, 1 with the error table, 9 with the table and then a reset of every counter; any
// other command is ignored. The answers leave through the ERRORCODE and ERRORTABLE handlers.
class HandlerPtlvVmpcgter : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvVmpcgter(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;

    // The complete ERRORTABLE sentences of the codes and their counters, in order: eight codes to a
    // sentence, each with the counters of its codes. A sentence that would be longer than 82 characters
    // (counters of four digits and more) is split into as few as hold its codes, each part taking as many
    // of them in order as fit, its codes then their counters.
    static QStringList errorTableSentences(QList<int> codes, QList<int> counts);

private:
    void sendErrorCode();
    void sendErrorTable();
};

#endif // HANDLERPTLVVMPCGTER_H
