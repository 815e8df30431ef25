#ifndef SHAREDFOLDER_H
#define SHAREDFOLDER_H

#include <QString>

// Creates the folder with its missing parents and opens it to the group (rwxrwxr-x); false when it could
// not be made. The permissions are set directly, without starting a program.
bool createSharedFolder(const QString& path);

#endif // SHAREDFOLDER_H
