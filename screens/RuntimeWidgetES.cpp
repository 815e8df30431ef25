#include "screens/RuntimeWidgetES.h"
