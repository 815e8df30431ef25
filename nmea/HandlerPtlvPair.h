#ifndef HANDLERPTLVPAIR_H
#define HANDLERPTLVPAIR_H

#include "nmea/NmeaHandler.h"

class PacedAction;
class QTimer;

// Pairing of a display unit with its junction box. A change of the display's paired SFI unpairs from the
// previous one ("U", when it differs) and pairs with the new one ("P"); each series sends its sentence at
// once and every 1000 ms ("unpairTimer", "pairTimer") until acknowledged, at most 10 times. On a junction
// box a received request addressed to it connects or disconnects the sender and is acknowledged.
//
// Changes of the paired SFI and pairing requests come from received sentences as fast as those arrive, and
// a junction box answers every "P" with its whole setup. So the series start at once when they did not in
// the last interval ("pairRestartTimer", 1000 ms); further changes within it count as one, from the SFI
// paired at the last start to the SFI paired when the interval ends, where the series start once more.
// Pairing requests go the same way ("pairRequestTimer").
class HandlerPtlvPair : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvPair(QObject* parent = nullptr);

    void handleReceivedMessage(NmeaMessage* message) override;

    // One pairing request to the paired SFI, beside any running series and without touching it, at once or,
    // within a second of the last one, when that second ends. The received setup timestamps are forgotten
    // first, so that the setup the junction box sends is taken whole.
    virtual void sendPairRequest();

    void setPairAcknowledged();
    void setUnpairAcknowledged();

signals:
    // Before every "P" sentence.
    void aboutToSendPairMsg();

private slots:
    void pairedSfiChanged();
    void sendPairMessage();
    void sendUnpairMessage();

private:
    struct Series {
        bool acknowledged = false;
        int sendCount = 0;
        QString sentence;
        QTimer* timer = nullptr;
    };
    // One step of a series; false when it has ended.
    bool nextOfSeries(Series& series);
    void startSeries();
    void sendOnePairRequest();

    Series pairing;
    Series unpairing;
    PacedAction* seriesStarts = nullptr;
    PacedAction* pairRequests = nullptr;
    // The SFI paired when the series last started, and the one to unpair from when they start next.
    QString pairedAtStart;
    QString unpairFrom;
};

#endif // HANDLERPTLVPAIR_H
