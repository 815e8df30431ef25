/*
 * Declares one pinging state, which takes its constructors from the abstract base and overrides
 * just its transition and its action.
 */
#ifndef STARTMUXEDPINGING_H
#define STARTMUXEDPINGING_H

#include "echogram/AbstractPingingState.h"

// Pings the wanted channels together.
class StartMuxedPinging : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // STARTMUXEDPINGING_H
