#ifndef FUZZTARGETSETUP_H
#define FUZZTARGETSETUP_H

// What every fuzz target does once, in LLVMFuzzerInitialize: the application object (offscreen), a temporary
// folder of the process as the working folder and the platform layer's root, so that nothing the unit writes or
// looks for lies outside it, and debug output dropped (a fatal message still aborts, with its text;
// ECHO_FUZZ_MESSAGES=1 in the environment keeps them). Nothing here starts a timer or a socket; the targets
// never run the event loop, only the events posted by queued connections (sendPostedEvents), so no timer fires
// and each input runs the same way.

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "core/PlatformLayer.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "data/SerializableClass.h"

namespace FuzzTarget {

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
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX"));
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

// The settings as they were before the input, and the received timestamps forgotten: a record an input
// applied must not change how the next input is taken. Only a settings object that changed is reset (to its
// defaults, as by a factory reset): most inputs change none, and resetting every object takes the time of
// dozens of inputs.
inline void resetSettings()
{
    static QList<SerializableClass*> leaves;
    static QHash<SerializableClass*, QString> unchanged;
    ESDataClass* root = ESDataClass::instance();
    if (leaves.isEmpty()) {
        QList<SerializableClass*> objects = {root->getSetup(), root->getLocalSetup()};
        while (!objects.isEmpty()) {
            SerializableClass* object = objects.takeFirst();
            const QList<SerializableClass*> children = object->serializableChildren();
            if (children.isEmpty())
                leaves.append(object);
            objects += children;
        }
    }
    for (SerializableClass* leaf : qAsConst(leaves)) {
        if (leaf->serialize() == unchanged.value(leaf))
            continue;
        leaf->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        unchanged.insert(leaf, leaf->serialize());
    }
    root->initReceivedTimestampHashes();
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
