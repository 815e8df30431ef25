#ifndef HANDLERPTLVVMPCGTER_H
#define HANDLERPTLVVMPCGTER_H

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

private:
    void sendErrorCode();
    // At most eight codes per sentence, each sentence with the counters of its codes.
    void sendErrorTable();
};

#endif // HANDLERPTLVVMPCGTER_H
