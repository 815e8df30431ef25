/*
 * Makes a folder and then sets its permissions, with the result telling only of the making.
 */
#include "logging/SharedFolder.h"

#include <QDir>
#include <QFile>

#include "core/FolderMaker.h"

bool createSharedFolder(const QString& path)
{
    if (!FolderMaker::make(path).isEmpty())
        return false;
    // Applies to the last folder of the path, not to parents made on the way.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return true;
}
