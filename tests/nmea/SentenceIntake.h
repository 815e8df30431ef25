#ifndef SENTENCEINTAKE_H
#define SENTENCEINTAKE_H

#include <QScopedPointer>
#include <QString>

#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"

// One received line through the receive path's own steps: the check, then the message of the checked text
// (NmeaMessage::fromSentenceText) and, when it parses, the container's handler or a given one.
struct SentenceIntake {
    enum Outcome {
        AddressNotHandled = NmeaAddressSkipped,
        UnknownSentence = NmeaUnknownSentence,
        NoHandler = -3
    };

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
        text.chop(3);
        int result = NmeaAccepted;
        QScopedPointer<NmeaMessage> message(NmeaMessage::fromSentenceText(text, result));
        if (!message || (!handlers && !handler))
            return result;
        message->setPortName(portName);
        message->setSource(source);
        if (!handler)
            handler = handlers->getHandler(message->getTalker(), message->getFormatter());
        if (!handler)
            return NoHandler;
        handler->handleReceivedMessage(message.data());
        return NmeaAccepted;
    }
};

#endif // SENTENCEINTAKE_H
