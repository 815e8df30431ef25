/*
 * Checks a sender by exact, case-sensitive comparison with the list, so an empty list refuses
 * every sender.
 */
#include "alerts/engine/AcceptedCommandSources.h"

#include <QDebug>

bool AcceptedCommandSources::accepts(const QString& source) const
{
    if (sources.contains(source))
        return true;
    qDebug().noquote() << "Alert command ignored, its source is not accepted: \"" + source + "\"";
    return false;
}
