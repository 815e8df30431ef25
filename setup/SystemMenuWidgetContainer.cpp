#include "setup/SystemMenuWidgetContainer.h"

#include "screens/BaseScreen.h"

void SystemMenuWidgetContainer::restoreSelectedSystem()
{
    bool ok = false;
    const int current = BaseScreen::getCurrentSystemIndex().toInt(&ok);
    selected_system = ok ? current : 0;
}
