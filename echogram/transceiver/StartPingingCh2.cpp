/*
 * Starts a channel 2 ping and its timer, then moves on without waiting for the echo.
 */
#include "echogram/transceiver/StartPingingCh2.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/UploadingCh1.h"
#include "echogram/transceiver/WaitingToFinishMeasurement.h"

void StartPingingCh2::execute()
{
    controller->flags().pinged2 = true;
    controller->startPingCh2();
    controller->startPingTimer();
    controller->goToNextPingingState();
}

AbstractPingingState* StartPingingCh2::nextState()
{
    // The upload fits into the measuring time; UploadingCh1 sees pinged2 and then goes on to the
    // wait.
    if (controller->flags().uploadPending1)
        return new UploadingCh1(controller);
    return new WaitingToFinishMeasurement(controller);
}
