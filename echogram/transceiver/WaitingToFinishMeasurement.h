#ifndef WAITINGTOFINISHMEASUREMENT_H
#define WAITINGTOFINISHMEASUREMENT_H

#include "echogram/transceiver/AbstractPingingState.h"

// Waits for the ping timer while a ping runs.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class WaitingToFinishMeasurement : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // WAITINGTOFINISHMEASUREMENT_H
