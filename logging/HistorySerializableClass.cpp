/*
 * Writes the Qt properties of an object as comma-separated text and reads them back, in the order
 * of their declaration. Property 0 is QObject's objectName, so the loops start at 1. Child objects
 * and records have no brackets in the text: their fields stand in line with those of the parent,
 * and one shared position runs through all of them while reading. Each property from 1 to 63 has a
 * bit in a validity mask; it decides whether a plain value is written, and reading sets it by
 * whether a usable value arrived. Inserting or reordering properties therefore changes the text
 * format.
 */
#include "logging/HistorySerializableClass.h"

#include <QDebug>
#include <QMetaProperty>
#include <QVariant>

#include "data/SerializeList.h"
#include "logging/EsHistorySerializableClass.h"

namespace {

// The text holds nothing more: no field, or only the empty field after a final comma.
bool remainingTextEmpty(const QVector<QStringRef>& fields, int position)
{
    // For "5," the fields are "5" and an empty one: at position 1 nothing remains. For "5,," an
    // empty field is followed by another, so position 1 still counts as content.
    return position >= fields.size() || (position == fields.size() - 1 && fields.at(position).isEmpty());
}

} // namespace

HistorySerializableClass::HistorySerializableClass(QObject* parent)
    : QObject(parent)
{
}

// Takes over the object name alone. The copy has no parent, and property values and validity bits
// are left for the derived class to copy.
HistorySerializableClass::HistorySerializableClass(const HistorySerializableClass& other)
    : QObject(nullptr)
{
    setObjectName(other.objectName());
}

HistorySerializableClass::~HistorySerializableClass() = default;

HistorySerializableClass::PropertyKind HistorySerializableClass::kindOf(int propertyIndex) const
{
    // Deciding a kind looks the declared type up in Qt's type registry; records are parsed once per ping.
    if (kindsOfClass != metaObject()) {
        kindsOfClass = metaObject();
        const int count = kindsOfClass->propertyCount();
        propertyKinds.clear();
        propertyKinds.reserve(count);
        // A placeholder for objectName, so that list indexes equal property indexes.
        propertyKinds.append(PropertyKind::Value);
        for (int i = 1; i < count; ++i)
            propertyKinds.append(declaredKind(i));
    }
    return propertyKinds.at(propertyIndex);
}

HistorySerializableClass::PropertyKind HistorySerializableClass::declaredKind(int propertyIndex) const
{
    const QMetaProperty property = metaObject()->property(propertyIndex);
    const int type = property.userType();
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::QString:
        return PropertyKind::Value;
    case QMetaType::QStringList:
        return PropertyKind::TextList;
    default:
        break;
    }
    // Only pointers to classes derived from this one count as children; a pointer to another
    // QObject falls through to Value.
    if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject) {
        const QMetaObject* meta = QMetaType::metaObjectForType(type);
        if (meta && meta->inherits(&HistorySerializableClass::staticMetaObject))
            return PropertyKind::Child;
    }
    if (type == qMetaTypeId<QList<int>>())
        return PropertyKind::IntList;
    // A property declared as QList<QString> may carry a type id of its own, apart from QStringList.
    if (qstrcmp(property.typeName(), "QList<QString>") == 0)
        return PropertyKind::TextList;
    if (type == qMetaTypeId<QList<ESHistoryPoint*>>())
        return PropertyKind::RecordList;
    // Types not recognised above are treated as single values, which are written and read through
    // QVariant's conversion to and from text.
    return PropertyKind::Value;
}

HistorySerializableClass* HistorySerializableClass::childAt(int propertyIndex) const
{
    // Callers can pass any property index: one that is not a child gives null, as does a child
    // property that holds no object.
    if (kindOf(propertyIndex) != PropertyKind::Child)
        return nullptr;
    return qobject_cast<HistorySerializableClass*>(
        metaObject()->property(propertyIndex).read(this).value<QObject*>());
}

// Property 3, for example, is bit 3 of the mask (value 8). Indexes outside 1 to 63 are ignored,
// because shifting a 64-bit value by 64 or more is undefined.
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
    // An unknown name gives index -1 and so counts as not valid.
    const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
    return index >= 1 && index < 64 && flag(index);
}

void HistorySerializableClass::setPropertyValid(const QString& name, bool valid)
{
    setPropertyValid(metaObject()->indexOfProperty(name.toLatin1().constData()), valid);
}

void HistorySerializableClass::setPropertyValid(int propertyIndex, bool valid)
{
    if (propertyIndex < 1)
        return;
    setFlag(propertyIndex, valid);
    // A child property passes the new state on to the fields of the child, so both levels agree.
    if (HistorySerializableClass* child = childAt(propertyIndex))
        child->setAllPropertiesValid(valid);
}

