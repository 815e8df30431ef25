#ifndef ROUTINGFIXTURES_H
#define ROUTINGFIXTURES_H

#include <QFile>
#include <QString>
#include <QStringList>

#include "logging/MessageLogger.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"

// A handler that records each message it gets as "<port name> <source> <complete sentence>", answers
// with the validity it is told, and fills outgoing messages with fixed field text.
class RecordingHandler : public NmeaHandler
{
    Q_OBJECT
public:
    RecordingHandler(const QString& talker, const QString& formatter)
        : NmeaHandler(nullptr, formatter, false, nullptr, talker == QLatin1String("PTLV"))
        , registeredTalker(talker)
    {
        NmeaHandlerContainer::instance()->registerHandler(talker, formatter, this);
    }
    ~RecordingHandler() override { NmeaHandlerContainer::instance()->registerHandler(registeredTalker, getFormatter(), nullptr); }

    void handleReceivedMessage(NmeaMessage* message) override
    {
        received.append(message->getPortName() + QLatin1Char(' ') + message->getSource() + QLatin1Char(' ')
                        + message->getCompleteMessage());
        setLastMessageValid(answerValid);
    }
    void refreshMessage(NmeaMessage* message) override
    {
        refreshedTalkers.append(message->getTalker());
        message->deserializeParamaters(outgoingFields);
    }

    QString registeredTalker;
    QStringList received;
    QStringList refreshedTalkers;
    bool answerValid = true;
    QString outgoingFields = QStringLiteral("12.3,0.5");
};

// The records a message logger holds for one port file, in order, each without its time stamp.
//   <stamp> >> <record><<
inline QStringList loggedRecords(MessageLogger* logger, const QString& fileName)
{
    logger->writeToFiles();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList records;
    const QStringList pieces = QString::fromLatin1(file.readAll()).split(QStringLiteral("<<"), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        const int stampEnd = piece.indexOf(QStringLiteral(" >> "));
        if (stampEnd >= 0)
            records.append(piece.mid(stampEnd + 4));
    }
    return records;
}

#endif // ROUTINGFIXTURES_H
