/*
 * Lets one more ping timer period pass before the held state takes over. Uploads still pending are
 * fetched at its start, each flag cleared before its upload.
 */
#include "echogram/transceiver/EmptyWaitState.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"

EmptyWaitState::EmptyWaitState(EchosounderSPI_Controller* controller, AbstractPingingState* following)
    : AbstractPingingState(controller)
    , following(following)
{
}

EmptyWaitState::~EmptyWaitState()
{
    delete following;
}

void EmptyWaitState::execute()
{
    controller->startPingTimer();
    auto& f = controller->flags();
    if (f.uploadPending1) {
        f.uploadPending1 = false;
        controller->ch1UploadData();
    }
    if (f.uploadPending2) {
        f.uploadPending2 = false;
        controller->ch2UploadData();
    }
}

AbstractPingingState* EmptyWaitState::nextState()
{
    // The caller takes ownership; clearing the member keeps the destructor from deleting the state
    // just handed out.
    AbstractPingingState* next = following;
    following = nullptr;
    return next;
}
