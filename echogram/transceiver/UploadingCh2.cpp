/*
 * Fetches the channel 2 samples, then chooses the next state from the flags.
 */
#include "echogram/transceiver/UploadingCh2.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/IdleState.h"
#include "echogram/transceiver/StartMuxedPinging.h"
#include "echogram/transceiver/StartPingingCh2.h"
#include "echogram/transceiver/UploadingCh1.h"
#include "echogram/transceiver/WaitingToFinishMeasurement.h"

void UploadingCh2::execute()
{
    controller->flags().uploadPending2 = false;
    controller->ch2UploadData();
    controller->goToNextPingingState();
}

AbstractPingingState* UploadingCh2::nextState()
{
    auto& f = controller->flags();
    if (f.multiplexed) {
        // Both channels were pinged together, so the other upload is taken before the next joint
        // ping.
        if (f.uploadPending1)
            return new UploadingCh1(controller);
        if (!f.measurementOn1 && !f.measurementOn2)
            return new IdleState(controller);
        return new StartMuxedPinging(controller);
    }
    // Channel 1 was pinged before this upload, so its measurement is waited for next.
    if (f.pinged1)
        return new WaitingToFinishMeasurement(controller);
    if (f.measurementOn2)
        return controller->wrapped(new StartPingingCh2(controller));
    // If just channel 1 is measuring, IdleState starts it again.
    return new IdleState(controller);
}
