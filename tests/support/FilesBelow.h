#ifndef FILESBELOW_H
#define FILESBELOW_H

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

// Every file below the folder, by its path relative to the folder, sorted.
inline QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

#endif // FILESBELOW_H
