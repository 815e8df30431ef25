/*
 * Uploads channel 1's samples and then chooses the next state from the controller's flags, where a
 * pending upload of channel 2 goes ahead of a new multiplexed ping.
 */
#include "echogram/UploadingCh1.h"

#include "echogram/EchosounderSPI_Controller.h"
#include "echogram/IdleState.h"
#include "echogram/StartMuxedPinging.h"
#include "echogram/StartPingingCh1.h"
#include "echogram/UploadingCh2.h"
#include "echogram/WaitingToFinishMeasurement.h"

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
        if (f.uploadPending2)
            return new UploadingCh2(controller);
        if (!f.measurementOn1 && !f.measurementOn2)
            return new IdleState(controller);
        return new StartMuxedPinging(controller);
    }
    // Channel 2 has pinged as well, so channel 1 does not ping again until the waiting state has
    // had its turn.
    if (f.pinged2)
        return new WaitingToFinishMeasurement(controller);
    if (f.measurementOn1)
        return controller->wrapped(new StartPingingCh1(controller));
    return new IdleState(controller);
}
