#include "HandlerSets.h"

// A navigation-box junction box: its own 24 handlers and those of every unit.
HANDLER_SET_TEST_MAIN(new SystemInformation("JB", "JB", "LINUX", "NAV_BOX2000", "SD", "161"),
                      (QStringList{
        "ACK", "ACN", "DAT", "DPT", "GGA", "GLL", "HBT", "HDT", "THS", "VBW", "VTG", "ZDA", "RMC", "ROT",
        "VHW", "VLW", "GSA", "GST", "GSV", "IIVBW", "DTM", "PTLVRSTT", "PTLVRSTO", "PTLVSTL"}))
