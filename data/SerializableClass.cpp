/*
 * Turns objects into comma-separated "name=value" text and back by walking their Qt properties,
 * for records between units and for settings files. Objects form a tree through QObject parents: a
 * record nests child sections under numbered markers, while only leaves have settings files. Whole
 * records go through deserializeFields, single-property records through applyPropertyRecord and
 * files through deserializeFileText; all three end in writePropertyText, which checks the range
 * and sets the validity. Outgoing records leave through one shared SignalEmitter. Defaults come
 * from the class metadata, paired with the properties by position.
 */
#include "data/SerializableClass.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTextStream>

#include <cmath>
#include <limits>

#include "core/FolderMaker.h"
#include "core/RegularFile.h"
#include "core/SystemInformation.h"
#include "core/WholeFileSave.h"
#include "data/SettingMetadataText.h"
#include "nmea/SignalEmitter.h"

namespace {

// Unknown is an answer for now only and is not stored, since the type may be registered later.
enum class ObjectPointerKind { Unknown, Other, ObjectPointer };

// Whether the property holds a pointer to a QObject, found by its type's name once for each class and
// property of a thread; Unknown while its type is not registered.
ObjectPointerKind objectPointerKind(const QMetaObject* meta, int index)
{
    // Each thread has its own table, so no lock is needed.
    thread_local QHash<QPair<const QMetaObject*, int>, ObjectPointerKind> known;
    const QPair<const QMetaObject*, int> key(meta, index);
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return found.value();
    const int type = meta->property(index).userType();
    if (type == QMetaType::UnknownType)
        return ObjectPointerKind::Unknown;
    const ObjectPointerKind kind = QMetaType::typeFlags(type) & QMetaType::PointerToQObject
        ? ObjectPointerKind::ObjectPointer
        : ObjectPointerKind::Other;
    known.insert(key, kind);
    return kind;
}

// An entry that is no number becomes 0: "1;x;3" gives 1, 0, 3. An empty text would give one 0, but
// writePropertyText handles empty texts before it calls this.
QList<int> intListFromText(const QString& text)
{
    QList<int> list;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString& part : parts)
        list.append(part.toInt());
    return list;
}

// Doubles are written in single precision: a number beyond it (1e300), a NaN or an infinity cannot be
// held. Texts that are no number at all are left to the property write, which refuses them.
bool outsideSinglePrecision(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && !(std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max()));
}

// Blanks, a sign or none, at least one digit 0-9, blanks; checked by hand, since a pattern compiled at the first
// setting read would cost the start-up its compilation. Blanks are every Unicode blank, as QString::trimmed()
// and Qt's number conversion take them.
bool isWholeNumberText(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Remembers where the digits start, so that a lone sign or a blank text is told from a number.
    const int digits = i;
    while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    if (i == digits)
        return false;
    while (i < n && text.at(i).isSpace())
        ++i;
    // Anything left over, as in "12a" or "1 2", makes it no whole number.
    return i == n;
}

// Qt's property write reads a whole number as 64 bits and cuts it to the property's width: 4294967297 would
// be stored in an int as 1, 18446744073709551615 in a uint as 4294967295. A whole number beyond the range,
// however many digits it has, is caught here; texts that are no whole number at all are left to the property
// write, which refuses them. The text is read as Qt's conversion reads it, which skips every Unicode blank
// around the number (a no-break space, an ideographic space), not only the ASCII ones.
bool outsideWholeNumberRange(const QString& text, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // The number fits 64 bits, so the property's own limits decide.
    if (ok)
        return value < lowest || value > highest;
    // Digits beyond 64 bits, which the conversion refuses.
    return isWholeNumberText(text);
}

