#ifndef VOLUMEFILENODES_H
#define VOLUMEFILENODES_H

#include <QString>

// The file nodes (inodes) of a volume: every new file or folder takes one, so a volume can be full with bytes
// to spare. FAT file systems keep no count of them.
class VolumeFileNodes
{
public:
    // The file nodes still free to the user on the volume that holds `path` (an existing file or folder);
    // -1 when its file system keeps no count of them or the volume cannot be asked.
    static qint64 available(const QString& path);
};

#endif // VOLUMEFILENODES_H
