/*
 * Settles what follows a finished ping: a channel's pinged flag is turned into its uploadPending
 * flag, and the state returned pings again, uploads or idles. execute() does nothing, and
 * nextState() changes the controller's shared flags while it chooses, so it must run once per
 * ping.
 */
#include "echogram/transceiver/WaitingToFinishMeasurement.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/EmptyWaitState.h"
#include "echogram/transceiver/IdleState.h"
#include "echogram/transceiver/StartMuxedPinging.h"
#include "echogram/transceiver/StartPingingCh1.h"
#include "echogram/transceiver/StartPingingCh2.h"
#include "echogram/transceiver/UploadingCh1.h"
#include "echogram/transceiver/UploadingCh2.h"

void WaitingToFinishMeasurement::execute()
{
}

AbstractPingingState* WaitingToFinishMeasurement::nextState()
{
    auto& f = controller->flags();
    if (f.multiplexed) {
        // Copied before pinged1 and pinged2 are cleared below; a channel that did not ping gets
        // false here.
        f.uploadPending1 = f.pinged1;
        f.uploadPending2 = f.pinged2;
        f.pinged1 = f.pinged2 = false;
        if (f.useWaitState)
            return new EmptyWaitState(controller, new StartMuxedPinging(controller));
        if (f.uploadPending1)
            return new UploadingCh1(controller);
        if (f.uploadPending2)
            return new UploadingCh2(controller);
        return new IdleState(controller);
    }
    // Channel 1 goes first: with both flags set, pinged2 stays set for a later call.
    if (f.pinged1) {
        f.pinged1 = false;
        f.uploadPending1 = true;
        if (f.measurementOn2)
            return controller->wrapped(new StartPingingCh2(controller));
        return new UploadingCh1(controller);
    }
    if (f.pinged2) {
        f.pinged2 = false;
        f.uploadPending2 = true;
        if (f.measurementOn1)
            return controller->wrapped(new StartPingingCh1(controller));
        return new UploadingCh2(controller);
    }
    return new IdleState(controller);
}