// The range a received text does not fit for a property of this type ("single-precision", "int", "uint"),
// empty when it fits or is left to the property write.
QString rangeNotFitting(int type, const QString& text)
{
    switch (type) {
    case QMetaType::Double:
        return outsideSinglePrecision(text) ? QStringLiteral("single-precision") : QString();
    case QMetaType::Int:
        return outsideWholeNumberRange(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
            ? QStringLiteral("int")
            : QString();
    case QMetaType::UInt:
        // The lower limit of 0 refuses "-1" here, before it could be cut to a large unsigned
        // number.
        return outsideWholeNumberRange(text, 0, std::numeric_limits<uint>::max()) ? QStringLiteral("uint") : QString();
    default:
        return QString();
    }
}

// The number ending a marker field's name ("SerializableClass2=..." gives 2; a non-digit gives 0).
int markerLevel(const QString& field)
{
    const QString name = field.section(QLatin1Char('='), 0, 0);
    if (name.isEmpty() || !name.back().isDigit())
        return 0;
    return name.back().digitValue();
}

// 65536 bytes; a file of exactly this size is still read.
const qint64 maxSettingsFileSize = 64 * 1024;

// Its initialisation calls signalEmitter, so the shared emitter is made with the program's static
// objects and not by whichever thread sends first.
const SignalEmitter* const dataEmitterAtStart = SerializableClass::signalEmitter();

} // namespace

// Each construction makes sure the settings folder exists, so a later save finds it.
SerializableClass::SerializableClass(QObject* parent, const QString& name)
    : ValidatedObject(parent, name)
    , directory(settingsFolder())
{
    FolderMaker::make(directory);
}

// A copy takes over no values, name or parent: it is a fresh object with the default name.
SerializableClass::SerializableClass(const SerializableClass&)
    : SerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

SerializableClass::~SerializableClass() = default;

