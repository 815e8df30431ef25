/*
 * Builds the four children that hold the logging settings, each with this object as parent and a
 * fixed name.
 */
#include "data/CommsLoggingSetup.h"

CommsLoggingSetup::CommsLoggingSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , common(new CommsLoggingCommonSetup(this, QStringLiteral("CommonLoggingSetup")))
    , input(new CommsPortLoggingSetup(this, QStringLiteral("InputLoggingSetup")))
    , output(new CommsPortLoggingSetup(this, QStringLiteral("OutputLoggingSetup")))
    , errors(new CommsErrorLoggingSetup(this, QStringLiteral("ErrorLoggingSetup")))
{
}

// The copy builds four new children of its own and shares none with the source.
CommsLoggingSetup::CommsLoggingSetup(const CommsLoggingSetup&)
    : CommsLoggingSetup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
