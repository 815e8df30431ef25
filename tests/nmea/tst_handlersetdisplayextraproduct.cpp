#include "HandlerSets.h"

// A display unit whose identity sets an extra-product flag has only the handlers that every unit has, even of an echosounder product.
HANDLER_SET_TEST_MAIN(identityWithExtraProduct("CU"), QStringList())