// One emitter for all objects, not deleted, so it can be used until the program ends.
SignalEmitter* SerializableClass::signalEmitter()
{
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

// A relative path, so it depends on the working directory. The closing slash is needed because
// file names are appended to it directly.
QString SerializableClass::settingsFolder()
{
    return QStringLiteral("Setup_Files/") + SystemInformation::instance()->getProductName() + QLatin1Char('/');
}

// Hook for defaults that the metadata cannot express; it runs after the metadata defaults of the
// object and its children.
void SerializableClass::setClassDefaults() {}

// -1 stands for no stamp: applyPropertyRecord then takes any stamp from 0 up, and
// deserializeFields does not hold the property back.
qint64 SerializableClass::receivedTimestamp(const QString&) const
{
    return -1;
}

// The base class drops the stamp; a class that keeps stamps must override this together with
// receivedTimestamp.
void SerializableClass::setReceivedTimestamp(const QString&, qint64) {}

// Text that singlePropertyRecord puts between name and "="; applyPropertyRecord reads a number in
// brackets there as a time stamp.
QString SerializableClass::propertyNameSuffix() const
{
    return QString();
}

// Null when there is no parent or when it is of another class; the object then counts as the top
// of its tree.
SerializableClass* SerializableClass::serializableParent() const
{
    return qobject_cast<SerializableClass*>(parent());
}

SerializableClass* SerializableClass::topLevelAncestor()
{
    SerializableClass* top = this;
    while (SerializableClass* up = top->serializableParent())
        top = up;
    return top;
}

// Direct children only: an object below a plain QObject is not found from here.
QList<SerializableClass*> SerializableClass::serializableChildren() const
{
    return findChildren<SerializableClass*>(QString(), Qt::FindDirectChildrenOnly);
}

bool SerializableClass::isLeaf() const
{
    return serializableChildren().isEmpty();
}

// The top object is at level 1 and its children at level 2. A section's marker carries the level
// of the object that holds the child, not of the child itself.
int SerializableClass::level() const
{
    int ancestors = 0;
    for (SerializableClass* up = serializableParent(); up; up = up->serializableParent())
        ++ancestors;
    return ancestors + 1;
}

// Null for a value that is no QObject pointer, for a null pointer and for an object of another
// class.
SerializableClass* SerializableClass::childFromVariant(const QVariant& value)
{
    if (!(QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<SerializableClass*>(value.value<QObject*>());
}

SerializableClass* SerializableClass::childByProperty(const QString& name) const
{
    const QMetaObject* meta = metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    // -1 means no such property, and 0 is objectName, which holds no child.
    if (index < 1)
        return nullptr;
    switch (objectPointerKind(meta, index)) {
    case ObjectPointerKind::Unknown: break;
    case ObjectPointerKind::Other: return nullptr;
    case ObjectPointerKind::ObjectPointer: {
        // Read as the property's own read does, without a variant: a pointer to a QObject starts the object.
        QObject* held = nullptr;
        int status = -1;
        void* arguments[] = {&held, nullptr, &status};
        // The metacall takes a non-const object, although the property is only read here.
        QMetaObject::metacall(const_cast<SerializableClass*>(this), QMetaObject::ReadProperty, index, arguments);
        return qobject_cast<SerializableClass*>(held);
    }
    }
    // Reached only while the property's type is not registered; the variant read decides instead.
    return childFromVariant(meta->property(index).read(this));
}

QString SerializableClass::serialize()
{
    return basePropertyText();
}

// Children are written with basePropertyText too, not with serialize, so an override of serialize
// does not change their sections. A property of a type that fits no branch ends in an exception.
QString SerializableClass::basePropertyText()
{
    QString text;
    const QMetaObject* meta = metaObject();
    // Starts at 1 to leave out QObject's objectName.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        const QVariant v = property.read(this);
        const QString value = valueText(v);
        // An empty string is a value of its own and is written as "Name="; any other type with an
        // empty text goes on to the branches below.
        if (!value.isEmpty() || qstrcmp(v.typeName(), "QString") == 0) {
            text += name + QLatin1Char('=') + value + QLatin1Char(',');
        } else if (SerializableClass* child = childFromVariant(v)) {
            text += childSection(name, child->basePropertyText());
        } else if (isIntList(v) || isStringList(v)) {
            text += name + QLatin1Char('=') + listText(v) + QLatin1Char(',');
        } else if (v.canConvert<QVariantList>()) {
            // A list of child objects.
            QString items;
            const QSequentialIterable iterable = v.value<QSequentialIterable>();
            for (const QVariant& item : iterable) {
                // A null element or one of another class cannot be written and stops the whole
                // record.
                SerializableClass* element = childFromVariant(item);
                if (!element) {
                    qDebug() << "Serialization is not possible," << "TODO: write appropriate else if statement to support list[i] type!";
                    throw "Serialization is not possible!";
                }
                items += element->basePropertyText() + QLatin1Char(';');
            }
            // Removes the last ";"; with an empty list there is nothing to remove.
            items.chop(1);
            text += QStringLiteral("SerClassList=") + name + QLatin1Char(',') + items + QLatin1Char(',');
        } else {
            qDebug() << "Serialization is not possible!"
                     << "TODO: write appropriate else if statement to support QList<type>!";
            throw "Serialization is not possible!";
        }
    }
    return finishedText(text);
}

// A top object holding "Child" writes "SerializableClass1=Child,", then the child's fields and a
// comma.
QString SerializableClass::childSection(const QString& name, const QString& childText) const
{
    return QStringLiteral("SerializableClass") + QString::number(level()) + QLatin1Char('=') + name + QLatin1Char(',')
        + childText + QLatin1Char(',');
}

// Cuts the comma that ends the last field. Only an object without a serializable parent puts its
// type in front, so nested sections carry none.
QString SerializableClass::finishedText(QString fields) const
{
    fields.chop(1);
    if (!serializableParent())
        fields.prepend(typeName + QLatin1Char(','));
    return fields;
}

QString SerializableClass::valueText(const QVariant& v)
{
    // Goes through single precision, then two decimals: 12.3 gives "12.30" and 16777217 gives
    // "16777216.00".
    if (v.userType() == QMetaType::Double)
        return QString::number(double(float(v.toDouble())), 'f', 2);
    return v.toString();
}

// Empty for any type other than the two lists, and also for an empty list.
QString SerializableClass::listText(const QVariant& v)
{
    if (isIntList(v))
        return serializeList(v.value<QList<int>>());
    if (isStringList(v))
        return serializeList(v.value<QStringList>());
    return QString();
}

bool SerializableClass::isIntList(const QVariant& v)
{
    return v.userType() == qMetaTypeId<QList<int>>();
}

bool SerializableClass::isStringList(const QVariant& v)
{
    // Qt 5 registers QStringList and QList<QString> as two types, so both are tested.
    return v.userType() == QMetaType::QStringList || v.userType() == qMetaTypeId<QList<QString>>();
}

bool SerializableClass::deserialize(const QString& text)
{
    // Depth 0 makes the reader look for markers ending in 1, which a top object writes.
    return deserializeText(text, 0);
}

bool SerializableClass::deserializeText(const QString& text, int depth)
{
    QStringList fields = text.split(QLatin1Char(','));
    return deserializeFields(fields, depth);
}

// Consumes the fields from the front. Unknown names are skipped, but a field without "=" ends the
// reading with false, and values written before it stay. A leading type is dropped without being
// compared with this object's own.
bool SerializableClass::deserializeFields(QStringList& fields, int depth)
{
    if (!fields.isEmpty() && fields.first().startsWith(QLatin1String("Type_")))
        fields.removeFirst();

    // At depth 0 this is "SerializableClass1", at depth 1 "SerializableClass2", matching level()
    // of the object that wrote the section.
    const QString childMarker = QStringLiteral("SerializableClass") + QString::number(depth + 1);
    while (!fields.isEmpty()) {
        const QString field = fields.takeFirst();
        const QStringList parts = field.split(QLatin1Char('='));
        if (parts.size() < 2)
            return false;
        const QString& name = parts.at(0);
        const QString& value = parts.at(1);
        // Only a field of exactly three parts, such as "DepthSurface=12.30=T", carries a validity;
        // with two parts the received validity stays as it was.
        const QString validity = parts.size() == 3 ? parts.at(2) : QString();

        if (name == childMarker || name == QLatin1String("SerClassList")) {
            QStringList section;
            while (!fields.isEmpty()) {
                const QString& next = fields.first();
                // A marker of the same or a higher level ends the section. At depth 0 a
                // "SerializableClass2" field therefore stays in the section for the child to read,
                // while the next "SerializableClass1" stops it.
                if (next.contains(QLatin1String("SerializableClass")) && markerLevel(next) <= depth + 1)
                    break;
                section.append(fields.takeFirst());
            }
            if (name == QLatin1String("SerClassList")) {
                qDebug().noquote() << "SerializableClass::deserializeFields - object lists are not read, skipped: " + value;
                // The section has been taken off the fields by now, so reading goes on behind the
                // list.
                continue;
            }
            // When no child has this name, its section is dropped and the remaining fields are
            // still read.
            if (SerializableClass* child = childByProperty(value)) {
                if (!child->deserializeFields(section, depth + 1))
                    return false;
            }
            continue;
        }

        const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
        // Skips names this class does not have, and objectName.
        if (index < 1)
            continue;
        // A property that has taken a stamped single record is no longer overwritten by whole
        // records, which carry no stamps.
        if (receivedTimestamp(name) > 0) {
            qDebug().noquote() << "NOT ACCEPTING new value because of timestamp, PROPERTY: " + name + "   TIMESTAMP:"
                                      + QString::number(receivedTimestamp(name));
            continue;
        }
        // Set before the write, so that listeners of the property's signal already find the new
        // validity.
        if (!validity.isEmpty())
            setPropertyReceivedValid(name, validity == QLatin1String("T"));
        // The result is not used: one refused value does not stop the rest of the record.
        writePropertyText(this, index, name, value);
    }
    return true;
}

// Writes one received value: an empty text invalidates the property and rewrites its current value; a number
// the property's type cannot hold is refused with one line, leaving value and validity; any other text marks
// it valid and is converted to the property's type. Returns the write's result.
bool SerializableClass::writePropertyText(SerializableClass* target, int index, const QString& name,
                                          const QString& value)
{
    const QMetaProperty property = target->metaObject()->property(index);
    if (value.isEmpty()) {
        target->setPropertyValid(name, false);
        // The value does not change, but the setter runs, and one that emits on each call lets its
        // listeners notice the lost validity.
        return property.write(target, property.read(target));
    }
    // The current value tells the type the text has to fit.
    const QVariant current = property.read(target);
    const QString range = rangeNotFitting(current.userType(), value);
    if (!range.isEmpty()) {
        qDebug().noquote() << "Value outside the " + range + " range refused: " + name + "=" + value;
        return false;
    }
    target->setPropertyValid(name, true);
    // Lists are split here, since the property write does not separate entries at ";".
    if (isIntList(current))
        return property.write(target, QVariant::fromValue(intListFromText(value)));
    if (isStringList(current))
        return property.write(target, QVariant::fromValue(value.split(QLatin1Char(';'))));
    return property.write(target, value);
}

// Only leaves announce their properties; an object with children passes the call down and emits
// nothing for its own.
void SerializableClass::emitAllNotifySignals()
{
    const QList<SerializableClass*> children = serializableChildren();
    if (!children.isEmpty()) {
        for (SerializableClass* child : children)
            child->emitAllNotifySignals();
        return;
    }
    const QMetaObject* meta = metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal())
            continue;
        const QMetaMethod signal = property.notifySignal();
        const QVariant v = property.read(this);
        // The argument must have the type of the signal's parameter. Properties of types other
        // than these four are not announced.
        switch (v.userType()) {
        case QMetaType::QString: {
            const QString s = v.toString();
            // Emitted in the calling thread, before invoke returns.
            signal.invoke(this, Qt::DirectConnection, Q_ARG(QString, s));
            break;
        }
        case QMetaType::Int: {
            const int n = v.toInt();
            signal.invoke(this, Qt::DirectConnection, Q_ARG(int, n));
            break;
        }
        case QMetaType::UInt: {
            const uint n = v.toUInt();
            signal.invoke(this, Qt::DirectConnection, Q_ARG(uint, n));
            break;
        }
        case QMetaType::Double: {
            const qreal d = v.toDouble();
            signal.invoke(this, Qt::DirectConnection, Q_ARG(qreal, d));
            break;
        }
        default:
            break;
        }
    }
}