void HistorySerializableClass::setAllPropertiesValid(const bool& valid)
{
    // The children come from the QObject tree, not from the properties, and findChildren() also
    // returns deeper descendants. The test for an empty list saves that search for plain objects.
    const QList<HistorySerializableClass*> children =
        QObject::children().isEmpty() ? QList<HistorySerializableClass*>() : findChildren<HistorySerializableClass*>();
    if (!children.isEmpty()) {
        for (HistorySerializableClass* child : children)
            child->setAllPropertiesValid(valid);
        // An object with children leaves its own bits unchanged; only objects without such
        // children set theirs.
        return;
    }
    const int count = metaObject()->propertyCount();
    for (int i = 1; i < count; ++i)
        setFlag(i, valid);
}

bool HistorySerializableClass::areAllPropertiesValid() const
{
    const int count = metaObject()->propertyCount();
    for (int i = 1; i < count; ++i) {
        // A class with more than 63 properties of its own numbering never counts as wholly valid,
        // as the mask has no bit for index 64 and above. Bits of child objects are not examined
        // here.
        if (i >= 64 || !flag(i))
            return false;
    }
    return true;
}

// Writes the defaults declared as class info. As above, an object with children passes the call on
// and does not touch its own properties.
void HistorySerializableClass::applyClassDefaults()
{
    const QList<HistorySerializableClass*> children = findChildren<HistorySerializableClass*>();
    if (!children.isEmpty()) {
        for (HistorySerializableClass* child : children)
            child->applyClassDefaults();
        return;
    }
    const QMetaObject* meta = metaObject();
    for (int entry = 0; entry < meta->classInfoCount(); ++entry) {
        bool hasDefault = false;
        bool numeric = true;
        QString type;
        QString defaultText;
        // The entry is split at spaces, so a default text cannot contain one, and the part taken
        // ends at a second equals sign.
        const QStringList pieces = QString::fromLatin1(meta->classInfo(entry).value()).split(QLatin1Char(' '));
        for (const QString& piece : pieces) {
            if (piece.contains(QLatin1String("defaultValue="))) {
                defaultText = piece.section(QLatin1Char('='), 1, 1);
                hasDefault = true;
            } else if (piece.contains(QLatin1String("type="))) {
                type = piece.section(QLatin1Char('='), 1, 1);
            } else if (piece.contains(QLatin1String("isNumeric="))
                       && piece.section(QLatin1Char('='), 1, 1).contains(QLatin1String("false"))) {
                numeric = false;
            }
        }
        // Without a stated default, an enum and a numeric value get "0" and a non-numeric value
        // gets "-/-". For any other type the text stays empty, and the write below must accept
        // that.
        if (!hasDefault) {
            if (type.contains(QLatin1String("enum")))
                defaultText = QStringLiteral("0");
            else if (type.contains(QLatin1String("value")))
                defaultText = numeric ? QStringLiteral("0") : QStringLiteral("-/-");
        }
        // Entry 0 belongs to property 1, so the class info entries must stand in the same order as
        // the properties, one for each, without gaps.
        const QMetaProperty property = meta->property(entry + 1);
        if (!property.write(this, defaultText)) {
            qDebug().nospace().noquote() << "Incorrect defaultValue for property " << property.name();
            // Thrown as a const char*, which a handler for std::exception does not catch.
            throw "Incorrect defaultValue for serializable class property";
        }
    }
}

QString HistorySerializableClass::propertyText(int propertyIndex) const
{
    const QVariant value = metaObject()->property(propertyIndex).read(this);
    if (value.userType() == QMetaType::Double)
        return QString::number(double(float(value.toDouble())), 'f', 1);
    return value.toString();
}

