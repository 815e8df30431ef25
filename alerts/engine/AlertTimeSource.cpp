/*
 * Hands out timers through a replaceable source held in one process-wide pointer.
 */
#include "alerts/engine/AlertTimeSource.h"

#include "alerts/engine/QtAlertTimer.h"

namespace {

AlertTimeSource* installedSource = nullptr;

} // namespace

AlertTimeSource::~AlertTimeSource()
{
    delete tick;
    // Destroying the installed source puts the default back in force, so current() does not return
    // the deleted object.
    if (installedSource == this)
        installedSource = nullptr;
}

AlertTimeSource* AlertTimeSource::current()
{
    if (installedSource)
        return installedSource;
    // Lives as long as the process: the shared tick keeps running until the end.
    static AlertTimeSource* const defaultSource = new AlertTimeSource;
    return defaultSource;
}

void AlertTimeSource::install(AlertTimeSource* source)
{
    installedSource = source;
}

AlertTimer* AlertTimeSource::createTimer(bool single_shot, QObject* parent)
{
    return new QtAlertTimer(single_shot, parent);
}

AlertTimer* AlertTimeSource::sharedTick()
{
    if (!tick) {
        // No parent is given, so the destructor deletes the tick; going through createTimer lets
        // an overriding source supply it.
        tick = createTimer(false, nullptr);
        tick->start(1000);
    }
    return tick;
}
