#ifndef CONNECTIONREQUEST_H
#define CONNECTIONREQUEST_H

#include <QString>

// One connection filed with the signal registry: sender and receiver by registered name, the signal and
// slot in the text form of the string-based connect ("2signal(...)", "1slot(...)").
class ConnectionRequest
{
public:
    ConnectionRequest(const QString& signalOwner, const QString& signal, const QString& slotOwner,
                      const QString& slot, int type);

    QString getSignalOwner() const { return signalOwner; }
    QString getSignal() const { return signal; }
    QString getSlotOwner() const { return slotOwner; }
    QString getSlot() const { return slot; }
    int getType() const { return type; }

private:
    QString signalOwner;
    QString signal;
    QString slotOwner;
    QString slot;
    int type;
};

#endif // CONNECTIONREQUEST_H
