#ifndef HANDLERPTLVSCF_H
#define HANDLERPTLVSCF_H

#include "nmea/NmeaHandler.h"

// Sets the unit's network configuration from the fields that carry text: system name (unless it holds a
// character reserved in sentences or a control character, or is longer than the 34 characters that keep
// the configuration reply within 82), IP address (when the four parts form an address the IP validator
// accepts), local and paired SFI (the unit's talker followed by the field, taken only when the field is
// exactly four digits) and group (1 to 8). Only a value that differs from the setting is written and
// signalled, and only a change is saved (CoalescedSetupWriter: at most about once a second, the last value
// kept). A junction box applies them to its junction-box setup and sends the changed ones on.
class HandlerPtlvScf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvScf(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVSCF_H
