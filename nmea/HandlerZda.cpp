/*
 * Moves time both ways between ZDA sentences and the unit: received ones go to the shared ZDA
 * store, outgoing ones are filled just before use from the application clock and that store's
 * zone.
 */
#include "nmea/HandlerZda.h"

#include "core/ApplicationClock.h"
#include "nmea/MsgZda.h"
#include "nmea/NmeaData.h"
#include "nmea/ZdaData.h"

HandlerZda::HandlerZda(QObject* parent)
    : NmeaHandler(NmeaData::instance()->getZdaData(), QStringLiteral("ZDA"), true, parent)
{
}

void HandlerZda::handleReceivedMessage(NmeaMessage* message)
{
    storeReceivedMessage(message);
    // Emitted after storing, so a slot called directly reads the new values.
    if (auto* store = qobject_cast<ZdaData*>(getReceiveStore()))
        emit store->signalDateTimeUpdated();
}

void HandlerZda::refreshMessage(NmeaMessage* message)
{
    auto* time = qobject_cast<MsgZda*>(message);
    // In either case the message keeps the values it came with.
    if (!time || !isUtcCorrectionUsed())
        return;
    // Read once, so time and date belong to the same instant even at midnight.
    const QDateTime now = currentUtcDateTime();
    const QTime clock = now.time();
    // Packs the time as hhmmss digits: 09:05:07 gives 90000 + 500 + 7 = 90507.
    time->Utc->setValue(clock.hour() * 10000 + clock.minute() * 100 + clock.second());
    // Without a received offset the date fields stay as they were, while time and zone are still
    // written.
    if (isLocalTimeOffsetReceived()) {
        const QDate date = now.date();
        time->Day->setValue(date.day());
        time->Month->setValue(date.month());
        time->Year->setValue(date.year());
    }
    const ZdaData* zone = NmeaData::instance()->getZdaData();
    time->LocalHoursOffset->copyValueFrom(zone->LocalHoursOffset);
    time->LocalMinutesOffset->copyValueFrom(zone->LocalMinutesOffset);
}
