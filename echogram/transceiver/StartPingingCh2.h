#ifndef STARTPINGINGCH2_H
#define STARTPINGINGCH2_H

#include "echogram/transceiver/AbstractPingingState.h"

// Pings channel 2; channel 1 is uploaded meanwhile when it waits.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class StartPingingCh2 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // STARTPINGINGCH2_H
