#ifndef HANDLERXDR_H
#define HANDLERXDR_H

#include "nmea/NmeaHandler.h"

class EsTransducerSetup;

// Transducer measurements: a draft measured at a location (found in the transducer name) becomes the
// draft of every transducer setup at that position, which is then sent to the peer and saved.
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
