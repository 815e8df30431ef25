/*
 * Creates the options and transducer branches with this object as parent, under fixed object
 * names.
 */
#include "data/ESSetupSetup.h"

ESSetupSetup::ESSetupSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , optionsSetup(new ESOptionsSetup(this, QStringLiteral("OptionsSetup")))
    , transducerSelectSetup(new ESTransducerSelectSetup(this, QStringLiteral("TransducerSelectSetup")))
{
}
