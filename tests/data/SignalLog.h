#ifndef SIGNALLOG_H
#define SIGNALLOG_H

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>

// Test helper: records every property change signal of the watched objects (and of their descendants) as
// "Object.Property=value", in the order the signals reach it; a signal raised by a handler connected before
// the log arrives before the signal that ran that handler.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    QStringList entries;

    void watch(QObject* object)
    {
        QList<QObject*> objects = object->findChildren<QObject*>();
        objects.prepend(object);
        for (QObject* watched : objects) {
            const QMetaObject* meta = watched->metaObject();
            for (int i = 1; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (!property.hasNotifySignal() || property.notifySignal().parameterCount() != 1)
                    continue;
                const char* slot = nullptr;
                switch (property.notifySignal().parameterType(0)) {
                case QMetaType::Int: slot = "onInt(int)"; break;
                case QMetaType::UInt: slot = "onUInt(uint)"; break;
                case QMetaType::Double: slot = "onDouble(double)"; break;
                case QMetaType::QString: slot = "onString(QString)"; break;
                default: continue;
                }
                connect(watched, property.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot(slot)));
            }
        }
    }

private slots:
    void onInt(int value) { add(QString::number(value)); }
    void onUInt(uint value) { add(QString::number(value)); }
    void onDouble(double value) { add(QString::number(value)); }
    void onString(const QString& value) { add(value); }

private:
    void add(const QString& value)
    {
        QString name = QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
        name.chop(int(qstrlen("Changed")));
        entries << sender()->objectName() + QLatin1Char('.') + name + QLatin1Char('=') + value;
    }
};

#endif // SIGNALLOG_H
