#ifndef RECEIVEDSENTENCE_H
#define RECEIVEDSENTENCE_H

#include <QScopedPointer>
#include <QString>

#include "nmea/NmeaHandler.h"
#include "nmea/NmeaMessage.h"

// One received line handed to a given handler as the receive path does it: check, cut the address into
// talker and formatter ("PTLV" and the rest, else two and three characters) and the field text, create
// the message, parse it and, when the parse accepts it, let the handler handle it.
struct ReceivedSentence {
    enum Outcome { AddressNotHandled = -1, UnknownSentence = -2 };

    // The check's or the parse's code, or an outcome above. `line` is without CR LF.
    static int feed(NmeaHandler* handler, const QString& line)
    {
        QString text = line + QStringLiteral("\r\n");
        const int check = NmeaMessage::validateMessage(text);
        if (check != NmeaAccepted)
            return check;
        const int star = text.size() - 3;
        int comma = text.indexOf(QLatin1Char(','));
        if (comma < 0 || comma > star)
            comma = star;
        const QString address = text.left(comma);
        const QString fields = comma < star ? text.mid(comma + 1, star - comma - 1) : QString();
        QString talker;
        QString formatter;
        if (address.startsWith(QLatin1String("PTLV"))) {
            talker = QStringLiteral("PTLV");
            formatter = address.mid(4);
        } else if (address.size() == 5) {
            talker = address.left(2);
            formatter = address.mid(2);
        } else {
            return AddressNotHandled;
        }
        QScopedPointer<NmeaMessage> message(NmeaMessage::createMessage(talker, formatter));
        if (!message)
            return UnknownSentence;
        const int parse = message->deserializeParamaters(fields);
        if (parse == NmeaAccepted && handler)
            handler->handleReceivedMessage(message.data());
        return parse;
    }
};

#endif // RECEIVEDSENTENCE_H
