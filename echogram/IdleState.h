#ifndef IDLESTATE_H
#define IDLESTATE_H

#include "echogram/AbstractPingingState.h"

// Rests until a channel wants to ping; clears every request on entry.
class IdleState : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // IDLESTATE_H
