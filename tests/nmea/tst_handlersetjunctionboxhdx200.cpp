#include "HandlerSets.h"

// An echosounder junction box has the same handlers as the echosounder display unit.
HANDLER_SET_TEST_MAIN(new SystemInformation("JB", "JB", "WINDOWS", "HDX200", "SD", "161"),
                      echosounderHandlerKeys())
