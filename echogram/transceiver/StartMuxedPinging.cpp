/*
 * Starts a ping on the wanted channels at once, records which were pinged, then starts the timer
 * and moves on to waiting.
 */
#include "echogram/transceiver/StartMuxedPinging.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/WaitingToFinishMeasurement.h"

void StartMuxedPinging::execute()
{
    auto& f = controller->flags();
    // A single ping request for either channel pings both: singlePing1 alone sets pinged1 and
    // pinged2.
    if (f.singlePing1 || f.singlePing2 || (f.measurementOn1 && f.measurementOn2)) {
        f.pinged1 = f.pinged2 = true;
        controller->startPingBoth();
    } else if (f.measurementOn1) {
        f.pinged1 = true;
        controller->startPingCh1();
    } else if (f.measurementOn2) {
        f.pinged2 = true;
        controller->startPingCh2();
    }
    controller->startPingTimer();
    controller->goToNextPingingState();
}

AbstractPingingState* StartMuxedPinging::nextState()
{
    return new WaitingToFinishMeasurement(controller);
}
