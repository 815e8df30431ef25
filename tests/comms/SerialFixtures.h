#ifndef SERIALFIXTURES_H
#define SERIALFIXTURES_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "KeptTemporaryDir.h"
#include "core/PlatformLayer.h"

// Three pseudo-terminal pairs whose slave sides appear as "<root>/dev/ttyS3", "ttyS1" and "ttyS2" (port
// order 0, 1, 2); the platform layer's root points at the temporary folder while the object lives.
// The test talks to the serial classes through the master sides.
class PtyPorts
{
public:
    explicit PtyPorts(const QStringList& linked = {"ttyS3", "ttyS1", "ttyS2"})
    {
        QDir().mkpath(root.path() + "/dev");
        for (const QString& name : QStringList{"ttyS3", "ttyS1", "ttyS2"}) {
            int master = -1;
            int slave = -1;
            char slaveName[256] = {};
            if (openpty(&master, &slave, slaveName, nullptr, nullptr) != 0)
                qFatal("openpty failed");
            fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
            masters.append(master);
            slaves.append(slave);
            if (linked.contains(name))
                QFile::link(QString::fromLatin1(slaveName), root.path() + "/dev/" + name);
        }
        PlatformLayer::setRootFolder(root.path());
    }
    ~PtyPorts()
    {
        PlatformLayer::setRootFolder("/");
        for (int fd : masters + slaves)
            ::close(fd);
    }

    // Bytes into the line of the port, as if a device sent them.
    void write(int port, const QByteArray& bytes) const
    {
        const ssize_t written = ::write(masters.at(port), bytes.constData(), size_t(bytes.size()));
        Q_ASSERT(written == bytes.size());
        Q_UNUSED(written)
    }

    // What the serial class wrote on the port: waits for `count` bytes while events are processed.
    QByteArray read(int port, int count) const
    {
        QByteArray bytes;
        QElapsedTimer timer;
        timer.start();
        while (bytes.size() < count && timer.elapsed() < 5000) {
            QCoreApplication::processEvents();
            pollfd fd{masters.at(port), POLLIN, 0};
            if (poll(&fd, 1, 20) > 0) {
                char buffer[512];
                const ssize_t got = ::read(masters.at(port), buffer, sizeof buffer);
                if (got > 0)
                    bytes.append(buffer, int(got));
            }
        }
        return bytes;
    }

    // The line settings the serial class gave the port.
    termios settings(int port) const
    {
        termios attributes{};
        tcgetattr(slaves.at(port), &attributes);
        return attributes;
    }

    KeptTemporaryDir root;
    QList<int> masters;
    QList<int> slaves;
};

#endif // SERIALFIXTURES_H
