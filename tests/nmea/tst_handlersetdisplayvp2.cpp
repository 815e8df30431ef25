#include "HandlerSets.h"

// A display unit of a speed log has only the handlers that every unit has.
HANDLER_SET_TEST_MAIN(new SystemInformation("CU", "CU", "WINDOWS", "VP2", "VP", "161"), QStringList())
