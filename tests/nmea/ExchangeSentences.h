#ifndef EXCHANGESENTENCES_H
#define EXCHANGESENTENCES_H

#include <QStringList>

#include "nmea/NmeaHandler.h"
#include "nmea/NmeaMessage.h"

// One well-formed received sentence, without CR LF, of each alert, SFI, configuration and error-statistics
// kind that the management sentences leave out; the checksums are computed.
inline QStringList exchangeSentences()
{
    const QStringList bodies{
        "VRACN,124304.50,,192,1,A,C",
        "VRALF,1,1,0,124304.50,A,W,A,,192,1,1,0,LOST TARGET",
        "VRALC,01,01,03,1,,192,1,1",
        "VRARC,124304.50,,192,1,A",
        "PTLVSFICHK,SD0110,SD0109,1",
        "PTLVSFITKN,SD0110,SD0109",
        "PTLVSFICHANGE,SD0110,SD0109",
        "PTLVDEVSTART,SD0110",
        "PTLVGCF,1",
        "PTLVCFGR,1,150,HDX200,12345,1.0.0,,,,",
        "PTLVMACA,00:1A:2B:3C:4D:5E",
        "PTLVICM,1,2,SD0108",
        "PTLVPARA,HDX200",
        "PTLVVMPCGTER,0",
        "PTLVVMPCGTER,1",
        "PTLVVMPCGTER,9",
        "PTLVERRORCODE,74,2",
        "PTLVERRORTABLE,70,71,72,73,74,75,76,77,0,0,0,0,2,0,0,0",
    };
    QStringList sentences;
    for (const QString& body : bodies)
        sentences << QLatin1Char('$') + body + QLatin1Char('*') + calculateChecksum(body);
    return sentences;
}

// The corpus sentences whose address the handler takes.
inline QStringList sentencesOf(const NmeaHandler* handler, const QStringList& corpus)
{
    QStringList own;
    for (const QString& sentence : corpus) {
        const QString field = handler->getFormatter() + QLatin1Char(',');
        if (handler->isProprietary() ? sentence.startsWith("$PTLV" + field)
                                     : !sentence.startsWith("$PTLV") && sentence.mid(3).startsWith(field))
            own << sentence;
    }
    return own;
}

#endif // EXCHANGESENTENCES_H
