#ifndef STARTMUXEDPINGING_H
#define STARTMUXEDPINGING_H

#include "echogram/transceiver/AbstractPingingState.h"

// Pings the wanted channels together.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class StartMuxedPinging : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // STARTMUXEDPINGING_H
