#ifndef TMPPORTSSETUPADAPTER_H
#define TMPPORTSSETUPADAPTER_H

#include <QHash>
#include <QObject>
#include <QString>

class ESCommunicationsSetup;

// Answers the senders' questions from the communications setup: over how many ports they iterate, and
// whether a port sends a sentence. It reads the current settings at every question and keeps no copy.
class TmpPortsSetupAdapter : public QObject
{
    Q_OBJECT
public:
    explicit TmpPortsSetupAdapter(ESCommunicationsSetup* setup, QObject* parent = nullptr);

    // True when the port setting named like the sentence (or "Alarm" for alert sentences) is 0, "ON".
    // Only Serial_1, Serial_3 and UDP are asked; every other port and every unknown name gives false.
    virtual bool isMessageEnabled(const QString& sentence, int port) const;
    virtual int portCount() const;
    bool isInputMessageEnabled(const QString& sentence, int port) const;

private:
    ESCommunicationsSetup* setup;
    // Property index of every setting of a port setup, by name, found once: senders ask on every send.
    QHash<QString, int> propertyIndexes;
};

#endif // TMPPORTSSETUPADAPTER_H
