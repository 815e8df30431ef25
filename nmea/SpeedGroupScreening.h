#ifndef SPEEDGROUPSCREENING_H
#define SPEEDGROUPSCREENING_H

#include <QLatin1String>

// Which of the four speed groups of a dual ground and water speed sentence carry the status "V".
struct SpeedGroupStatus {
    bool waterInvalid = false;
    bool groundInvalid = false;
    bool sternWaterInvalid = false;
    bool sternGroundInvalid = false;
};

// Marks the speeds of every group whose status letter is "V" invalid in the message, so that storing it
// keeps them out of the store; the status letters themselves stay as received. Works on every sentence
// class with the ten speed and status fields.
template <typename SpeedSentence>
SpeedGroupStatus screenSpeedGroups(SpeedSentence* message)
{
    const QLatin1String invalid("V");
    SpeedGroupStatus status;
    status.waterInvalid = message->StatusWaterSpeed->value() == invalid;
    status.groundInvalid = message->StatusGroundSpeed->value() == invalid;
    status.sternWaterInvalid = message->StatusSternWaterSpeed->value() == invalid;
    status.sternGroundInvalid = message->StatusSternGroundSpeed->value() == invalid;
    if (status.waterInvalid) {
        message->LongitudinalWaterSpeed->setValid(false);
        message->TransverseWaterSpeed->setValid(false);
    }
    if (status.groundInvalid) {
        message->LongitudinalGroundSpeed->setValid(false);
        message->TransverseGroundSpeed->setValid(false);
    }
    if (status.sternWaterInvalid)
        message->SternTransverseWaterSpeed->setValid(false);
    if (status.sternGroundInvalid)
        message->SternTransverseGroundSpeed->setValid(false);
    return status;
}

#endif // SPEEDGROUPSCREENING_H
