#ifndef DATACLASSCHECKS_H
#define DATACLASSCHECKS_H

#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaClassInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <initializer_list>

#include "SignalLog.h"
#include "data/SerializableClass.h"

// Checks and readers shared by the tests of the data classes. Each ...Fault returns an empty text when all is
// well and otherwise a description of the first fault, for a QCOMPARE against QString().
namespace DataClassChecks {

// Class-info entry i names property i + 1 and its text holds the word "name=" + that name. By default the class
// has one entry per property; with `entries` given, only that many first entries are checked.
inline QString classInfoStructureFault(const QMetaObject* meta, int entries = -1)
{
    const int first = meta->classInfoOffset();
    const int present = meta->classInfoCount() - first;
    const int fields = meta->propertyCount() - 1;
    if (entries < 0 && present != fields)
        return QStringLiteral("%1 class-info entries for %2 properties").arg(present).arg(fields);
    if (entries < 0)
        entries = present;
    if (present < entries || fields < entries)
        return QStringLiteral("%1 class-info entries and %2 properties, %3 checked").arg(present).arg(fields).arg(entries);
    for (int i = 0; i < entries; ++i) {
        const QMetaClassInfo info = meta->classInfo(first + i);
        const QString property = QString::fromLatin1(meta->property(i + 1).name());
        if (QString::fromLatin1(info.name()) != property)
            return QStringLiteral("entry %1 is named %2, property %3 is %4").arg(i).arg(info.name()).arg(i + 1).arg(property);
        if (!QString::fromUtf8(info.value()).split(QLatin1Char(' ')).contains(QStringLiteral("name=") + property))
            return QStringLiteral("entry %1 lacks name=%2").arg(i).arg(property);
    }
    return QString();
}

// The class-info entries equal, in order, the "Name<TAB>text" lines of a hand-written golden file.
inline QString metadataFault(const QMetaObject* meta, const QString& goldenPath)
{
    QFile golden(goldenPath);
    if (!golden.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + goldenPath;
    const QStringList lines = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int first = meta->classInfoOffset();
    if (meta->classInfoCount() - first != lines.size())
        return QStringLiteral("%1 entries, %2 expected").arg(meta->classInfoCount() - first).arg(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QMetaClassInfo info = meta->classInfo(first + i);
        const QString actual = QString::fromLatin1(info.name()) + QLatin1Char('\t') + QString::fromUtf8(info.value());
        if (actual != lines.at(i))
            return QStringLiteral("entry %1:\n  actual:   %2\n  expected: %3").arg(i).arg(actual, lines.at(i));
    }
    return QString();
}

// A file's bytes, or a text naming the file when it cannot be read (so two missing files differ).
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<no file ") + path.toUtf8() + '>';
    return file.readAll();
}

inline QString fileText(const QString& path)
{
    return QString::fromUtf8(fileBytes(path));
}

inline void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The class-info structure, and the entries equal to the test data's golden file metadata_<ClassName>.txt.
inline QString classMetadataFault(const QMetaObject* meta)
{
    const QString structure = classInfoStructureFault(meta);
    if (!structure.isEmpty())
        return structure;
    return metadataFault(meta, QStringLiteral(TEST_DATA_DIR "/metadata_") + QString::fromLatin1(meta->className())
                                   + QStringLiteral(".txt"));
}

// The meta-object among the candidates whose class is named `className`, or null.
inline const QMetaObject* metaObjectNamed(const QString& className, std::initializer_list<const QMetaObject*> candidates)
{
    for (const QMetaObject* candidate : candidates) {
        if (className == QLatin1String(candidate->className()))
            return candidate;
    }
    return nullptr;
}

// A grouping node has no class information; property i is a read-only pointer to its child named children[i - 1],
// and those are all its children, in creation order.
inline QString groupingNodeFault(QObject* node, const QStringList& children)
{
    const QMetaObject* meta = node->metaObject();
    if (meta->classInfoCount() != meta->classInfoOffset())
        return QStringLiteral("%1 class-info entries").arg(meta->classInfoCount() - meta->classInfoOffset());
    if (meta->propertyCount() - 1 != children.size())
        return QStringLiteral("%1 properties for %2 children").arg(meta->propertyCount() - 1).arg(children.size());
    QList<QObject*> held;
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = children.at(i - 1);
        if (QLatin1String(property.name()) != name)
            return QStringLiteral("property %1 is %2, not %3").arg(i).arg(property.name(), name);
        if (property.isWritable())
            return name + QStringLiteral(" is writable");
        QObject* child = property.read(node).value<QObject*>();
        if (!child)
            return name + QStringLiteral(" holds no child");
        if (child->objectName() != name)
            return name + QStringLiteral(" holds ") + child->objectName();
        if (child->parent() != node)
            return name + QStringLiteral(" is not a child of the node");
        held << child;
    }
    if (node->children() != held)
        return QStringLiteral("the node has other children or another order");
    return QString();
}

// The text of the class-info entry `name` of the object's class, "<missing>" when there is none.
inline QString classInfoText(const QObject& object, const QString& name)
{
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfClassInfo(name.toLatin1().constData());
    return index < 0 ? QStringLiteral("<missing>") : QString::fromUtf8(meta->classInfo(index).value());
}

// A SetupInformation list written from its table, rows {property, group A, group B, group C}, for group
// `column` (0 for A); "both" stands for either transducer setup.
inline QString setupInformationText(const QList<QStringList>& table, int column)
{
    QStringList entries;
    for (const QStringList& row : table) {
        const QString group = row.at(column + 1) == QLatin1String("both") ? QStringLiteral("TransducerSetup1_|_TransducerSetup2")
                                                                          : row.at(column + 1);
        entries.append(row.at(0) + QLatin1Char(',') + group);
    }
    return entries.join(QLatin1Char(';'));
}

// Empties the settings folder, so that a test sees only the files it writes itself.
inline void clearSettingsFolder()
{
    QDir folder(SerializableClass::settingsFolder());
    for (const QString& name : folder.entryList(QDir::Files))
        folder.remove(name);
}

// The settings folder holds exactly the named files, each with the text of its golden twin.
inline QString settingsFilesFault(const QStringList& expectedFiles, const QString& goldenDir)
{
    const QString folder = SerializableClass::settingsFolder();
    QStringList written = QDir(folder).entryList(QDir::Files, QDir::Name);
    QStringList expected = expectedFiles;
    expected.sort();
    if (written != expected)
        return QStringLiteral("files written: ") + written.join(QLatin1Char(' '));
    for (const QString& name : expected) {
        const QString actual = fileText(folder + name);
        const QString wanted = fileText(goldenDir + QLatin1Char('/') + name);
        if (actual != wanted)
            return name + QStringLiteral(":\n  actual:   ") + actual + QStringLiteral("\n  expected: ") + wanted;
    }
    return QString();
}

// The change-signal recorder under the name the data-class tests know it by.
using NotifyRecorder = SignalLog;

// Thrown errors are plain texts; the alias lets QVERIFY_EXCEPTION_THROWN put its "const" in front.
using ThrownText = const char*;

inline const char* nameRefusedDebugLine()
{
    return "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: \"\"";
}

// The text the call throws, or an empty text when it throws nothing.
inline QString thrownText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const char* text) {
        return QString::fromUtf8(text);
    }
    return QString();
}

// The text thrown by copying the object, or an empty text when the copy succeeded.
template <typename T>
QString copyFailure(const T& original)
{
    QTest::ignoreMessage(QtDebugMsg, nameRefusedDebugLine());
    return thrownText([&original] { T copy(original); });
}

} // namespace DataClassChecks

#endif // DATACLASSCHECKS_H