// ---- Settings files ----

void SerializableClass::writeToFile(const QString& dir)
{
    // Needs a file name and no serializable object at any depth below. Without either, the call
    // does nothing.
    if (fileName.isEmpty() || findChild<SerializableClass*>())
        return;
    // The two are simply joined, so dir must end with a slash.
    const QString path = dir + fileName;
    // A link would be followed out of the settings folder (a stored setup on a storage device may hold one);
    // a FIFO or a device is not replaced by a settings file either. A save that cannot be written whole (a
    // full disk) leaves the file with its last good content.
    QString problem;
    switch (WholeFileSave::save(path, serialize().toUtf8(), RegularFile::Links::Refused, &problem)) {
    case WholeFileSave::Outcome::Saved:
        break;
    case WholeFileSave::Outcome::SymbolicLink:
        qDebug().noquote() << "Settings file is a symbolic link, not written: " + path;
        break;
    case WholeFileSave::Outcome::NotRegular:
        qDebug().noquote() << "Settings file is not a regular file, not written: " + path;
        break;
    case WholeFileSave::Outcome::OpenFailed:
        qDebug().noquote() << "Problem opening file for writing: " + path;
        break;
    case WholeFileSave::Outcome::WriteFailed:
        qDebug().noquote() << "Problem writing file, its last content kept: " + path + ": " + problem;
        break;
    }
}

