#ifndef STARTPINGINGCH1_H
#define STARTPINGINGCH1_H

#include "echogram/transceiver/AbstractPingingState.h"

// Pings channel 1; channel 2 is uploaded meanwhile when it waits.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class StartPingingCh1 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // STARTPINGINGCH1_H
