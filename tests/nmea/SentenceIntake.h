#ifndef SENTENCEINTAKE_H
#define SENTENCEINTAKE_H

#include <QScopedPointer>
#include <QString>

#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"

// The receive path's treatment of one line, as the transports apply it: check, cut the address into
// talker and formatter ("PTLV" and the rest, else two and three characters) and the field text, create
// the message, parse it and, when it parses, hand it to the container's handler or to a given one.
struct SentenceIntake {
    enum Outcome { AddressNotHandled = -1, UnknownSentence = -2, NoHandler = -3 };

    // The check's or the parse's code (0 when handled), or an outcome above.
    static int takeIn(const QString& line, NmeaHandlerContainer* handlers = nullptr)
    {
        return process(line, handlers, nullptr);
    }
    // The same with the given handler in place of the container's.
    static int takeIn(const QString& line, NmeaHandler* handler) { return process(line, nullptr, handler); }
    // A sentence without CR LF, to the given handler, as received on the named port ("Serial_1", "UDP")
    // from the given TAG source.
    static int feed(NmeaHandler* handler, const QString& sentence, const QString& portName = QString(),
                    const QString& source = QString())
    {
        return process(sentence + QStringLiteral("\r\n"), nullptr, handler, portName, source);
    }

private:
    static int process(const QString& line, NmeaHandlerContainer* handlers, NmeaHandler* handler,
                       const QString& portName = QString(), const QString& source = QString())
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
        message->setPortName(portName);
        message->setSource(source);
        const int parse = message->deserializeParamaters(fields);
        if (parse != NmeaAccepted || (!handlers && !handler))
            return parse;
        if (!handler)
            handler = handlers->getHandler(talker, formatter);
        if (!handler)
            return NoHandler;
        handler->handleReceivedMessage(message.data());
        return NmeaAccepted;
    }
};

#endif // SENTENCEINTAKE_H
