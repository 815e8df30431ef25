#ifndef NMEAHANDLERCONTAINER_H
#define NMEAHANDLERCONTAINER_H

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class NmeaHandler;

// The one registry of sentence handlers. On first use it creates the handlers that the unit's identity
// calls for (the set of its system type, then the set every unit has), each with the container as
// parent, and files them by formatter in the standard table or, for "PTLV" sentences, in the proprietary
// table.
class NmeaHandlerContainer : public QObject
{
    Q_OBJECT
public:
    static NmeaHandlerContainer* instance();
    ~NmeaHandlerContainer() override;

    // The proprietary table's handler when the talker is exactly "PTLV", else the standard table's; null
    // when none is filed under the formatter (keys are case-sensitive).
    NmeaHandler* getHandler(const QString& talker, const QString& formatter) const;
    // Every handler filed at construction, once each.
    QList<NmeaHandler*> getHandlers() const { return allHandlers; }
    // Puts the handler under talker and formatter in place of any other; null removes the entry.
    // The container does not take ownership; a handler that is deleted is no longer handed out.
    void registerHandler(const QString& talker, const QString& formatter, NmeaHandler* handler);

    // The keys each set creates from the class table, in creation order, by set ("echosounder", "navbox",
    // "vp2", "extra product", "common"), "PTLV" in front of the proprietary ones. The handlers that work on a
    // setup object are made by their set itself and have no key here.
    static QMap<QString, QStringList> handlerSetKeys();
    // Whether the class table holds a handler class for the key.
    static bool hasCreator(const QString& key);
    // The handler of a key of the class table, with the parent. A key without a class is refused with the
    // character string "NmeaHandlerContainer: no creator for handler \"<key>\"", which ends the start.
    static NmeaHandler* createRow(const QString& key, QObject* parent);

private:
    explicit NmeaHandlerContainer(QObject* parent = nullptr);

    void createHandlers();
    void createEchosounderHandlers();
    void createNavboxHandlers();
    void createVp2Handlers();
    void createExtraProductHandlers();
    void createCommonHandlers();
    // Creates the handler of each key, in order, lets `adjust` set it up and files it in its table.
    void addRows(const QStringList& keys, const std::function<void(const QString&, NmeaHandler*)>& adjust = {});
    void addStandard(const QString& formatter, NmeaHandler* handler);
    void addProprietary(const QString& formatter, NmeaHandler* handler);

    QHash<QString, QPointer<NmeaHandler>> standardHandlers;
    QHash<QString, QPointer<NmeaHandler>> proprietaryHandlers;
    QList<NmeaHandler*> allHandlers;
};

#endif // NMEAHANDLERCONTAINER_H
