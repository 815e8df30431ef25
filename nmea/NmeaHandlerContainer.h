#ifndef NMEAHANDLERCONTAINER_H
#define NMEAHANDLERCONTAINER_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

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

private:
    explicit NmeaHandlerContainer(QObject* parent = nullptr);

    void createHandlers();
    void createEchosounderHandlers();
    void createNavboxHandlers();
    void createVp2Handlers();
    void createExtraProductHandlers();
    void createCommonHandlers();
    // The handler of a key of the class table ("PTLV" in front for the proprietary table), container as parent.
    NmeaHandler* createRow(const QString& key);
    // Creates the handler of each key, in order, and files it in its table.
    void addRows(const QStringList& keys);
    void addStandard(const QString& formatter, NmeaHandler* handler);
    void addProprietary(const QString& formatter, NmeaHandler* handler);

    QHash<QString, QPointer<NmeaHandler>> standardHandlers;
    QHash<QString, QPointer<NmeaHandler>> proprietaryHandlers;
    QList<NmeaHandler*> allHandlers;
};

#endif // NMEAHANDLERCONTAINER_H
