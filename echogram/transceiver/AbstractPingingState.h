#ifndef ABSTRACTPINGINGSTATE_H
#define ABSTRACTPINGINGSTATE_H

class EchosounderSPI_Controller;

// One state of the transceiver's pinging: execute does the state's work (and may move on at once);
// nextState gives the state that follows, owned by the caller.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class AbstractPingingState
{
public:
    explicit AbstractPingingState(EchosounderSPI_Controller* controller)
        : controller(controller)
    {
    }
    virtual ~AbstractPingingState() = default;

    virtual AbstractPingingState* nextState() = 0;
    // Calls the controller's move to the next state last of all, if at all: the controller may delete this
    // state during that call.
    virtual void execute() = 0;

protected:
    EchosounderSPI_Controller* controller;
};

#endif // ABSTRACTPINGINGSTATE_H
