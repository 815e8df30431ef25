/*
 * Looks up both ends of each filed request by name and joins them with Qt's string-based connect.
 * Registration and requests may come in either order, as long as both ends are registered before
 * connectPendingRequests runs. Requests stay in the vector after processing; processedCount marks
 * where the next pass starts.
 */
#include "alerts/SignalExtender.h"

#include <QDebug>

SignalExtender* SignalExtender::instance()
{
    static SignalExtender* const registry = new SignalExtender;
    return registry;
}

void SignalExtender::registerObject(const QString& name, QObject* object)
{
    registry.insert(name, object);
}

QObject* SignalExtender::findObject(const QString& name) const
{
    return registry.value(name).data();
}

void SignalExtender::requestConnection(const QString& signalOwner, const QString& signal, const QString& slotOwner,
                                       const QString& slot, int type)
{
    pendingRequests.append(ConnectionRequest(signalOwner, signal, slotOwner, slot, type));
}

void SignalExtender::connectPendingRequests()
{
    // With 2 of 5 requests already processed, the pass visits indices 2 to 4 and then sets
    // processedCount to 5.
    for (int i = processedCount; i < pendingRequests.size(); ++i) {
        const ConnectionRequest request = pendingRequests.at(i);
        QObject* sender = findObject(request.getSignalOwner());
        if (!sender) {
            qDebug().noquote() << request.getSignalOwner() + " signal source"
                                      + " has not been registerd within Signalextender.";
            continue;
        }
        QObject* receiver = findObject(request.getSlotOwner());
        if (!receiver) {
            qDebug().noquote() << request.getSlotOwner() + " slot owner"
                                      + " has not been registerd within Signalextender.";
            continue;
        }
        QObject::connect(sender, request.getSignal().toLatin1().constData(), receiver,
                         request.getSlot().toLatin1().constData(), Qt::ConnectionType(request.getType()));
    }
    processedCount = pendingRequests.size();
}
