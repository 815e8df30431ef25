#ifndef HANDLERGSV_H
#define HANDLERGSV_H

#include <QList>

#include "nmea/NmeaMultiSentenceHandler.h"

class MsgGsv;

// Satellites in view: the numbered sentences of one series (keyed "total,number") are collected; a change
// of the total starts a new series. Each time the series is complete it is copied, and that copy is what
// the handler gives out; it lapses 40 ticks after it was last made.
class HandlerGsv : public NmeaMultiSentenceHandler
{
    Q_OBJECT
public:
    explicit HandlerGsv(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
    QString getSentenceKey(NmeaMessage* message) const override;
    QString getSentenceGroupId(NmeaMessage* message) const override;
    // Complete when as many sentences are collected as the current total.
    bool isSentenceComplete() const override;

    MsgGsv* getGsvMessage(const QString& key) const;
    // The satellites of every sentence of the complete series, sentence by sentence.
    QList<QList<int>> getSatellites() const;
};

#endif // HANDLERGSV_H
