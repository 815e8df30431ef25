#include "setup/SystemMenuWidgetContainer.h"

#include "screens/BaseScreen.h"

void SystemMenuWidgetContainer::restoreSelectedSystem()
{
    // A text that is no number reads as 0.
    selected_system = BaseScreen::getCurrentSystemIndex().toInt();
}
