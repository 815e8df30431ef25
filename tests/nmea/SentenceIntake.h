#ifndef SENTENCEINTAKE_H
#define SENTENCEINTAKE_H

#include <QScopedPointer>
#include <QString>

#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"

// The receive path's treatment of one line, as the transports apply it: check, cut the address into
// talker and formatter ("PTLV" and the rest, else two and three characters) and the field text, create
// the message, parse it and, when a handler is given the container, hand it over.
struct SentenceIntake {
    enum Outcome { AddressNotHandled = -1, UnknownSentence = -2, NoHandler = -3 };

    // The check's or the parse's code (0 when handled), or an outcome above.
    static int takeIn(const QString& line, NmeaHandlerContainer* handlers = nullptr)
    {
        QString text = line;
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
        if (parse != NmeaAccepted || !handlers)
            return parse;
        NmeaHandler* handler = handlers->getHandler(talker, formatter);
        if (!handler)
            return NoHandler;
        handler->handleReceivedMessage(message.data());
        return NmeaAccepted;
    }
};

#endif // SENTENCEINTAKE_H
