#include "HandlerSets.h"

// A display unit of the smaller navigation box has only the handlers that every unit has.
HANDLER_SET_TEST_MAIN(new SystemInformation("CU", "CU", "WINDOWS", "NAV_BOX1000", "SD", "161"), QStringList())
