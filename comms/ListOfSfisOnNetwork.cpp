#include "comms/ListOfSfisOnNetwork.h"

ListOfSfisOnNetwork* ListOfSfisOnNetwork::instance()
{
    static ListOfSfisOnNetwork* list = new ListOfSfisOnNetwork;
    return list;
}
