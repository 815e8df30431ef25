#ifndef LISTOFSFISONNETWORK_H
#define LISTOFSFISONNETWORK_H

#include <QStringList>

// The SFIs of the units currently seen on the network. Readers keep a pointer to the live list.
class ListOfSfisOnNetwork
{
public:
    static ListOfSfisOnNetwork* instance();

    QStringList* getSfiList() { return &sfis; }

private:
    ListOfSfisOnNetwork() = default;

    QStringList sfis;
};

#endif // LISTOFSFISONNETWORK_H
