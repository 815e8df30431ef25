#include "data/ESTransducerSelectSetup.h"

ESTransducerSelectSetup::ESTransducerSelectSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , transducerSetup1(new EsTransducerSetup(this, QStringLiteral("TransducerSetup1")))
    , transducerSetup2(new EsTransducerSetup(this, QStringLiteral("TransducerSetup2")))
{
}

// Runs after both transducers have their metadata defaults, and writes channel 2's values whatever
// an exclusion list kept.
void ESTransducerSelectSetup::setClassDefaults()
{
    transducerSetup2->setPosition(1);
    transducerSetup2->setPartNumber(0);
    transducerSetup2->setBlankingDistanceInCm(100);
    transducerSetup2->setApprovedPrimary(1);
}
