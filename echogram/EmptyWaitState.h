#ifndef EMPTYWAITSTATE_H
#define EMPTYWAITSTATE_H

#include "echogram/AbstractPingingState.h"

// One more delay time before the state it holds; waiting uploads are done at its start.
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
