#ifndef IDLESTATE_H
#define IDLESTATE_H

#include "echogram/transceiver/AbstractPingingState.h"

// Rests until a channel wants to ping; clears every request on entry.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class IdleState : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // IDLESTATE_H
