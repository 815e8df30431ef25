/*
 * Stores six grading limits and announces each write through the matching signal. The limits are
 * independent: no setter compares a good limit with its decent partner, so changing a pair takes
 * two calls and listeners see the state in between.
 */
#include "data/EchoScopeSetup.h"

EchoScopeSetup::EchoScopeSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

double EchoScopeSetup::getSignalMaxGood() const
{
    return signalMaxGood;
}

double EchoScopeSetup::getSignalMaxDecent() const
{
    return signalMaxDecent;
}

double EchoScopeSetup::getNoiseLevelGood() const
{
    return noiseLevelGood;
}

double EchoScopeSetup::getNoiseLevelDecent() const
{
    return noiseLevelDecent;
}

double EchoScopeSetup::getSnrGoodDiff() const
{
    return snrGoodDiff;
}

double EchoScopeSetup::getSnrDecentDiff() const
{
    return snrDecentDiff;
}

// Like the other setters, it stores before it emits, so a directly connected slot that calls the
// getter already reads the new limit.
void EchoScopeSetup::setSignalMaxGood(double value)
{
    signalMaxGood = value;
    emit SignalMaxGoodChanged(value);
}

void EchoScopeSetup::setSignalMaxDecent(double value)
{
    signalMaxDecent = value;
    emit SignalMaxDecentChanged(value);
}

void EchoScopeSetup::setNoiseLevelGood(double value)
{
    noiseLevelGood = value;
    emit NoiseLevelGoodChanged(value);
}

void EchoScopeSetup::setNoiseLevelDecent(double value)
{
    noiseLevelDecent = value;
    emit NoiseLevelDecentChanged(value);
}

void EchoScopeSetup::setSnrGoodDiff(double value)
{
    snrGoodDiff = value;
    emit SnrGoodDiffChanged(value);
}

void EchoScopeSetup::setSnrDecentDiff(double value)
{
    snrDecentDiff = value;
    emit SnrDecentDiffChanged(value);
}