// Each failure writes a debug line and leaves the current values as they are.
void SerializableClass::readFromFile(const QString& dir, const QStringList& excluded)
{
    if (fileName.isEmpty())
        return;
    const QString path = dir + fileName;
    // A link would be followed out of the settings folder (a stored setup on a storage device may hold one);
    // a FIFO or a device named like a settings file would block the read or never end it.
    RegularFile file(path);
    switch (file.open(QIODevice::ReadOnly, RegularFile::Links::Refused)) {
    case RegularFile::Opening::Opened:
        break;
    case RegularFile::Opening::SymbolicLink:
        qDebug().noquote() << "Settings file is a symbolic link, not read: " + path;
        return;
    case RegularFile::Opening::NotRegular:
        qDebug().noquote() << "Settings file is not a regular file, not read: " + path;
        return;
    case RegularFile::Opening::Failed:
        qDebug().noquote() << "Problem opening file for reading: " + path;
        return;
    }
    // Settings files are a few KiB; a larger one (a crafted file on a storage device) is not read at all.
    // The read itself is bounded too, for files that do not know their size.
    const qint64 size = file.device().size();
    // Asks for one byte more than the limit: 65537 bytes received prove the file too large even if
    // its reported size was smaller.
    const QByteArray content = size > maxSettingsFileSize ? QByteArray() : file.device().read(maxSettingsFileSize + 1);
    file.close();
    if (size > maxSettingsFileSize || content.size() > maxSettingsFileSize) {
        qDebug().noquote() << QStringLiteral("Settings file too large, not read: %1 (%2 bytes)")
                                  .arg(path)
                                  .arg(qMax(size, qint64(content.size())));
        return;
    }
    QTextStream stream(content);
    // The same encoding as in writeToFile; without it Qt 5 would decode by the system's locale.
    stream.setCodec("UTF-8");
    // Trimming keeps a line break at the end of the file out of the last value.
    deserializeFileText(stream.readAll().trimmed(), excluded);
}