// A valid 5, an invalid 2.5 and a valid "A" become "5,,A,": an invalid plain value leaves its
// field empty, and the comma keeps later fields in place.
QString HistorySerializableClass::serialize() const
{
    const QMetaObject* meta = metaObject();
    QString text;
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const PropertyKind kind = kindOf(i);
        QString value = kind == PropertyKind::Value ? propertyText(i) : QString();
        // An empty text is a legal value for a string property. For other types it means that
        // QVariant had no text to offer, so the kind decides how to write it.
        if (value.isEmpty() && meta->property(i).userType() != QMetaType::QString) {
            switch (kind) {
            case PropertyKind::Child:
                if (HistorySerializableClass* child = childAt(i)) {
                    // The child writes itself, so it needs the same setting for the record lists
                    // it may hold.
                    child->lineBreaks = lineBreaks;
                    value = child->serialize();
                }
                break;
            case PropertyKind::IntList:
                value = serializeList(meta->property(i).read(this).value<QList<int>>());
                break;
            case PropertyKind::TextList: {
                const QVariant list = meta->property(i).read(this);
                // Read through the raw pointer because the property can have a type id other than
                // QStringList's; both have the same layout. The pointer is valid only while the
                // variant lives.
                value = serializeList(*static_cast<const QStringList*>(list.constData()));
                break;
            }
            case PropertyKind::RecordList:
                value = serializeList(meta->property(i).read(this).value<QList<ESHistoryPoint*>>(), lineBreaks);
                if (!lineBreaks)
                    value.remove(QLatin1Char('\n'));
                break;
            case PropertyKind::Value:
                qDebug() << "Serialization is not possible at all!"
                         << "TODO: write appropriate else if statement to support QList<type>!";
                throw "Serialization is not possible!";
            }
        }
        // Text that already carries its own separators (a child's fields) is written even when invalid.
        if (flag(i) || value.isEmpty() || value.startsWith(QLatin1Char(','))
            || (value.size() >= 2 && value.at(value.size() - 2) == QLatin1Char(',')))
            text += value;
        text += QLatin1Char(',');
    }
    // A child ends without a comma because its parent adds one. Child fields 1 and 2 between 7 and
    // 9 thus give "7,1,2,9,"; only an object without a serializable parent closes with its own
    // comma.
    text.chop(1);
    if (!qobject_cast<HistorySerializableClass*>(parent()))
        text += QLatin1Char(',');
    return text;
}

QString HistorySerializableClass::serializeWithLineBreaks()
{
    // The setting stays on the object, so later plain serialize() calls use it too.
    lineBreaks = true;
    return serialize();
}

QString HistorySerializableClass::serializeWithoutLineBreaks()
{
    lineBreaks = false;
    return serialize();
}

// Consumes its part of the text and leaves the rest for the next reader: with three plain
// properties, "5,,A,9" becomes "9". The result is false when the text ends before the last
// property.
bool HistorySerializableClass::deserialize(QString& text)
{
    // The fields point into the text, so it must not change until they have all been read.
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
        // Properties beyond the end of the text keep their value and their validity.
        if (position >= fields.size())
            return false;
        const QMetaProperty property = meta->property(i);
        const PropertyKind kind = kindOf(i);
        switch (kind) {
        case PropertyKind::Child: {
            if (remainingTextEmpty(fields, position))
                return false;
            HistorySerializableClass* child = childAt(i);
            if (!child)
                continue;
            // Marked wholly valid first: the fields the text does not reach keep their values as valid.
            setFlag(i, true);
            child->setAllPropertiesValid(true);
            // The child moves the shared position past its own fields. Its result is not needed:
            // if the text ended inside it, the next property finds no field and returns false.
            child->deserializeFields(fields, position);
            continue;
        }
        case PropertyKind::IntList: {
            QList<int> values;
            for (const QStringRef& item : fields.at(position++).split(QLatin1Char(';'))) {
                bool ok = false;
                const int value = item.toInt(&ok, 10);
                // An item that is not a number becomes 0, so the items after it keep their index:
                // "3;x;5" gives 3, 0, 5.
                values.append(ok ? value : 0);
            }
            property.write(this, QVariant::fromValue(values));
            continue;
        }
        case PropertyKind::TextList: {
            QStringList values;
            for (const QStringRef& item : fields.at(position++).split(QLatin1Char(';')))
                values.append(item.toString());
            // The variant is built with the property's own type id, so the write also fits a
            // property declared as QList<QString>.
            property.write(this, QVariant(property.userType(), &values));
            continue;
        }
        case PropertyKind::RecordList: {
            // Fills the records that already exist and creates none, so the list must have its
            // final length before reading. Null entries take no fields.
            const QList<ESHistoryPoint*> records = property.read(this).value<QList<ESHistoryPoint*>>();
            for (ESHistoryPoint* record : records) {
                if (record && !remainingTextEmpty(fields, position))
                    static_cast<HistorySerializableClass*>(record)->deserializeFields(fields, position);
            }
            setPropertyValid(i, true);
            continue;
        }
        case PropertyKind::Value:
            break;
        }
        // The field is consumed whether or not it is usable, which keeps the following properties
        // aligned.
        const QStringRef field = fields.at(position++);
        // An empty field means no value arrived; a field that is not a number of the property's type is
        // no value either, and must not pass as a valid, stale one.
        bool ok = !field.isEmpty();
        if (ok) {
            switch (property.userType()) {
            case QMetaType::Int: {
                // "12.5" is no integer: the property keeps its old value and its bit is cleared
                // below.
                const int value = field.toInt(&ok, 10);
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
        // Set after the write, so the outcome of the field prevails over any change the property's
        // setter makes to this bit.
        setFlag(i, ok);
    }
    // True says that the text reached the last property, not that the fields held valid values.
    return true;
}
