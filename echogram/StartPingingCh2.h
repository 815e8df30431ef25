#ifndef STARTPINGINGCH2_H
#define STARTPINGINGCH2_H

#include "echogram/AbstractPingingState.h"

// Pings channel 2; channel 1 is uploaded meanwhile when it waits.
class StartPingingCh2 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // STARTPINGINGCH2_H