// Reads a flat list without child sections. Unlike deserializeFields it skips a part without "="
// and goes on, which also passes over the leading type name.
bool SerializableClass::deserializeFileText(const QString& text, const QStringList& excluded)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QStringList pair = part.split(QLatin1Char('='));
        // An excluded property keeps its current value.
        if (pair.size() < 2 || excluded.contains(pair.at(0)))
            continue;
        const int index = metaObject()->indexOfProperty(pair.at(0).toLatin1().constData());
        if (index < 1)
            continue;
        writePropertyText(this, index, pair.at(0), pair.at(1));
    }
    return true;
}

// Goes down to the leaves, and each writes its own file into the same folder. The file names must
// therefore differ within the tree.
void SerializableClass::writeAllChildrenToFiles(const QString& dir)
{
    const QList<SerializableClass*> children = serializableChildren();
    if (children.isEmpty()) {
        writeToFile(dir);
        return;
    }
    for (SerializableClass* child : children)
        child->writeAllChildrenToFiles(dir);
}

// An object missing from the map is read whole, one with an empty list is not read at all, and one
// with names in its list is read without those properties.
void SerializableClass::readAllChildrenFromFiles(const QString& dir, const QMap<SerializableClass*, QStringList>& excluded)
{
    const QList<SerializableClass*> children = serializableChildren();
    if (children.isEmpty()) {
        const auto entry = excluded.constFind(this);
        if (entry == excluded.constEnd())
            readFromFile(dir, QStringList());
        else if (!entry->isEmpty())
            readFromFile(dir, *entry);
        return;
    }
    for (SerializableClass* child : children) {
        const auto entry = excluded.constFind(child);
        if (entry != excluded.constEnd()) {
            // The empty list leaves out this child with everything below it.
            if (entry->isEmpty())
                continue;
            // A list of property names has an effect only on a leaf. The message is all that
            // follows; the child's own children are still read.
            if (!child->children().isEmpty())
                qDebug().noquote() << "WRONG PARAMETERS GIVEN TO ***SerializableClass::readAllChildrenFromFiles***, Check implementation of this function!";
        }
        // The child looks up its own entry again, so a leaf's excluded names are applied there.
        child->readAllChildrenFromFiles(dir, excluded);
    }
}

// This and the three methods below work in the folder fixed when the object was built.
void SerializableClass::saveToFile()
{
    writeToFile(directory);
}

void SerializableClass::loadFromFile(const QStringList& excluded)
{
    readFromFile(directory, excluded);
}

void SerializableClass::saveAllToFiles()
{
    writeAllChildrenToFiles(directory);
}

void SerializableClass::loadAllFromFiles(const QMap<SerializableClass*, QStringList>& excluded)
{
    readAllChildrenFromFiles(directory, excluded);
}

// ---- Metadata defaults ----

