/*
 * Fetches the channel 1 samples, then chooses the next state from the flags.
 */
#include "echogram/transceiver/UploadingCh1.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/IdleState.h"
#include "echogram/transceiver/StartMuxedPinging.h"
#include "echogram/transceiver/StartPingingCh1.h"
#include "echogram/transceiver/UploadingCh2.h"
#include "echogram/transceiver/WaitingToFinishMeasurement.h"

void UploadingCh1::execute()
{
    controller->flags().uploadPending1 = false;
    controller->ch1UploadData();
    controller->goToNextPingingState();
}

AbstractPingingState* UploadingCh1::nextState()
{
    auto& f = controller->flags();
    if (f.multiplexed) {
        // Both channels were pinged together, so the other upload is taken before the next joint
        // ping.
        if (f.uploadPending2)
            return new UploadingCh2(controller);
        if (!f.measurementOn1 && !f.measurementOn2)
            return new IdleState(controller);
        return new StartMuxedPinging(controller);
    }
    // Channel 2 was pinged before this upload, so its measurement is waited for next.
    if (f.pinged2)
        return new WaitingToFinishMeasurement(controller);
    if (f.measurementOn1)
        return controller->wrapped(new StartPingingCh1(controller));
    // If just channel 2 is measuring, IdleState starts it again.
    return new IdleState(controller);
}
