/*
 * Defines the count of live LaterOverlays objects that wait() tests.
 */
#include "widgets/LaterOverlays.h"

int LaterOverlays::active = 0;
