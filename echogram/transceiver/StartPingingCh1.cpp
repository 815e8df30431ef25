/*
 * Starts a channel 1 ping and its timer, then moves on without waiting for the echo.
 */
#include "echogram/transceiver/StartPingingCh1.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/UploadingCh2.h"
#include "echogram/transceiver/WaitingToFinishMeasurement.h"

void StartPingingCh1::execute()
{
    controller->flags().pinged1 = true;
    controller->startPingCh1();
    controller->startPingTimer();
    controller->goToNextPingingState();
}

AbstractPingingState* StartPingingCh1::nextState()
{
    // The upload fits into the measuring time; UploadingCh2 sees pinged1 and then goes on to the
    // wait.
    if (controller->flags().uploadPending2)
        return new UploadingCh2(controller);
    return new WaitingToFinishMeasurement(controller);
}
