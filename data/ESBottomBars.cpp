/*
 * Only forwards parent and name; the content is the header's class information.
 */
#include "data/ESBottomBars.h"

ESBottomBars::ESBottomBars(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name)
{
}
