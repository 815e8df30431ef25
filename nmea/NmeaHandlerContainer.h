#ifndef NMEAHANDLERCONTAINER_H
#define NMEAHANDLERCONTAINER_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class NmeaHandler;

// Registry of the sentence handlers, looked up by talker kind ("PTLV" for the proprietary sentences)
// and sentence formatter. It starts with the handlers it creates itself: today the PAIR handler.
class NmeaHandlerContainer : public QObject
{
    Q_OBJECT
public:
    static NmeaHandlerContainer* instance();

    // Null when no handler is registered under that talker kind and formatter.
    NmeaHandler* getHandler(const QString& talker, const QString& formatter) const;
    // Puts the handler under talker and formatter in place of any other; null removes the entry.
    // The container does not take ownership.
    void registerHandler(const QString& talker, const QString& formatter, NmeaHandler* handler);

private:
    NmeaHandlerContainer();
    static QString key(const QString& talker, const QString& formatter);

    QHash<QString, QPointer<NmeaHandler>> handlers;
};

#endif // NMEAHANDLERCONTAINER_H
