#ifndef WORKINGFOLDERLOCK_H
#define WORKINGFOLDERLOCK_H

#include <QByteArray>
#include <QString>

// One running program per working folder: an exclusive flock on the folder itself, opened read-only (a
// read-only folder is locked as well, and no file is made) and close-on-exec (a program the unit starts, the
// restart's new instance among them, never inherits it). The lock belongs to the open folder: it lasts until
// the object goes, or for the process's life when the object is never destroyed, and ends with the process
// however it ends.
class WorkingFolderLock
{
public:
    // How long a start waits for the instance holding the lock to end: the restart's new instance starts
    // while the old process is still on its way out, as may a supervisor's start after the watchdog ended it.
    static constexpr int waitMs = 5000;
    // Between two tries while waiting.
    static constexpr int retryMs = 20;

    enum class Outcome {
        Taken,
        // Another open of the folder, in another process as a rule, held the lock the whole wait.
        HeldByAnother,
        // The folder could not be opened or locked (a folder not readable, a file system without locks): the
        // program runs unguarded.
        NotTaken,
    };

    explicit WorkingFolderLock(const QString& folder = QStringLiteral("."));
    ~WorkingFolderLock();
    WorkingFolderLock(const WorkingFolderLock&) = delete;
    WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

    // Tries at once, then every retryMs until waitMs have passed.
    Outcome take(int waitMs);
    // After HeldByAnother: the process that holds the lock as "/proc/locks" lists it (below the platform
    // layer's root), 0 when it is not known there (a process of another process namespace is listed as 0).
    qint64 holder() const;
    // After NotTaken: what failed and the system's reason.
    QString problem() const { return failure; }

    // The line for an outcome other than Taken, naming the folder.
    QString line(Outcome outcome, int waitedMs) const;

    // The process listed in the locks listing as holding a lock on the file of the device and inode; 0 when
    // none is listed. Waiters ("->") are passed over.
    static qint64 holderIn(const QByteArray& listing, quint32 major, quint32 minor, quint64 inode);

private:
    QString folder;
    int descriptor = -1;
    QString failure;
};

#endif // WORKINGFOLDERLOCK_H
