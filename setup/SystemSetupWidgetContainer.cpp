#include "setup/SystemSetupWidgetContainer.h"

#include "setup/SystemSetupWidget.h"

QVector<SystemSetupWidget*> SystemSetupWidgetContainer::system_widgets;

namespace {
struct SystemSpec {
    const char* type;
    const char* name;
};
const SystemSpec systems[] = {{"ES", "ES SYS 1"},  {"VP1", "VP1 SYS 2"}, {"VP2", "VP2 SYS 3"}, {"ES", "ES SYS 4"},
                              {"ES", "ES SYS 5"},  {"VP2", "VP2 SYS 6"}, {"VP1", "VP1 SYS 7"}, {"VP2", "VP2 SYS 8"}};
const int paired = 0;
const int repeater = 1;
} // namespace

SystemSetupWidgetContainer::SystemSetupWidgetContainer(QWidget* parent)
    : QWidget(parent)
{
    bool first = true;
    for (const SystemSpec& spec : systems) {
        auto* tile = new SystemSetupWidget(this, spec.type, spec.name, "1234", "172.22.247.250", repeater);
        if (first)
            tile->setState(paired);
        first = false;
        system_widgets.append(tile);
        connect(tile, &SystemSetupWidget::signalSystemSelected, this, &SystemSetupWidgetContainer::slotSystemSelected);
    }
}

SystemSetupWidgetContainer::~SystemSetupWidgetContainer()
{
    for (SystemSetupWidget* tile : findChildren<SystemSetupWidget*>(QString(), Qt::FindDirectChildrenOnly))
        system_widgets.removeAll(tile);
}

SystemSetupWidget* SystemSetupWidgetContainer::getSelectedSystem()
{
    for (SystemSetupWidget* tile : qAsConst(system_widgets)) {
        if (tile->isSelected())
            return tile;
    }
    return nullptr;
}

void SystemSetupWidgetContainer::selectSystem(int index)
{
    for (int i = 0; i < system_widgets.size(); ++i)
        system_widgets.at(i)->setSelected(i == index);
}

void SystemSetupWidgetContainer::slotSystemSelected(SystemSetupWidget* system)
{
    const int index = system_widgets.indexOf(system);
    if (index < 0)
        return;
    selectSystem(index);
    update();
    emit systemSelected(index);
}
