#ifndef ABSTRACTDATACLASS_H
#define ABSTRACTDATACLASS_H

#include <QObject>
#include <QStringList>

class SerializableClass;

// Base of the data root: every record a data object emits on the hub leaves here as
// parseData(record, "PTLVAVG", destination SFIs) for the transport.
class AbstractDataClass : public QObject
{
    Q_OBJECT
public:
    explicit AbstractDataClass(QObject* parent = nullptr);

    virtual void createDataObjects() = 0;
    virtual SerializableClass* setupData() = 0;
    virtual SerializableClass* runtimeData() = 0;
    virtual SerializableClass* localSetupData() = 0;

signals:
    // A record to send: the central object routes it to the sentence controller, which wraps it in
    // proprietary sentences of the formatter and sends them over UDP to the destinations (the usual ones when
    // the list is empty).
    void parseData(QString string, QString formatter, QStringList destination_sfis);

public slots:
    // Forwards every text the data objects emit on the hub to the transport as parseData(text, "PTLVAVG", ...):
    // complete texts with their destinations, single-property records (signalEmitString) with none.
    void testSlot(const QString& string, const QStringList& destination_sfis);
    void testSlot(const QString& string);
};

#endif // ABSTRACTDATACLASS_H
