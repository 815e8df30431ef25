#ifndef UPLOADINGCH1_H
#define UPLOADINGCH1_H

#include "echogram/transceiver/AbstractPingingState.h"

// Uploads channel 1's samples.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class UploadingCh1 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // UPLOADINGCH1_H
