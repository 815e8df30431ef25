#include "logging/HistorySerializableClass.h"

#include <QMetaProperty>
#include <QVariant>

HistorySerializableClass::HistorySerializableClass(QObject* parent)
    : QObject(parent)
{
}

HistorySerializableClass::HistorySerializableClass(const HistorySerializableClass& other)
    : QObject(nullptr)
{
    setObjectName(other.objectName());
}

HistorySerializableClass::~HistorySerializableClass() = default;

HistorySerializableClass* HistorySerializableClass::childAt(int propertyIndex) const
{
    const QMetaProperty property = metaObject()->property(propertyIndex);
    if (!(QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<HistorySerializableClass*>(property.read(this).value<QObject*>());
}

void HistorySerializableClass::setFlag(int propertyIndex, bool valid)
{
    if (propertyIndex < 1 || propertyIndex >= 64)
        return;
    if (valid)
        validity |= quint64(1) << propertyIndex;
    else
        validity &= ~(quint64(1) << propertyIndex);
}

bool HistorySerializableClass::isPropertyValid(const QString& name) const
{
    const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
    return index >= 1 && index < 64 && flag(index);
}

void HistorySerializableClass::setPropertyValid(const QString& name, bool valid)
{
    const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < 1)
        return;
    setFlag(index, valid);
    if (HistorySerializableClass* child = childAt(index))
        child->setAllPropertiesValid(valid);
}

void HistorySerializableClass::setAllPropertiesValid(const bool& valid)
{
    const QList<HistorySerializableClass*> children = findChildren<HistorySerializableClass*>();
    if (!children.isEmpty()) {
        for (HistorySerializableClass* child : children)
            child->setAllPropertiesValid(valid);
        return;
    }
    const int count = metaObject()->propertyCount();
    for (int i = 1; i < count; ++i)
        setFlag(i, valid);
}

bool HistorySerializableClass::deserialize(QString& text)
{
    const QVector<QStringRef> fields = text.splitRef(QLatin1Char(','));
    int position = 0;
    const bool complete = deserializeFields(fields, position);
    if (position >= fields.size()) {
        text.clear();
    } else if (position > 0) {
        // The fields not consumed, as they stood in the text.
        text = text.mid(fields.at(position).position());
    }
    return complete;
}

bool HistorySerializableClass::deserializeFields(const QVector<QStringRef>& fields, int& position)
{
    const QMetaObject* meta = metaObject();
    const int count = meta->propertyCount();
    for (int i = 1; i < count; ++i) {
        if (position >= fields.size()) {
            // Not reached: no value arrived for this or any later property.
            for (int rest = i; rest < count; ++rest)
                setPropertyValid(QString::fromLatin1(meta->property(rest).name()), false);
            return false;
        }
        if (HistorySerializableClass* child = childAt(i)) {
            setFlag(i, true);
            if (!child->deserializeFields(fields, position)) {
                for (int rest = i + 1; rest < count; ++rest)
                    setPropertyValid(QString::fromLatin1(meta->property(rest).name()), false);
                return false;
            }
            continue;
        }
        const QStringRef field = fields.at(position++);
        const QMetaProperty property = meta->property(i);
        bool ok = !field.isEmpty();
        if (ok) {
            switch (property.userType()) {
            case QMetaType::Int: {
                const int value = field.toInt(&ok);
                ok = ok && property.write(this, value);
                break;
            }
            case QMetaType::Double: {
                const double value = field.toDouble(&ok);
                ok = ok && property.write(this, value);
                break;
            }
            case QMetaType::QString:
                ok = property.write(this, field.toString());
                break;
            default: {
                QVariant value(field.toString());
                ok = value.convert(property.userType()) && property.write(this, value);
                break;
            }
            }
        }
        setFlag(i, ok);
    }
    return true;
}
