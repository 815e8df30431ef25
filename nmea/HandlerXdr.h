#ifndef HANDLERXDR_H
#define HANDLERXDR_H

#include "nmea/NmeaHandler.h"

class EsTransducerSetup;

// Transducer measurements: a draft measured at a location (found in the transducer name) becomes the
// draft of every transducer setup at that position. A changed draft is sent to the peer and saved through
// CoalescedSetupWriter (at most about once a second, the last value kept); the draft it holds already
// changes nothing.
class HandlerXdr : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerXdr(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;

    // The position (Fwd 0, Aft 1, Port 2, Strb 3) that a transducer name names, or -1.
    static int positionOfName(const QString& name);

private:
    static void setDraft(EsTransducerSetup* setup, double draft);
};

#endif // HANDLERXDR_H
