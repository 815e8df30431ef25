#ifndef HANDLERGSA_H
#define HANDLERGSA_H

#include "nmea/NmeaMultiSentenceHandler.h"

class MsgGsa;

// Satellites in use: one kept sentence per satellite system ("GPS", "GLONASS", "Galileo"), told by the
// second satellite ID. Nothing is stored.
class HandlerGsa : public NmeaMultiSentenceHandler
{
    Q_OBJECT
public:
    explicit HandlerGsa(QObject* parent);

    QString getSentenceKey(NmeaMessage* message) const override;
    MsgGsa* getGsaMessage(const QString& key) const;
};

#endif // HANDLERGSA_H
