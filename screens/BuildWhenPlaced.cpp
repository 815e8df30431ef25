/*
 * Defines the count of living instances that the inline members share.
 */
#include "screens/BuildWhenPlaced.h"

int BuildWhenPlaced::active = 0;
