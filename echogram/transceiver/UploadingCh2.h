#ifndef UPLOADINGCH2_H
#define UPLOADINGCH2_H

#include "echogram/transceiver/AbstractPingingState.h"

// Uploads channel 2's samples.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class UploadingCh2 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* nextState() override;
    void execute() override;
};

#endif // UPLOADINGCH2_H
