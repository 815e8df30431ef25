#include "setup/SystemMenuWidgetContainer.h"
