#ifndef SENDREQUESTS_H
#define SENDREQUESTS_H

#include <QSignalSpy>
#include <QStringList>
#include <QTimer>

#include "data/ESCommunicationsSetup.h"
#include "data/TmpPortsSetupAdapter.h"
#include "nmea/NmeaHandler.h"
#include "nmea/SignalEmitter.h"

// The port setup as it comes with its defaults, made the handlers' ports adapter while it exists.
struct DefaultPortsSetup {
    ESCommunicationsSetup setup{nullptr, QStringLiteral("CommunicationsSetup")};
    TmpPortsSetupAdapter adapter{&setup};

    DefaultPortsSetup()
    {
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        NmeaHandler::setPortsSetupAdapter(&adapter);
    }
    ~DefaultPortsSetup() { NmeaHandler::setPortsSetupAdapter(nullptr); }
};

// Every send request of the handlers while it exists.
struct SendRequests {
    SendRequests() { qRegisterMetaType<Port>("Port"); }

    QSignalSpy complete{NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort};
    QSignalSpy byType{NmeaHandler::getSignalEmitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId};
    QSignalSpy lists{NmeaHandler::getSignalEmitter(),
                     &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI};

    // The complete sentences asked for, in order, each behind its port: "UDP $PTLVPAIR,...\r\n".
    QStringList sentences() const
    {
        QStringList sent;
        for (const QList<QVariant>& emission : complete)
            sent << portToString(emission.at(2).value<Port>()) + QLatin1Char(' ') + emission.at(1).toString();
        return sent;
    }
    // The complete sentences asked for on one port.
    QStringList sentencesOn(Port port) const
    {
        QStringList sent;
        for (const QList<QVariant>& emission : complete) {
            if (emission.at(2).value<Port>() == port)
                sent << emission.at(1).toString();
        }
        return sent;
    }
    int total() const { return complete.size() + byType.size() + lists.size(); }
    void clear()
    {
        complete.clear();
        byType.clear();
        lists.clear();
    }
};

inline QStringList repeated(int times, const QString& text)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << text;
    return list;
}

// The timer's expiry, as the event loop would deliver it: a single-shot timer stops first.
inline void expire(QTimer* timer)
{
    if (timer->isSingleShot())
        timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

#endif // SENDREQUESTS_H
