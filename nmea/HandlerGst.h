#ifndef HANDLERGST_H
#define HANDLERGST_H

#include "nmea/NmeaMultiSentenceHandler.h"

class MsgGst;

// Pseudorange error statistics: one kept sentence per talker; of the fields only GST_RMS is stored.
class HandlerGst : public NmeaMultiSentenceHandler
{
    Q_OBJECT
public:
    explicit HandlerGst(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
    QString getSentenceKey(NmeaMessage* message) const override;
    MsgGst* getGstMessage(const QString& key) const;
};

#endif // HANDLERGST_H
