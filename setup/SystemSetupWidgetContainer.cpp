#include "setup/SystemSetupWidgetContainer.h"
