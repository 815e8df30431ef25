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

#include "SignalLog.h"
#include "data/SerializableClass.h"

// Checks shared by the tests of the data classes. Each returns an empty text when all is well and
// otherwise a description of the first fault, for a QCOMPARE against QString().
namespace DataClassChecks {

// Class-info entry i names property i + 1 and its text contains "name=" + that name.
inline QString classInfoStructureFault(const QMetaObject* meta)
{
    const int first = meta->classInfoOffset();
    const int entries = meta->classInfoCount() - first;
    const int fields = meta->propertyCount() - 1;
    if (entries != fields)
        return QStringLiteral("%1 class-info entries for %2 properties").arg(entries).arg(fields);
    for (int i = 0; i < entries; ++i) {
        const QMetaClassInfo info = meta->classInfo(first + i);
        const QString property = QString::fromLatin1(meta->property(i + 1).name());
        if (QString::fromLatin1(info.name()) != property)
            return QStringLiteral("entry %1 is named %2, property %3 is %4").arg(i).arg(info.name()).arg(i + 1).arg(property);
        if (!QString::fromUtf8(info.value()).contains(QStringLiteral("name=") + property))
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

inline QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file ") + path + QLatin1Char('>');
    return QString::fromUtf8(file.readAll());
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

// The text thrown by copying the object, or an empty text when the copy succeeded.
template <typename T>
QString copyFailure(const T& original)
{
    QTest::ignoreMessage(QtDebugMsg, nameRefusedDebugLine());
    try {
        T copy(original);
    } catch (const char* text) {
        return QString::fromUtf8(text);
    }
    return QString();
}

} // namespace DataClassChecks

#endif // DATACLASSCHECKS_H