void SerializableClass::setDefaultValuesFromClassInfo(const QStringList& excluded)
{
    const QMetaObject* meta = metaObject();
    // Only entries declared by the object's own class count, not inherited ones.
    const int first = meta->classInfoOffset();
    for (int entry = first; entry < meta->classInfoCount(); ++entry) {
        // The first entry belongs to property 1, the second to property 2, and so on. The name
        // inside an entry is not compared, so Q_CLASSINFO lines must stand in the order of the
        // Q_PROPERTY lines, and a base class that added properties would shift the pairs.
        const int propertyIndex = entry - first + 1;
        if (propertyIndex >= meta->propertyCount())
            break;
        const QMetaProperty property = meta->property(propertyIndex);
        const QString name = QString::fromLatin1(property.name());
        if (excluded.contains(name))
            continue;

        QString defaultText;
        QString type;
        bool numeric = true;
        // Tells a default given as empty text from one not given at all.
        bool found = false;
        // The positions in this list are the case numbers of the switch below.
        static const QStringList defaultKeys = {QStringLiteral("defaultValue="), QStringLiteral("type="),
                                                QStringLiteral("isNumeric=")};
        const SettingMetadataText metadata(QString::fromUtf8(meta->classInfo(entry).value()));
        for (int token = 0; token < metadata.tokenCount(); ++token) {
            switch (metadata.matchingKey(token, defaultKeys)) {
            case 0:
                defaultText = metadata.value(token);
                found = true;
                break;
            case 1:
                type = metadata.value(token);
                break;
            case 2:
                if (metadata.value(token).contains(QLatin1String("false"), Qt::CaseInsensitive))
                    numeric = false;
                break;
            default:
                break;
            }
        }
        // Without a default an enum gets "0", a numeric value "0" and a non-numeric value "-/-";
        // other types keep the empty text. The enum test comes first, so DimmingPresetEnum gets
        // "0" despite its isNumeric=false.
        if (!found) {
            if (type.contains(QLatin1String("enum"), Qt::CaseInsensitive))
                defaultText = QStringLiteral("0");
            else if (type.contains(QLatin1String("value"), Qt::CaseInsensitive))
                defaultText = numeric ? QStringLiteral("0") : QStringLiteral("-/-");
        }
        // A default that does not convert to the property's type raises an exception, so the
        // properties after it are not set.
        if (!property.write(this, defaultText)) {
            qDebug().noquote() << "Incorrect defaultValue for property " + name;
            throw "Incorrect defaultValue for serializable class property";
        }
    }
}

// Metadata defaults are applied to leaves only. The map works as in readAllChildrenFromFiles: an
// empty list leaves an object out, names leave out single properties.
void SerializableClass::setDefaultValuesFromClassInfo_RecursivelyForAllChildren(const QMap<SerializableClass*, QStringList>& excluded)
{
    const QList<SerializableClass*> children = serializableChildren();
    if (children.isEmpty()) {
        const auto entry = excluded.constFind(this);
        if (entry == excluded.constEnd())
            setDefaultValuesFromClassInfo(QStringList());
        else if (!entry->isEmpty())
            setDefaultValuesFromClassInfo(*entry);
    } else {
        for (SerializableClass* child : children) {
            const auto entry = excluded.constFind(child);
            if (entry != excluded.constEnd()) {
                // The skipped child does not get its setClassDefaults call either.
                if (entry->isEmpty())
                    continue;
                if (!child->children().isEmpty()) {
                    qDebug().noquote() << "\n\nWRONG PARAMETERS GIVEN TO ***SerializableClass::setDefaultValuesFromClassInfo_RecursivelyForAllChildren***, Check implementation of this function!";
                    qDebug().noquote() << "\n\nSETUP NAME: " + child->objectName() + "\n\nEXCLUDED PROPERTIES: " + entry->join(QLatin1Char(','));
                }
            }
            child->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
        }
    }
    // Runs last, so a class can override what the metadata has just set, in its children too.
    setClassDefaults();
}

// ---- Single-property records ----

QString SerializableClass::singlePropertyRecord(const QString& name, const QVariant& value)
{
    // An unknown name raises an exception instead of sending a record that no reader could apply.
    if (metaObject()->indexOfProperty(name.toLatin1().constData()) < 0) {
        qDebug().noquote() << "NO SUCH PROPERTY: SerializableClass::serializeSingleProperty";
        throw "Tried to serialize property that does not exist";
    }
    // Takes the value's plain text, not valueText, so a double is not cut to two decimals here.
    const QString text = isIntList(value) || isStringList(value) ? listText(value) : value.toString();

    // Puts the ancestors in front, giving "Root,Child" for a child of Root. applyPropertyRecord
    // follows the same path downwards.
    QString path = objectName();
    for (SerializableClass* up = serializableParent(); up; up = up->serializableParent())
        path.prepend(up->objectName() + QLatin1Char(','));
    return typeName + QStringLiteral(",SingleProperty,") + path + QLatin1Char(',') + name + propertyNameSuffix()
        + QLatin1Char('=') + text;
}

// Direct listeners of the emitter have already handled the record when it is returned.
QString SerializableClass::sendSinglePropertyRecord(const QString& name, const QVariant& value)
{
    const QString record = singlePropertyRecord(name, value);
    emit signalEmitter()->signalEmitString(record);
    return record;
}

