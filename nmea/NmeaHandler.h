#ifndef NMEAHANDLER_H
#define NMEAHANDLER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "comms/Port.h"

class NmeaMessage;
class SignalEmitter;
class TmpPortsSetupAdapter;

// Base of the sentence handlers: one per sentence formatter. A handler copies the valid fields of a
// received message into its receive store and fills outgoing messages from its output store, both by
// property name: the field N goes to the store property "<formatter>_N" when the store has one, else
// to N. Handlers send nothing themselves: they emit requests on the handlers' notification object,
// which the central object connects to the transport.
class NmeaHandler : public QObject
{
    Q_OBJECT
public:
    // Both stores are set to `store`. The talker is "PTLV" for a proprietary handler, empty with
    // `noTalker`, else the unit's own. The own message of the sentence is created from the registry.
    NmeaHandler(QObject* store, const QString& formatter, bool periodic, QObject* parent, bool proprietary = false,
                bool forwardedOverUdp = false, bool noTalker = false);
    ~NmeaHandler() override;

    virtual void handleReceivedMessage(NmeaMessage* message);
    virtual void refreshMessage(NmeaMessage* message);
    virtual QStringList getMultiSentenceMessages();
    virtual QStringList getMessages();

    void storeReceivedMessage(NmeaMessage* message);
    void fillMessageFromStore(NmeaMessage* message);

    void sendMessageToEnabledPorts();
    void sendCompleteMessageToEnabledPorts(const QString& completeSentence);
    void sendCompleteMessageListToEnabledPorts(const QList<QString>& completeSentences);
    void forwardSentenceOverUdp(const QString& completeSentence);

    void addPort(Port port);
    void setPorts(const QList<Port>& ports);
    void removePort(Port port);
    QList<Port> getPorts() const { return ownPorts; }

    QString getTalker() const { return talker; }
    // Without effect on a handler whose sentence has no talker; the own message keeps its talker.
    void setTalker(const QString& newTalker);
    QString getFormatter() const { return formatter; }
    bool isProprietary() const { return proprietary; }
    bool isPeriodic() const { return periodic; }
    void setPeriodic(bool isPeriodic) { periodic = isPeriodic; }
    int getPeriod() const { return period; }
    void setPeriod(int ticks) { period = ticks; }
    int getTickCounter() const { return tickCounter; }
    void incrementTickCounter() { ++tickCounter; }
    void resetTickCounter() { tickCounter = 0; }
    bool isMultiSentence() const { return multiSentence; }
    QObject* getReceiveStore() const { return receiveStore; }
    void setReceiveStore(QObject* store) { receiveStore = store; }
    QObject* getOutputStore() const { return outputStore; }
    void setOutputStore(QObject* store) { outputStore = store; }
    bool isRelayMode() const { return relayMode; }
    void setRelayMode(bool relay) { relayMode = relay; }
    bool isForwardedOverUdp() const { return forwardedOverUdp; }
    void setForwardedOverUdp(bool forwarded) { forwardedOverUdp = forwarded; }
    bool isLastMessageValid() const { return lastMessageValid; }
    // Raw mode: the field text of the last received sentence is kept and sent as it is. No way back.
    void setKeepRawSentence() { rawMode = true; }
    // The handler's own message of its sentence (null when no class is registered for it).
    NmeaMessage* getOwnMessage() const { return ownMessage; }

    static SignalEmitter* getSignalEmitter();

    // The one ports adapter of all handlers, set by the central object before the first send.
    static void setPortsSetupAdapter(TmpPortsSetupAdapter* adapter);
    static TmpPortsSetupAdapter* getPortsSetupAdapter();

signals:
    void forwardMessage(QString message, QString source);
    void validMessageReceived();

public slots:
    // Sends each content (which begins with the "," after the address) as one sentence of this
    // handler, all together on every port that enables "Alarm", addressed to the alert's SFI.
    void sendAlertMessageContents(QList<QString> messages_contents, QString alert_sfi);

private slots:
    void validityTimerTimeout();

protected:
    void setMultiSentence(bool multi) { multiSentence = multi; }
    void setLastMessageValid(bool valid) { lastMessageValid = valid; }
    void keepFieldText(const QString& fieldText);

private:
    // The ports that get the handler's sentences: those the ports setup enables for the formatter, and
    // the own output ports.
    QList<Port> enabledPorts() const;

    bool rawMode = false;
    QObject* receiveStore;
    QObject* outputStore;
    QString formatter;
    bool noTalker;
    bool periodic;
    int period = 1;
    int tickCounter = 0;
    bool proprietary;
    bool relayMode = false;
    int validityCounter = 0;
    int validityLimit = 10;
    QString talker;
    QString keptFieldText;
    NmeaMessage* ownMessage = nullptr;
    bool multiSentence = false;
    QList<Port> ownPorts;
    bool forwardedOverUdp;
    bool lastMessageValid = true;

    static TmpPortsSetupAdapter* portsSetupAdapter;
};

#endif // NMEAHANDLER_H
