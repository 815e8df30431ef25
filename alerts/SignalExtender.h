#ifndef SIGNALEXTENDER_H
#define SIGNALEXTENDER_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include "alerts/ConnectionRequest.h"

// Process-wide registry that connects objects which do not know each other by name: objects register
// under a name, anyone files connection requests between names, and connectPendingRequests connects
// the requests filed since its previous call. A request whose sender or receiver is not registered at
// that moment is dropped for good. A registered object that has been destroyed counts as not registered.
class SignalExtender : public QObject
{
    Q_OBJECT
public:
    static SignalExtender* instance();

    // Binds the name to the object; an earlier object of the same name is replaced.
    void registerObject(const QString& name, QObject* object);
    // The live object registered under the name, or null.
    QObject* findObject(const QString& name) const;
    void requestConnection(const QString& signalOwner, const QString& signal, const QString& slotOwner,
                           const QString& slot, int type);
    void connectPendingRequests();
    // The number of requests processed so far (connected or dropped).
    int connectedRequestsCount() const { return processedCount; }
    const QVector<ConnectionRequest>& getPendingRequests() const { return pendingRequests; }

private:
    SignalExtender() = default;

    QHash<QString, QPointer<QObject>> registry;
    QVector<ConnectionRequest> pendingRequests;
    int processedCount = 0;
};

#endif // SIGNALEXTENDER_H
