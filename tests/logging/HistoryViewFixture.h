#ifndef HISTORYVIEWFIXTURE_H
#define HISTORYVIEWFIXTURE_H

#include <QDateTime>
#include <QImage>
#include <QString>

#include "data/ESDataClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "logging/BasicHistoryPoint.h"
#include "logging/HistoryLogger.h"

// Settings, points and loggers of the history graph, table and screen tests.
namespace HistoryView {

inline ESOtherLocalSettings* localSettings() { return ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings(); }
inline ESHistorySetup* historySetup() { return ESDataClass::instance()->getSetup()->getHistorySetup(); }
inline ESOptionsSetup* options() { return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup(); }

// Metres, range 20 (option 1 of the range list), recording on, channel 1 shown.
inline void resetSettings()
{
    options()->setScalesDepth(0);
    localSettings()->setHistoryRange(1);
    localSettings()->setHistoryShowChannel(0);
    historySetup()->setRecording(0);
}

inline BasicHistoryPoint point(const QDateTime& time, float transducer, float keel, float surface)
{
    HistoryDepths depths;
    depths[0] = transducer;
    depths[1] = keel;
    depths[2] = surface;
    return BasicHistoryPoint(time, 0, depths);
}

inline BasicHistoryPoint mark(const QDateTime& time, const QString& text, float transducer = 10.0f)
{
    HistoryDepths depths;
    depths[0] = transducer;
    HistoryMarkRecord record;
    record.text = text;
    record.isMark = true;
    // Placed where its time lies, as a read history gives it.
    BasicHistoryPoint point(time, 0, depths, record);
    point.drawingTime = time;
    return point;
}

inline QDateTime newest() { return QDateTime(QDate(2019, 3, 5), QTime(14, 20, 0), Qt::UTC); }

// count data points 10 s apart, the last at newest(), at the depths given.
inline void feed(HistoryLogger& logger, int count, float transducer = 10.5f, float keel = 8.5f, float surface = 12.5f)
{
    const QDateTime last = newest();
    for (int i = count - 1; i >= 0; --i)
        logger.addHistoryData(point(last.addSecs(-10 * i), transducer, keel, surface));
}

inline bool near(QRgb pixel, int r, int g, int b, int tolerance = 2)
{
    return qAbs(qRed(pixel) - r) <= tolerance && qAbs(qGreen(pixel) - g) <= tolerance
        && qAbs(qBlue(pixel) - b) <= tolerance;
}

// The row within [from, to] of column x nearest to `around` whose colour is (r, g, b); -1 when none.
inline int rowOfColour(const QImage& image, int x, int around, int r, int g, int b, int reach = 1)
{
    for (int d = 0; d <= reach; ++d) {
        for (int y : {around - d, around + d}) {
            if (y >= 0 && y < image.height() && near(image.pixel(x, y), r, g, b))
                return y;
        }
    }
    return -1;
}

} // namespace HistoryView

#endif // HISTORYVIEWFIXTURE_H
