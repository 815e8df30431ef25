#ifndef NOTIFYORDERRECORDER_H
#define NOTIFYORDERRECORDER_H

#include <QMetaProperty>
#include <QObject>
#include <QStringList>

// Records the change signals of the watched objects, in emission order, as "Object.Property=value"
// (data-class setters store before they announce, so the property holds the announced value).
class NotifyOrderRecorder : public QObject
{
    Q_OBJECT
public:
    void watch(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        const int slot = metaObject()->indexOfSlot("record()");
        for (int i = 1; i < meta->propertyCount(); ++i) {
            if (meta->property(i).hasNotifySignal())
                QMetaObject::connect(object, meta->property(i).notifySignalIndex(), this, slot);
        }
    }

    QStringList events;

public slots:
    void record()
    {
        const QMetaObject* meta = sender()->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.notifySignalIndex() == senderSignalIndex()) {
                events << sender()->objectName() + QLatin1Char('.') + QLatin1String(property.name()) + QLatin1Char('=')
                        + property.read(sender()).toString();
            }
        }
    }
};

#endif // NOTIFYORDERRECORDER_H
