#ifndef ZDASENDING_H
#define ZDASENDING_H

#include <QDateTime>
#include <QString>

#include "SentenceIntake.h"
#include "core/ApplicationClock.h"
#include "nmea/HandlerZda.h"
#include "nmea/MsgZda.h"

// The unit's ZDA, with the computer's clock at 2026-12-11 14:30:05 UTC and the example ZDA received. The
// application clock's flags belong to the process, so each flag combination has an executable of its own.
struct ZdaSending {
    static QDateTime fixedClock() { return QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5), Qt::UTC); }

    static QString sentAfterReceiving()
    {
        setSystemUtcClock(&ZdaSending::fixedClock);
        HandlerZda handler(nullptr);
        SentenceIntake::feed(&handler, QStringLiteral("$GPZDA,143005.00,11,12,2026,-02,30*4C"));
        MsgZda fresh(QStringLiteral("SD"));
        handler.refreshMessage(&fresh);
        setSystemUtcClock(nullptr);
        return fresh.getCompleteMessage();
    }
};

#endif // ZDASENDING_H
