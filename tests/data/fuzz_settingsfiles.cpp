// Settings files as the unit reads them: at the start, every file of the junction box's setup and of the
// display's own settings from "Setup_Files/HDX 200/"; at a restore, a stored setup's files from its folder,
// with the settings a restore keeps.
//
// An input is one file: a first line "S <file name>" (read as at the start) or "R <file name>" (read as at a
// restore; the display's own settings, "CU_" files, are not part of a stored setup and are always read as at
// the start), then the file's content. An input naming no settings file is not read. After each input every
// file of the settings folders is removed (the file given, and those the unit saved meanwhile: a setting
// coupled to another saves the other's file) and the settings go back to those of the start.

#include <QDir>
#include <QFile>
#include <QHash>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "data/SerializableClass.h"

namespace {

struct SettingsFile
{
    SerializableClass* leaf;
    SerializableClass* root;
};

QHash<QString, SettingsFile> files;
QString storedSetupFolder;
QStringList settingsFolders;

// The files of the settings folders, with their sizes.
QByteArray folderState()
{
    QByteArray text;
    for (const QString& folder : qAsConst(settingsFolders)) {
        const QFileInfoList found = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& file : found)
            text += file.filePath().toUtf8() + ' ' + QByteArray::number(file.size()) + '\n';
    }
    return text;
}

void addLeaves(SerializableClass* object, SerializableClass* root)
{
    const QList<SerializableClass*> children = object->serializableChildren();
    if (children.isEmpty()) {
        if (!object->getFileName().isEmpty())
            files.insert(object->getFileName(), {object, root});
        return;
    }
    for (SerializableClass* child : children)
        addLeaves(child, root);
}

} // namespace

QByteArray FuzzTarget::state()
{
    return FuzzTarget::settingsState() + folderState();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QString folder = FuzzTarget::start(argc, argv);
    ESDataClass* root = ESDataClass::instance();
    addLeaves(root->getSetup(), root->getSetup());
    addLeaves(root->getLocalSetup(), root->getLocalSetup());
    storedSetupFolder = folder + QStringLiteral("/Saved_Setup_Files/Stored/");
    QDir().mkpath(storedSetupFolder);
    settingsFolders << storedSetupFolder;
    for (const SettingsFile& file : qAsConst(files)) {
        if (!settingsFolders.contains(file.leaf->getDirectory()))
            settingsFolders << file.leaf->getDirectory();
    }
    // The settings as the start left them, noted for the reset after each input.
    FuzzTarget::resetSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const int lineEnd = input.indexOf('\n');
    if (lineEnd < 2 || (input.at(0) != 'S' && input.at(0) != 'R') || input.at(1) != ' ')
        return 0;
    const auto found = files.constFind(QString::fromLatin1(input.mid(2, lineEnd - 2)));
    if (found == files.constEnd())
        return 0;
    const SettingsFile& chosen = *found;
    const QByteArray content = input.mid(lineEnd + 1);
    ESDataClass* root = ESDataClass::instance();
    const bool restore = input.at(0) == 'R' && chosen.root == root->getSetup();
    const QString folder = restore ? storedSetupFolder : chosen.leaf->getDirectory();
    QDir().mkpath(folder);
    const QString path = folder + chosen.leaf->getFileName();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(content) != content.size()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            std::abort();
        }
    }
    if (restore)
        root->getSetup()->readAllChildrenFromFiles(storedSetupFolder, root->getJbRestoreExclusionsExceptIO());
    else
        chosen.root->loadAllFromFiles({});
    FuzzTarget::deliverPostedEvents();
    if (FuzzTarget::recording())
        FuzzTarget::reach(FuzzTarget::settingsState());
    FuzzTarget::resetSettings();
    FuzzTarget::deliverPostedEvents();
    // Putting settings back saves coupled ones too: the files go last.
    for (const QString& folder : qAsConst(settingsFolders)) {
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left)
            QFile::remove(folder + name);
    }
    return 0;
}
