#ifndef SIGNALLOG_H
#define SIGNALLOG_H

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <vector>

// Test helper: records the property change signals of the watched objects with the value each announces (a
// signal without argument: the property's value). Two views:
// - `entries`: "Object.Property=value" in the order the signals reach the log; a signal raised by a handler
//   connected before the log arrives before the signal that ran that handler;
// - emitted(): "SignalName(value)" grouped by property, in the order the properties were watched (for one
//   object, its property order), each property's signals in arrival order.
//
// Data-class setters store before they announce: with `compareStored` set, a signal whose value differs from
// what the property holds when the signal arrives is recorded as "value (holds stored)". Leave it off where a
// handler connected before the log rewrites the property.
//
// Like QSignalSpy it has no meta-object of its own: each watched property is a method index past QObject's, and
// qt_metacall receives the signal's arguments whatever their type.
class SignalLog : public QObject
{
public:
    QStringList entries;
    bool compareStored = false;

    SignalLog() = default;
    explicit SignalLog(QObject* object) { watch(object); }

    // The object's own properties.
    void watch(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal())
                continue;
            QMetaObject::connect(object, property.notifySignalIndex(), this,
                                 QObject::staticMetaObject.methodCount() + int(sources.size()), Qt::DirectConnection);
            sources.push_back({object, property});
        }
    }

    // The object's properties and those of all its descendants.
    void watchTree(QObject* object)
    {
        watch(object);
        for (QObject* descendant : object->findChildren<QObject*>())
            watch(descendant);
    }

    QStringList emitted() const
    {
        QStringList list;
        for (size_t source = 0; source < sources.size(); ++source) {
            for (const auto& record : signalRecords) {
                if (record.first == source)
                    list << record.second;
            }
        }
        return list;
    }

    // Writes the values one after another to the target's property through the meta-object system and returns
    // what the target emitted meanwhile, as emitted() writes it; a refused write ends the list with
    // "refused <value>".
    static QStringList emittedByWrites(QObject* target, const QString& property, const QVariantList& writes)
    {
        SignalLog log(target);
        for (const QVariant& value : writes) {
            if (!target->setProperty(property.toLatin1().constData(), value))
                return log.emitted() << QStringLiteral("refused ") + value.toString();
        }
        return log.emitted();
    }

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < int(sources.size()))
            record(size_t(id), arguments);
        return -1;
    }

private:
    struct Source {
        QObject* object;
        QMetaProperty property;
    };

    void record(size_t index, void** arguments)
    {
        const Source& source = sources[index];
        const QMetaMethod signal = source.property.notifySignal();
        const QString stored = source.property.read(source.object).toString();
        QString value = stored;
        if (signal.parameterCount() > 0) {
            value = QVariant(signal.parameterType(0), arguments[1]).toString();
            if (compareStored && value != stored)
                value += QStringLiteral(" (holds ") + stored + QLatin1Char(')');
        }
        entries << source.object->objectName() + QLatin1Char('.') + QLatin1String(source.property.name())
                + QLatin1Char('=') + value;
        signalRecords.emplace_back(index, QString::fromLatin1(signal.name()) + QLatin1Char('(') + value + QLatin1Char(')'));
    }

    std::vector<Source> sources;
    std::vector<std::pair<size_t, QString>> signalRecords;
};

#endif // SIGNALLOG_H
