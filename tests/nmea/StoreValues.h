#ifndef STOREVALUES_H
#define STOREVALUES_H

#include <QMetaProperty>
#include <QStringList>

#include "data/ValidatedProperty.h"

// The validated values of a store, read through its properties.
struct StoreValues {
    static QList<ValidatedProperty*> of(const QObject* store)
    {
        QList<ValidatedProperty*> values;
        const QMetaObject* meta = store->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            if (auto* value = qobject_cast<ValidatedProperty*>(meta->property(i).read(store).value<QObject*>()))
                values << value;
        }
        return values;
    }

    // Every value invalid, so that a test sees exactly what a sentence stored.
    static void invalidateAll(const QObject* store)
    {
        for (ValidatedProperty* value : of(store))
            value->setValid(false);
    }

    // "name=text" of every valid value, in property order.
    static QStringList validOnes(const QObject* store)
    {
        QStringList texts;
        const QMetaObject* meta = store->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            auto* value = qobject_cast<ValidatedProperty*>(meta->property(i).read(store).value<QObject*>());
            if (value && value->isValid())
                texts << QString::fromLatin1(meta->property(i).name()) + QLatin1Char('=') + value->toString();
        }
        return texts;
    }
};

#endif // STOREVALUES_H
