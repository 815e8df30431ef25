#ifndef READONLYMOUNT_H
#define READONLYMOUNT_H

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <utility>

// Mounts the folder read-only over itself, as a volume that refuses every write also to root: for a test inside
// a private mount namespace (tests/run_in_mountns.sh, tests/run_in_netns.sh). The flags the namespace cannot drop
// are kept. Empty when done, otherwise what failed; unmountReadOnly undoes it, so that the folder can go.
inline QString mountReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return "bind mount: " + QString::fromLocal8Bit(std::strerror(errno));
    struct statvfs volume = {};
    if (::statvfs(path.constData(), &volume) != 0)
        return "statvfs: " + QString::fromLocal8Bit(std::strerror(errno));
    unsigned long kept = 0;
    for (const auto& flag : {std::make_pair(ST_NOSUID, MS_NOSUID), std::make_pair(ST_NODEV, MS_NODEV),
                             std::make_pair(ST_NOEXEC, MS_NOEXEC)}) {
        if (volume.f_flag & flag.first)
            kept |= flag.second;
    }
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept, nullptr) != 0)
        return "read-only remount: " + QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

inline void unmountReadOnly(const QString& folder)
{
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

#endif // READONLYMOUNT_H
