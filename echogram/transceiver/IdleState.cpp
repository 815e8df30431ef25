/*
 * Rests the pinging cycle and picks the next start state from the measurement and single ping
 * flags. Entry clears old requests and confirms mute; leaving with work to do withdraws it.
 */
#include "echogram/transceiver/IdleState.h"

#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/StartMuxedPinging.h"
#include "echogram/transceiver/StartPingingCh1.h"
#include "echogram/transceiver/StartPingingCh2.h"

void IdleState::execute()
{
    auto& f = controller->flags();
    f.pinged1 = f.pinged2 = false;
    f.uploadPending1 = f.uploadPending2 = false;
    // A single ping counts if its flag is set after this point and before nextState() reads it.
    f.singlePing1 = f.singlePing2 = false;
    f.idle = true;
    emit controller->muteConfirmed(true);
}

AbstractPingingState* IdleState::nextState()
{
    auto& f = controller->flags();
    f.idle = false;
    const bool want1 = f.measurementOn1 || f.singlePing1;
    const bool want2 = f.measurementOn2 || f.singlePing2;
    if (!want1 && !want2)
        return new IdleState(controller);
    emit controller->muteConfirmed(false);
    if (f.multiplexed)
        return controller->wrapped(new StartMuxedPinging(controller));
    // Channel 1 wins when both channels want to ping without multiplexing.
    if (want1)
        return controller->wrapped(new StartPingingCh1(controller));
    return controller->wrapped(new StartPingingCh2(controller));
}