bool SerializableClass::applySinglePropertyRecord(const QString& record)
{
    bool ok = false;
    // True only when the target was found and its property took the value.
    return applyPropertyRecord(record, &ok) && ok;
}

QString SerializableClass::sendText(const QString& text, const QStringList& destinationSfis)
{
    emit signalEmitter()->signalSerializedSetupAndDestinationSfis(text, destinationSfis);
    return text;
}

// Only builds the record; RuntimeSerializableClass overrides this to send it as well.
QString SerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    return singlePropertyRecord(name, value);
}

QString SerializableClass::serializeSinglePropertyByName(const QString& name)
{
    // Uses the property's current value. An unknown name reads as an invalid variant, and
    // singlePropertyRecord then throws.
    return singlePropertyRecord(name, property(name.toLatin1().constData()));
}

// The base class ignores the destinations and sends nothing.
QString SerializableClass::serializeForSending(const QStringList&)
{
    return serialize();
}

// The base class reports success without reading the record.
bool SerializableClass::deserializeSingleProperty(const QString&)
{
    return true;
}

// Returns the object the record was meant for, or null when the record is refused. The flag tells
// apart whether the property took the value, and it may be null.
SerializableClass* SerializableClass::applyPropertyRecord(const QString& record, bool* ok)
{
    if (ok)
        *ok = false;
    // The record's type, then its kind and object, its children's names and "name=value".
    const QVector<QStringRef> fields = record.splitRef(QLatin1Char(','));
    // Field 0 is the type, which is not compared here.
    int next = 1;
    if (next == fields.size())
        return nullptr;

    SerializableClass* target = this;
    // "Type_Runtime,SingleProperty,Root,Child,Depth=5" has more than one field left and names its
    // object. "Type_Runtime,Depth=5" has just one, which is applied to this object directly.
    if (fields.size() - next > 1) {
        next += 2;
        const QStringRef objectField = fields.at(next - 1);
        if (objectField != objectName()) {
            // An object inside a tree hands the record to the topmost one. That one has no
            // serializable parent, so it refuses a wrong name here and the call cannot go round in
            // circles.
            if (!serializableParent()) {
                qDebug().noquote() << "SerializableClass::applyPropertyRecord - no object named "
                                          + objectField.toString() + " here, record refused: " + record;
                return nullptr;
            }
            return topLevelAncestor()->applyPropertyRecord(record, ok);
        }
        // Each field before the last names a child property one level further down; the last is
        // left for "name=value".
        for (; fields.size() - next > 1; ++next) {
            SerializableClass* child = target->childByProperty(fields.at(next).toString());
            if (!child)
                return nullptr;
            target = child;
        }
        // The record ended with the object's name and holds no property.
        if (next == fields.size())
            return nullptr;
    }

    const QVector<QStringRef> pair = fields.last().split(QLatin1Char('='));
    if (pair.size() < 2)
        return nullptr;
    QString name = pair.at(0).toString();
    const QString value = pair.at(1).toString();

    const bool stamped = name.contains(QLatin1Char('(')) && name.contains(QLatin1Char(')'));
    QString stamp;
    if (stamped) {
        // For "Depth(123)" the closing bracket is cut first, then the split gives the name "Depth"
        // and the stamp "123".
        name.chop(1);
        const QStringList nameParts = name.split(QLatin1Char('('));
        name = nameParts.at(0);
        stamp = nameParts.value(1);
    }
    // Only a property of the target keeps a time stamp: invented names must not grow the table.
    const int index = target->metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < 1)
        return nullptr;
    if (stamped) {
        bool parsed = false;
        const qint64 timestamp = stamp.toLongLong(&parsed);
        const qint64 stored = target->receivedTimestamp(name);
        // An equal stamp is accepted, so a repeated record is applied again; an older or
        // unreadable one is refused.
        if (parsed && timestamp >= stored) {
            target->setReceivedTimestamp(name, timestamp);
        } else {
            qDebug().noquote() << name + "   Timestamp too old: " + QString::number(parsed ? timestamp : 0)
                                      + "  Current timestamp: " + QString::number(stored);
            return nullptr;
        }
    }

    const bool written = writePropertyText(target, index, name, value);
    if (ok)
        *ok = written;
    // Returned even when the write was refused; only the flag shows that.
    return target;
}
