#include "HandlerSets.h"

// A display unit of the larger navigation box has only the handlers that every unit has.
HANDLER_SET_TEST_MAIN(new SystemInformation("CU", "CU", "WINDOWS", "NAV_BOX2000", "SD", "161"), QStringList())
