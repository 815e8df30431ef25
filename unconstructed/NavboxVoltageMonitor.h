#ifndef NAVBOXVOLTAGEMONITOR_H
#define NAVBOXVOLTAGEMONITOR_H

#include "unconstructed/VoltageMonitor.h"

// The supply monitor of the NAVBOX products: measures, publishes and alerts as the base monitor does.
class NavboxVoltageMonitor : public VoltageMonitor
{
    Q_OBJECT
public:
    using VoltageMonitor::VoltageMonitor;

    bool getNavboxFlag() const { return navboxFlag; }

protected:
    void afterReadingsPublished() override {}

private:
    bool navboxFlag = false;
};

#endif // NAVBOXVOLTAGEMONITOR_H
