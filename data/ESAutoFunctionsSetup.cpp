/*
 * Builds the five frequency groups and the gain setup as named children, then adjusts the group
 * defaults on request. Constructing the object alone does not apply these values; setClassDefaults
 * has to be called.
 */
#include "data/ESAutoFunctionsSetup.h"

namespace {

// The arguments run from shallow to deep. All four are plain integers, so a swapped pair would
// compile unnoticed.
void setPowers(ESTransducerAutoFunctionsSetup* setup, int lessThan20m, int at20m, int at50m, int moreThan50m)
{
    setup->setPowerAtLessThan20m(lessThan20m);
    setup->setPowerAt20m(at20m);
    setup->setPowerAt50m(at50m);
    setup->setPowerAtMoreThan50m(moreThan50m);
}

} // namespace

ESAutoFunctionsSetup::ESAutoFunctionsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , freq24kSetup(new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq24kSetup")))
    , freq30k33k38kSetup(new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq30k33k38kSetup")))
    , freq50kSetup(new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq50kSetup")))
    , freq100kSetup(new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq100kSetup")))
    , freq200k210kSetup(new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq200k210kSetup")))
    , gainSetup(new GainAutoFunctionSetup(this, QStringLiteral("GainSetup")))
{
}

// Runs after the children have their metadata defaults; the gain setup keeps its own.
void ESAutoFunctionsSetup::setClassDefaults()
{
    // The higher frequencies get 50 percent up to 20 m and 100 percent from 50 m on.
    for (ESTransducerAutoFunctionsSetup* setup : {freq50kSetup, freq100kSetup, freq200k210kSetup})
        setPowers(setup, 50, 50, 100, 100);
    // The lower frequencies get 30 and 60 percent at the same depths.
    for (ESTransducerAutoFunctionsSetup* setup : {freq24kSetup, freq30k33k38kSetup})
        setPowers(setup, 30, 30, 60, 60);
    // Only these pulse widths differ from the metadata defaults, so running this before those
    // defaults would lose them.
    freq100kSetup->setPulseWidth2(6000);
    freq200k210kSetup->setPulseWidth2(8000);
    freq24kSetup->setPulseWidthAtLessThan20m(300);
    freq30k33k38kSetup->setPulseWidthAtLessThan20m(300);
}
