/*
 * Builds picture paths from one program-wide folder and loads pixmaps from them; a new folder
 * affects only paths built after it is set.
 */
#include "setup/VesselPictures.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& chosenFolder()
{
    // Built at the first call, so code running during static initialisation can use it too.
    static QString folder;
    return folder;
}
} // namespace

QString VesselPictures::folder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/images");
}

void VesselPictures::setFolder(const QString& folder)
{
    chosenFolder() = folder;
}

QString VesselPictures::path(const QString& vessel, const QString& suffix)
{
    return QDir::toNativeSeparators(folder() + QStringLiteral("/vessel_") + vessel + suffix);
}

QPixmap VesselPictures::load(const QString& vessel, const QString& suffix)
{
    return QPixmap(path(vessel, suffix));
}
