#ifndef NMEAMULTIOBJECTHANDLER_H
#define NMEAMULTIOBJECTHANDLER_H

#include <QList>

#include "nmea/NmeaHandler.h"

// A handler whose sentence describes one of several like objects: it gives one sentence per store, in
// the order of its list, each filled from that store.
class NmeaMultiObjectHandler : public NmeaHandler
{
    Q_OBJECT
public:
    // The first store of the (non-empty) list is the base's store.
    NmeaMultiObjectHandler(const QList<QObject*>& stores, const QString& formatter, bool periodic, QObject* parent,
                           bool proprietary, bool forwardedOverUdp);

    // One complete sentence per store; afterwards both stores of the handler are the last of the list.
    QStringList getMessages() override;

    QList<QObject*> getStores() const { return stores; }

protected:
    void appendStore(QObject* store) { stores.append(store); }

private:
    QList<QObject*> stores;
};

#endif // NMEAMULTIOBJECTHANDLER_H
