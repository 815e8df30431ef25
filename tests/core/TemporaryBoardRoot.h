#ifndef TEMPORARYBOARDROOT_H
#define TEMPORARYBOARDROOT_H

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QtTest>
#include <pty.h>
#include <unistd.h>

#include "KeptTemporaryDir.h"
#include "core/PlatformLayer.h"

// A temporary folder as the platform layer's root for the life of the object; kept when the test failed.
// Serial devices below its "dev" folder are links to pseudo-terminals opened here.
class TemporaryBoardRoot
{
public:
    TemporaryBoardRoot() { PlatformLayer::setRootFolder(folder.path()); }
    ~TemporaryBoardRoot()
    {
        PlatformLayer::setRootFolder("/");
        for (int fd : qAsConst(descriptors))
            ::close(fd);
    }

    QString path() const { return folder.path(); }
    // The board path below the root: "/etc/mtab" gives "<root>/etc/mtab".
    QString path(const QString& boardPath) const { return folder.path() + boardPath; }

    bool linkTerminal(const QString& deviceName)
    {
        int master = -1;
        int slave = -1;
        char slaveName[256] = {};
        if (!QDir(folder.path()).mkpath("dev") || ::openpty(&master, &slave, slaveName, nullptr, nullptr) != 0)
            return false;
        descriptors << master << slave;
        masters.insert(deviceName, master);
        return QFile::link(QString::fromLocal8Bit(slaveName), path("/dev/" + deviceName));
    }

    // The test's end of the pseudo-terminal linked as that device; -1 when there is none.
    int master(const QString& deviceName) const { return masters.value(deviceName, -1); }

private:
    KeptTemporaryDir folder;
    QList<int> descriptors;
    QMap<QString, int> masters;
};

#endif // TEMPORARYBOARDROOT_H
