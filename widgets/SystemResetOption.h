#ifndef SYSTEMRESETOPTION_H
#define SYSTEMRESETOPTION_H

#include <QMetaType>

// The choices of the restart and restore dialog.
enum SystemResetOption {
    Restart = 0,
    RestoreExceptIO = 1,
    RestoreAll = 2,
    Cancel = 3
};

Q_DECLARE_METATYPE(SystemResetOption)

#endif // SYSTEMRESETOPTION_H
