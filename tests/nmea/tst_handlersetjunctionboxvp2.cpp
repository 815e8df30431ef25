#include "HandlerSets.h"

// A speed-log junction box: its own 16 handlers and those of every unit.
HANDLER_SET_TEST_MAIN(new SystemInformation("JB", "JB", "LINUX", "VP2", "VP", "161"),
                      (QStringList{
        "ACK", "ACN", "DAT", "DPT", "HBT", "HDT", "THS", "VBW", "ROT", "VLW", "MTW", "VHW", "CUR",
        "PTLVRSTT", "PTLVRSTO", "PTLVSTL"}))
