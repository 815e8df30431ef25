/*
 * Produces one sentence per object by pointing the base handler at each store in turn and
 * refilling a single message from it.
 */
#include "nmea/NmeaMultiObjectHandler.h"

#include <QScopedPointer>

#include "nmea/NmeaMessage.h"

// value(0) hands the base a null store if the list is empty, where at(0) would assert.
NmeaMultiObjectHandler::NmeaMultiObjectHandler(const QList<QObject*>& stores, const QString& formatter,
                                               bool periodic, QObject* parent, bool proprietary,
                                               bool forwardedOverUdp)
    : NmeaHandler(stores.value(0), formatter, periodic, parent, proprietary, forwardedOverUdp, false)
    , stores(stores)
{
}

QStringList NmeaMultiObjectHandler::getMessages()
{
    QStringList sentences;
    const QScopedPointer<NmeaMessage> message(NmeaMessage::createMessage(getTalker(), getFormatter()));
    if (!message)
        return sentences;
    for (QObject* store : qAsConst(stores)) {
        // Both stores are switched before refreshMessage(), or the sentence would be filled from
        // the previous object.
        setReceiveStore(store);
        setOutputStore(store);
        refreshMessage(message.data());
        sentences.append(message->getCompleteMessage());
    }
    return sentences;
}
