/*
 * Resolves a field member to its value: an assigned pointer wins, then the attached message is
 * asked, and a link with neither is remembered per thread for lookup.
 */
#include "nmea/NmeaField.h"

#include "nmea/NmeaMessage.h"

namespace {
thread_local const NmeaFieldLink* unattachedRead = nullptr;
}

void NmeaFieldLink::attach(NmeaMessage* owner, int index)
{
    message = owner;
    fieldIndex = index;
}

const NmeaFieldLink* NmeaFieldLink::lastUnattachedRead()
{
    return unattachedRead;
}

void NmeaFieldLink::forgetUnattachedRead()
{
    unattachedRead = nullptr;
}

ValidatedProperty* NmeaFieldLink::value() const
{
    if (assigned)
        return assigned;
    if (message)
        return message->getFieldValue(fieldIndex);
    unattachedRead = this;
    return nullptr;
}
