#ifndef FOLDERMAKER_H
#define FOLDERMAKER_H

#include <QString>

// Makes the program's folders and keeps the system's reason when one cannot be made: a file later written
// into the missing folder then fails with "No such file or directory", which would send a service engineer
// looking for a folder instead of at a read-only volume or a full one; its line gives the folder's reason.
class FolderMaker
{
public:
    // Makes the folder with each missing parent, as "mkdir -p" does. Empty when the folder is there afterwards
    // (made now or before); otherwise the system's reason for the first part that could not be made ("Read-only
    // file system"; "Not a directory" for a file in a folder's place), kept for reasonFor until the folder is
    // made.
    static QString make(const QString& path);

    // For a file that could not be opened or written: the reason kept for its folder, or for a folder above it,
    // that could not be made and is still missing, while the part that failed is still no folder; otherwise the
    // problem as given. A folder made since, by the maker or by anyone, takes back the reasons it ends.
    static QString reasonFor(const QString& filePath, const QString& problem);
};

#endif // FOLDERMAKER_H
