/*
 * Gathers the per-frequency setups and the gain setup under one parent object. The children are
 * created in the constructor and stay the same objects for its lifetime, which is why their
 * properties are CONSTANT and have no setter or signal; changes happen inside the children.
 */
#ifndef ESAUTOFUNCTIONSSETUP_H
#define ESAUTOFUNCTIONSSETUP_H

#include "data/ESTransducerAutoFunctionsSetup.h"
#include "data/GainAutoFunctionSetup.h"
#include "data/SetupSerializableClass.h"

// Groups the auto-function parameters: one set per group of transducer frequencies and one for the gain.
// Its class-defaults hook gives each frequency group its own pulse widths and power percentages.
class ESAutoFunctionsSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(ESTransducerAutoFunctionsSetup* Freq24kSetup READ Freq24kSetup CONSTANT)
    Q_PROPERTY(ESTransducerAutoFunctionsSetup* Freq30k33k38kSetup READ Freq30k33k38kSetup CONSTANT)
    Q_PROPERTY(ESTransducerAutoFunctionsSetup* Freq50kSetup READ Freq50kSetup CONSTANT)
    Q_PROPERTY(ESTransducerAutoFunctionsSetup* Freq100kSetup READ Freq100kSetup CONSTANT)
    Q_PROPERTY(ESTransducerAutoFunctionsSetup* Freq200k210kSetup READ Freq200k210kSetup CONSTANT)
    Q_PROPERTY(GainAutoFunctionSetup* GainSetup READ GainSetup CONSTANT)
public:
    // Both arguments are required here; there is no placeholder name to fall back on.
    ESAutoFunctionsSetup(QObject* parent, const QString& name);

    // Hands out the child itself, so writing through the pointer changes this group's settings.
    // The caller must not delete it.
    ESTransducerAutoFunctionsSetup* Freq24kSetup() const { return freq24kSetup; }
    ESTransducerAutoFunctionsSetup* Freq30k33k38kSetup() const { return freq30k33k38kSetup; }
    ESTransducerAutoFunctionsSetup* Freq50kSetup() const { return freq50kSetup; }
    ESTransducerAutoFunctionsSetup* Freq100kSetup() const { return freq100kSetup; }
    ESTransducerAutoFunctionsSetup* Freq200k210kSetup() const { return freq200k210kSetup; }
    GainAutoFunctionSetup* GainSetup() const { return gainSetup; }

    // Overwrites the four powers in all five groups and selected pulse widths, so calling it later
    // discards values the user has set there.
    void setClassDefaults() override;

private:
    // Owned through the Qt parent relation, as are the other children: they are deleted with this
    // object and need no destructor.
    ESTransducerAutoFunctionsSetup* freq24kSetup;
    ESTransducerAutoFunctionsSetup* freq30k33k38kSetup;
    ESTransducerAutoFunctionsSetup* freq50kSetup;
    ESTransducerAutoFunctionsSetup* freq100kSetup;
    ESTransducerAutoFunctionsSetup* freq200k210kSetup;
    GainAutoFunctionSetup* gainSetup;
};

#endif // ESAUTOFUNCTIONSSETUP_H
