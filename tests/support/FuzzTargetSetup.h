#ifndef FUZZTARGETSETUP_H
#define FUZZTARGETSETUP_H

// What every fuzz target does once, in LLVMFuzzerInitialize: the application object (offscreen), a temporary
// folder of the process as the working folder and the platform layer's root, so that nothing the unit writes or
// looks for lies outside it, and debug output dropped (a fatal message still aborts, with its text;
// ECHO_FUZZ_MESSAGES=1 in the environment keeps them). Nothing here starts a timer or a socket; the targets
// never run the event loop, only the events posted by queued connections (sendPostedEvents), so no timer fires
// and each input runs the same way.
//
// Every target defines FuzzTarget::state(): what an input could leave behind for the next one (the settings,
// the lists and counters of the objects the target keeps), which must be the same before every input. What an
// input reaches (the records, images and announcements it gives rise to) the target hands to reach(). The
// replay driver's state check (--state) compares both; in a campaign reach() only tests a flag.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalMapper>
#include <QVector>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <cstdlib>

#include "core/PlatformLayer.h"
#include "core/SerialNumberStore.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "data/SerializableClass.h"

namespace FuzzTarget {

// What the next input would see of this one; defined by every target.
QByteArray state();

// Set by the replay driver's state check: reach() then records.
inline bool& recording()
{
    static bool on = false;
    return on;
}

// What the current input has reached so far, one line an event; taken and emptied by the replay driver.
inline QByteArray& reached()
{
    static QByteArray lines;
    return lines;
}

inline void reach(const QByteArray& line)
{
    if (recording())
        reached() += line + '\n';
}

inline void dropMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
        std::abort();
    }
}

// The temporary folder of the process; removed when the process ends normally. It becomes the working
// folder before libFuzzer reads its corpus folders: they are given with absolute paths.
inline QString start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the unit's singletons outlive every input and the end of the run.
    new QApplication(*argc, *argv);
    // Files in memory when the machine has such a folder and TMPDIR names none: a target writes a file or two
    // an input, which on a disk costs more than the input itself.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString temporary = qEnvironmentVariableIsEmpty("TMPDIR") && memory.isDir() && memory.isWritable()
        ? memory.filePath()
        : QDir::tempPath();
    static QTemporaryDir folder(temporary + QStringLiteral("/fuzz-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(folder.errorString()));
        std::exit(2);
    }
    QDir::setCurrent(folder.path());
    PlatformLayer::setRootFolder(folder.path());
    // ECHO_FUZZ_MESSAGES=1 keeps the unit's debug lines, to see what an input does.
    if (qgetenv("ECHO_FUZZ_MESSAGES") != "1")
        qInstallMessageHandler(dropMessages);
    return folder.path();
}

// The leaves of the settings tree (the objects that hold properties and have a file), found once.
inline const QList<SerializableClass*>& settingsLeaves()
{
    static QList<SerializableClass*> leaves;
    if (leaves.isEmpty()) {
        ESDataClass* root = ESDataClass::instance();
        QList<SerializableClass*> objects = {root->getSetup(), root->getLocalSetup()};
        while (!objects.isEmpty()) {
            SerializableClass* object = objects.takeFirst();
            const QList<SerializableClass*> children = object->serializableChildren();
            if (children.isEmpty())
                leaves.append(object);
            objects += children;
        }
    }
    return leaves;
}

// Every setting, a line a settings object, and the serial numbers the process holds.
inline QByteArray settingsState()
{
    const SerialNumberStore* store = SerialNumberStore::instance();
    QByteArray text = "serial numbers " + QByteArray::number(store->displaySerialNumber()) + ' '
        + QByteArray::number(store->secondSerialNumber()) + '\n';
    for (SerializableClass* leaf : settingsLeaves())
        text += leaf->objectName().toUtf8() + ": " + leaf->serialize().toUtf8() + '\n';
    return text;
}

// The settings as they were before the input, and the received timestamps forgotten: a record an input
// applied must not change how the next input is taken. The values of every settings object (and of the
// objects below it) are noted once, at the first call, as the start left them; afterwards an object that told
// of a change (any property's notify signal) gets back the values that differ from those noted, and so does a
// property that has no notify signal, which is compared every time.
// Serializing or resetting every object from its metadata takes the time of dozens of inputs.
inline void resetSettings()
{
    struct Noted
    {
        QObject* object;
        QVector<QMetaProperty> properties;
        QVector<QVariant> values;
        // The indexes of the properties without a notify signal.
        QVector<int> silent;
    };
    static QVector<QVector<Noted>> notedOfLeaf;
    static QVector<bool> changed;
    static QSignalMapper* mapper = nullptr;
    const QList<SerializableClass*>& leaves = settingsLeaves();
    if (!mapper) {
        mapper = new QSignalMapper;
        changed.fill(false, leaves.size());
        notedOfLeaf.resize(leaves.size());
        QObject::connect(mapper, &QSignalMapper::mappedInt, [](int leaf) { changed[leaf] = true; });
        const QMetaMethod map = mapper->metaObject()->method(mapper->metaObject()->indexOfSlot("map()"));
        for (int i = 0; i < leaves.size(); ++i) {
            QList<QObject*> objects = leaves.at(i)->findChildren<QObject*>();
            objects.prepend(leaves.at(i));
            for (QObject* object : qAsConst(objects)) {
                mapper->setMapping(object, i);
                Noted noted{object, {}, {}, {}};
                const QMetaObject* meta = object->metaObject();
                for (int p = 1; p < meta->propertyCount(); ++p) {
                    const QMetaProperty property = meta->property(p);
                    if (property.hasNotifySignal())
                        QObject::connect(object, property.notifySignal(), mapper, map);
                    if (property.isWritable()) {
                        if (!property.hasNotifySignal())
                            noted.silent.append(noted.properties.size());
                        noted.properties.append(property);
                        noted.values.append(property.read(object));
                    }
                }
                notedOfLeaf[i].append(noted);
            }
        }
    }
    // A serial number, once held, is never replaced by another: the store goes back to none held first.
    SerialNumberStore* store = SerialNumberStore::instance();
    if (store->hasDisplaySerialNumber() || store->hasSecondSerialNumber()) {
        QFile::remove(store->filePath());
        *store = SerialNumberStore(QFileInfo(store->filePath()).path() + QLatin1Char('/'),
                                   !SystemInformation::instance()->isWindows);
    }
    const auto restore = [](const Noted& noted, int p) {
        const QMetaProperty& property = noted.properties.at(p);
        if (property.read(noted.object) != noted.values.at(p))
            property.write(noted.object, noted.values.at(p));
    };
    for (int i = 0; i < leaves.size(); ++i) {
        for (const Noted& noted : qAsConst(notedOfLeaf.at(i))) {
            if (changed.at(i)) {
                for (int p = 0; p < noted.properties.size(); ++p)
                    restore(noted, p);
            } else {
                for (int p : noted.silent)
                    restore(noted, p);
            }
        }
    }
    // Putting the values back announces changes too.
    changed.fill(false);
    ESDataClass::instance()->initReceivedTimestampHashes();
}

// The events queued connections posted, delivered as the event loop would, and the objects whose deletion
// was asked for deleted; no timer runs.
inline void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace FuzzTarget

#endif // FUZZTARGETSETUP_H
