/*
 * Stores the auto-function parameters of one frequency group, one field per setter, and signals a
 * write once the field has its new value. No setter looks at another field, so the values can be
 * written in any order, and a listener may see a half-updated group, such as a new Depth1 beside
 * the old Depth2.
 */
#include "data/ESTransducerAutoFunctionsSetup.h"

ESTransducerAutoFunctionsSetup::ESTransducerAutoFunctionsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

void ESTransducerAutoFunctionsSetup::setDepth1(double value)
{
    depth1 = value;
    emit Depth1Changed(value);
}

void ESTransducerAutoFunctionsSetup::setDepth2(double value)
{
    depth2 = value;
    emit Depth2Changed(value);
}

void ESTransducerAutoFunctionsSetup::setDepthResolution(double value)
{
    depthResolution = value;
    emit DepthResolutionChanged(value);
}

void ESTransducerAutoFunctionsSetup::setPulseWidthAtLessThan20m(int value)
{
    pulseWidthAtLessThan20m = value;
    emit PulseWidthAtLessThan20mChanged(value);
}

void ESTransducerAutoFunctionsSetup::setPulseWidth1(int value)
{
    pulseWidth1 = value;
    emit PulseWidth1Changed(value);
}

void ESTransducerAutoFunctionsSetup::setPulseWidth2(int value)
{
    pulseWidth2 = value;
    emit PulseWidth2Changed(value);
}

// The declared minimum is 1, but a 0 would be stored too, so code that divides by the resolution
// has to check it.
void ESTransducerAutoFunctionsSetup::setPulseWidthResolution(int value)
{
    pulseWidthResolution = value;
    emit PulseWidthResolutionChanged(value);
}

void ESTransducerAutoFunctionsSetup::setPowerAtLessThan20m(int value)
{
    powerAtLessThan20m = value;
    emit PowerAtLessThan20mChanged(value);
}

void ESTransducerAutoFunctionsSetup::setPowerAt20m(int value)
{
    powerAt20m = value;
    emit PowerAt20mChanged(value);
}

void ESTransducerAutoFunctionsSetup::setPowerAt50m(int value)
{
    powerAt50m = value;
    emit PowerAt50mChanged(value);
}

void ESTransducerAutoFunctionsSetup::setPowerAtMoreThan50m(int value)
{
    powerAtMoreThan50m = value;
    emit PowerAtMoreThan50mChanged(value);
}
