#ifndef EMPTYWAITSTATE_H
#define EMPTYWAITSTATE_H

#include "echogram/transceiver/AbstractPingingState.h"

// One more delay time before the state it holds; waiting uploads are done at its start.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class EmptyWaitState : public AbstractPingingState
{
public:
    EmptyWaitState(EchosounderSPI_Controller* controller, AbstractPingingState* following);
    ~EmptyWaitState() override;

    AbstractPingingState* nextState() override;
    void execute() override;

private:
    AbstractPingingState* following;
};

#endif // EMPTYWAITSTATE_H
